// The production viewer's chart: a step curve of the production rate per checked well, the wells'
// levels dotted on the right axis, the black curves of a current well that is not selected, the
// scaling of both y axes into the collection's production chart options, the current well's
// profile, the chart options, the dubious-data switch and the time-period change.
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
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
#include "service/SeriesFetchScope.h"

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

// Both points of a period share its rate, with x in seconds. The curve draws lines between
// consecutive points, so the end of one period is joined to the start of the next.
QVector<QPointF> XGWProductionViewerDialog::productionSteps(const DBGWProductionData& data, double factor,
                                                            bool showDubious)
{
    QVector<QPointF> points;
    for (const GWProductionRecord* record : data.m_Records) {
        if (record->IsDubious != 0 && !showDubious)
            continue;
        const double seconds = (record->EndDateTime - record->StartDateTime) / 1000.0;
        // The negated test also drops periods whose length is not a number. It drops zero-length
        // and reversed periods too, which would otherwise divide by zero or give negative rates.
        if (!(seconds > 0.0))
            continue;
        // A volume that is the no-data mark has the mark as its rate, as in the data table.
        const double rate = record->ProductionVolume == UnitFactor::NoData
            ? record->ProductionVolume
            : factor * record->ProductionVolume / (seconds / 86400.0);
        // For example, 10 stored units over 432,000 seconds (5 days) with factor 1 give two points
        // at rate 2.
        points << QPointF(record->StartDateTime / 1000.0, rate) << QPointF(record->EndDateTime / 1000.0, rate);
    }
    return points;
}

void XGWProductionViewerDialog::setTitleUnits(chartOptions& options, bool metric)
{
    // Replacing in both directions makes repeated calls harmless, and a later change of unit
    // system turns the titles back. In metric, "Rate [acre-ft/day]" becomes "Rate [m^3/day]".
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
    // The project is marked modified before any check, so a well that ends with no curve still
    // marks it.
    markProjectModified();
    if (!m_Collection || !m_ProductionPlot)
        return nullptr;
    DBGWProductionData* data = getProductionData(wellID);
    if (!data)
        return nullptr;
    // A well not found in the collection is drawn unconverted, in blue with symbol 0.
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
    // The symbol's side grows by powers of two: m_SymbolSize 2 gives 4 + 5 = 9 pixels.
    const int size = static_cast<int>(std::pow(2.0, options().m_SymbolSize) + 5.0);
    const QPen pen(QBrush(lineColor, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* curve = new XPlotCurve(wellID);
    curve->setPen(pen);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex)),
                                   QBrush(fillColor, Qt::SolidPattern), pen, QSize(size, size)));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setSamples(points);
    curve->attach(m_ProductionPlot);
    // The curve is kept in m_Curves and returned, so redrawWellCurves can make it the zoomer's
    // current curve.
    m_Curves << curve;
    return curve;
}

XPlotCurve* XGWProductionViewerDialog::CreateGWLCurve(QString wellID)
{
    return addLevelCurve(wellID);
}

void XGWProductionViewerDialog::PlotCurrentWell(QString wellID, DBGWProductionData* data)
{
    // Only one current-well curve exists at a time: nothing is drawn while m_ActiveCurve, set
    // below, is still there. Selected wells are left out.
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
    // Here the project is marked modified only once the series and the factor are known, unlike in
    // PlotWell.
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
    fitCurrentCurve(curve, false);
}

void XGWProductionViewerDialog::CreateCurrentGWLCurve(QString wellID)
{
    addCurrentLevelCurve(wellID, false);
}

void XGWProductionViewerDialog::PlotCheckedWells(bool replot)
{
    plotCheckedWells(replot, true);
}

void XGWProductionViewerDialog::plotCheckedCurves()
{
    PlotCheckedWells(true);
}

// The shared viewer's hook draws the current well's production curve, fetched when needed, and
// then its level curve.
void XGWProductionViewerDialog::plotCurrentCurves(const QString& wellID)
{
    PlotCurrentWell(wellID, nullptr);
    CreateCurrentGWLCurve(wellID);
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
    // All the curves are removed before a single replot, rather than one replot per well.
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
    // Rates round to tens; a flat or empty range over all data falls back as the rule says.
    double lo = 0.0;
    double hi = 0.0;
    // A true result ends the scaling here. Otherwise lo and hi, filled by the call, go through
    // magnitudeScale for the bounds and the step.
    if (scaleAxesFromOptions({ &roundToTens, true, false }, &lo, &hi))
        return;
    const WellChartAxes::Scale scale = WellChartAxes::magnitudeScale(lo, hi);
    applyLeftScale(scale.lower, scale.upper, scale.step, false);
}

void XGWProductionViewerDialog::UpdateRightAxisScale()
{
    scaleLevelAxis();
}

void XGWProductionViewerDialog::DrawWellProfile(QString wellID)
{
    if (!m_ProductionPlot || !m_Collection)
        return;
    const chartOptions& opts = options();
    // With an auxiliary curve, the right axis keeps its own title even when no profile is drawn.
    // Only without one does the profile title the axis with the well id.
    if (opts.m_AuxCurve > 0)
        m_ProductionPlot->setAxisTitle(QwtPlot::yRight, QwtText(opts.m_TitleYRight1));
    if (!opts.m_DisplayWellProfile || wellID.isEmpty())
        return;
    if (opts.m_AuxCurve == 0)
        m_ProductionPlot->setAxisTitle(QwtPlot::yRight,
            QwtText(tr("Well Profile %1 - Well ID: %2").arg(XWLPlot::lengthUnitLabel(), wellID)));
    // The profile stands at the right edge of the zoomed range, the same edge at which the plot
    // redraws it after each layout.
    WellChartAxes::addWellProfile(m_ProductionPlot, m_PlotItems, *m_Collection, wellID,
                                  m_ProductionPlot->m_Zoomer->zoomRect().right());
}

void XGWProductionViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection)
        return;
    // The switch is stored in the collection's production chart options, not only in the check
    // box.
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    redrawAfterSwitch();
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
    // One fetch scope covers relisting, rescaling and refilling the table, so a series that failed
    // is not asked for again within this change.
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    relistForPeriod();

    chartOptions& opts = options();
    // The titles get their units again before the left-axis title is set from them.
    setTitleUnits(opts, RecordTableModel::metricUser());
    QwtText yTitle(opts.m_TitleY);
    yTitle.setFont(QFont(QStringLiteral("Helvetica"), 8));
    m_ProductionPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    rescaleForPeriod();
    QCoreApplication::processEvents();
    PopulateData(m_CurrentWellID, true);
    XUtility::restoreCursor(cursor);
}
