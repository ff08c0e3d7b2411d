#pragma once

#include "charts/SiteRowTimer.h"
#include "charts/XWQViewerDialogBase.h"
#include "framework/XDialogSettings.h"

#include <QLabel>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class CDTimeSeriesModel;
class CDTimeSeriesProxyModel;
class DBCDTimeSeriesData;
class QSplitter;
class WeatherStationRecord;
class XCDTimeSeriesPlot;
class XTabWidget;
class XTableView;
class XTableWidget;
class XWeatherStationItem;
class chartOptions;

// The climate viewer of one weather-station collection: one parameter (a climate data type) at a
// time, charted for the stations listed in its "Stations" table (the collection's selected and
// displayed stations), with the black curve of a station picked on the map without being selected
// and the current station's values in the "Data" table. Values are shown in the user's unit system.
//
// XCDTimeSeriesViewerDialog.cpp holds the dialog, its settings and the picks,
// XCDTimeSeriesViewerDialogChart.cpp the curves, the axis scaling and the options,
// XCDTimeSeriesViewerDialogStations.cpp the station table, XCDTimeSeriesViewerDialogExport.cpp
// the workbook export.
class XCDTimeSeriesViewerDialog : public XWQViewerDialogBase
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, StationIdColumn, StationNameColumn,
        LongitudeColumn, LatitudeColumn, WMOIDColumn, WBANIDColumn, NWSIDColumn, ControlColumnCount
    };
    enum : int { HeaderStateVersion = 4 };

    XCDTimeSeriesViewerDialog(QWidget* parent, XWeatherStationItem* item, Qt::WindowFlags flags);
    ~XCDTimeSeriesViewerDialog() override;

    // The settings group name under the program version.
    static QString settingsGroup();

    // The parameter combo's data type id; -1 for an empty combo.
    int currentDataTypeID() const;
    // The data type's unit id in the collection's lookup; -1 when the lookup lacks the type.
    int unitIDOf(int dataTypeID) const;
    // The station's series of the current parameter (fetched when not held); null without one.
    DBCDTimeSeriesData* GetSeries(const QString& stationID);
    // The conversion of the current parameter's unit into the user's system, value' =
    // (value + offsetBefore) * factor + offsetAfter; false (no values shown) for a length or speed
    // whose unit pair the conversion table lacks.
    bool GetUnitConversion(double& factor, double& offsetBefore, double& offsetAfter) const;
    // The unit label of the current parameter in the user's system.
    QString GetUnitText() const;
    // Downloads the current parameter's series of every selected station.
    void DownloadSeries();

    // --- Station table (XCDTimeSeriesViewerDialogStations.cpp) ---
    // Lists (and, when shown, plots) a station of the collection; false when the collection lacks
    // it, it is listed already or its network is hidden.
    bool AddStation(QString stationID);
    void AddStations(QStringList stationIDs);
    bool InsertControlRow(WeatherStationRecord& station);
    void PopulateControlRow(int row, WeatherStationRecord& station);
    bool RemoveControlRow(QString stationID);
    bool RemoveStation(QString stationID, bool dropSeries);
    bool RemoveStations(QStringList stationIDs, bool dropSeries);
    void RemoveStations(QStringList stationIDs);
    // Table and curves follow the collection's selection after it was modified.
    void SyncStations();
    // The data table and its caption show no station (the current one left the collection).
    void clearCurrentStation();

    // --- Curves and axes (XCDTimeSeriesViewerDialogChart.cpp) ---
    XPlotCurve* PlotStation(QString stationID);
    // The black curve of a station that is not selected; series null: looked up.
    void PlotCurrentStation(QString stationID, DBCDTimeSeriesData* series);
    void PlotStations(bool replot);
    XPlotCurve* FindCurve(QString stationID) const;
    void RemoveCurve(QString stationID);
    void RemoveCurves(QStringList stationIDs);
    bool SetCurrentCurve(QString stationID) override;
    void UpdateAxisScales();
    void RefreshChart();
    // Symbol sizes for the options' size value: of a new curve, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);
    // The points of a series that a curve draws: not -999999, not the missing-value mark, no
    // excluded quality letter (P excludes only from station curves), converted.
    QVector<QPointF> validPoints(const DBCDTimeSeriesData& series, bool stationCurve) const;

    QString m_CurrentStationID;
    XCDTimeSeriesPlot* m_CDPlot = nullptr;      // also m_Plot
    bool m_ReactToPicks = false;
    XTableWidget* m_StationTable = nullptr;     // also m_ControlTable
    QLabel m_DataLabel;
    CDTimeSeriesModel* m_Model = nullptr;
    XTableView* m_DataTable = nullptr;
    CDTimeSeriesProxyModel* m_ProxyModel = nullptr;
    double m_MissingValue = 99999.0;
    bool m_Ready = false;
    QStringList m_SymbolNames;
    SiteRowTimer m_RowTimer;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_TableTabs = nullptr;
    XTabWidget* m_ChartTabs = nullptr;
    XWeatherStationItem* m_Item = nullptr;
    QWidget* m_DataPage = nullptr;
    QWidget* m_ChartPage = nullptr;
    int m_SortDescending[ControlColumnCount] = {};

signals:
    void dialogClosed();

public slots:
    // The row timer's end: the current row's station is picked on the map.
    void UpdateDataTable();
    void WellCollectionNameChanged(QString oldName, QString newName);
    // Keeps the chart 22 pixels narrower than its page.
    void setPlotSize();
    // Rows and curves rebuilt for the new period from the series held; nothing is downloaded.
    virtual void TimePeriodChanged();
    void ReplotCurve(int StationID);
    void Analyte_Clicked(int index);
    void SetupControlTable(QWidget* parent);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void PopulateData(QString StationID, bool enforce);
    void PopulateData(QString StationID);
    void PopulateControlTable();
    bool SetCurrentRowOnControlTable(QString StationID);
    bool isStationIDInControlTable(QString StationID) const;
    QString getStationID(int row) const;
    void Options_Clicked() override;
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void Export_Clicked() override;
    void StationPickedSlot(int StationID, int CallerID);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Initialize(XWeatherStationItem* item);
    void buildDataPage();
    void restoreSettings();
    void SaveSettings();
    // The splitter and the two tables' headers that the saved settings keep.
    XDialogSettings::ViewerLayout viewerLayout() const;
    // The collection's chart options.
    chartOptions& options() const;
    // The collection's record of the station; null when it holds none.
    WeatherStationRecord* station(const QString& stationID) const;
    // "%1 [%2]" with the parameter name and the unit label.
    QString yAxisTitle() const;
    void connectTableSignals(bool on);
    void renumberPickers();
    void resetZoomBase();
    void finishCurve(XPlotCurve* curve, const QVector<QPointF>& points);
    // Zoom To and Pan To: flies to the current station's map position.
    void flyToCurrentStation(bool zoom);
};
