// The production viewer's chart: a step curve of the production rate per checked well, the wells'
// levels dotted on the right axis, the black curves of a current well that is not selected, the
// scaling of both y axes into the collection's production chart options, the current well's
// profile, the chart options, the dubious-data switch and the time-period change.
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

namespace {
// A y range rounded outward to multiples of 10.
void roundWpRange(double low, double high, double* lo, double* hi)
{
    *lo = std::floor(low / 10.0) * 10.0;
    *hi = std::ceil(high / 10.0) * 10.0;
}

} // namespace

QVector<QPointF> XGWProductionViewerDialog::productionSteps(const DBGWProductionData& data, double factor,
                                                            bool showDubious)
{
    QVector<QPointF> points;
    for (const GWProductionRecord* record : data.m_Records) {
        if (record->IsDubious != 0 && !showDubious)
            continue;
        const double seconds = (record->EndDateTime - record->StartDateTime) / 1000.0;
        if (!(seconds > 0.0))
            continue;
        const double rate = factor * record->ProductionVolume / (seconds / 86400.0);
        points << QPointF(record->StartDateTime / 1000.0, rate) << QPointF(record->EndDateTime / 1000.0, rate);
    }
    return points;
}

void XGWProductionViewerDialog::setTitleUnits(chartOptions& options, bool metric)
{
    const auto swap = [metric](QString& title, const QString& imperial, const QString& metricUnit) {
        if (metric)
            title.replace(imperial, metricUnit);
        else
            title.replace(metricUnit, imperial);
    };
    swap(options.m_TitleY, QStringLiteral("[acre-ft/day]"), QStringLiteral("[m^3/day]"));
    swap(options.m_TitleYRight1, QStringLiteral("[ft]"), QStringLiteral("[m]"));
    swap(options.m_TitleYRight2, QStringLiteral("[ft]"), QStringLiteral("[m]"));
}

XPlotCurve* XGWProductionViewerDialog::PlotWell(QString wellID)
{
    markProjectModified();
    if (!m_Collection || !m_ProductionPlot)
        return nullptr;
    DBGWProductionData* data = getProductionData(wellID);
    if (!data)
        return nullptr;
    const WellData* well = collectionWell(wellID);
    // A well whose unit pair the conversion table lacks has no rate in the user's units.
    const std::optional<double> factor = well ? wellProductionUnitFactor(*well) : std::optional<double>(1.0);
    if (!factor)
        return nullptr;
    const QVector<QPointF> points = productionSteps(*data, *factor, showsDubious());
    if (points.isEmpty())
        return nullptr;
    const QColor lineColor = well ? well->GWPLineColor : QColor(Qt::blue);
    const QColor fillColor = well ? well->GWPSymbolColor : QColor(Qt::blue);
    const int symbolIndex = well ? well->GWPSymbol : 0;
    const int size = static_cast<int>(std::pow(2.0, options().m_SymbolSize) + 5.0);
    const QPen pen(QBrush(lineColor, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* curve = new XPlotCurve(wellID);
    curve->setPen(pen);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex)),
                                   QBrush(fillColor, Qt::SolidPattern), pen, QSize(size, size)));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setSamples(points);
    curve->attach(m_ProductionPlot);
    m_Curves << curve;
    return curve;
}

XPlotCurve* XGWProductionViewerDialog::CreateGWLCurve(QString wellID)
{
    return addLevelCurve(wellID);
}

void XGWProductionViewerDialog::PlotCurrentWell(QString wellID, DBGWProductionData* data)
{
    if (m_ActiveCurve || !m_Collection || !m_ProductionPlot || wellID.isEmpty())
        return;
    const WellData* well = collectionWell(wellID);
    if (well && well->Selected)
        return;
    if (!data)
        data = getProductionData(wellID);
    if (!data)
        return;
    const std::optional<double> factor = well ? wellProductionUnitFactor(*well) : std::optional<double>(1.0);
    if (!factor)
        return;
    markProjectModified();
    const QVector<QPointF> points = productionSteps(*data, *factor, showsDubious());
    if (points.isEmpty())
        return;
    auto* curve = new XPlotCurve(wellID);
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setSamples(points);
    curve->attach(m_ProductionPlot);
    m_ActiveCurve = curve;

    const QwtScaleDiv& left = m_ProductionPlot->axisScaleDiv(QwtPlot::yLeft);
    const QRectF bounds = curve->boundingRect();
    const double leftSpan = left.upperBound() - left.lowerBound();
    if (m_Curves.isEmpty() || bounds.height() > 10.0 * leftSpan || bounds.top() > left.upperBound()
        || bounds.bottom() < left.lowerBound())
        UpdateChart();
}

void XGWProductionViewerDialog::CreateCurrentGWLCurve(QString wellID)
{
    addCurrentLevelCurve(wellID, false);
}

void XGWProductionViewerDialog::PlotCheckedWells(bool replot)
{
    if (!m_Collection)
        return;
    bool cursor = XUtility::setWaitCursor();
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        if (it->Selected && it->Displayed && it->GWPShown) {
            const QString id = QString::number(it->WellID);
            PlotWell(id);
            CreateGWLCurve(id);
        }
    }
    if (replot && m_ProductionPlot)
        m_ProductionPlot->replot();
    XUtility::restoreCursor(cursor);
}

XPlotCurve* XGWProductionViewerDialog::findCurve(QString wellID, bool productionOnly) const
{
    return findWellCurve(wellID, productionOnly);
}

XPlotCurve* XGWProductionViewerDialog::findGWLCurve(QString wellID) const
{
    return findLevelCurve(wellID);
}

bool XGWProductionViewerDialog::SetCurrentCurve(QString wellID)
{
    return makeCurvesCurrent(wellID);
}

void XGWProductionViewerDialog::RemoveCurve(QString wellID)
{
    removeWellCurves(wellID);
}

void XGWProductionViewerDialog::RemoveCurves(QStringList wellIDs)
{
    markProjectModified();
    for (const QString& id : qAsConst(wellIDs))
        RemoveCurve(id);
    if (m_ProductionPlot)
        m_ProductionPlot->replot();
}

void XGWProductionViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_ProductionPlot)
        return;
    markProjectModified();
    chartOptions& opts = options();
    const QRectF period = GetDataBoundingRect(0);
    double lo0 = 0.0;
    double hi0 = 0.0;
    roundWpRange(period.bottom(), period.top(), &lo0, &hi0);
    const QRectF all = GetDataBoundingRect(1);
    double lo1 = 0.0;
    double hi1 = 0.0;
    roundWpRange(all.bottom(), all.top(), &lo1, &hi1);
    if (lo1 == 0.0 && hi1 == 0.0) {
        lo1 = lo0;
        hi1 = hi0;
    } else if (lo1 == hi1) {
        hi1 = 2.0 * lo1;
        lo1 = 0.0;
    }
    opts.m_AllY0 = lo0;
    opts.m_AllY1 = hi0;
    opts.m_DataY0 = lo1;
    opts.m_DataY1 = hi1;
    WellChartAxes::scaleTimeAxis(m_ProductionPlot, opts, all);

    if (opts.m_YRangeMode == 1 && !(opts.m_Y0 == 0.0 && opts.m_Y1 == 0.0) && opts.m_StepY != -1.0) {
        const double top = opts.m_Y1 == opts.m_Y0 ? opts.m_Y1 + 1.0 : opts.m_Y1;
        m_ProductionPlot->setAxisScale(QwtPlot::yLeft, opts.m_Y0, top, opts.m_StepY);
        return;
    }
    const WellChartAxes::Scale scale =
        opts.m_XRangeMode == 0 ? WellChartAxes::magnitudeScale(lo0, hi0) : WellChartAxes::magnitudeScale(lo1, hi1);
    m_ProductionPlot->setAxisScale(QwtPlot::yLeft, scale.lower, scale.upper, scale.step);
    opts.m_Y0 = scale.lower;
    opts.m_Y1 = scale.upper;
    opts.m_StepY = scale.step;
}

void XGWProductionViewerDialog::UpdateRightAxisScale()
{
    scaleLevelAxis();
}

void XGWProductionViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_ProductionPlot)
        return;
    m_ProductionPlot->replot();
    m_ProductionPlot->m_Zoomer->setZoomBase(true);
    m_ProductionPlot->m_Zoomer->updateScrollBars();
}

void XGWProductionViewerDialog::DrawWellProfile(QString wellID)
{
    if (!m_ProductionPlot || !m_Collection)
        return;
    const chartOptions& opts = options();
    if (opts.m_AuxCurve > 0)
        m_ProductionPlot->setAxisTitle(QwtPlot::yRight, QwtText(opts.m_TitleYRight1));
    if (!opts.m_DisplayWellProfile || wellID.isEmpty())
        return;
    if (opts.m_AuxCurve == 0)
        m_ProductionPlot->setAxisTitle(QwtPlot::yRight,
            QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), wellID)));
    WellChartAxes::addWellProfile(m_ProductionPlot, m_PlotItems, *m_Collection, wellID,
                                  m_ProductionPlot->m_Zoomer->zoomRect().right());
}

void XGWProductionViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection)
        return;
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    RemoveAllCurves();
    PlotCheckedWells(true);
    RemoveCurrentCurves();
    PlotCurrentWell(m_CurrentWellID, nullptr);
    CreateCurrentGWLCurve(m_CurrentWellID);
    if (!m_CurrentWellID.isEmpty())
        SetCurrentCurve(m_CurrentWellID);
}

void XGWProductionViewerDialog::Options_Clicked()
{
    if (m_ProductionPlot)
        editLevelChartOptions([this] { PlotCheckedWells(true); });
}

void XGWProductionViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_ProductionPlot)
        return;
    bool cursor = XUtility::setWaitCursor();
    SetControlTableHeaders();
    PopulateControlTable();
    RemoveAllCurves();
    RemoveCurrentCurves();
    PlotCheckedWells(true);
    PlotCurrentWell(m_CurrentWellID, nullptr);
    CreateCurrentGWLCurve(m_CurrentWellID);

    chartOptions& opts = options();
    setTitleUnits(opts, RecordTableModel::metricUser());
    QwtText yTitle(opts.m_TitleY);
    yTitle.setFont(QFont(QStringLiteral("Helvetica"), 8));
    m_ProductionPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    UpdateAxisScales();
    UpdateRightAxisScale();
    m_ProductionPlot->replot();
    m_ProductionPlot->m_Zoomer->setZoomBase(true);
    m_ProductionPlot->m_Zoomer->updateScrollBars();
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_ProductionPlot->replot();
    QCoreApplication::processEvents();
    PopulateData(m_CurrentWellID, true);
    XUtility::restoreCursor(cursor);
}
