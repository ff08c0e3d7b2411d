#pragma once

#include "layers/surfacewater/XSWStationViewerDialog.h"

#include <QMap>
#include <QStringList>

class DBSWQData;
class QComboBox;
class QVSWQModel;
class XQVSWQProxyModel;
class XSWQPlot;
class XSWStationItem;
class chartOptions;

// The water-parameter viewer of one surface-water station collection: the results of one analyte
// (of one measurement method, or of all) at the collection's selected and displayed stations on
// the left axis, their stream flow or effluent on the right axis on request, the black curves of a
// current station that is not selected, and the current station's results in a table whose
// Dubious check flags a result on the server. Rows chosen in the control table become picks of the
// station layer (caller id 2); picks from the layer and the other viewers make a station current.
//
// The control table, picks and navigation are XSWStationViewerDialog's. XSWQViewerDialog.cpp holds
// the dialog, its parameter row and its hooks; XSWQViewerDialogChart.cpp the curves, the axis
// scaling and the options; XSWQViewerDialogData.cpp the analyte list, the data page and the export.
class XSWQViewerDialog : public XSWStationViewerDialog
{
    Q_OBJECT
public:
    enum : int { CallerID = 2 };

    // Without an item only the bare form is built.
    XSWQViewerDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags);
    ~XSWQViewerDialog() override;

    // The window title of the viewer on the named collection.
    static QString titleFor(const QString& collectionName);
    // The left-axis title of an analyte's unit id and abbreviation.
    static QString leftAxisTitle(int unitID, const QString& unit);

    // The name the table's membership test has in the other viewers.
    bool isStationIDInControlTable(QString id) const { return IsStationListed(id); }

    // --- Analytes and data (XSWQViewerDialogData.cpp) ---
    void PopulateAnalyteList();
    void LoadAnalyteData();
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
    void RemoveCurves(QStringList ids) override;
    void UpdateAxisScales() override;
    void UpdateRightAxisScale();
    void RefreshChart() override;

    chartOptions& options() const;

    XSWQPlot* m_SWQPlot = nullptr;          // also m_Plot
    QVSWQModel* m_Model = nullptr;
    XQVSWQProxyModel* m_ProxyModel = nullptr;
    QComboBox* cbAnalyte = nullptr;
    QComboBox* cbMeasurementMethod = nullptr;
    QMap<QString, QString> m_AnalyteIDs;    // analyte name -> id
    QStringList m_AnalyteNames;
    int m_UnitID = 0;
    QString m_Unit;

public slots:
    virtual void TimePeriodChanged();
    void ReplotCurve(int StationID);
    void Analyte_Clicked(int index);
    void PopulateData(QString StationID, bool enforce) override;
    void PopulateData(QString StationID);
    void Options_Clicked() override;
    void Export_Clicked() override;
    void ShowDubiousDataClicked() override;
    void MeasurementMethodChangedSlot(int index);

protected:
    bool event(QEvent* event) override;
    QString geometryGroup() const override;
    void buildDataPage(QWidget* page) override;
    void clearDataModel() override;
    void plotAddedStation(const QString& id) override;
    void dropCachedSeries(const QString& id) override;
    QString addingStationsMessage() const override;
    void stationsAdded() override;
    XPlotCurve* symbolCurve(const QString& id) const override;
    void rescaleAfterSwitch() override;
    bool makeCurveCurrent(const QString& id) override;
    void stationPicked() override;

private:
    void InitializeDialog(XSWStationItem* item);
    void buildParameterRow();
    // The unit id and abbreviation of the current parameter.
    void updateUnit();
    // The results that pass the method and the dubious box, as samples with their result ids.
    QVector<QPointF> qualitySamples(const DBSWQData& data, QVector<int>* ids) const;
    QVector<QPointF> flowSamples(const QString& id) const;
};
