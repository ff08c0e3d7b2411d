#pragma once

#include "charts/StationQueryDialog.h"
#include "service/DBGetMappedList.h"
#include "ui_SWStations.h"

#include <QStringList>
#include <QTimer>

#include <functional>

class QCheckBox;
class QListWidget;
class XSWStationItem;
class ZSWStationData;

// "Stations": chooses the surface-water stations of a station collection. The active filters
// (area, access mode, station type, station group, county, presence of flow and water-parameter
// data, patterns on id and name) become one condition that the data service runs on the station
// table; the matching stations are counted and read in pages into "Filtered Stations", from where
// the user moves them into "Stations to be Displayed" (or reads them from a station-ID list file).
// On OK the filter settings go back into the collection, which then takes the displayed stations.
class SWStations : public StationQueryDialog, public Ui::SWStations
{
    Q_OBJECT
public:
    static constexpr int FilterDelay = 300;     // ms after the last change of a filter list

    // Runs the dialog for a collection (and its item when the stations of an existing collection
    // change) and answers whether it was accepted, with the chosen station ids in row order.
    using StationChooser = std::function<bool(ZSWStationData* data, XSWStationItem* item, QStringList* stationIDs)>;

    SWStations(QWidget* parent, Qt::WindowFlags flags);

    // The settings group: version, "/" and "SWStationsDialog".
    static QString settingsGroup();
    // Runs the installed chooser, by default the dialog over the main window: on OK the ids of
    // "Stations to be Displayed", in row order, go into stationIDs.
    static bool chooseStations(ZSWStationData* data, XSWStationItem* item, QStringList* stationIDs);
    // Replaces what chooseStations runs; an empty chooser puts the dialog back.
    static void setStationChooser(const StationChooser& chooser);

    XSWStationItem* m_pSWStationItem = nullptr;     // the collection's item when it is modified; unused here
    ZSWStationData* m_pSWStationData = nullptr;     // set by the opener before initialize; not owned
    DBGetMappedList m_CountyList;                   // counties holding stations the user may see
    QTimer& m_ApplyTimer = m_FilterTimer;           // single shot, FilterDelay

public slots:
    void accept() override;

    virtual void init();
    // Fills the filter lists, restores the collection's filter settings and shows its stations in
    // "Stations to be Displayed".
    virtual void initialize();
    virtual void clearFiltersClicked();
    // Counts and reads the stations that pass the active filters into "Filtered Stations".
    void applyFiltersClicked() override;
    virtual void filterChanged();
    virtual void filterchangedCounty();
    virtual void filterchangedStationType();
    virtual void filterchangedStationGroup();
    virtual void filterchangedAccessMode();
    // Adds the stations of a station-ID list file to "Stations to be Displayed".
    virtual void importClicked();
    virtual void languageChange();

private:
    void saveSettings() override;
    // The condition of the active filters; false after the message of an area that has no extent.
    bool filterCondition(QString& extraTables, QString& condition);
    // The presence tests of data, with the bounds of the current time period.
    QString presenceCondition() const;
    // Reads the counted stations page by page into "Filtered Stations".
    void readStations(const QString& extraTables, const QString& condition, bool& waiting);
};
