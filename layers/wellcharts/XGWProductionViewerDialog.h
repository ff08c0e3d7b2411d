#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QStringList>
#include <QTimer>
#include <QVector>

#include <optional>

class DBGWProductionData;
class GWProductionModel;
class GWProductionProxyModel;
class WellData;
class XGWProductionPlot;
class XStationItem;
class ZStationData;
class chartOptions;

// The production viewer of one well collection: a control table of the collection's selected and
// displayed wells, one step curve of the production rate per checked well with its groundwater
// levels dotted on the right axis, the current well's profile, and the current well's production
// periods in an editable table. Rows chosen in the table become picks of the wells layer; picks
// from the layer make a well current here.
//
// XGWProductionViewerDialog.cpp holds the dialog and its control table, XGWProductionViewerDialogChart.cpp
// the chart, XGWProductionViewerDialogData.cpp the data page, the export and the saved settings.
class XGWProductionViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        CheckColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, AliasColumn,
        WellNameColumn, LongitudeColumn, LatitudeColumn, FrequencyColumn, OwnerColumn, GroundSurfaceColumn,
        ReferencePointColumn, WellDepthColumn, MinPerforatedColumn, MaxPerforatedColumn, ControlColumnCount
    };

    // Without an item only the bare form is built.
    XGWProductionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XGWProductionViewerDialog() override;

    void Setup(XStationItem* item);

    // --- Wells of the control table ---
    bool AddWell(QString wellID);
    void AddWells(QStringList wellIDs);
    bool RemoveWell(QString wellID, bool dropCachedData);
    bool RemoveWellList(QStringList wellIDs, bool dropCachedData);
    void RemoveWells(QStringList wellIDs);
    bool InsertRow2ControlTable(WellData* well);
    bool RemoveRowFromControlTable(QString wellID);
    void UpdateAliasColumn();
    QString getWellID(int row) const;
    bool isWellIDInControlTable(QString wellID) const;
    bool SetCurrentRowOnControlTable(QString wellID) override;
    void SetupControlTable(QWidget* parent) override;
    void PopulateControlTable() override;
    void SetControlTableHeaders();
    bool FillControlTableRow(int row, WellData* well);

    // --- Chart (XGWProductionViewerDialogChart.cpp) ---
    // The checked well's production curve; null when it has no drawable period.
    XPlotCurve* PlotWell(QString wellID) override;
    // The well's level curve on the right axis; null when the right axis shows no levels or the
    // well has no drawable level.
    XPlotCurve* CreateGWLCurve(QString wellID);
    // The black curves of a current well that is not selected; data null: fetched.
    void PlotCurrentWell(QString wellID, DBGWProductionData* data);
    void CreateCurrentGWLCurve(QString wellID);
    void PlotCheckedWells(bool replot);
    // The well's first curve; productionOnly leaves its level curve out.
    XPlotCurve* findCurve(QString wellID, bool productionOnly) const;
    XPlotCurve* findGWLCurve(QString wellID) const;
    bool SetCurrentCurve(QString wellID);
    void RemoveCurve(QString wellID) override;
    void RemoveCurves(QStringList wellIDs) override;
    void UpdateAxisScales() override;
    void UpdateRightAxisScale();
    void UpdateChart() override;
    void ReplotAndResetZoom() override;
    void RefreshChart() override;
    void DrawWellProfile(QString wellID);
    void RefreshWellProfile(QString wellID);
    // The production steps of a series: per period (end after start) two points at its daily rate,
    // dubious periods only with showDubious.
    static QVector<QPointF> productionSteps(const DBGWProductionData& data, double factor, bool showDubious);
    // "[acre-ft/day]" and "[ft]" in the titles, or "[m^3/day]" and "[m]" for unit system 2.
    static void setTitleUnits(chartOptions& options, bool metric);

    // --- Data page, export and settings (XGWProductionViewerDialogData.cpp) ---
    void SaveSettings();
    DBGWProductionData* getProductionData(QString wellID) const;
    // No current well: the data table empty, the well label cleared.
    void ClearCurrentWell();

    chartOptions& options() const;
    // Whether the " Dubious Data" box asks for dubious records.
    bool showsDubious() const;

    XStationItem* m_Item = nullptr;
    ZStationData* m_Collection = nullptr;
    XGWProductionPlot* m_ProductionPlot = nullptr;    // also m_Plot
    QString m_CurrentWellID;
    bool m_Ready = false;               // construction finished: edits count, settings are saved
    bool m_TableHandling = false;       // row changes, picks and UpdateVObject are handled
    int m_SortOrder[ControlColumnCount] = {};
    QTimer m_DataTableTimer;            // single shot, 300 ms: a row choice becomes one pick
    GWProductionModel* m_Model = nullptr;
    GWProductionProxyModel* m_Proxy = nullptr;

signals:
    void dialogClosed();

public slots:
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void UpdateDataTable();
    void PopulateData(QString WellID, bool enforce);
    void PopulateData(QString WellID);
    void ReplotCurve(int WellID);
    void WellPickedSlot(int wellId, int CallerID);
    void Export_Clicked() override;
    void Options_Clicked() override;
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void ShowDubiousDataClicked() override;
    virtual void TimePeriodChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildDataPage(QWidget* page);
    void restoreSettings();
    void flyToCurrentWell(bool zoom);
    WellData* collectionWell(const QString& wellID) const;
    void restartPickTimer();
    // The well's production and level curves drawn again (after a colour change).
    void rebuildWellCurves(const QString& wellID);
    // After Options or a unit change: scales, zoom base and scroll bars.
    void rescaleBothAxes();
};
