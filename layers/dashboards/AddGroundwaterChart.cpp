// The groundwater add-chart dialog: its chart kinds, its analyte query and the interval box.
#include "layers/dashboards/AddGroundwaterChart.h"

#include "charts/XEnum.h"

namespace {
// Builds the layout that the base dialog shows. chartTypes and kinds are parallel lists, so the
// caption at each index names the chart kind at the same index; here 0 is level, 1 is quality and
// 2 is production.
AddChartDialog::Layout groundwaterChartLayout()
{
    AddChartDialog::Layout layout;
    layout.objectName = QStringLiteral("AddGroundwaterChart");
    layout.size = QSize(530, 240);
    layout.chartTypes = QStringList{ QObject::tr("Groundwater Level Elevation"), QObject::tr("GW Quality/Subsurface Parameter"),
        QObject::tr("Production") };
    layout.kinds = { XEnum::ctGWL, XEnum::ctGWQ, XEnum::ctGWP };
    // The indices count into chartTypes from zero. Entry 1, quality, shows the analyte list, and
    // entry 2, production, shows the interval box.
    layout.analyteEntry = 1;
    layout.intervalEntry = 2;
    // Lists each analyte that has at least one sample result at a well in @t, so it can only run
    // after sqlPrefix has filled @t. The group by removes the repeats that the joins produce when
    // an analyte has many results.
    layout.analyteQuery = QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [Sample] AS s  ON sr.SampleId = s.SampleId ")
        + QStringLiteral(" INNER JOIN @t ON [@t].WellId = s.WellId ")
        + QStringLiteral(" group by a.AnalyteId, a.Name ORDER BY a.Name");
    return layout;
}
} // namespace

AddGroundwaterChart::AddGroundwaterChart(QWidget* parent, const QString& sqlPrefix)
    : AddChartDialog(parent, sqlPrefix, groundwaterChartLayout())
{
}
