#pragma once

#include "layers/wellcharts/XWellViewerDialog.h"

#include <QStringList>
#include <QVector>

class DBGWProductionData;
class GWProductionModel;
class GWProductionProxyModel;
class XGWProductionPlot;
class XStationItem;
class chartOptions;

// The production viewer of one well collection: a control table of the collection's selected and
// displayed wells, one step curve of the production rate per checked well with its groundwater
// levels dotted on the right axis, the current well's profile, and the current well's production
// periods in an editable table. Rows chosen in the table become picks of the wells layer; picks
// from the layer make a well current here.
//
// XGWProductionViewerDialog.cpp holds the dialog and its control table, XGWProductionViewerDialogChart.cpp
// the chart, XGWProductionViewerDialogData.cpp the data page, the export and the saved settings.
class XGWProductionViewerDialog : public XWellViewerDialog
{
    Q_OBJECT
public:
    // Without an item only the bare form is built.
    XGWProductionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XGWProductionViewerDialog() override;

    void Setup(XStationItem* item);
    void SetupControlTable(QWidget* parent) override;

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
    bool SetCurrentCurve(QString wellID) override;
    void RemoveCurve(QString wellID) override;
    void RemoveCurves(QStringList wellIDs) override;
    void UpdateAxisScales() override;
    void UpdateRightAxisScale() override;
    void DrawWellProfile(QString wellID) override;
    // The production steps of a series: per period (end after start) two points at its daily rate
    // (the no-data mark as stored), dubious periods only with showDubious.
    static QVector<QPointF> productionSteps(const DBGWProductionData& data, double factor, bool showDubious);
    // "[acre-ft/day]" and "[ft]" in the titles, or "[m^3/day]" and "[m]" for unit system 2.
    static void setTitleUnits(chartOptions& options, bool metric);

    // --- Data page, export and settings (XGWProductionViewerDialogData.cpp) ---
    DBGWProductionData* getProductionData(QString wellID) const;

    chartOptions& options() const override;

    XGWProductionPlot* m_ProductionPlot = nullptr;    // also m_Plot
    bool m_Ready = false;               // construction finished: edits count, settings are saved
    GWProductionModel* m_Model = nullptr;
    GWProductionProxyModel* m_Proxy = nullptr;

public slots:
    void PopulateData(QString WellID, bool enforce) override;
    void PopulateData(QString WellID);
    void ReplotCurve(int WellID);
    void Export_Clicked() override;
    void Options_Clicked() override;
    void ShowDubiousDataClicked() override;
    void TimePeriodChanged() override;

protected:
    void plotAddedWell(const QString& wellID) override;
    XPlotCurve* replotWellCurves(const QString& wellID) override;
    void redrawWellCurves(const QString& wellID) override;
    XPlotCurve* symbolCurve(const QString& wellID) const override;
    void plotCheckedCurves() override;
    void plotCurrentCurves(const QString& wellID) override;
    bool viewerReady() const override;
    void setViewerReady(bool ready) override;
    void dropCachedSeries(const QString& wellID) override;
    QString addingWellsMessage() const override;
    QString settingsGroup() const override;
    bool keepsHeaderStates() const override;
    void buildDataPage(QWidget* page) override;
    void releaseTableData() override;
};
