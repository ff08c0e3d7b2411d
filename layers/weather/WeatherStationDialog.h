#pragma once

#include "charts/StationQueryDialog.h"
#include "layers/weather/WeatherStationFiltrationOptions.h"
#include "service/DBGetMappedList.h"
#include "ui_WeatherStationDialog.h"

#include <QStringList>
#include <QTimer>

#include <array>

class QCheckBox;
class QListWidget;
class ZWeatherStation;

// "Weather Stations": chooses the stations of a weather-station collection. The active filters
// (area, network, presence of precipitation and snow-depth data, patterns on id and name) become
// one condition that the data service runs on the climate database's station table; the matching
// stations are counted and read in pages into "Filtered Stations", from where the user moves them
// into "Stations to be Displayed" (or reads them from a station-ID list file). On OK the filter
// settings go back into the collection; the caller takes the displayed stations' ids.
class WeatherStationDialog : public StationQueryDialog, public Ui::WeatherStationDialog
{
    Q_OBJECT
public:
    static constexpr int NetworkDelay = 300;    // ms after the last change of the network selection

    WeatherStationDialog(QWidget* parent, Qt::WindowFlags flags);

    // The settings group: version, "/" and "WeatherStationDialogDialog".
    static QString settingsGroup();
    // Runs the dialog non-modally over the main window on the collection; on OK the ids of
    // "Stations to be Displayed", in row order, go into stationIDs.
    static bool chooseStations(ZWeatherStation* data, QStringList* stationIDs);

    ZWeatherStation* m_pWeatherStationData = nullptr;   // set by the opener before initialize; not owned

public slots:
    void accept() override;

    virtual void init();
    // Fills the network list, restores the collection's filter settings and shows its stations in
    // "Stations to be Displayed".
    virtual void initialize();
    virtual void clearFiltersClicked();
    // Counts and reads the stations that pass the active filters into "Filtered Stations"
    // (WeatherStationDialogQuery.cpp).
    void applyFiltersClicked() override;
    virtual void filterChanged();
    virtual void filterchangedNetwork();
    // Adds the stations of a station-ID list file to "Stations to be Displayed".
    virtual void importClicked();
    virtual void languageChange();

private:
    // The boxes of the collection's filter switches, in the switches' order.
    using FilterSwitches = std::array<QCheckBox*, WeatherStationFiltrationOptions::FilterCount>;
    FilterSwitches filterSwitches() const;

    void saveSettings() override;
    // The condition of the active filters; false after the message of an area or a time period
    // that cannot be determined.
    bool filterCondition(QString& condition);
    // The presence tests of data; false without a current time period when a test needs it.
    bool presenceCondition(QString& condition);
    // Reads the counted stations page by page into "Filtered Stations".
    void readStations(const QString& condition, bool& waiting);
};
