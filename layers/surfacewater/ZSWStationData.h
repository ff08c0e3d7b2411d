#pragma once

#include "charts/ComboChart.h"
#include "charts/PiperOptions.h"
#include "charts/PiperSampleSetting.h"
#include "charts/chartOptions.h"
#include "framework/ZObjectData.h"
#include "layers/surfacewater/SWStationFiltrationOptions.h"
#include "layers/surfacewater/SurfaceWaterReportData.h"
#include "service/SWStationData.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class DBSWFlowData;
class DBSWQData;
class QWidget;

// A surface-water station collection: the data object of one stations layer. It holds the stations
// the user chose, each station's server record with its display settings, how stations are
// labelled and grouped into legend groups, the options of the charts, diagrams, exports and the
// selection dialog opened from it, the dashboard layout, the flow network between its stations, and
// the per-station series fetched for its viewers.
//
// Station ids are the decimal text of the integer station id; records and caches are keyed by that
// text, so "10" comes before "9" in every walk over them. The cached retrievers are owned here and
// are QObjects: viewers and dashboards that borrow one hold it through a QPointer, which turns null
// when the collection drops the retriever.
class ZSWStationData : public ZObjectData
{
public:
    static constexpr const char* StreamVersion = "1.08";

    ZSWStationData();
    ~ZSWStationData() override;

    // The collection stream (ZSWStationDataStream.cpp); the reader starts after the first type
    // string, fetches the stored stations afresh and applies their saved settings.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    void SetSiteSelected(const QString& stationID, bool selected) override;
    bool IsSiteSelected(const QString& stationID) override;
    // Stations both selected and displayed.
    int SelectedSiteCount() override;
    int DisplayedSiteCount() override;
    // UnselectedSiteCountInGroup, the base's name for it.
    int SiteCountByFilter(int groupID) override;
    // The stations of m_StationIDs in the legend group that are not selected, displayed or not.
    int UnselectedSiteCountInGroup(int groupID);

    // Seven columns per displayed station, in key order (ZSWStationDataTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    // Every station, displayed or not, as tab-separated text in a file the user names.
    void ExportTSV() override;
    // Reads the station ids of a file the user chooses, keeping those the user may see; false, with a
    // message, when none is left (no message when the dialog was cancelled).
    bool ImportStationIDs(QStringList& stationIDs, QWidget* parent);

    // Labels: 1 the station id, 2 its name, else empty; simplified.
    QString GetStationLabel(const SWStationData& station) const;
    // The label of a held station, or the id itself.
    QString GetStationLabelByID(const QString& stationID) const;

    // Legend groups: station types (classification 0) or station groups (1).
    bool HasStationsInGroup(int groupID) const;
    bool IsStationInGroup(int stationID, int groupID) const;
    // The group's symbol from the lookup list, or the application's default symbol when the list
    // does not hold the group (or the classification is neither 0 nor 1).
    QImage GetGroupSymbol(int groupID) const;

    // Unit ids of the stored flow values: the station's, or 16 and 19 for a station not held.
    int GetFlowUnitID(const QString& stationID) const;
    int GetEffluentUnitID(const QString& stationID) const;

    // The SQL conditions, on the alias sws (SWStation) and for quality also s (sample) and sr
    // (sample result), that limit stations and quality results to those the signed-in user may see
    // (ZSWStationDataAccess.cpp).
    static QString BuildSWStationAccessCondition();
    static QString BuildSWQAccessCondition();
    // The ids of the stations the signed-in user may see; a new list that the caller owns (empty
    // when the query answers nothing or fails).
    static QList<int>* GetAccessibleSWStationIDs();

    // Fetches the records of the listed stations and merges them into m_Stations (a fetched record
    // replaces the held one whole); false, nothing changed, when the fetch fails or returns no
    // record. m_StationIDs is left to the caller.
    bool LoadStations(const QStringList& stationIDs);
    // Replaces m_FlowNetwork by the links among the listed stations; empty, silently, when the call
    // fails.
    void FetchFlowNetwork(const QStringList& stationIDs);

    // Per-station series, fetched on first use and kept (owned) in the caches
    // (ZSWStationDataSeries.cpp). A failed fetch answers null and is not kept: the next use asks again.
    DBSWFlowData* GetFlowData(const QString& stationID);
    // With reload the held series of the station is dropped first; without it a held series is
    // answered whatever its analyte. Null for an empty analyte id once nothing is held.
    DBSWQData* GetSWQData(const QString& stationID, const QString& analyteID, bool reload);
    // The series of every selected station, with the progress widget.
    void DownloadFlowData();
    void DownloadSWQData(const QString& analyteID);

    // The canonical key of a station id: the decimal text of its integer value; the simplified
    // text itself when it is no whole number.
    static QString stationKey(const QString& stationID);

    QVector<QPair<int, int>> m_FlowNetwork;     // (upstream id, downstream id)
    float m_SymbolSize = 7.0f;                  // screen pixels
    int m_LabelContent = 2;                     // 0 none, 1 station id, 2 station name
    int m_LabelDisplay = 0;                     // 0 on hover, 1 zoomed in, 2 always, 3 never
    int m_DrawingLayer = 600;
    bool m_ShowIndicators = true;               // photo and document indicators
    int m_LegendClassification = 0;             // 0 station type, 1 station group
    chartOptions m_FlowChartOptions;
    chartOptions m_EffluentChartOptions;
    chartOptions m_WaterParameterChartOptions;
    QStringList m_StationIDs;
    PiperOptions m_SingleStationPiperOptions;
    PiperOptions m_MultiStationPiperOptions;
    QMap<int, int> m_StationTypeVisible;        // group id -> shown (non-zero)
    QMap<int, int> m_StationGroupVisible;
    SWStationFiltrationOptions m_FiltrationOptions;
    QMap<QString, SWStationData> m_Stations;    // station id -> record
    QMap<QString, PiperSampleSetting> m_PiperSampleSettings;
    SurfaceWaterReportData m_FlowReportData;    // flow and effluent exports
    SurfaceWaterReportData m_ReportData2;       // carried in the stream only
    SurfaceWaterReportData m_SWQReportData;
    QHash<QString, DBSWFlowData*> m_FlowDataCache;  // owned
    QHash<QString, DBSWQData*> m_SWQDataCache;      // owned; the analyte last asked for
    QList<ComboChart> m_ChartLayout;
    QList<int> m_ChartSplitterSizes = { 480, 140 };
    bool m_ChartShowDubiousData = false;

    // The saved settings of stations whose records could not be fetched when the collection was
    // read (the service failed): saved again with the collection, applied when a later load
    // returns the station.
    QMap<QString, SWStationData> m_UnfetchedSettings;

private:
    const SWStationData* findStation(const QString& stationID) const;
    // The legend group of the station under the current classification; false for a
    // classification other than 0 and 1.
    bool groupOf(const SWStationData& station, int& groupID) const;
    // The fetch of LoadStations; answered tells whether the service answered (the records may
    // still be none).
    bool loadStationRecords(const QStringList& stationIDs, bool* answered);
    // Runs fetch for every selected station, in key order, with the progress widget, whose bar
    // steps (letting events run) or is set after each.
    void downloadSelected(const QString& message, bool stepping, const std::function<void(const QString&)>& fetch);
    // Empties a cache: each entry leaves it before its retriever is deleted.
    void clearCaches();
    void dropQualitySeries();
};
