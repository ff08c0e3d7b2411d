#pragma once

#include "framework/XDialog.h"
#include "layers/weather/WeatherStationFiltrationOptions.h"
#include "service/DBGetMappedList.h"
#include "ui_WeatherStationDialog.h"

#include <QStringList>
#include <QTimer>

#include <array>

class QCheckBox;
class QCloseEvent;
class QListWidget;
class ZWeatherStation;

// "Weather Stations": chooses the stations of a weather-station collection. The active filters
// (area, network, presence of precipitation and snow-depth data, patterns on id and name) become
// one condition that the data service runs on the climate database's station table; the matching
// stations are counted and read in pages into "Filtered Stations", from where the user moves them
// into "Stations to be Displayed" (or reads them from a station-ID list file). On OK the filter
// settings go back into the collection; the caller takes the displayed stations' ids.
class WeatherStationDialog : public XDialog, public Ui::WeatherStationDialog
{
    Q_OBJECT
public:
    static constexpr int PageSize = 1000;
    static constexpr int NetworkDelay = 300;    // ms after the last change of the network selection

    WeatherStationDialog(QWidget* parent, Qt::WindowFlags flags);

    // The settings group: version, "/" and "WeatherStationDialogDialog".
    static QString settingsGroup();
    // Runs the dialog non-modally over the main window on the collection; on OK the ids of
    // "Stations to be Displayed", in row order, go into stationIDs.
    static bool chooseStations(ZWeatherStation* data, QStringList* stationIDs);

    ZWeatherStation* m_pWeatherStationData = nullptr;   // set by the opener before initialize; not owned
    QStringList m_AreaDataNames;                        // one key per entry of comboArea
    int m_bInitialized = 0;
    QTimer m_FilterTimer;                               // single shot, NetworkDelay
    int m_MaxStations = 20000;                          // most stations "Filtered Stations" shows

public slots:
    void accept() override;
    void reject() override;

    virtual void init();
    // Fills the network list, restores the collection's filter settings and shows its stations in
    // "Stations to be Displayed".
    virtual void initialize();
    virtual void AutoApplyFiltersStateChanged();
    // Appends the IN condition of a list filter when its switch is on; with a null map the names
    // are the values.
    virtual void buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition, QString fieldName,
                                DBGetMappedList* pMapList);
    virtual void filteredStationSelectionChanged();
    virtual void selectedStationSelectionChanged();
    virtual void clearFiltersClicked();
    // Counts and reads the stations that pass the active filters into "Filtered Stations"
    // (WeatherStationDialogQuery.cpp).
    virtual void applyFiltersClicked();
    virtual void removeClicked();
    virtual void addClicked();
    virtual void addAllClicked();
    virtual void removeAllClicked();
    virtual void filterChanged();
    virtual void filterchangedNetwork();
    // Adds the stations of a station-ID list file to "Stations to be Displayed".
    virtual void importClicked();
    // Writes the ids of "Stations to be Displayed" to a file, each followed by "\r\n".
    virtual void SaveClicked();
    virtual void languageChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The boxes of the collection's filter switches, in the switches' order.
    using FilterSwitches = std::array<QCheckBox*, WeatherStationFiltrationOptions::FilterCount>;
    FilterSwitches filterSwitches() const;

    void saveSettings();
    // Copies the rows of "Filtered Stations" not yet displayed (only the selected ones when asked).
    void addRows(bool selectedOnly);
    void updateDisplayedLabel();
    // The condition of the active filters; false after the message of an area or a time period
    // that cannot be determined.
    bool filterCondition(QString& condition);
    // The presence tests of data; false without a current time period when a test needs it.
    bool presenceCondition(QString& condition);
    // Reads the counted stations page by page into "Filtered Stations".
    void readStations(const QString& condition, bool& waiting);
};
