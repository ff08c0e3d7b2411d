#pragma once

#include "layers/wellcharts/XWellViewerDialog.h"
#include "service/DBGetMappedList.h"

#include <QPointF>
#include <QStringList>

class DBGWQData;
class GWQModel;
class GWQRecord;
class QComboBox;
class XGWQProxyModel;
class XStationItem;
class XWQPlot;
class chartOptions;

// The groundwater-quality viewer of one well collection: the results of one analyte (and one
// measurement method or all) at the collection's checked wells, one curve per well with its levels
// on the right axis on request, the current well's results in an editable table. Picks work as in
// the other well viewers, except that the viewer ignores CallerID 1 and a picked well's analytes
// join the analyte list.
//
// XWQViewerDialog.cpp holds the dialog, the analyte and method choice and the hooks of the shared
// well viewer, XWQViewerDialogChart.cpp the chart, XWQViewerDialogData.cpp the data page, the
// export and the saved settings.
class XWQViewerDialog : public XWellViewerDialog
{
    Q_OBJECT
public:
    // Without an item only the bare form and the method combo are built.
    XWQViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XWQViewerDialog() override;

    void SetupControlTable(QWidget* parent) override;
    // The analytes with results at the listed wells and the current well, the chosen one kept.
    void PopulateAnalyteList();
    // The analyte batch of the wells (selected and displayed, in key order) and the current well.
    static QString analyteListQuery(const ZStationData& collection, const QString& currentWellID);
    // The left axis title of the analyte's unit.
    static QString leftAxisTitle(int unitID, const QString& unitText);
    // Whether a result is drawn: of the method (any for "0"), not dubious unless showDubious.
    static bool isChosenResult(const GWQRecord& record, const QString& methodKey, bool showDubious);
    // The chart point of a result: seconds, the value or 0 for no value.
    static QPointF resultPoint(const GWQRecord& record);
    // The well's results of the chosen analyte fetched afresh; owned by the caller, null when none.
    DBGWQData* getAnalyteData(const QString& wellID) const;
    QString analyteID() const;

    // --- Chart (XWQViewerDialogChart.cpp) ---
    XPlotCurve* CreateCurve(QString wellID);
    XPlotCurve* PlotWell(QString wellID) override;
    XPlotCurve* CreateGWLCurve(QString wellID);
    void PlotCurrentWell(QString wellID, DBGWQData* data);
    void CreateCurrentGWLCurve(QString wellID);
    void PlotCheckedWells();
    XPlotCurve* findCurve(QString wellID, bool qualityOnly) const;
    XPlotCurve* findGWLCurve(QString wellID) const;
    bool SetCurrentCurve(QString wellID) override;
    void RemoveCurve(QString wellID) override;
    void RemoveCurves(QStringList wellIDs) override;
    void UpdateAxisScales() override;
    void UpdateRightAxisScale() override;
    void RescaleAndReplot();
    void RefreshChart() override;
    void DrawWellProfile(QString wellID) override;

    // --- Data page, export and settings (XWQViewerDialogData.cpp) ---
    void PopulateData(QString wellID, bool enforce) override;
    void PopulateData(QString wellID);

    chartOptions& options() const override;

    XWQPlot* m_WQPlot = nullptr;            // also m_Plot
    QComboBox* m_AnalyteCombo = nullptr;
    QComboBox* m_MethodCombo = nullptr;
    DBGetMappedList m_AnalyteList;
    int m_UnitID = 0;
    QString m_UnitText;
    bool m_Initialized = false;
    GWQModel* m_Model = nullptr;
    XGWQProxyModel* m_Proxy = nullptr;
    DBGWQData* m_TableData = nullptr;   // owned: the data table's results until the next populate

public slots:
    void Analyte_Clicked(int index);
    void MeasurementMethodChangedSlot(int index);
    void ReplotCurve(int WellID);
    void Export_Clicked() override;
    void Options_Clicked() override;
    void ShowDubiousDataClicked() override;
    void TimePeriodChanged() override;

protected:
    XPlotCurve* replotWellCurves(const QString& wellID) override;
    void plotAddedWell(const QString& wellID) override;
    void redrawWellCurves(const QString& wellID) override;
    XPlotCurve* symbolCurve(const QString& wellID) const override;
    void plotCheckedCurves() override;
    void plotCurrentCurves(const QString& wellID) override;
    void replotEditedCurves(const QString& wellID) override;
    bool viewerReady() const override;
    void setViewerReady(bool ready) override;
    void wellsAdded() override;
    int ignoredPickCaller() const override;
    void currentWellPicked() override;
    void dropCachedSeries(const QString& wellID) override;
    QString addingWellsMessage() const override;
    QString settingsGroup() const override;
    void buildDataPage(QWidget* page) override;
    void releaseTableData() override;

private:
    void buildParameterRow(QWidget* page);
    // The chosen analyte's unit id and abbreviation; 0 and empty without an analyte.
    void readAnalyteUnit();
    void DownloadAnalyteData();
    // The chosen results of the data as points with their result ids.
    void chosenResults(const DBGWQData& data, QVector<QPointF>* points, QVector<int>* ids) const;
};
