// The efficiency viewer's chart: a curve of overall efficiency per checked well, the black curve of
// a current well that is not selected, the bottom and left axes scaled into the collection's
// efficiency chart options, the right axis over the wells' profiles, the current well's profile
// with its perforations fetched on every draw, the chart options, the dubious-data switch and the
// time-period change.
#include "layers/wellcharts/XWEViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/ChartOptionsLook.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/wellcharts/XWEPlot.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "service/DBWellEfficiencyData.h"
#include "service/DBWellPerforationData.h"

#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>
#include <limits>

namespace {
constexpr double kWeSecondsPerDay = 86400.0;
constexpr double kWeNoData = -999999.0;

// A y range rounded outward to multiples of 10.
void roundWeRange(double low, double high, double* lo, double* hi)
{
    *lo = 10.0 * std::floor(low / 10.0);
    *hi = 10.0 * std::ceil(high / 10.0);
}
} // namespace

QList<const WellEfficiencyRecord*> XWEViewerDialog::shownTests(const DBWellEfficiencyData& data, bool showDubious)
{
    QList<const WellEfficiencyRecord*> tests;
    for (const WellEfficiencyRecord& test : data.m_Records) {
        if (!test.IsDubious || showDubious)
            tests << &test;
    }
    return tests;
}

void XWEViewerDialog::fillEfficiencyCurve(XPlotCurve* curve, const QList<const WellEfficiencyRecord*>& tests)
{
    QVector<QPointF> samples;
    samples.reserve(tests.size());
    for (const WellEfficiencyRecord* test : tests)
        samples << QPointF(test->TestDate / 1000.0, double(test->OverallEfficiency));
    curve->setSamples(samples);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_WEPlot);
}

XPlotCurve* XWEViewerDialog::PlotWell(QString id)
{
    markProjectModified();
    if (!m_Collection || !m_WEPlot)
        return nullptr;
    DBWellEfficiencyData* data = getEfficiencyData(id);
    if (!data)
        return nullptr;
    const WellData* well = collectionWell(id);
    const QColor lineColor = well ? well->WELineColor : QColor(Qt::blue);
    const QColor fillColor = well ? well->WESymbolColor : QColor(Qt::blue);
    const int symbolIndex = well ? well->WESymbol : 0;
    const QList<const WellEfficiencyRecord*> tests = shownTests(*data, showsDubious());
    if (tests.isEmpty())
        return nullptr;

    const int size = XWLViewerDialog::newSymbolSize(options().m_SymbolSize);
    const QPen pen(QBrush(lineColor, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    auto* curve = new XPlotCurve(id);
    curve->setPen(pen);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex)),
                                   QBrush(fillColor, Qt::SolidPattern), pen, QSize(size, size)));
    fillEfficiencyCurve(curve, tests);
    m_Curves << curve;
    return curve;
}

void XWEViewerDialog::PlotCurrentWell(QString id, DBWellEfficiencyData* data)
{
    if (m_ActiveCurve || !m_Collection || !m_WEPlot || id.isEmpty())
        return;
    const WellData* well = collectionWell(id);
    if (well && well->Selected)
        return;
    if (!data)
        data = getEfficiencyData(id);
    if (!data)
        return;
    markProjectModified();
    const QList<const WellEfficiencyRecord*> tests = shownTests(*data, showsDubious());
    if (tests.isEmpty())
        return;

    auto* curve = new XPlotCurve(id);
    m_ActiveCurve = curve;
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    fillEfficiencyCurve(curve, tests);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);

    const QwtScaleDiv& left = m_WEPlot->axisScaleDiv(QwtPlot::yLeft);
    const QRectF bounds = curve->boundingRect();
    const double leftSpan = left.upperBound() - left.lowerBound();
    if (m_Curves.isEmpty() || bounds.height() > 10.0 * leftSpan || bounds.top() > left.upperBound()
        || bounds.bottom() < left.lowerBound())
        UpdateChart();
}

void XWEViewerDialog::PlotCheckedWells()
{
    if (!m_Collection)
        return;
    bool cursor = XUtility::setWaitCursor();
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        if (it->Selected && it->Displayed && it->WEShown)
            PlotWell(QString::number(it->WellID));
    }
    XUtility::restoreCursor(cursor);
}

XPlotCurve* XWEViewerDialog::findCurve(QString id) const
{
    if (XPlotCurve* listed = symbolCurve(id))
        return listed;
    return m_ActiveCurve && m_ActiveCurve->m_Id == id ? m_ActiveCurve : nullptr;
}

bool XWEViewerDialog::SetCurrentCurve(QString id)
{
    if (!m_WEPlot)
        return false;
    XPlotCurve* curve = findCurve(id);
    markProjectModified();
    if (!curve) {
        m_WEPlot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    curve->detach();
    curve->attach(m_WEPlot);
    m_WEPlot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

void XWEViewerDialog::RemoveCurve(QString id)
{
    XPlotCurve* curve = findCurve(id);
    markProjectModified();
    if (!curve)
        return;
    XScrollZoomer* zoomer = m_WEPlot ? m_WEPlot->m_Zoomer : nullptr;
    if (zoomer && zoomer->m_CurrentCurve == curve)
        zoomer->m_CurrentCurve = nullptr;
    if (zoomer && zoomer->m_SecondaryCurve == curve)
        zoomer->m_SecondaryCurve = nullptr;
    curve->detach();
    // The current-well curve stays in its slot until RemoveCurrentCurves disposes of it.
    if (m_Curves.removeAll(curve) > 0)
        delete curve;
}

void XWEViewerDialog::RemoveCurves(QStringList ids)
{
    for (const QString& id : qAsConst(ids))
        RemoveCurve(id);
}

void XWEViewerDialog::ReplotCurve(int WellID)
{
    const QString id = QString::number(WellID);
    const WellData* well = collectionWell(id);
    if (well && well->Selected) {
        RemoveCurve(id);
        PlotWell(id);
        SetCurrentCurve(id);
    } else {
        RemoveCurrentCurves();
        m_WEPlot->replot();
        PlotCurrentWell(id, nullptr);
    }
    SetCurrentCurve(id);
    m_WEPlot->replot();
}

void XWEViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_WEPlot)
        return;
    markProjectModified();
    chartOptions& opts = options();
    double lo0 = 0.0;
    double hi0 = 0.0;
    const QRectF period = GetDataBoundingRect(0);
    roundWeRange(period.bottom(), period.top(), &lo0, &hi0);
    const QRectF all = GetDataBoundingRect(1);
    double lo1 = 0.0;
    double hi1 = 0.0;
    roundWeRange(all.bottom(), all.top(), &lo1, &hi1);
    if (lo1 == 0.0 && hi1 == 0.0) {
        lo1 = lo0;
        hi1 = hi0;
    } else if (lo1 == hi1) {
        hi1 = 2.0 * hi1;
        lo1 = 0.0;
    }
    opts.m_AllY0 = lo0;
    opts.m_AllY1 = hi0;
    opts.m_DataY0 = lo1;
    opts.m_DataY1 = hi1;
    WellChartAxes::scaleTimeAxis(m_WEPlot, opts, all);

    // Efficiencies are percentages: the left axis shows 0 to 100 unless the options define it.
    if (opts.m_YRangeMode == 1 && !(opts.m_Y0 == 0.0 && opts.m_Y1 == 0.0) && opts.m_StepY != -1.0) {
        if (opts.m_Y1 == opts.m_Y0)
            opts.m_Y1 += 1.0;
        m_WEPlot->setAxisScale(QwtPlot::yLeft, opts.m_Y0, opts.m_Y1, opts.m_StepY);
        return;
    }
    m_WEPlot->setAxisScale(QwtPlot::yLeft, 0.0, 100.0, 10.0);
}

void XWEViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_WEPlot)
        return;
    m_WEPlot->replot();
    m_WEPlot->m_Zoomer->setZoomBase(true);
    m_WEPlot->m_Zoomer->updateScrollBars();
}

void XWEViewerDialog::ScaleWellProfileAxis()
{
    if (!m_Collection || !m_WEPlot)
        return;
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    const auto count = [&lo, &hi](const WellData& well) {
        const std::optional<double> factor = wellLengthUnitFactor(well);
        if (!factor || well.GSElevation == kWeNoData)
            return;
        // The lower end uses the shallowest perforation where the bar runs to the deepest one.
        if (well.WellDepth != kWeNoData)
            lo = std::min(lo, (well.GSElevation - well.WellDepth) * *factor);
        else if (well.MinPerforatedDepth != kWeNoData)
            lo = std::min(lo, (well.GSElevation - well.MinPerforatedDepth) * *factor);
        hi = std::max(hi, well.GSElevation * *factor);
    };
    for (const WellData& well : qAsConst(m_Collection->m_Wells)) {
        if (well.Selected)
            count(well);
    }
    if (m_ActiveCurve) {
        if (const WellData* current = collectionWell(m_ActiveCurve->m_Id))
            count(*current);
    }
    if (lo == std::numeric_limits<double>::max() || hi == -std::numeric_limits<double>::max())
        return;
    // A span of zero has no magnitude: the rule raises the upper end by 1 first.
    const WellChartAxes::Scale scale = WellChartAxes::magnitudeScale(lo, hi);
    m_WEPlot->setAxisScale(QwtPlot::yRight, scale.lower, scale.upper, scale.step);
}

void XWEViewerDialog::UpdateRightAxisScale()
{
    ScaleWellProfileAxis();
}

void XWEViewerDialog::DrawWellProfile(QString id)
{
    if (!m_WellProfile || !m_WEPlot || !m_Collection || !options().m_DisplayWellProfile || id.isEmpty())
        return;
    m_WEPlot->setAxisTitle(QwtPlot::yRight,
        QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), id)));
    // The perforations are fetched anew each time; a failed fetch leaves the casing bar alone.
    QList<WellPerforationData*> perforations;
    if (m_Collection->loadWellPerforations({ id }) && m_Collection->m_PerforationRetriever)
        perforations = m_Collection->m_PerforationRetriever->m_Records;
    WellChartAxes::addWellProfile(m_WEPlot, m_PlotItems, *m_Collection, id, m_WEPlot->m_Zoomer->zoomRect().right(),
                                  perforations);
}

void XWEViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection || !m_WEPlot)
        return;
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    RemoveAllCurves();
    PlotCheckedWells();
    RemoveCurrentCurves();
    PlotCurrentWell(m_CurrentWellID, nullptr);
    if (!m_CurrentWellID.isEmpty())
        SetCurrentCurve(m_CurrentWellID);
    m_WEPlot->replot();
}

void XWEViewerDialog::Options_Clicked()
{
    if (!m_Collection || !m_WEPlot)
        return;
    chartOptions& opts = options();
    HydrographOptionDialog dialog(this, QStringLiteral("GW"),
                                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&opts);
    if (dialog.exec() != QDialog::Accepted)
        return;
    markProjectModified();
    dialog.GetData(&opts);

    ChartOptionsLook::applyLook(m_WEPlot, opts, QFont(QStringLiteral("Arial"), 8));
    const int size = XWLViewerDialog::optionsSymbolSize(opts.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (QwtSymbol* symbol = XUtility::cloneSymbol(curve->symbol())) {
            symbol->setSize(size, size);
            curve->setSymbol(symbol);
        }
    }

    UpdateAxisScales();
    m_WEPlot->replot();
    m_WEPlot->m_Zoomer->setZoomBase(true);
    m_WEPlot->setAxisScale(QwtPlot::xBottom, opts.m_X0, opts.m_X1, opts.m_StepX * kWeSecondsPerDay);
    if (opts.m_Y1 == opts.m_Y0)
        opts.m_Y1 += 1.0;
    m_WEPlot->setAxisScale(QwtPlot::yLeft, opts.m_Y0, opts.m_Y1, opts.m_StepY);
    m_WEPlot->m_Zoomer->updateScrollBars();

    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_WEPlot->enableAxis(QwtPlot::yRight, opts.m_DisplayWellProfile || opts.m_AuxCurve > 0);
    m_WEPlot->replot();
    PopulateData(m_CurrentWellID, true);
}

void XWEViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_WEPlot)
        return;
    bool cursor = XUtility::setWaitCursor();
    SetControlTableHeaders();
    PopulateControlTable();
    UpdateAxisScales();
    ScaleWellProfileAxis();
    m_WEPlot->replot();
    m_WEPlot->m_Zoomer->setZoomBase(true);
    m_WEPlot->m_Zoomer->updateScrollBars();
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    m_WEPlot->replot();
    PopulateData(m_CurrentWellID, true);
    XUtility::restoreCursor(cursor);
}
