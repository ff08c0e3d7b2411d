#pragma once

#include "framework/StationCollectionItem.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

class CrossSectionBaseline;
class QuorvelGroundwaterCharts;
class QDataStream;
class VBaseline;
class VStation;
class WellData;
class WellViewerSet;
class XSectionViewerDialog;
class XGWProductionViewerDialog;
class XWEViewerDialog;
class XWLViewerDialog;
class XWQViewerDialog;
class XMwPiperDiagramDialog;
class XSwPiperDiagramDialog;
class ZStationData;

// The tree item of a well collection (type 108). It owns the collection's
// data object, its map visual and its setting and property tables, makes
// the legend rows under itself, passes picks of its wells on to the
// property table and to whoever listens, and zooms to its wells. The map
// tools reach its cross-section baselines through it: a right click on a
// baseline opens the baseline menu, the end of a baseline vertex drag
// reports the vertex.
class XStationItem : public StationCollectionItem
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

    int type() const override;
    // Rebuilds the well symbols and, beside them, the baselines.
    void Redraw(bool render) override;
    // Rebuilds the legend rows of the current legend category.
    void legendPixmap() override;
    // The menu of the baseline to which the cell belongs (one cell per
    // point of each shown baseline, in list order). The collection builds
    // it with its cross sections; without baselines there is none.
    void baselineMenu(int cellId) override;

    // The shown map of a legend category (0 to 4), null for any other.
    QMap<QString, int>* classMap(int category);
    // The map extent of the displayed wells that pass; false when none does.
    template <typename Filter>
    bool wellExtent(Filter filter, double extent[4]) const;

    XItem* m_Folder = nullptr;
    ZStationData* m_CollectionData = nullptr;   // owned; the same object as m_Data
    VStation* m_CollectionVisual = nullptr;     // owned; the same object as m_Visual
    VBaseline* m_BaselineVisual = nullptr;      // owned; the cross-section baselines
    QString m_MenuWellID;       // the well the per-well menu actions act on
    QString m_PickedWellID;     // the well picked last on the map or in a viewer

public slots:
    void ZoomToAllWells();
    void ZoomToSelectedWells();
    // Zooms to the displayed wells of the legend row selected in the tree.
    void ZoomToGroup();
    // Changes the collection's wells in the well selection dialog: wells no
    // longer chosen leave the collection, newly chosen ones are loaded.
    void Modify();
    // Check (uncheck) every legend row, redrawing once.
    void showAllItems();
    void hideAllItems();
    // A vertex of one of the collection's baselines was picked or dragged:
    // the collection becomes the tree's current item.
    void BaselinePicked(int pickedCellId) override;

signals:
    void WellPickedSignal(int wellid, int CallerID);
    void BaselinePickedSignal(QString m_id);

private:
    // Visual, build, legend rows and tables once the wells are loaded.
    bool buildLayer();
    void takeBaselinesOffMap(bool render);
    void createTables() override;
    QString lastPickedSiteID() const override;
    // The wells' redraws leave the render to the caller.
    bool redrawRenders() const override;
    // The pick is released before the props leave the renderer, both rendering with render.
    void takeSitesOffMap(bool render) override;
    // The baselines go first.
    void takeSideLayersOffMap() override;
    // A pick keeps the id as given, simplified.
    QString keepPick(const QString& wellID, int number) override;
    void announcePick(int number, int callerId) override;
    void setAllRowsChecked(bool checked);

    // --- Selection and removal of wells, map, well and baseline menus
    //     (XStationItemSelection.cpp, XStationItemMenus.cpp) ---
public:
    // The tree menu, the menu of an empty spot of the map (only while some
    // well is displayed) and the menu of one well.
    void contextMenu() override;
    void mapMenu() override;
    void mapFeatureMenu(const QString& featureId) override;
    // The open viewers gain the wells again (flags untouched).
    void addWellsToViewers(const QStringList& wellIDs, bool replot);
    // Takes wells off the viewers and, for one well or with dropData, out
    // of the collection.
    void removeWellFromDisplay(const QString& wellID, bool replot);
    void removeWellsFromDisplay(const QStringList& wellIDs, bool replot, bool dropData);
    // Selects (deselects) every well of the legend class of the tree's
    // selected legend row.
    void setGroupSelected(bool select);
    // The collection's open viewers; the item owns the set it is given.
    WellViewerSet* viewerSet();
    void setViewerSet(WellViewerSet* viewers);

    CrossSectionBaseline* m_CurrentBaseline = nullptr;   // the baseline of the last baseline menu
    int m_CurrentVertex = -1;                           // its clicked point, -1 for none
    XSectionViewerDialog* m_CrossSectionDialog = nullptr;   // the open cross-section viewer
    // Fade-in and fade-out times of the search circle, in seconds.
    double m_SearchCircleSeconds[2] = { 1.0, 3.0 };

public slots:
    // Act on m_MenuWellID.
    void SelectWell();
    void UnselectWell();
    void RemoveWell();
    // The key R on a picked well (S, V, the rectangle and the polygon:
    // XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    void SelectAll();
    void DeselectAll();
    void SelectWellswithinRadius();
    // The legend row's menu.
    void SelectGroup();
    void UnselectGroup();
    void RemoveGroup();
    void RemoveSelectedStations();
    void RemoveUnselectedStations();
    // Removes the clicked well point of the current baseline.
    void RemoveVertex();
    // Opens (shows again) the collection's cross-section viewer.
    void DisplayCrossSection();
    // The open cross-section viewer takes the collection's current name.
    void renameCrossSection();
    // The viewer announced its closing: it is deleted once that handling
    // has returned.
    void CrossSectionClosed();

private:
    bool holdsSite(const QString& wellID) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The selection limit's message for n selected wells.
    void warnSelectionLimit(int n);
    // The legend class code of the tree's first selected item.
    int selectedGroupCode() const;
    // The wells that meet the condition, in well-map order.
    QStringList wellsWhere(const std::function<bool(const WellData&)>& condition) const;
    // The wells of a rectangle or polygon selected within the limit, or
    // deselected; the setting table's counts follow.
    void selectFoundSites(const QStringList& candidates, SiteArea area) override;
    void deselectFoundSites(const QStringList& wells) override;
    // Drops the removed wells and rebuilds visual and legend rows.
    void removeFromDisplayAndRebuild(const QStringList& wellIDs);
    void refreshBaselines();
    // The radius centre in map coordinates when a well of the collection
    // is picked.
    bool pickedSitePosition(double* x, double* y) const override;
    // The wells a radius found, selected within the limit, one by one into
    // the viewers.
    void selectWellsInRadius(const QStringList& inside);

    WellViewerSet* m_Viewers = nullptr;     // child of the item, made on first use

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
    // The same for any well of the collection (the cross section's probe).
    void editAttributes(const QString& wellID);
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

    // --- The time-series viewers of the collection (XStationItemViewers.cpp) ---
public:
    // The open viewers, null while closed; one of each kind per collection.
    // The level viewer's pointer also clears itself should its window go
    // with the main window before the item.
    QPointer<XWLViewerDialog> m_WLViewer;
    QPointer<XGWProductionViewerDialog> m_WPViewer;
    QPointer<XWQViewerDialog> m_WQViewer;
    QPointer<XWEViewerDialog> m_WEViewer;
    // The open chart dashboard, null while closed.
    QPointer<QuorvelGroundwaterCharts> m_ChartsDialog;
    // The pick of this layer: the application's picked feature when it lies
    // on this collection's wells, else empty.
    QString pickedWellOfThisLayer() const;

public slots:
    // Opens the collection's groundwater-level viewer, or shows the open one
    // again; a new viewer is told of the well picked on this layer.
    void DisplayWaterLevel();
    // The viewer announced its closing: it is deleted once that handling
    // has returned.
    void WLViewerClosed();
    // Opens the collection's production viewer, or shows the open one again; no menu offers it.
    void DisplayWaterProduction();
    void WPViewerClosed();
    // Opens the collection's groundwater-quality viewer, or shows the open one again.
    void DisplayWaterQuality();
    void WQViewerClosed();
    // Opens the collection's well-efficiency viewer, or shows the open one again; no menu offers it.
    void DisplayWellEfficiency();
    void WEViewerClosed();
    // Opens the collection's chart dashboard once; every call tells it of the well picked on this
    // layer. An open dashboard is not shown again.
    void DisplayCharts();
    // The dashboard announced its closing: it is deleted once that handling has returned.
    void ChartsClosed();

private:
    // Shows (hides) every open viewer with the layer.
    void setViewersVisible(bool visible);

    // --- The Piper diagrams of the collection (XStationItemPiper.cpp) ---
public:
    // The open single-well and multiple-well Piper dialogs, null while closed.
    QPointer<XSwPiperDiagramDialog> m_SwPiperDialog;
    QPointer<XMwPiperDiagramDialog> m_MwPiperDialog;

public slots:
    // Opens the collection's single-well (multiple-well) Piper diagram, or
    // shows the open one again.
    void DisplaySwPiperDiagram();
    void DisplayMwPiperDiagram();
    // The dialog announced its closing: it is deleted once that handling
    // has returned.
    void SwPiperClosed();
    void MwPiperClosed();
};
