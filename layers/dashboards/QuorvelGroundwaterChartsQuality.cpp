// The quality charts of the groundwater dashboard: one analyte per chart, the results of a well
// fetched afresh for the chart's measurement method, the y axis reversed for analytes the project
// marks so, and each chart's own first y range.
#include "layers/dashboards/QuorvelGroundwaterCharts.h"

#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "layers/dashboards/DashboardExtent.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWQData.h"
#include "service/GWQRecord.h"

#include <QCheckBox>

#include <qcustomplot.h>

#include <memory>

namespace {
constexpr double GWQualityNoValue = -999999.0;
} // namespace

bool QuorvelGroundwaterCharts::analyteReversesYAxis(const QString& analyteID)
{
    // The id may come from a project file: only a whole number reaches the SQL.
    bool isNumber = false;
    const int analyte = analyteID.trimmed().toInt(&isNumber);
    if (!isNumber)
        return false;
    const QString answer
        = XUtility::getScalar(QStringLiteral("Select ReverseYAxis from Analyte where AnalyteID = %1").arg(analyte));
    bool whole = false;
    const int reverse = answer.trimmed().toInt(&whole);
    return whole && reverse != 0;
}

QList<ZPoint2D> QuorvelGroundwaterCharts::GWQPoints(
    const QString& wellID, const QString& analyteID, const QString& methodID)
{
    QList<ZPoint2D> points;
    const WellData* record = site(wellID);
    if (!record)
        return points;
    // A fresh retriever that the collection does not keep: it goes once the points are built.
    const std::unique_ptr<DBGWQData> data(
        m_Collection->getGWQualityData(QString::number(record->WellID), analyteID, true));
    if (!data)
        return points;
    const bool dubious = cbShowDubiousData->isChecked();
    const double offset = DashboardExtent::epochOffset();
    for (const GWQRecord* result : qAsConst(data->m_Records)) {
        if (methodID != QLatin1String("0") && result->MeasurementMethod != methodID)
            continue;
        if (result->IsDubious && !dubious)
            continue;
        const double value = result->Result <= GWQualityNoValue ? 0.0 : result->Result;
        points << ZPoint2D(result->MeasurementDateTime / 1000.0 - offset, value);
    }
    return points;
}

void QuorvelGroundwaterCharts::DrawWellOnGWQCharts(const QString& wellID, bool refitY)
{
    const WellData* record = shownSite(wellID);
    if (!record)
        return;
    const QString id = QString::number(record->WellID);
    drawQualityCurves(
        XEnum::ctGWQ, id, record->Selected, refitY,
        [this, &id](const QString& analyte, const QString& method) { return GWQPoints(id, analyte, method); },
        [this, record](XChart* chart, const QString& analyte, const QList<ZPoint2D>& points, bool fitted) {
            if (fitted && analyteReversesYAxis(analyte))
                chart->m_Plot->yAxis->setRangeReversed(true);
            addSiteGraph(chart, *record, points);
        });
}

XChart* QuorvelGroundwaterCharts::InsertGWQChart(int index, const QString& analyteID)
{
    return insertQualityChart(
        index, XEnum::ctGWQ, analyteID, passSites(), [this](const QString& id) { DrawWellOnGWQCharts(id, true); });
}
