#pragma once

#include "framework/StationCollectionItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDataStream;
class QuorvelSurfaceWaterCharts;
class SWStationData;
class SWStationViewerSet;
class VSWStation;
class XFlowViewerDialog;
class XMsPiperDiagramDialog;
class XSWQViewerDialog;
class XSWStationFolder;
class XSsPiperDiagramDialog;
class ZSWStationData;

// The tree item of a surface-water station collection (type 128). It owns the collection, its
// map visual and its setting and property tables, makes one legend row per station type or
// station group present under itself, and takes the picks of its stations from the map and from
// viewers: it fills the property table and tells whoever listens which station was picked. Its
// menus select, remove and zoom to stations; every change reaches the open dialogs through its
// viewer set.
class XSWStationItem : public StationCollectionItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 128;

    // A new collection: takes the data object, names it uniquely within the folder and, when it
    // has station ids, loads the stations and the flow network and builds the layer (m_Created
    // tells whether it did).
    XSWStationItem(XSWStationFolder* parent, ZSWStationData* data, const QString& caption);
    // A collection read from a project stream positioned after its type key.
    XSWStationItem(XSWStationFolder* parent, QDataStream& in, const QString& caption);
    ~XSWStationItem() override;

    int type() const override;
    // Rebuilds the legend rows of the current classification.
    void legendPixmap() override;

    XSWStationFolder* m_Folder;
    ZSWStationData* m_CollectionData = nullptr;   // owned; the same object as m_Data
    VSWStation* m_CollectionVisual = nullptr;     // owned; the same object as m_Visual
    QString m_CurrentSWStationID;   // the station the station menu and the map keys act on
    QString m_PickedSWStationID;    // the station picked last on this layer; empty when none
    // The open stream-flow and effluent viewers; each is deleted after it reported its closing.
    QPointer<XFlowViewerDialog> m_FlowViewer;
    QPointer<XFlowViewerDialog> m_EffluentViewer;
    QPointer<XSWQViewerDialog> m_SWQViewer;
    // The open chart dashboard; deleted after it reported its closing.
    QPointer<QuorvelSurfaceWaterCharts> m_Charts;
    // The open single-station and multiple-station Piper diagrams; each is deleted after it
    // reported its closing.
    QPointer<XSsPiperDiagramDialog> m_SsPiperDialog;
    QPointer<XMsPiperDiagramDialog> m_MsPiperDialog;

    using XObjectItem::FeaturePicked;

    // The application's picked station when the pick lies on this layer, else empty.
    QString pickedStationOfThisLayer() const;

signals:
    void FeaturePickedSignal(int iSWStationID, int CallerID);

private:
    // The visual, its build, and the props on the map while the item is effectively visible;
    // false when the visual does not build.
    bool buildVisual();
    void createTables() override;
    QString lastPickedSiteID() const override;
    // Shows (hides) the open Piper diagrams and flow, effluent and water-quality viewers with the layer.
    void setViewersVisible(bool visible) override;
    // A pick keeps the station's number as its id.
    QString keepPick(const QString& stationID, int number) override;
    void announcePick(int number, int callerId) override;

    // --- Menus, photos, documents, attribute table and Modify (XSWStationItemMenus.cpp) ---
public:
    // The tree menu, the menu of an empty spot of the map (only while some station is
    // displayed) and the menu of one station, which makes it m_CurrentSWStationID.
    void contextMenu() override;
    void mapMenu() override;
    void mapFeatureMenu(const QString& featureId) override;

public slots:
    // The photos (documents) of m_CurrentSWStationID in their modal viewer; nothing without one.
    void DisplayPhotos();
    void DisplayDocuments();
    // The collection's attribute table, with the row of m_CurrentSWStationID selected (the first
    // row when the table does not hold it).
    void OpenAttributeTableSlot();
    // Changes the collection's stations in the station selection dialog: stations no longer
    // chosen leave the collection, newly chosen ones are loaded.
    void Modify();
    // The stream-flow (effluent) viewer of the collection: made on first use, shown again later.
    void DisplayFlow();
    void DisplayEffluent();
    // The viewer reported its closing: it is deleted once its signal has returned.
    void FlowViewerClosed();
    void EffluentViewerClosed();
    // The water-parameter viewer of the collection: made on first use, shown again later; deleted
    // once its closing signal has returned.
    void DisplayWaterQuality();
    void SWQViewerClosed();
    // The collection's chart dashboard: made, shown and initialised on first use; an open one is
    // left as it is. The application's pick is passed on at every call.
    void DisplayCharts();
    void ChartsClosed();
    // The collection's single-station (multiple-station) Piper diagram: made on first use, shown
    // again later; deleted once its closing signal has returned (XSWStationItemPiper.cpp).
    void DisplaySsPiperDiagram();
    void DisplayMsPiperDiagram();
    void SsPiperClosed();
    void MsPiperClosed();
    // The displayed stations as a point shapefile; the collection as tab-separated text.
    void ExportStationsToShapefile();
    void ExportData();
    // The modal flow (effluent, water-quality) export of the collection's stations.
    void FlowReport();
    void EffluentReport();
    void WaterQualityReport();

public:
    // The open viewers of the collection take a change of the application's time period; the
    // Piper diagrams list their current station's samples of the new period.
    void TimePeriodChanged();
    // The open viewers take the collection's new name into their titles.
    void RenameViewers(const QString& name);

private:
    // DisplayFlow and DisplayEffluent for a flow type.
    void displayFlowViewer(int flowType);
    // FlowReport and EffluentReport for a flow type.
    void runFlowReport(int flowType, Qt::WindowFlags flags, const QString& usageLine);

    // --- Selection of stations (XSWStationItemSelection.cpp) ---
public:
    // Selects (deselects) every station of the legend class of the tree's selected legend row.
    void SetGroupSelected(bool select);
    // The collection's open dialogs; the item owns the set it is given.
    SWStationViewerSet* viewerSet();
    void setViewerSet(SWStationViewerSet* viewers);

public slots:
    // The key R on a picked station of this layer (S, V, the rectangle and the polygon, its
    // outline included: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    // Act on m_CurrentSWStationID.
    void SelectSWStation();
    void DeselectSWStation();
    void SelectAll();
    void DeselectAll();
    // The legend row's menu.
    void SelectGroup();
    void UnselectGroup();

private:
    bool holdsSite(const QString& stationID) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    bool outlineCountsInside() const override;
    // The class of the legend row of this layer selected in the tree; false when there is none.
    bool selectedGroup(int* groupID) const;
    // The stations of m_Stations, in key order, for which the condition holds.
    QStringList stationsWhere(const std::function<bool(const SWStationData&)>& condition) const;
    // The stations of a rectangle or polygon selected within the limit, or deselected.
    void selectFoundSites(const QStringList& candidates, SiteArea area) override;
    void deselectFoundSites(const QStringList& stations) override;

    SWStationViewerSet* m_Viewers = nullptr;    // child of the item, made on first use

    // --- Removal, legend rows at once and zoom (XSWStationItemRemoval.cpp) ---
public:
    // The selected stations of shown classes come back into the open dialogs.
    void AddStationsToViewers(const QStringList& stationIDs, bool replot);
    // Takes one station out of the dialogs and the collection.
    void RemoveStationFromCollection(const QString& stationID, bool replot);
    // Takes stations out of the dialogs and, with fromCollection, out of the collection.
    void RemoveStations(const QStringList& stationIDs, bool replot, bool fromCollection);

public slots:
    // Each asks first ("&No" the default).
    void RemoveSWStation();
    void RemoveSelectedStations();
    void RemoveUnselectedStations();
    void RemoveGroup();
    void ZoomToAllSWStations();
    // Warns when no displayed station is selected.
    void ZoomToSelectedSWStations();
    void ZoomToGroup();
    // Check (uncheck) every legend row without telling the dialogs, redrawing once.
    void showAllItems();
    void hideAllItems();

private:
    // Removes the stations after the question, then rebuilds the layer.
    void removeAfterQuestion(const QString& question, const QStringList& stationIDs);
    // Drops the application's pick and this layer's picked station when the ids hold it.
    void releasePickOf(const QStringList& stationIDs);
    void setAllRowsChecked(bool checked);
    // Flies to the displayed stations for which the condition holds; false when there is none.
    template <typename Condition>
    bool zoomToStations(Condition condition);
};
