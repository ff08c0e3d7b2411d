#pragma once

#include "app/ZPolygon2D.h"
#include "charts/chartOptions.h"
#include "framework/ZObjectData.h"
#include "layers/weather/CDParameters.h"
#include "layers/weather/WeatherStationFiltrationOptions.h"
#include "service/DBGetMappedList.h"
#include "service/WeatherStationRecord.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class DBCDTimeSeriesData;
class QWidget;

// A weather-station collection: the data object of one weather-station layer. It holds the stations
// of the climate database the user chose, with their display settings, how the layer is labelled
// and drawn, the selection dialog's filters, the climate viewer's chart options, the climate series
// of the last download and the network, data-type and unit lookups of the climate database.
//
// Stations are keyed by the decimal text of their id, so "10" comes before "9" in every walk over
// them. m_Stations is what is shown, exported and saved; m_StationIDs is the list the item keeps in
// step with it.
class ZWeatherStation : public ZObjectData
{
public:
    static constexpr const char* StreamVersion = "1.00";
    static constexpr int GroupCount = 5;

    // The defaults, the current time period, the network textures and the four lookups (from the
    // local cache when it is current).
    ZWeatherStation();
    ~ZWeatherStation() override;

    // The collection stream (ZWeatherStationStream.cpp); the reader starts after the first type
    // string, fetches the stored stations afresh and applies their saved states.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    void SetSiteSelected(const QString& stationID, bool selected) override;
    bool IsSiteSelected(const QString& stationID) override;
    // Selected stations, displayed or not.
    int SelectedSiteCount() override;
    // Every station held, displayed or not.
    int DisplayedSiteCount() override;

    // Twelve columns per displayed station, in key order (ZWeatherStationTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    // Every station, displayed or not, as tab-separated text in a file the user names.
    void ExportTSV() override;

    // Fetches the records of the listed stations and merges them into m_Stations (a fetched record
    // replaces the held one whole); false, nothing changed, when the fetch fails or returns no
    // record. m_StationIDs is left to the caller (ZWeatherStationAccess.cpp).
    bool loadStations(const QStringList& stationIDs);
    // Reads the station ids of a file the user chooses and keeps those the climate database holds;
    // false, with a message, when none is left (no message when the dialog was cancelled).
    bool importStationIDs(QStringList& ids, QWidget* parent);

    // Replaces the series cache by the series of the data type of every selected station, with the
    // progress widget (ZWeatherStationSeries.cpp).
    void downloadClimateSeries(int dataTypeID);
    // The cached series of a held station, fetched when none is cached; null for a station not
    // held and when nothing could be fetched (not kept: the next use asks again). The cache is keyed
    // by station only: a cached series is answered whatever its data type. The cache keeps ownership.
    DBCDTimeSeriesData* climateSeries(int stationID, int dataTypeID);

    // The position of a network in m_NetworkList (the index of its flag and texture); -1 when the
    // list lacks it.
    int networkPosition(int networkID) const;

    QString m_ReservedText;                 // carried in the stream only
    double m_ReservedNumbers[4] = {};       // carried in the stream only
    QDateTime m_StartTime;
    QDateTime m_EndTime;
    int m_Layer = 1000;                     // depth order of the symbols and labels
    int m_LabelContent = 1;                 // 0 none, 1 name, 2 id, 3 id within the network
    int m_LabelDisplay = 0;                 // 0 on hover, 1 zoomed in, 2 always, 3 never
    CDParameters m_CDParameters;
    // Open states of the setting table's groups: [0] "General", [2] "Symbol", the others stored only.
    bool m_GroupOpen[GroupCount] = { true, true, true, true, true };
    chartOptions m_ChartOptions;
    ZPolygon2D m_ReservedPolygon;           // carried in the stream only
    WeatherStationFiltrationOptions m_FiltrationOptions;
    QHash<QString, DBCDTimeSeriesData*> m_SeriesCache;  // station id -> series (owned)
    QMap<QString, WeatherStationRecord> m_Stations;     // station id -> record
    DBGetMappedList m_NetworkList;
    DBGetMappedList m_DataTypeList;
    DBGetMappedList m_DataTypeUnitList;
    DBGetMappedList m_UnitList;
    QStringList m_StationIDs;

    // The saved states of stations whose records could not be fetched when the collection was read
    // (the service failed): saved again with the collection, applied when a later load returns the
    // station.
    QMap<QString, WeatherStationRecord> m_UnfetchedStates;

private:
    // The fetch of loadStations; answered tells whether the service answered (the records may
    // still be none).
    bool loadStationRecords(const QStringList& stationIDs, bool* answered);
    // Empties the series cache: each entry leaves it before its retriever is deleted.
    void clearSeriesCache();
};
