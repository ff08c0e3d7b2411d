#pragma once

#include "framework/StationCollectionItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDataStream;
class VWeatherStation;
class WeatherStationRecord;
class XCDTimeSeriesViewerDialog;
class XWeatherStationFolder;
class ZWeatherStation;

// The tree item of one weather-station collection (type 133). It owns the collection, its map
// visual and its setting and property tables, makes one legend row per network that has stations,
// and takes the picks of its stations. Its menus select, remove and zoom to stations within the
// application's selection limit.
class XWeatherStationItem : public StationCollectionItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 133;

    // A new collection: a unique caption within the folder, then the stations of m_StationIDs are
    // loaded and the layer built; m_Created tells whether it was, and a collection without a
    // station is refused with a warning.
    XWeatherStationItem(XWeatherStationFolder* folder, ZWeatherStation* data, const QString& name);
    // A collection read from a project stream positioned after its type key.
    XWeatherStationItem(XWeatherStationFolder* folder, QDataStream& in, const QString& name);
    ~XWeatherStationItem() override;

    // Checking shows the layer while its folders are checked; unchecking hides it; no redraw
    // follows.
    void setVisible(bool visible) override;
    int type() const override;
    // Rebuilds the legend rows: one per network of the lookup that has stations.
    void legendPixmap() override;

    XWeatherStationFolder* m_Folder;
    ZWeatherStation* m_CollectionData = nullptr;      // owned; the same object as m_Data
    VWeatherStation* m_CollectionVisual = nullptr;    // owned; the same object as m_Visual
    QString m_CurrentStationID;     // the station the last pick, map menu or key was about
    double m_SearchCircleSeconds[2] = { 1.0, 3.0 };     // fade-in and fade-out of the radius circle
    QPointer<XCDTimeSeriesViewerDialog> m_TimeSeriesViewer;    // the climate viewer; owned, at most one

    using XObjectItem::FeaturePicked;

public slots:
    // A station was picked on the map (callerId -1) or elsewhere: it becomes the current station
    // and the pick, the property table shows it and the map redraws.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    // Deletes the viewer that announced its closing (later: it is inside its own signal).
    void TimeSeriesViewerClosed();
    // Opens the collection's climate viewer, or raises the one open.
    void DisplayTimeSeries();
    void ExportData();
    // The displayed stations into a point shapefile the user names (XWeatherStationItemShapefile.cpp).
    void ExportStationsToShapefile();
    void OpenAttributeTableSlot();

signals:
    void StationPickedSignal(int Stationid, int CallerID);

private:
    void createTables() override;
    // The current station.
    QString lastPickedSiteID() const override;
    // Shows (hides) the climate viewer with the layer.
    void setViewersVisible(bool visible) override;

    // --- Menus, Modify and the legend rows at once (XWeatherStationItemMenus.cpp) ---
public:
    void contextMenu() override;
    // Only while the collection holds a station.
    void mapMenu() override;
    // Makes the station m_CurrentStationID; nothing for a blank id.
    void mapFeatureMenu(const QString& featureId) override;

public slots:
    // Changes the collection's stations in the selection dialog: stations no longer chosen leave,
    // newly chosen ones are loaded.
    void Modify();
    // Check (uncheck) every legend row without touching the stations, redrawing once.
    void showAllItems();
    void hideAllItems();

private:
    void setAllRowsChecked(bool checked);

    // --- Selection (XWeatherStationItemSelection.cpp) ---
public slots:
    // The key R on a picked station of this layer (S, V, the rectangle and
    // the polygon by the stations' drawn positions: XSiteItem).
    void RemoveFeature(const QString& featureID) override;
    // Act on m_CurrentStationID.
    void SelectStation();
    void DeselectStation();
    void SelectAll();
    void DeselectAll();
    // Asks for a radius round the picked station (or the clicked point), selects the displayed
    // stations strictly within it and shows the searched circle.
    void SelectStationswithinRadius();

public:
    // The application's picked station when the pick is on this layer; empty otherwise.
    QString pickedStationOfThisLayer() const;

private:
    bool holdsSite(const QString& stationID) const override;
    SiteCommands siteCommands() override;
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override;
    // The radius centre: the current station while a feature is picked.
    bool pickedSitePosition(double* x, double* y) const override;
    void selectFoundSites(const QStringList& found, SiteArea area) override;
    void deselectFoundSites(const QStringList& found) override;
    void warnSelectionLimit(int count);
    // The displayed stations for which the condition holds, in map order.
    QStringList stationsWhere(const std::function<bool(const WeatherStationRecord&)>& condition) const;
    void setSelected(const QStringList& stationIDs, bool selected);

    // --- Removal and zoom (XWeatherStationItemRemoval.cpp) ---
public:
    // Stations of a network shown again: the project is marked modified and the on-map legend
    // follows.
    virtual void addStationsToViewer(const QStringList& stationIDs, bool replot);
    // Stations leave the pick and, with erase, the collection.
    virtual void removeStations(const QStringList& stationIDs, bool replot, bool erase);
    void removeStation(const QString& stationID, bool replot);

public slots:
    // Each asks first ("&No" the default).
    void RemoveStation();
    void RemoveSelectedStations();
    virtual void RemoveGroup();
    void ZoomToAllLocations();
    virtual void ZoomToGroup();

private:
    // The network id of the legend row of this collection selected in the tree; false when none.
    bool selectedNetwork(int* networkID) const;
    // Flies to the stations for which the condition holds; nothing when there is none.
    void zoomToStations(const std::function<bool(const WeatherStationRecord&)>& condition);
};
