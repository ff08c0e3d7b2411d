#pragma once

#include "layers/wellcharts/XWellViewerDialog.h"

#include <QStringList>

class DBWellEfficiencyData;
class WellEfficiencyModel;
class WellEfficiencyRecord;
class XStationItem;
class XWEPlot;
class XWellEfficiencyProxyModel;
class chartOptions;

// The well-efficiency viewer of one well collection: a control table of the collection's selected
// and displayed wells, one curve of overall well efficiency per checked well with the current
// well's profile on the right axis, and the current well's efficiency tests in a table. Rows chosen
// in the table become picks of the wells layer; picks from the layer make a well current here.
//
// XWEViewerDialog.cpp holds the dialog and its control table, XWEViewerDialogChart.cpp the chart,
// XWEViewerDialogData.cpp the data page, the export and the saved settings.
class XWEViewerDialog : public XWellViewerDialog
{
    Q_OBJECT
public:
    // Without an item only the bare form is built.
    XWEViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XWEViewerDialog() override;

    // The set-up of the chart and the tables; nothing once ready.
    void Setup(XStationItem* item);
    void SetupControlTable(QWidget* parent) override;

    // --- Chart (XWEViewerDialogChart.cpp) ---
    // The checked well's efficiency curve; null when it has no test passing the filter.
    XPlotCurve* PlotWell(QString id) override;
    // The black curve of a current well that is not selected; data null: fetched.
    void PlotCurrentWell(QString id, DBWellEfficiencyData* data);
    void PlotCheckedWells();
    XPlotCurve* findCurve(QString id) const;
    bool SetCurrentCurve(QString id) override;
    void RemoveCurve(QString id) override;
    void RemoveCurves(QStringList ids) override;
    void UpdateAxisScales() override;
    // The right axis over the profiles of the selected wells and the current well.
    void ScaleWellProfileAxis();
    void UpdateRightAxisScale() override;
    // The well's casing and perforations (fetched anew) at the right edge of the visible time range.
    void DrawWellProfile(QString id) override;
    // The tests of a series that the chart draws, in stored order: dubious ones only with showDubious.
    static QList<const WellEfficiencyRecord*> shownTests(const DBWellEfficiencyData& data, bool showDubious);

    // --- Data page, export and settings (XWEViewerDialogData.cpp) ---
    // The collection's tests of the well, fetched and kept on first use.
    DBWellEfficiencyData* getEfficiencyData(QString wellID) const;

    chartOptions& options() const override;

    XWEPlot* m_WEPlot = nullptr;        // also m_Plot
    bool m_Ready = false;               // construction finished: edits count, settings are saved
    bool m_WellProfile = true;          // the profile may be drawn; cleared by the zoomer's reset
    WellEfficiencyModel* m_Model = nullptr;
    XWellEfficiencyProxyModel* m_Proxy = nullptr;

public slots:
    void PopulateData(QString WellID, bool enforce) override;
    void PopulateData(QString WellID);
    void ControlTableClicked(int row, int column);
    void ReplotCurve(int WellID);
    void WellCollectionNameChanged(QString oldName, QString newName);
    void Export_Clicked() override;
    void Options_Clicked() override;
    void ShowDubiousDataClicked() override;
    void TimePeriodChanged() override;

protected:
    // Activating this viewer leaves the object tree's selection alone.
    bool event(QEvent* event) override;

    XPlotCurve* symbolCurve(const QString& wellID) const override;
    void plotCheckedCurves() override;
    void plotCurrentCurves(const QString& wellID) override;
    bool viewerReady() const override;
    void setViewerReady(bool ready) override;
    void dropCachedSeries(const QString& wellID) override;
    QString addingWellsMessage() const override;
    QString settingsGroup() const override;
    void buildDataPage(QWidget* page) override;
    void releaseTableData() override;

private:
    bool showsDubious() const;
    // Pen, style and samples of an efficiency curve, attached to the chart.
    void fillEfficiencyCurve(XPlotCurve* curve, const QList<const WellEfficiencyRecord*>& tests);
};
