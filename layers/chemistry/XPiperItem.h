#pragma once

#include "framework/XSiteItem.h"
#include "layers/chemistry/ChemistryLayerItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class PiperSite;
class QDataStream;
class VPiper;
class XIndividualSitePiperDiagramDialog;
class XPiperDiagramDialog;
class XPiperFolder;
class ZPiper;

// The tree item of one Piper layer (type 120). It owns the layer's data
// object and visual, shows and hides the layer, passes picks of its sites to
// the property table and to whoever listens, selects and removes sites
// (XPiperItemSelection.cpp), offers the tree and map menus, builds its dock
// tables and its legend entries (one per site kind), zooms to its sites and
// exports them as a point shapefile.
class XPiperItem : public ChemistryLayerItem<XSiteItem, ZPiper, VPiper>
{
    Q_OBJECT
public:
    static constexpr int TypeId = 120;

    // A new layer: takes the data object, names it base name + " #" + n
    // (unique within the folder) and builds the visual.
    XPiperItem(XPiperFolder* folder, ZPiper* data, const QString& baseName);
    // A layer read from a project stream positioned after its type key.
    XPiperItem(XPiperFolder* folder, QDataStream& in, const QString& text);
    ~XPiperItem() override;

    void setVisible(bool visible) override;
    // The multi-site dialog is shown and hidden with the layer; the single-site dialog stays as
    // the user left it.
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    // The menu over a site (blank ids ignored) and over an empty spot of the
    // map (none while the layer holds no site).
    void mapFeatureMenu(const QString& siteID) override;
    void mapMenu() override;
    void OnClicked() override;
    // One entry per site kind present ("Well", "Station"), checked as the
    // layer keeps the kind shown.
    void legendPixmap() override;

    // Newly selected sites, or sites shown again, that the multi-site
    // diagram is to show: the project is marked modified.
    virtual void addSitesToViewer(const QStringList& ids, bool refreshViewer);
    // Sites leave the open diagram and, with removeFromData, the layer; a
    // pick on one of them is released.
    virtual void removeSites(const QStringList& ids, bool refreshViewer, bool removeFromData);
    // One site leaves the layer without a question.
    virtual void removeSiteById(const QString& id, bool refreshViewer);

    // The map extent of the sites that pass; false when none does.
    template <typename Filter>
    bool siteExtent(Filter filter, double extent[4]) const;

    XPiperFolder* m_Folder;
    ZPiper*& m_PiperData = m_LayerData;       // owned; the same object as m_Data
    VPiper*& m_PiperVisual = m_LayerVisual;   // owned; the same object as m_Visual
    QString m_MenuSiteID;               // the site the next single-site action acts on
    QString m_PickedSiteID;             // the site picked last on this layer
    QPointer<XPiperDiagramDialog> m_PiperDialog;    // owned; the open multi-site diagram
    QPointer<XIndividualSitePiperDiagramDialog> m_IndividualSiteDialog;   // owned; the open single-site diagram
    // Fade-in and fade-out times of the radius search circle, in seconds.
    double m_SearchCircleSeconds[2] = { 1.0, 3.0 };

public slots:
    // Makes the item current; a site id becomes the pick, is shown in the
    // property table, redrawn and passed on with the caller's id.
    void FeaturePicked(const QString& siteID, int callerID) override;
    // Clears every site's selected flag.
    virtual void DeselectAll();
    // Asks, then removes the menu site from the layer.
    virtual void RemoveSite();
    // Select (within the limit) or deselect the menu site.
    virtual void SelectSite();
    virtual void UnselectSite();
    // Asks for a radius round the picked site or the cursor, selects the
    // displayed sites strictly within it and shows the searched circle.
    virtual void SelectWellswithinRadius();
    // Selects every displayed site while there are no more than the limit.
    virtual void SelectAll();
    // Asks, then removes every selected site from the layer.
    virtual void RemoveDisplayedSites();
    // The key R on a picked site of this layer (S, V, the rectangle and a
    // saved view's outline: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    // Opens the multi-site diagram of the selected sites (one per layer), or
    // brings the open one up.
    virtual void DisplayPiperDiagram();
    // The multi-site diagram announced its closing: it goes once its close
    // handling has returned.
    virtual void PiperViewerClosed();
    // Opens the single-site diagram of the picked site (one per layer), or
    // brings the open one up.
    virtual void DisplayIndividualSitePiperDiagram();
    // The single-site diagram announced its closing: it goes once its close
    // handling has returned.
    virtual void InvidualSitePiperViewerClosed();
    void ZoomToAllLocations();
    void ZoomToSelectedLocations();
    // Nothing to modify on this layer.
    void Modify();
    // One point per displayed site with its id, name, type and position.
    void ExportStationsToShapefile();
    // Shows (hides) the sites of every kind, redrawing once.
    void showAllItems();
    void hideAllItems();

signals:
    void FeaturePickedSignal(QString siteid, int CallerID);

private:
    void createTables() override;
    // Checks (unchecks) every legend entry, writing only the flags, then
    // redraws once.
    void setAllKindsShown(bool shown);
    bool holdsSite(const QString& id) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The ids, in key order, of the sites that pass.
    QStringList sitesWhere(const std::function<bool(const PiperSite&)>& condition) const;
    // Selects the candidates when the selection stays within the limit,
    // else tells the count.
    void selectFoundSites(const QStringList& candidates, SiteArea area) override;
    void deselectFoundSites(const QStringList& ids) override;
    // The radius centre when a site of the layer is picked.
    bool pickedSitePosition(double* x, double* y) const override;
};
