#pragma once

#include "layers/dashboards/SiteChartDashboard.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class WellData;
class XStationItem;
class ZStationData;
class ZPoint2D;
class ZPoint3D;

extern template class SiteChartDashboard<XStationItem, ZStationData, WellData>;

// The chart dashboard of a well collection: level, quality and production charts on the shared
// frame for the selected and displayed wells and the current well, kept in step with the
// collection by the wells layer item. A selected well is drawn in its dashboard colour; the
// current well that is not selected is drawn black as each chart's transient curve or bars. Over
// the level charts it draws the current well's profile: casing, perforations, ground surface and
// the two management levels.
class QuorvelGroundwaterCharts : public SiteChartDashboard<XStationItem, ZStationData, WellData>
{
    Q_OBJECT
public:
    // Control-table columns after the well id.
    enum WellColumn : int {
        AliasColumn = IdColumn + 1, NameColumn, LongitudeColumn, LatitudeColumn, FrequencyColumn, OwnerColumn,
        GroundSurfaceColumn, ReferencePointColumn, WellDepthColumn, MinPerforatedColumn, MaxPerforatedColumn,
        WellColumnCount
    };
    // The width of the production bars of each reporting interval, in seconds.
    static constexpr double WeeklyBarWidth = 544320.0;
    static constexpr double MonthlyBarWidth = 2366820.0;
    static constexpr double QuarterlyBarWidth = 7100460.0;
    static constexpr double AnnualBarWidth = 28401840.0;

    QuorvelGroundwaterCharts(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);

    void initialize() override;
    using XChartDashboard::DisplayData;
    using XChartDashboard::ExportData;

    // Well operations of the layer.
    bool AddWell(const QString& wellID);
    void AddWells(const QStringList& wellIDs);
    void RemoveWell(const QString& wellID);
    void RemoveWells(const QStringList& wellIDs);
    // The curves' legend names after a change of the collection's label setting.
    void UpdateCurveNames();
    // Levels and production redrawn after a change of the application's time period.
    void TimePeriodChanged();

    // Level charts and the well profile (QuorvelGroundwaterChartsLevels.cpp).
    QList<ZPoint2D> GWLPoints(const QString& wellID);
    void DrawWellOnGWLCharts(const QString& wellID, bool refitY);
    XChart* InsertGWLChart(int index);
    void DrawWellProfile(const QString& wellID);

    // Production charts (QuorvelGroundwaterChartsProduction.cpp). Times are seconds since 1970 UTC.
    QList<ZPoint3D> GWPPeriods(const QString& wellID);
    static double PeriodVolume(const QList<ZPoint3D>& periods, double start, double end);
    // One bar per reporting period from the first record's period to the last one's.
    static QList<ZPoint2D> IntervalBars(const QList<ZPoint3D>& periods, int interval, double& barWidth);
    QList<ZPoint2D> GWPIntervalBars(const QString& wellID, int interval, double& barWidth);
    void DrawWellOnGWPCharts(const QString& wellID, bool refitY);
    XChart* InsertGWPChart(int index, int interval);

    // Quality charts (QuorvelGroundwaterChartsQuality.cpp).
    QList<ZPoint2D> GWQPoints(const QString& wellID, const QString& analyteID, const QString& methodID);
    void DrawWellOnGWQCharts(const QString& wellID, bool refitY);
    XChart* InsertGWQChart(int index, const QString& analyteID);
    // Whether the project database marks the analyte for a reversed y axis.
    static bool analyteReversesYAxis(const QString& analyteID);

    QCheckBox* cbShowDynamicWL = nullptr;

public slots:
    void WellPickedSlot(int wellId);
    void UpdateGWLCharts(int wellId);
    void UpdateGWQCharts(int wellId);
    void UpdateGWQChart(XChart* chart, int MeasurementMethodID);
    void UpdateGWPCharts(int wellId);
    void UpdateWellProfile();
    void RemoveWellProfile();
    void ShowDubiousChanged();
    void ShowDynamicWLClicked();
    // The data table and the export behind each chart (QuorvelGroundwaterChartsData.cpp).
    void DisplayData(XChart* chart) override;
    void ExportData(XChart* chart) override;

protected:
    void connectChart(XChart* chart) override;
    void insertDefaultChart() override;
    void addChartAt(int position) override;
    void setupControlTable() override;
    void fillSiteRow(int row, const WellData& record) override;
    QString pickFirstText() const override;
    // The pick of this layer only: another layer's feature id is no well of the collection.
    QString initialPick() const override;
    void chartRestored(XChart* chart) override;
    void redrawOverlays() override;

private:
    void removeWellFromKind(const QString& id, int kind);
    void updateChartsOfKind(int wellId, int kind);
    // The Well IDs of the rows whose On box is checked, top to bottom.
    QStringList stackingOrder() const;
};
