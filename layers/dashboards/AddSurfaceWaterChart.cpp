// The surface-water add-chart dialog: its chart kinds and its analyte query.
#include "layers/dashboards/AddSurfaceWaterChart.h"

#include "charts/XEnum.h"

namespace {
AddChartDialog::Layout surfaceWaterChartLayout()
{
    AddChartDialog::Layout layout;
    layout.objectName = QStringLiteral("AddSurfaceWaterChart");
    layout.size = QSize(487, 276);
    // The order must match kinds below: index 0 is discharge, 1 is effluent and 2 is the parameter
    // chart.
    layout.chartTypes = QStringList{ QObject::tr("Discharge/Stream Flow"), QObject::tr("Effluent "), QObject::tr("Parameter") };
    layout.kinds = { XEnum::ctSWF, XEnum::ctEffluent, XEnum::ctSWQ };
    // Only the parameter entry shows the analyte list. intervalEntry is not set, so it keeps the
    // Layout's default.
    layout.analyteEntry = 2;
    // The same analyte list as the groundwater dialog, but taken through surface-water samples
    // whose station is in @t, so @t must be filled with stations by the prefix.
    layout.analyteQuery = QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SWSampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [SWSample] AS s  ON sr.SWSampleId = s.ID ")
        + QStringLiteral(" INNER JOIN @t ON [@t].StationID = s.SWStationID ")
        + QStringLiteral(" group by a.AnalyteId, a.Name ORDER BY a.Name");
    return layout;
}
} // namespace

AddSurfaceWaterChart::AddSurfaceWaterChart(QWidget* parent, const QString& sqlPrefix)
    : AddChartDialog(parent, sqlPrefix, surfaceWaterChartLayout())
{
}
