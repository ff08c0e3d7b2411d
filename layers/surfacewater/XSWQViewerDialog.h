#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QMap>
#include <QStringList>

class DBSWQData;
class QComboBox;
class QTimer;
class QVSWQModel;
class SWStationData;
class XQVSWQProxyModel;
class XSWQPlot;
class XSWStationItem;
class ZSWStationData;
class chartOptions;

// The water-parameter viewer of one surface-water station collection: the results of one analyte
// (of one measurement method, or of all) at the collection's selected and displayed stations on
// the left axis, their stream flow or effluent on the right axis on request, the black curves of a
// current station that is not selected, and the current station's results in a table whose
// Dubious check flags a result on the server. Rows chosen in the control table become picks of the
// station layer (caller id 2); picks from the layer and the other viewers make a station current.
//
// XSWQViewerDialog.cpp holds the dialog, its parameter row and control table, the station
// operations and the picks; XSWQViewerDialogChart.cpp the curves, the axis scaling and the
// options; XSWQViewerDialogData.cpp the analyte list, the data page and the saved settings.
class XSWQViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, StationIdColumn, StationNameColumn,
        LongitudeColumn, LatitudeColumn, StationGroupColumn, StationTypeColumn, CountyColumn, ControlColumnCount
    };
    enum : int { UpdateDelayMs = 300, CallerID = 2 };

    // Without an item only the bare form is built.
    XSWQViewerDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags);
    ~XSWQViewerDialog() override;

    // The window title of the viewer on the named collection.
    static QString titleFor(const QString& collectionName);
    // The left-axis title of an analyte's unit id and abbreviation.
    static QString leftAxisTitle(int unitID, const QString& unit);

    // --- Stations of the control table ---
    bool AddStation(QString id);
    void AddStations(QStringList ids);
    bool InsertRow2ControlTable(const SWStationData& station);
    bool RemoveRowFromControlTable(QString id);
    bool RemoveStation(QString id, bool dropCachedData);
    bool RemoveStationList(QStringList ids, bool dropCachedData);
    void RemoveStations(QStringList ids);
    void SynchronizeStations();
    void ClearCurrentStation();
    QString StationIdAtRow(int row) const;
    bool isStationIDInControlTable(QString id) const;
    bool SetCurrentRowOnControlTable(QString id) override;
    void SetupControlTable(QWidget* page) override;
    void PopulateControlTable() override;
    bool PopulateControlRow(int row, const SWStationData& station);

    // --- Analytes and data (XSWQViewerDialogData.cpp) ---
    void PopulateAnalyteList();
    void LoadAnalyteData();
    void SaveSettings();
    // The SQL of the analyte list of the listed stations and the current one; ids of stations the
    // collection does not hold are left out.
    QString analyteListSql() const;

    // --- Curves and axis scaling (XSWQViewerDialogChart.cpp) ---
    DBSWQData* GetStationData(QString id);
    XPlotCurve* CreateCurve(QString id);
    XPlotCurve* CreateFlowCurve(QString id);
    void CreateCurrentCurve(QString id, DBSWQData* data);
    void CreateCurrentFlowCurve(QString id);
    void CreateAllCurves();
    // The station's flow and quality curves; the quality curve (null without one).
    XPlotCurve* PlotWell(QString id) override;
    XPlotCurve* FindCurve(QString id, bool qualityOnly) const;
    XPlotCurve* FindFlowCurve(QString id) const;
    bool SetCurrentCurve(QString id);
    void RemoveCurve(QString id) override;
    void RemoveCurves(QStringList ids) override;
    void UpdateAxisScales() override;
    void UpdateRightAxisScale();
    void ReplotAndResetZoom() override;
    void RefreshChart() override;

    chartOptions& options() const;

    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Collection = nullptr;
    QString m_CurrentStationID;
    XSWQPlot* m_SWQPlot = nullptr;          // also m_Plot
    QVSWQModel* m_Model = nullptr;
    XQVSWQProxyModel* m_ProxyModel = nullptr;
    QTimer* m_UpdateTimer = nullptr;        // single shot, UpdateDelayMs: a row choice becomes one pick
    QComboBox* cbAnalyte = nullptr;
    QComboBox* cbMeasurementMethod = nullptr;
    QMap<QString, QString> m_AnalyteIDs;    // analyte name -> id
    QStringList m_AnalyteNames;
    int m_UnitID = 0;
    QString m_Unit;
    bool m_SortDescending[ControlColumnCount] = {};
    bool m_Ready = false;
    bool m_Initialized = false;

signals:
    void dialogClosed();
    void FeaturePickedSignal(QString stationID, int callerID);
    void FeaturePickedSignal(int stationID, int callerID);

public slots:
    virtual void TimePeriodChanged();
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableHeaderClicked(int column);
    void ControlTableClicked(int row, int column);
    void ControlTableValueChanged(int row, int column);
    void ReplotCurve(int StationID);
    void Analyte_Clicked(int index);
    void UpdateDataTable();
    void PopulateData(QString StationID, bool enforce);
    void PopulateData(QString StationID);
    void FeaturePicked(int iSWStationID, int CallerID);
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void Options_Clicked() override;
    void Export_Clicked() override;
    void OK_Clicked() override;
    void ShowDubiousDataClicked() override;
    void MeasurementMethodChangedSlot(int index);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeDialog(XSWStationItem* item);
    void buildParameterRow();
    void buildDataPage(QWidget* page);
    void restoreSettings();
    void restartUpdateTimer();
    void flyToCurrentStation(bool zoom);
    // The station of the collection, null when it holds none (never creates one).
    SWStationData* collectionStation(const QString& id) const;
    // The unit id and abbreviation of the current parameter.
    void updateUnit();
    // The results that pass the method and the dubious box, as samples with their result ids.
    QVector<QPointF> qualitySamples(const DBSWQData& data, QVector<int>* ids) const;
    QVector<QPointF> flowSamples(const QString& id) const;
    void resetZoomBase();
};
