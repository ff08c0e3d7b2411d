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
#include "service/SeriesFetchScope.h"

#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>
#include <limits>

namespace {
// The options hold the time step in days, but the bottom axis counts seconds. A 30-day step
// therefore becomes 30 × 86400 = 2,592,000.
constexpr double kWeSecondsPerDay = 86400.0;
// Marks an unset well value. A well whose ground elevation holds it is left out of the profile
// axis.
constexpr double kWeNoData = -999999.0;
} // namespace

// Returns pointers into data.m_Records in stored order, so the list is only usable while that
// series exists. It is empty when every test is dubious and showDubious is false.
QList<const WellEfficiencyRecord*> XWEViewerDialog::shownTests(const DBWellEfficiencyData& data, bool showDubious)
{
    QList<const WellEfficiencyRecord*> tests;
    for (const WellEfficiencyRecord& test : data.m_Records) {
        if (!test.IsDubious || showDubious)
            tests << &test;
    }
    return tests;
}

// TestDate is divided by 1000 to match the bottom axis, which counts seconds; for example,
// 1,000,000,000,000 becomes 1,000,000,000. The curve is attached to the chart here, so callers
// must not attach it again.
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

// Marks the project modified even when nothing gets drawn. Returns null when there is no
// collection, no series or no shown test. Otherwise the curve goes into m_Curves, from which
// RemoveCurve later deletes it. A well missing from the collection gets a blue line, a blue fill
// and symbol 0.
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

    // Converts the option's symbol size through the level viewer's rule, so both viewers size
    // symbols the same way.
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

// Draws nothing while a current curve already exists or the well is selected. The curve is kept in
// m_ActiveCurve rather than m_Curves. It is not pickable, is drawn black at width 2, and is
// thinned by a weeding fitter with tolerance 2.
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
    // Unlike PlotWell, this marks the project modified only after a series has been found.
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
    fitCurrentCurve(curve, false);
}

void XWEViewerDialog::PlotCheckedWells()
{
    plotCheckedWells(false, true);
}

void XWEViewerDialog::plotCheckedCurves()
{
    PlotCheckedWells();
}

void XWEViewerDialog::plotCurrentCurves(const QString& wellID)
{
    PlotCurrentWell(wellID, nullptr);
}

XPlotCurve* XWEViewerDialog::findCurve(QString id) const
{
    return findOwnCurve(id);
}

bool XWEViewerDialog::SetCurrentCurve(QString id)
{
    return makeOwnCurveCurrent(id);
}

void XWEViewerDialog::RemoveCurve(QString id)
{
    // A missing id still marks the project modified; only the removal steps are skipped.
    XPlotCurve* curve = findCurve(id);
    markProjectModified();
    if (!curve)
        return;
    // The zoomer's current and secondary pointers are cleared first, so it never keeps a curve
    // that is about to be deleted.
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
    replotEditedWell(WellID);
}

// Scales from the options first. Only when they define no scale does the left axis fall back to 0
// to 100 in steps of 10.
void XWEViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_WEPlot)
        return;
    // Efficiencies are percentages: the left axis shows 0 to 100 unless the options define it.
    if (scaleAxesFromOptions({ &roundToTens, true, true }, nullptr, nullptr))
        return;
    m_WEPlot->setAxisScale(QwtPlot::yLeft, 0.0, 100.0, 10.0);
}

// lo and hi start at the extreme doubles so that the first counted well sets both. Wells with no
// unit factor or no ground elevation are ignored. For example, ground 100 and depth 40 with factor
// 1 give lo 60 and hi 100. A well with neither depth raises only hi. If no lower end is found, the
// right axis keeps its old scale.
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

// Draws nothing when the zoomer's reset has cleared m_WellProfile or the options turn the profile
// off. The profile is placed at the right edge of the zoomer's current rectangle.
void XWEViewerDialog::DrawWellProfile(QString id)
{
    if (!m_WellProfile || !m_WEPlot || !m_Collection || !options().m_DisplayWellProfile || id.isEmpty())
        return;
    m_WEPlot->setAxisTitle(QwtPlot::yRight,
        QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), id)));
    // The perforations are fetched anew each time; a failed fetch leaves the casing bar alone.
    QList<WellPerforationData*> perforations;
    // Perforations are read only when loading succeeds and a retriever exists; otherwise an empty
    // list goes to the profile.
    if (m_Collection->loadWellPerforations({ id }) && m_Collection->m_PerforationRetriever)
        perforations = m_Collection->m_PerforationRetriever->m_Records;
    WellChartAxes::addWellProfile(m_WEPlot, m_PlotItems, *m_Collection, id, m_WEPlot->m_Zoomer->zoomRect().right(),
                                  perforations);
}

void XWEViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection || !m_WEPlot)
        return;
    // The switch is stored in the chart options, and all curves are redrawn under the new filter.
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    redrawAfterSwitch();
    m_WEPlot->replot();
}

// Cancelling changes nothing. After acceptance, the order is: apply the look, resize the symbols
// of the curves in m_Curves (the current-well curve is not among them), rescale, set the zoom
// base, then set both axes from the options, redraw the profile and refill the table.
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
    SeriesFetchScope operation;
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
    // The day step is turned into seconds, as in kWeSecondsPerDay.
    m_WEPlot->setAxisScale(QwtPlot::xBottom, opts.m_X0, opts.m_X1, opts.m_StepX * kWeSecondsPerDay);
    // An empty span is widened in the options themselves; for example, 50 to 50 becomes 50 to 51.
    if (opts.m_Y1 == opts.m_Y0)
        opts.m_Y1 += 1.0;
    m_WEPlot->setAxisScale(QwtPlot::yLeft, opts.m_Y0, opts.m_Y1, opts.m_StepY);
    m_WEPlot->m_Zoomer->updateScrollBars();

    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    // The right axis stays on when either the profile or an auxiliary curve needs it.
    m_WEPlot->enableAxis(QwtPlot::yRight, opts.m_DisplayWellProfile || opts.m_AuxCurve > 0);
    m_WEPlot->replot();
    // enforce is true so the table is refilled even for the same current well.
    PopulateData(m_CurrentWellID, true);
}

void XWEViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_WEPlot)
        return;
    // The whole period change counts as one fetch operation.
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    // The curves stay: only the control table, the axes and the profile follow the period.
    SetControlTableHeaders();
    PopulateControlTable();
    rescaleForPeriod();
    PopulateData(m_CurrentWellID, true);
    // The flag from setWaitCursor is handed back, so the cursor is restored only as far as this
    // call changed it.
    XUtility::restoreCursor(cursor);
}
