// The level charts of the groundwater dashboard: a well's level points on the dashboards' time
// axis, the graphs that fit the first ranges (one y range shared by the level charts), the
// insertion of a level chart, and the current well's profile drawn over every level chart.
#include "layers/dashboards/QuorvelGroundwaterCharts.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "layers/dashboards/DashboardExtent.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/GWLElevationRecord.h"
#include "service/WellPerforationData.h"

#include <QCheckBox>

#include <qcustomplot.h>


namespace {
// The marker the well records use for a missing value. Any profile part that depends on it is
// skipped.
constexpr double GWDashboardNoValue = -999999.0;
// Readings with this activity id are dynamic levels, and they are drawn only while the Dynamic WL
// box is checked.
constexpr int DynamicLevelActivity = 3;
// The property that tells the profile's items from the chart's own.
const char* const WellProfileTag = "wellProfile";

// A thick vertical bar at pixel x between two pixel heights. Because ptAbsolute coordinates are
// pixels, the bar must be placed again after every range change. FlatCap keeps its ends at the
// given pixels instead of adding half the pen width.
QCPItemLine* profileBar(QCustomPlot* plot, double x, double fromPixel, double toPixel, const QColor& color)
{
    auto* line = new QCPItemLine(plot);
    line->start->setType(QCPItemPosition::ptAbsolute);
    line->end->setType(QCPItemPosition::ptAbsolute);
    line->start->setCoords(x, fromPixel);
    line->end->setCoords(x, toPixel);
    QPen pen(color, 10);
    pen.setCapStyle(Qt::FlatCap);
    line->setPen(pen);
    return line;
}

// A horizontal line across the chart at value, with its caption above it at the left.
void profileLevel(QCustomPlot* plot, QList<QCPAbstractItem*>* items, double x, double value, const QColor& color,
    Qt::PenStyle style, const QString& caption, const QFont& font)
{
    auto* line = new QCPItemStraightLine(plot);
    // The two points only fix the line's direction. Plus or minus 8.64e8 seconds is 10000 days on
    // either side of 1970, which makes it horizontal at value.
    line->point1->setCoords(-8.64e8, value);
    line->point2->setCoords(8.64e8, value);
    line->setPen(QPen(QBrush(color), 2, style, Qt::SquareCap, Qt::BevelJoin));
    auto* text = new QCPItemText(plot);
    text->position->setType(QCPItemPosition::ptAbsolute);
    // The caption is placed in pixels, 10 to the right of the bar and 2 above the line, so it is
    // also correct only for the current range.
    text->position->setCoords(x + 10, plot->yAxis->coordToPixel(value) - 2);
    text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    text->setFont(font);
    text->setColor(color);
    text->setText(caption);
    *items << line << text;
}
} // namespace

// --- Points ---

QList<ZPoint2D> QuorvelGroundwaterCharts::GWLPoints(const QString& wellID)
{
    QList<ZPoint2D> points;
    const WellData* record = site(wellID);
    if (!record)
        return points;
    DBGWLElevationData* data = m_Collection->getGWLevelData(QString::number(record->WellID), false);
    const std::optional<double> factor = wellLengthUnitFactor(*record);
    // A unit pair the conversion table lacks draws nothing rather than unconverted values.
    if (!data || !factor)
        return points;
    const bool dynamic = cbShowDynamicWL->isChecked();
    const bool dubious = cbShowDubiousData->isChecked();
    const double offset = DashboardExtent::epochOffset();
    for (const GWLElevationRecord* level : qAsConst(data->m_Records)) {
        // Both boxes are read at draw time. Dynamic readings are dropped while Dynamic WL is off,
        // and dubious ones while Dubious Data is off.
        if ((!dynamic && level->WellActivityID == DynamicLevelActivity) || (!dubious && level->IsDubious))
            continue;
        // Milliseconds since the records' origin are divided by 1000 and moved by the offset. A
        // reading taken exactly at 1970-01-01 00:00 lands at x = 0.
        points << ZPoint2D(level->MeasurementDateTime / 1000.0 - offset, level->GWLElevation * *factor);
    }
    return points;
}

// --- Curves ---

void QuorvelGroundwaterCharts::DrawWellOnGWLCharts(const QString& wellID, bool refitY)
{
    const WellData* record = shownSite(wellID);
    const QList<XChart*> charts = chartsOfKind(XEnum::ctGWL);
    if (!record || charts.isEmpty())
        return;
    const QString id = QString::number(record->WellID);

    // The union covers fitted charts of every kind, so a new level chart lines up in time with
    // quality and production charts already fitted.
    const DashboardExtent fitted = DashboardExtent::fittedXUnion(m_ChartList);
    DashboardExtent extent;
    // Unit system 1 labels feet and 2 labels metres, with 1 as the default without a user. Any
    // other system leaves the label unchanged.
    const int system = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;
    for (XChart* chart : charts) {
        if (system == 1)
            chart->SetYAxisLabel(QStringLiteral("Groundwater Level Elevation [ft]"));
        else if (system == 2)
            chart->SetYAxisLabel(QStringLiteral("Groundwater Level Elevation [m]"));
        // The level charts share one y range at their first fit.
        if (chart->m_YRangeFitted)
            extent.widenY(chart->m_Plot->yAxis->range().lower, chart->m_Plot->yAxis->range().upper);
    }
    const QList<ZPoint2D> points = GWLPoints(id);
    extent.widenByPoints(points);

    for (XChart* chart : charts) {
        // A selected well loses its black transient curve, so it is not drawn both black and in
        // its own colour.
        if (record->Selected && chart->m_CurrentGraph && chart->m_CurrentGraph->objectName() == id)
            chart->RemoveGraph(id);
        // An open table is filled again so it matches the curve drawn next.
        if (chart->m_DataTable && chart->m_DataTable->isVisible())
            DisplayData(chart);
        addFittedSiteGraph(chart, *record, points, extent, fitted, refitY);
    }
    YAxisRangeChanged();
}

XChart* QuorvelGroundwaterCharts::InsertGWLChart(int index)
{
    XChart* chart = CreateChart(chartName(XEnum::ctGWL), XEnum::ctGWL);
    m_ChartSplitter->insertWidget(index, chart);
    // refitY is set for every well, so the new chart's y range covers all the wells of the pass.
    for (const QString& id : passSites())
        DrawWellOnGWLCharts(id, true);
    // The profile comes last because its pixel positions depend on the ranges the curves have just
    // fitted.
    UpdateWellProfile();
    return chart;
}

// --- The well profile ---

void QuorvelGroundwaterCharts::UpdateWellProfile()
{
    if (!m_Initialized)
        return;
    // Removing first keeps each update from stacking another copy of the profile.
    RemoveWellProfile();
    DrawWellProfile(m_CurrentFeatureID);
}

void QuorvelGroundwaterCharts::RemoveWellProfile()
{
    for (XChart* chart : chartsOfKind(XEnum::ctGWL)) {
        QCustomPlot* plot = chart->m_Plot;
        // Walks backwards so that a removal does not shift the items still to be checked.
        for (int i = plot->itemCount() - 1; i >= 0; --i) {
            if (plot->item(i)->property(WellProfileTag).toBool())
                plot->removeItem(i);
        }
    }
}

void QuorvelGroundwaterCharts::DrawWellProfile(const QString& wellID)
{
    const WellData* record = site(wellID);
    // A well whose On box is clear draws no profile.
    if (!record || !record->DashboardShown)
        return;
    const std::optional<double> unitFactor = wellLengthUnitFactor(*record);
    // Every part of the profile hangs from the ground surface, so without it nothing is drawn.
    if (!unitFactor || record->GSElevation == GWDashboardNoValue)
        return;
    const double f = *unitFactor;
    const double gs = record->GSElevation;
    const double rp = record->RPElevation;
    double bottom = GWDashboardNoValue;
    // The casing bottom is the ground surface minus the well depth, or else minus the deepest
    // perforation. For example, gs 100 and depth 40 give 60. Without either value there is no
    // casing bar.
    if (record->WellDepth > 0)
        bottom = gs - record->WellDepth;
    else if (record->MaxPerforatedDepth > 0)
        bottom = gs - record->MaxPerforatedDepth;
    double sustainability = GWDashboardNoValue;
    double pumping = GWDashboardNoValue;
    // Both levels are depths below the reference point. For example, rp 105 and a metric of 30
    // give a line at 75. Without rp, neither line is drawn.
    if (rp != GWDashboardNoValue) {
        if (record->SustainabilityMetric != GWDashboardNoValue)
            sustainability = rp - record->SustainabilityMetric;
        if (record->PumpingThreshold != GWDashboardNoValue)
            pumping = rp - record->PumpingThreshold;
    }
    const QString id = QString::number(record->WellID);
    // Loads the well's perforations into m_Perforations, which the next line reads.
    m_Collection->getWellPerforations(id);
    const QList<WellPerforationData*> perforations = m_Collection->m_Perforations.value(id);

    QFont font = this->font();
    font.setPointSize(10);
    font.setItalic(true);
    for (XChart* chart : chartsOfKind(XEnum::ctGWL)) {
        QCustomPlot* plot = chart->m_Plot;
        QCPAxis* y = plot->yAxis;
        // The bars stand 10 pixels inside the left edge of the axis rect, and the captions start
        // 10 pixels further right.
        const double x = plot->axisRect()->left() + 10;
        QList<QCPAbstractItem*> items;
        if (bottom != GWDashboardNoValue)
            items << profileBar(plot, x, y->coordToPixel(gs * f), y->coordToPixel(bottom * f), Qt::lightGray);
        profileLevel(plot, &items, x, gs * f, Qt::darkGreen, Qt::SolidLine, tr("ground surface"), font);
        for (const WellPerforationData* perforation : perforations) {
            // The depths are float, so the marker is cast to float for the comparison.
            if (perforation->DepthTop == float(GWDashboardNoValue) || perforation->DepthBottom == float(GWDashboardNoValue))
                continue;
            // Perforation depths are measured below the ground surface, so gs minus each depth
            // gives an elevation, which f then scales into the chart's unit.
            items << profileBar(plot, x, y->coordToPixel((gs - perforation->DepthTop) * f),
                y->coordToPixel((gs - perforation->DepthBottom) * f), Qt::blue);
        }
        if (sustainability != GWDashboardNoValue)
            profileLevel(plot, &items, x, sustainability * f, Qt::darkBlue, Qt::DotLine, tr("sustainability metric"),
                font);
        if (pumping != GWDashboardNoValue)
            profileLevel(plot, &items, x, pumping * f, Qt::darkRed, Qt::DashLine, tr("pumping threshold"), font);
        for (QCPAbstractItem* item : qAsConst(items)) {
            // Profile items cannot be selected, so clicks reach the curves. The tag is what lets
            // RemoveWellProfile find them.
            item->setSelectable(false);
            item->setProperty(WellProfileTag, true);
        }
        plot->replot();
    }
}
