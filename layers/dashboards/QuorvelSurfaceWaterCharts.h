#pragma once

#include "layers/dashboards/SiteChartDashboard.h"

#include <QList>
#include <QString>
#include <QStringList>

class SWStationData;
class XSWStationItem;
class ZPoint2D;
class ZSWStationData;

extern template class SiteChartDashboard<XSWStationItem, ZSWStationData, SWStationData>;

// The chart dashboard of a surface-water station collection: discharge, effluent and quality
// charts on the shared frame for the selected and displayed stations and the current station, kept
// in step with the collection by the station layer item. A station selected on the map is drawn in
// its dashboard colour; the current station that is not selected is drawn black as each chart's
// transient curve.
class QuorvelSurfaceWaterCharts : public SiteChartDashboard<XSWStationItem, ZSWStationData, SWStationData>
{
    Q_OBJECT
public:
    QuorvelSurfaceWaterCharts(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags);

    void initialize() override;
    using XChartDashboard::DisplayData;
    using XChartDashboard::ExportData;

    // Station operations of the layer.
    bool AddStation(const QString& stationID);
    void AddStations(const QStringList& stationIDs);
    void RemoveStation(const QString& stationID, bool dropData);
    void RemoveStations(const QStringList& stationIDs, bool dropData = false);
    // The curves' legend names after a change of the collection's label setting.
    void UpdateCurveNames();
    // The flow curves redrawn after a change of the application's time period.
    void TimePeriodChanged();

    // Chart insertion and the builders (QuorvelSurfaceWaterChartsCurves.cpp).
    XChart* InsertDischargeChart(int index);
    XChart* InsertEffluentChart(int index);
    XChart* InsertSWQChart(int index, const QString& analyteID);
    void DrawDischargeCurves(const QString& stationID, bool refitY);
    void DrawEffluentCurves(const QString& stationID, bool refitY);
    void DrawSWQCurves(const QString& stationID, bool refitY);
    QList<ZPoint2D> DischargePoints(const QString& stationID);
    QList<ZPoint2D> EffluentPoints(const QString& stationID);
    QList<ZPoint2D> SWQPoints(const QString& stationID, const QString& analyteID, const QString& methodID);
public slots:
    void StationPickedSlot(int StationID);
    void UpdateDischargeCharts(int StationID);
    void UpdateEffluentCharts(int StationID);
    void UpdateSWQCharts(int StationID);
    void UpdateSWQChart(XChart* chart, int MeasurementMethodID);
    void ShowDubiousChanged();
    // The data table and export of a chart (QuorvelSurfaceWaterChartsData.cpp).
    void DisplayData(XChart* chart) override;
    void ExportData(XChart* chart) override;

protected:
    void connectChart(XChart* chart) override;
    void insertDefaultChart() override;
    void addChartAt(int position) override;
    void setupControlTable() override;
    void fillSiteRow(int row, const SWStationData& station) override;
    QString pickFirstText() const override;

private:
    // Discharge (flow type 1) or effluent (2) curves of one station.
    void drawFlowCurves(const QString& stationID, bool refitY, int flowType);
    QList<ZPoint2D> flowPoints(const QString& stationID, int flowType);
    void updateChartsOfKind(int StationID, int kind);
    XChart* insertFlowChart(int index, int flowType);
};
