// The production charts of the groundwater dashboard: a well's production periods, their volume
// spread over the reporting periods of an interval in proportion to the overlap in time, and the
// bars stacked in the order of the control table. Period boundaries are taken at 00:00 UTC, the
// key scale of the charts' time axis, so they are the same for every well.
#include "layers/dashboards/QuorvelGroundwaterCharts.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPoint3D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/DashboardExtent.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"
#include "service/GWProductionRecord.h"

#include <QCheckBox>
#include <QDateTime>

#include <qcustomplot.h>


namespace {
// Intervals 0, 1 and 2 are Weekly, Monthly and Quarterly. Every other value reads Annual,
// including the four annual intervals 3 to 6 and any out-of-range number.
QString productionIntervalWord(int interval)
{
    switch (interval) {
    case 0:
        return QStringLiteral("Weekly");
    case 1:
        return QStringLiteral("Monthly");
    case 2:
        return QStringLiteral("Quarterly");
    default:
        return QStringLiteral("Annual");
    }
}

// The first month of the reporting year of the annual intervals 3 to 6.
int productionYearStartMonth(int interval)
{
    // Interval 3 and any value not listed start the year in January, the same fallback that
    // IntervalBars uses for an unknown interval.
    switch (interval) {
    case 4:
        return 4;
    case 5:
        return 7;
    case 6:
        return 10;
    default:
        return 1;
    }
}

// The fixed UTC zone makes a boundary independent of the machine's time zone and daylight saving,
// so every week spans exactly 604800 seconds.
QDateTime utcMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}
} // namespace

// --- Periods and bars ---

QList<ZPoint3D> QuorvelGroundwaterCharts::GWPPeriods(const QString& wellID)
{
    // Each period is stored as x = start, y = volume in display units, z = end, with both times in
    // seconds on the chart axis. An unknown well, missing data or a missing unit factor gives an
    // empty list.
    QList<ZPoint3D> periods;
    const WellData* record = site(wellID);
    if (!record)
        return periods;
    DBGWProductionData* data = m_Collection->getGWProductionData(QString::number(record->WellID), false);
    const std::optional<double> factor = wellProductionUnitFactor(*record);
    // A unit pair the conversion table lacks draws nothing rather than unconverted volumes.
    if (!data || !factor)
        return periods;
    // Dubious records are left out unless the checkbox is ticked, so toggling it changes the
    // volumes of every bar.
    const bool dubious = cbShowDubiousData->isChecked();
    const double offset = DashboardExtent::epochOffset();
    // The records are kept in the order the data holds them. PeriodVolume stops at the first
    // period that starts after an interval's end, and IntervalBars takes its span from the first
    // start and the last end, so both expect ascending start times.
    for (const GWProductionRecord* production : qAsConst(data->m_Records)) {
        if (!dubious && production->IsDubious)
            continue;
        periods << ZPoint3D(production->StartDateTime / 1000.0 - offset, production->ProductionVolume * *factor,
            production->EndDateTime / 1000.0 - offset);
    }
    return periods;
}

// Each period that overlaps [start, end] adds its volume scaled by the overlapping share of its
// length. Example: a period 0 to 100 holding 50, with an interval 60 to 200, cuts 60 + 0 = 60,
// keeps 0.4 of it and adds 20.
double QuorvelGroundwaterCharts::PeriodVolume(const QList<ZPoint3D>& periods, double start, double end)
{
    double sum = 0.0;
    for (const ZPoint3D& p : periods) {
        if (p.x > end)
            break;
        // Periods that end before the interval are skipped. Periods lasting one second or less,
        // including zero or negative lengths, are skipped too, which keeps the division below from
        // dividing by zero.
        if (start > p.z || p.z - p.x <= 1.0)
            continue;
        const double cut = qMax(0.0, start - p.x) + qMax(0.0, p.z - end);
        sum += (1.0 - cut / (p.z - p.x)) * p.y;
    }
    return sum;
}

QList<ZPoint2D> QuorvelGroundwaterCharts::IntervalBars(const QList<ZPoint3D>& periods, int interval, double& barWidth)
{
    QList<ZPoint2D> bars;
    // The empty check guards the calls to first() and last() below.
    if (periods.isEmpty())
        return bars;
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(qint64(periods.first().x * 1000.0), Qt::UTC).date();
    const QDate lastDay = QDateTime::fromMSecsSinceEpoch(qint64(periods.last().z * 1000.0), Qt::UTC).date();
    QDate first;
    QDate last;
    int months = 0;     // the period's length in months; 0 for a week
    switch (interval) {
    case 0:
        barWidth = WeeklyBarWidth;
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday). A Wednesday (3) moves back 2 days to its
        // Monday.
        first = firstDay.addDays(1 - firstDay.dayOfWeek());
        // The end moves to the Monday after the last day's week, as an exclusive bound. A
        // Wednesday moves forward 5 days, and a Monday moves forward 7.
        last = lastDay.addDays(8 - lastDay.dayOfWeek());
        break;
    case 1:
        barWidth = MonthlyBarWidth;
        months = 1;
        first = QDate(firstDay.year(), firstDay.month(), 1);
        last = QDate(lastDay.year(), lastDay.month(), 1).addMonths(1);
        break;
    case 2:
        barWidth = QuarterlyBarWidth;
        months = 3;
        // The month is snapped to the first month of its quarter: May (5) gives 1 + 3 * (4 / 3) =
        // 4, which is April.
        first = QDate(firstDay.year(), 1 + 3 * ((firstDay.month() - 1) / 3), 1);
        last = QDate(lastDay.year(), 1 + 3 * ((lastDay.month() - 1) / 3), 1).addMonths(3);
        break;
    default: {
        // 3 to 6, and any other interval as 3.
        const int startMonth = productionYearStartMonth(interval);
        barWidth = AnnualBarWidth;
        months = 12;
        first = QDate(firstDay.year(), startMonth, 1);
        last = QDate(lastDay.year() + 1, startMonth, 1);
        break;
    }
    }
    // The last bound sits on the same step grid as the first, so the walk reaches it exactly. Each
    // step turns one interval [a, b) into a bar at its midpoint whose height is the prorated
    // volume. A Monday-to-Monday week centres on Thursday noon.
    for (QDate t = first; t < last;) {
        const double a = double(utcMidnight(t).toMSecsSinceEpoch() / 1000);
        t = months == 0 ? t.addDays(7) : t.addMonths(months);
        const double b = double(utcMidnight(t).toMSecsSinceEpoch() / 1000);
        bars << ZPoint2D((a + b) / 2.0, PeriodVolume(periods, a, b));
    }
    return bars;
}

QList<ZPoint2D> QuorvelGroundwaterCharts::GWPIntervalBars(const QString& wellID, int interval, double& barWidth)
{
    return IntervalBars(GWPPeriods(wellID), interval, barWidth);
}

// --- Bars ---

QStringList QuorvelGroundwaterCharts::stackingOrder() const
{
    // Only rows whose On cell holds a nonzero value are included, in table order. A row with no On
    // item is left out.
    QStringList order;
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        const QTableWidgetItem* on = m_ControlTable->item(row, OnColumn);
        if (on && on->data(Qt::EditRole).toInt() != 0)
            order << FeatureIDAtRow(row);
    }
    return order;
}

void QuorvelGroundwaterCharts::DrawWellOnGWPCharts(const QString& wellID, bool refitY)
{
    const WellData* record = shownSite(wellID);
    if (!record)
        return;
    const QString id = QString::number(record->WellID);
    const QStringList order = stackingOrder();
    const DashboardExtent fitted = DashboardExtent::fittedXUnion(m_ChartList);
    // Without a current user, unit system 1 is assumed.
    const int system = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;

    for (XChart* chart : qAsConst(m_ChartList)) {
        // A well that is now selected loses the black current bars it may have been drawn with as
        // the unselected current well, so it can be drawn again in its colour. This runs on every
        // chart, before the type filter.
        if (record->Selected && chart->m_CurrentBars && chart->m_CurrentBars->objectName() == id)
            chart->RemoveBars(id);
        if (chart->m_Type != XEnum::ctGWP)
            continue;
        // An out-of-range interval is labelled Annual (3), as IntervalBars also treats it. Unit
        // systems other than 1 and 2 leave the label unchanged.
        const QString word = productionIntervalWord(chart->m_Interval < 0 || chart->m_Interval > 6 ? 3 : chart->m_Interval);
        if (system == 1)
            chart->SetYAxisLabel(QStringLiteral("%1 Production Volume [acre-ft]").arg(word));
        else if (system == 2)
            chart->SetYAxisLabel(QStringLiteral("%1 Production Volume [m^3]").arg(word));
        // barWidth keeps the annual width only when there are no periods. Otherwise IntervalBars
        // sets it for the interval.
        double barWidth = AnnualBarWidth;
        const QList<ZPoint2D> points = GWPIntervalBars(id, chart->m_Interval, barWidth);
        if (chart->m_DataTable && chart->m_DataTable->isVisible())
            DisplayData(chart);
        // Bars already drawn for this id are never added a second time, and an empty series adds
        // nothing.
        if (chart->GetBars(id) || points.isEmpty())
            continue;

        DashboardExtent extent;
        extent.widenByPoints(points);
        extent.fitFirstX(chart, fitted);
        // Room for the stacked total: the new bars' highest value on top of the chart's.
        const QRectF bounds = chart->GetDataBounds();
        // Example: if the new bars peak at 30 and the chart's top is 50, the ceiling becomes 80.
        if (bounds.bottom() <= bounds.top()) {
            extent.y0 = qMin(extent.y0, bounds.bottom());
            extent.y1 += bounds.top();
        }
        // Once fitted, the y range stays as it is unless refitY asks again, so a range the user
        // has set survives later draws.
        if (!chart->m_YRangeFitted || refitY) {
            chart->SetYRange(extent.y0, extent.y1);
            chart->m_YRangeFitted = true;
        }
        const QColor color = record->Selected ? record->DashboardColor : QColor(0, 0, 0, 255);
        // The stack position is the well's index in the On order. indexOf gives -1 for a well
        // whose row is off.
        QCPBars* bars = chart->AddBars(id, m_Collection->labelText(*record), order, order.indexOf(id), points, color,
            barWidth);
        // Bars of an unselected well become the chart's current bars, which the check above
        // removes once the well is selected.
        if (bars && !record->Selected)
            chart->m_CurrentBars = bars;
    }
    YAxisRangeChanged();
}

XChart* QuorvelGroundwaterCharts::InsertGWPChart(int index, int interval)
{
    XChart* chart = CreateChart(chartName(XEnum::ctGWP), XEnum::ctGWP);
    // The interval is set before drawing because GWPIntervalBars reads m_Interval.
    chart->m_Interval = interval;
    m_ChartSplitter->insertWidget(index, chart);
    // Listed wells keep any fitted range. The current unselected well is drawn last with refitY,
    // so the range is fitted to it as well.
    for (const QString& id : listedFeatures())
        DrawWellOnGWPCharts(id, false);
    const WellData* current = site(m_CurrentFeatureID);
    if (current && !current->Selected)
        DrawWellOnGWPCharts(m_CurrentFeatureID, true);
    return chart;
}
