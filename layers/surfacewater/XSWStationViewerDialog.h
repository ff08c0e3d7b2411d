#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QTimer;
class SWStationData;
class chartOptions;
class XSWStationItem;
class ZSWStationData;

// The members of a station record that hold one viewer's curve switch and curve style.
struct StationSeriesFields
{
    int SWStationData::*shown;
    QColor SWStationData::*lineColor;
    int SWStationData::*symbol;
    QColor SWStationData::*symbolColor;
};

// Base of the viewers that chart one surface-water station collection (flow, effluent, water
// parameters): the control table of the collection's selected and displayed stations, the station
// operations the station layer calls, the edits of the table's cells and headers, the pick protocol
// (a chosen row becomes a pick after UpdateDelayMs; picks from the layer make a station current),
// map navigation, the saved geometry and closing. Each viewer draws its own curves through PlotWell
// and the hooks below.
class XSWStationViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, StationIdColumn, StationNameColumn,
        LongitudeColumn, LatitudeColumn, StationGroupColumn, StationTypeColumn, CountyColumn, ControlColumnCount
    };
    enum : int { UpdateDelayMs = 300 };

    XSWStationViewerDialog(QWidget* parent, const StationSeriesFields& fields, int callerID, Qt::WindowFlags flags);
    ~XSWStationViewerDialog() override;

    // --- Stations of the control table ---
    // Lists (and, when switched on, draws) a station of the collection; false when it has no such
    // station or the station is listed.
    bool AddStation(QString id);
    void AddStations(QStringList ids);
    bool InsertRow2ControlTable(const SWStationData& station);
    bool RemoveRowFromControlTable(QString id);
    bool RemoveStation(QString id, bool dropCachedData);
    bool RemoveStationList(QStringList ids, bool dropCachedData);
    void RemoveStations(QStringList ids);
    // Table and curves follow the collection's selected and displayed flags.
    void SynchronizeStations();
    // The data table and the station label show no station.
    void ClearCurrentStation();
    QString StationIdAtRow(int row) const;
    bool IsStationListed(QString id) const;
    bool SetCurrentRowOnControlTable(QString id) override;
    void SetupControlTable(QWidget* page) override;
    void PopulateControlTable() override;
    bool FillControlTableRow(int row, const SWStationData& station);
    void SaveSettings();

    // --- Chart steps both viewers take (XSWStationViewerDialogChart.cpp) ---
    void RemoveCurve(QString id) override;
    void RemoveCurves(QStringList ids) override;
    void ReplotAndResetZoom() override;

    // The current station's data page and black curves; with enforce also for the station shown.
    virtual void PopulateData(QString id, bool enforce) = 0;
    // Brings the station's curves to the front and makes them the zoomer's current ones.
    virtual bool makeCurveCurrent(const QString& id) = 0;

    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Collection = nullptr;
    int m_CallerID;
    QString m_CurrentStationID;
    QTimer* m_UpdateTimer = nullptr;            // single shot, UpdateDelayMs: a row choice becomes one pick
    bool m_SortDescending[ControlColumnCount] = {};
    // The table is filled and its edits count (false while the viewer builds or synchronises).
    bool m_TableReady = false;
    // Row changes start picks (false while the viewer moves the current row itself).
    bool m_TableSignalsOn = false;

signals:
    void dialogClosed();
    void FeaturePickedSignal(int stationID, int callerID);
    void FeaturePickedSignal(QString stationID, int callerID);

public slots:
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void StationControlTableClicked(int row, int column);
    void FeaturePicked(int stationID, int callerID);
    void UpdateDataTable();
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The collection of the item, the current station and the symbol names; the picks to and from
    // the item connected.
    void attachItem(XSWStationItem* item);
    // The "Stations" and "Data" tabs under the chart, at the default splitter sizes.
    void buildStationTabs();
    // The "Dubious Data" box, shown and checked only for a user who may see dubious values.
    void showDubiousBox(bool stored);
    void restoreSettings();
    // The station of the collection, null when it holds none (never creates one).
    SWStationData* collectionStation(const QString& id) const;
    // The members of the station record that this viewer's curves use.
    int& curveSwitch(SWStationData& station) const;
    QColor& lineColor(SWStationData& station) const;
    int& symbolIndex(SWStationData& station) const;
    QColor& symbolColor(SWStationData& station) const;

    // The ranges of the listed curves that the automatic axes start from: the current time period
    // (written into the options when there is one), the y range of the curves within it and of all
    // data (each rounded to even numbers and padded), and the data's time range padded by a
    // fiftieth (the period without data, widened by a year for a single time and by 100 days below
    // a span of 100 days).
    struct DataRanges {
        bool havePeriod = false;
        double periodLow = 0.0;
        double periodHigh = 0.0;
        double allLow = 0.0;
        double allHigh = 0.0;
        double x0 = 0.0;
        double x1 = 0.0;
    };
    DataRanges dataRanges(chartOptions& options);
    // The automatic left axis over low..high (WellChartAxes::twentiethScale), kept in the options.
    void applyAutomaticLeftScale(chartOptions& options, double low, double high);
    // After a current station's black curve was drawn: the axes are scaled again unless the curve
    // shows within the present left axis (overlapping it, at most ten times its span) beside others.
    void rescaleUnlessShown(XPlotCurve* curve);
    // The zoomer takes the chart's scales as its base and its scroll bars follow.
    void resetZoomBase();

    // --- Hooks of each viewer ---
    virtual QString geometryGroup() const = 0;
    virtual void buildDataPage(QWidget* page) = 0;
    virtual void clearDataModel() = 0;
    // The curves of a station just listed whose switch is on.
    virtual void plotAddedStation(const QString& id) = 0;
    virtual void dropCachedSeries(const QString& id) = 0;
    virtual QString addingStationsMessage() const = 0;
    // After AddStations listed its stations and refreshed the chart; nothing by default.
    virtual void stationsAdded();
    // The curve whose symbol the symbol columns change.
    virtual XPlotCurve* symbolCurve(const QString& id) const = 0;
    // After a curve switch of the table: the axes and the zoom base, or a replot when zoomed in.
    virtual void rescaleAfterSwitch() = 0;
    // A station's curves drawn again in the colour chosen over the line-colour header.
    virtual void redrawRecoloredCurve(const QString& id);
    // After a pick from elsewhere made a station current; nothing by default.
    virtual void stationPicked();

private:
    void restartUpdateTimer();
    // Zoom To and Pan To: flies to the current station's server position at the scale.
    void flyToCurrentStation(bool zoom);

    StationSeriesFields m_Fields;
};
