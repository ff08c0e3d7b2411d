#pragma once

#include "framework/XObjectItem.h"

#include <QMap>

class QDataStream;
class VStation;
class ZStationData;

// The tree item of a well collection (type 108). It owns the collection's
// data object, its map visual and its setting and property tables, makes
// the legend rows under itself, passes picks of its wells on to the
// property table and to whoever listens, and zooms to its wells. The map
// tools reach its cross-section baselines through it: a right click on a
// baseline opens the baseline menu, the end of a baseline vertex drag
// reports the vertex.
class XStationItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 108;

    // A bare item without data, visual or tables.
    XStationItem(XItem* parent, const QString& text);
    // A new collection: takes the data object, names it uniquely within the
    // folder and, when it has well ids, loads the wells and builds the layer
    // (m_Created tells whether it did).
    XStationItem(XItem* folder, ZStationData* data, const QString& text);
    // A collection read from a project stream positioned after its type key.
    XStationItem(XItem* folder, QDataStream& in, const QString& text);
    ~XStationItem() override;

    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;
    void removeFromMap(bool render) override;
    // Rebuilds the legend rows of the current legend category.
    void legendPixmap() override;
    // The menu of the baseline to which the cell belongs (one cell per
    // point of each shown baseline, in list order). The collection builds
    // it with its cross sections; without baselines there is none.
    virtual void baselineMenu(int cellId);

    // The shown map of a legend category (0 to 4), null for any other.
    QMap<QString, int>* classMap(int category);
    // The map extent of the displayed wells that pass; false when none does.
    template <typename Filter>
    bool wellExtent(Filter filter, double extent[4]) const;
    // Flies the camera to the extent (at least 1000 m square).
    static void flyToExtent(const double extent[4]);

    XItem* m_Folder = nullptr;
    ZStationData* m_CollectionData = nullptr;   // owned; the same object as m_Data
    VStation* m_CollectionVisual = nullptr;     // owned; the same object as m_Visual
    QString m_MenuWellID;       // the well the per-well menu actions act on
    QString m_PickedWellID;     // the well picked last on the map or in a viewer

public slots:
    void FeaturePicked(const QString& wellID, int callerId) override;
    void ZoomToAllWells();
    void ZoomToSelectedWells();
    // Zooms to the displayed wells of the legend row selected in the tree.
    void ZoomToGroup();
    // Check (uncheck) every legend row, redrawing once.
    void showAllItems();
    void hideAllItems();
    // A vertex of one of the collection's baselines was picked or dragged:
    // the collection becomes the tree's current item.
    virtual void BaselinePicked(int pickedCellId);

signals:
    void WellPickedSignal(int wellid, int CallerID);
    void BaselinePickedSignal(QString m_id);

private:
    // Visual, build, legend rows and tables once the wells are loaded.
    bool buildLayer();
    void createTables();
    void setAllRowsChecked(bool checked);

    // --- Excel exports of the collection (XStationItemReports.cpp) ---
    // Each runs its export dialog modally over the main window, then logs its
    // use whatever the outcome.
public slots:
    void GroundwaterLevelReport();
    void GroundwaterProductionReport();
    void WellEfficiencyReport();
    // "Export Well Data": the construction data of the collection's wells.
    void WellConstructionReport();
    // "Export Groundwater Data": the quality results of the collection's wells.
    void GroundwaterQualityReport();

    // --- Attributes, documents, photos, attribute table and shapefile export
    // (XStationItemAttributes.cpp, XStationItemShapefile.cpp) ---
public slots:
    // Edits the site attributes of m_MenuWellID in the well attribute dialog
    // (only for a user with its right); once accepted, the property table
    // shows the well again and the layer is redrawn.
    void Attributes();
    // The documents (photos) of m_MenuWellID in their modal viewer; nothing
    // without a menu well.
    void DisplayDocuments();
    void DisplayPhotos();
    // The collection's attribute table, with the row of m_MenuWellID
    // selected (the first row when the table does not hold it).
    void OpenAttributeTableSlot();
    // One point per displayed well with 24 attribute fields, lengths in the
    // user's units; the no-data value -999999 is written unchanged.
    void ExportWellsToShapefile();
    // The shown cross-section baselines as polylines; nothing to ask for
    // when none is shown.
    void ExportBaselines();
};
