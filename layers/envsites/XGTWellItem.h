#pragma once

#include "layers/envsites/XEnvSiteItem.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class GTWellRecord;
class GTWellViewers;
class VGTWells;
class XGTGWLViewerDialog;
class XGTGWQViewerDialog;
class ZGTWells;

// The tree item of one GeoTracker monitoring-well collection (type 124): the
// collection fetched for the dialog's area or from a project, its visual,
// setting and property tables, the "Monitoring Wells" legend row, picks
// that spread the crowd around the picked well, the attribute table, the
// tab-separated and shapefile exports of the wells, the map menus, and the
// selection and removal of wells (XGTWellItemSelection.cpp,
// XGTWellItemRemoval.cpp).
class XGTWellItem : public XEnvSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 124;

    // A new collection from the creation dialog, named baseName #n.
    XGTWellItem(XItem* folder, ZGTWells* data, const QString& baseName);
    // A stored collection; a collection whose wells could not be fetched
    // stays with its stored wells.
    XGTWellItem(XItem* folder, QDataStream& in, const QString& baseName);
    ~XGTWellItem() override;

    int type() const override;
    void legendPixmap() override;
    // The map menus: on an empty spot only while wells are displayed; on a
    // well it becomes the well the single-well commands act on.
    void mapMenu() override;
    void mapFeatureMenu(const QString& featureId) override;

    // Takes wells out of the collection: the pick on one of them is
    // released, the viewers let them go with their cached series (for a
    // list only when erase is set, which also takes them out of the
    // collection).
    void RemoveWellByID(const QString& wellID, bool replot);
    void RemoveWells(const QStringList& wellIDs, bool replot, bool erase);

    // The open viewers as the selection and removal commands reach them.
    GTWellViewers* viewers();
    void setViewers(GTWellViewers* viewers);

    ZGTWells* m_WellsData;
    QPointer<XGTGWLViewerDialog> m_GWLViewer;  // the open groundwater-level viewer
    QPointer<XGTGWQViewerDialog> m_GWQViewer;  // the open water-quality viewer
    VGTWells* m_WellsVisual = nullptr;
    double m_SearchCircleSeconds[2] = { 1.0, 3.0 };     // fade-in and fade-out of the radius circle

    using XEnvSiteItem::FeaturePicked;

signals:
    void WellPickedSignal(int wellid, int CallerID);

public slots:
    // A positive well id becomes the pick: the property table shows the
    // well, the layer is redrawn (spreading the crowd around it) and the
    // pick is announced. Other ids only activate the item.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    // The key R over a picked well of this collection (S and V: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    // The commands of the map menus; the single-well ones act on
    // m_CurrentFeatureId.
    void DeselectWell();
    void SelectWell();
    void RemoveWell();
    void SelectWellswithinRadius();
    void SelectAll();
    void DeselectAll();
    void RemoveSelectedWells();
    // Open the groundwater-level or the water-quality viewer (once per item each) and show it.
    void DisplayWaterLevel();
    void DisplayWaterQuality();
    // The closed viewer goes; the next display command makes a new one.
    void WLViewerClosed();
    void WQViewerClosed();
    // The open viewers' titles follow the collection's name.
    void retitleViewers(const QString& oldName, const QString& newName);
    // Every well as a point of a shapefile the user names.
    void ExportToShapefile() override;

protected:
    VEnvSite* createVisual() override;
    void createTables() override;
    int siteCount() const override;
    QString noSitesText() const override;
    QString attributeTableTitle() const override;
    QString attributeTableUsage() const override;
    QString shapefileEntryText() const override;
    QString exportEntryText() const override;
    QString zoomEntryText() const override;
    bool readFetches() const override;

private:
    bool holdsSite(const QString& wellID) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The ids, in map order, of the wells that pass the condition.
    QStringList wellsWhere(const std::function<bool(const GTWellRecord&)>& condition) const;
    // Wells of a rectangle, polygon or radius selected within the limit
    // (the polygon's warning names GeoTracker wells), or deselected.
    void selectFoundSites(const QStringList& found, SiteArea area) override;
    void deselectFoundSites(const QStringList& found) override;
    // The radius centre: the current well while a feature is picked.
    bool pickedSitePosition(double* x, double* y) const override;
    // Before wells leave: a pick on one of them is released with the
    // property table emptied, and the current well forgotten.
    void releaseRemovedWells(const QStringList& wellIDs);

    GTWellViewers* m_Viewers = nullptr;     // made when first asked for
};
