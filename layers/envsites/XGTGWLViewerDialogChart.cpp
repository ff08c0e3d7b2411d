// The chart side of the GeoTracker groundwater-level viewer: a curve per shown well in the user's
// length unit, the black curve of a picked well that is not listed, the selected levels of the
// current time period, the automatic axis scaling into the collection's level chart options, the
// options dialog and the time-period change.
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/ViewerChartOptions.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "layers/wells/WellChartAxes.h"
#include "service/DBGTGWLElevationData.h"
#include "service/SeriesFetchScope.h"

#include <qwt_symbol.h>

namespace {
// The curve style shared by the listed curves and the black one: lines through weeded samples.
void attachGTWLCurve(XPlotCurve* curve, const QVector<QPointF>& points, QwtPlot* plot)
{
    // Samples are set before the curve is attached; Qwt applies the fitter only while the Fitted
    // attribute is on, so the last line is what makes the weeding take effect on the drawn line.
    curve->setSamples(points);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(plot);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
}
} // namespace

int XGTGWLViewerDialog::newSymbolSize(int sizeValue)
{
    return ViewerChartOptions::newSymbolSize(sizeValue);
}

int XGTGWLViewerDialog::optionsSymbolSize(int sizeValue)
{
    return ViewerChartOptions::optionsSymbolSize(sizeValue);
}

DBGTGWLElevationData* XGTGWLViewerDialog::levelDataFor(const QString& id) const
{
    // An empty id or a missing collection gives null before the collection is asked for any
    // series.
    if (!m_Item || !m_Item->m_WellsData || id.isEmpty())
        return nullptr;
    return m_Item->m_WellsData->getGWLevelData(id);
}

std::optional<double> XGTGWLViewerDialog::wellUnitFactor(const GTWellRecord* well)
{
    // A null record is a well the collection lacks; its levels are taken as already in the user's
    // unit (factor 1). A unit the conversion table lacks yields no factor, and callers then draw
    // nothing.
    return well ? UnitFactor::length(well->m_LengthUnit) : std::optional<double>(1.0);
}

QVector<QPointF> XGTGWLViewerDialog::levelPoints(const DBGTGWLElevationData& series, double factor)
{
    QVector<QPointF> points;
    points.reserve(static_cast<int>(series.m_Records.size()));
    // Times are stored in milliseconds and plotted in seconds: 1500000000000 becomes 1500000000.
    for (const GTGWLElevationRecord& record : series.m_Records)
        points << QPointF(record.MeasurementDateTime / 1000.0, *UnitFactor::convert(record.GWElevation, factor));
    return points;
}

XPlotCurve* XGTGWLViewerDialog::PlotWell(QString id)
{
    // Marked before the early returns, so even a call that draws nothing marks the viewer
    // modified.
    markModified();
    if (!m_GTPlot)
        return nullptr;
    DBGTGWLElevationData* series = levelDataFor(id);
    const GTWellRecord* record = well(id);
    // A well whose unit pair the conversion table lacks has no level in the user's unit.
    const std::optional<double> factor = wellUnitFactor(record);
    // A missing or empty series or a missing factor returns null and adds nothing to m_Curves.
    if (!series || !factor || series->m_Records.empty())
        return nullptr;
    // A well the collection lacks is drawn in blue with symbol index 0.
    const QColor line = record ? record->m_GWLColor : QColor(Qt::blue);
    const QColor fill = record ? record->m_GWLSymbolColor : QColor(Qt::blue);
    const int symbolIndex = record ? record->m_GWLSymbol : 0;
    const QPen pen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const int size = newSymbolSize(options().m_SymbolSize);

    auto* curve = new XPlotCurve(id);
    curve->setPen(pen);
    curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolIndex)),
        QBrush(fill, Qt::SolidPattern), pen, QSize(size, size)));
    attachGTWLCurve(curve, levelPoints(*series, *factor), m_GTPlot);
    if (g_AppData) {
        // Only the first time-period record with this well's id is marked, scaled by the same
        // factor as the curve so the mark sits on it; ids compare as integers, and a non-numeric
        // id converts to 0.
        for (const GWLByTimePeriodRecord& chosen : qAsConst(g_AppData->m_DBGWLByTimePeriodData.m_Records)) {
            if (chosen.WellID == id.toInt()) {
                curve->ShowSelectedValue(chosen.GWLDateTime, *factor * chosen.GWLElevation);
                break;
            }
        }
    }
    // Appended only after attaching, so every curve in m_Curves is on the plot.
    m_Curves << curve;
    return curve;
}

void XGTGWLViewerDialog::plotShownWells(bool replot)
{
    if (!m_Item || !m_Item->m_WellsData)
        return;
    // The ids first: fetching lets events run.
    QStringList ids;
    for (const GTWellRecord& record : qAsConst(m_Item->m_WellsData->m_Wells)) {
        if (record.m_Selected && record.m_GWLCurveShown)
            ids << QString::number(record.m_WellID);
    }
    for (const QString& id : qAsConst(ids))
        PlotWell(id);
    // With replot false the caller must replot.
    if (replot && m_GTPlot)
        m_GTPlot->replot();
}

void XGTGWLViewerDialog::showSelectedLevels()
{
    if (!g_AppData)
        return;
    // Curves are matched to wells by title, which is the well id each curve was built with; a well
    // whose unit has no factor gets no mark.
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        const QString id = curve->title().text();
        const std::optional<double> factor = wellUnitFactor(well(id));
        if (!factor)
            continue;
        for (const GWLByTimePeriodRecord& chosen : qAsConst(g_AppData->m_DBGWLByTimePeriodData.m_Records)) {
            if (chosen.WellID == id.toInt()) {
                curve->ShowSelectedValue(chosen.GWLDateTime, *factor * chosen.GWLElevation);
                break;
            }
        }
    }
}

void XGTGWLViewerDialog::plotCurrentWell(QString id, DBGTGWLElevationData* series)
{
    // Only one black curve exists at a time: while m_ActiveCurve is set nothing new is drawn, and
    // a selected well is skipped since the table lists it.
    if (m_ActiveCurve || !m_GTPlot || id.isEmpty())
        return;
    const GTWellRecord* record = well(id);
    if (record && record->m_Selected)
        return;
    // A series passed in by the data page is used as given; otherwise it is fetched here.
    if (!series)
        series = levelDataFor(id);
    if (!series)
        return;
    const std::optional<double> factor = wellUnitFactor(record);
    // Marked only once a series exists, so an id without levels leaves the viewer unmarked.
    markModified();
    if (!factor || series->m_Records.empty())
        return;

    auto* curve = new XPlotCurve(id);
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    attachGTWLCurve(curve, levelPoints(*series, *factor), m_GTPlot);
    m_ActiveCurve = curve;

    // Rescale unless the curve shows well within the present axis.
    if (!m_Curves.isEmpty() && XViewerCurves::showsWithinLeftAxis(m_GTPlot, curve))
        return;
    UpdateChart();
}

XPlotCurve* XGTGWLViewerDialog::findCurve(QString id) const
{
    return XViewerCurves::curveTitled(m_Curves, m_ActiveCurve, id);
}

bool XGTGWLViewerDialog::raiseCurve(QString id)
{
    return raiseWellCurve(id);
}

void XGTGWLViewerDialog::RemoveCurves(QStringList ids)
{
    markModified();
    // The stored selected levels stay.
    XViewerCurves::removeCurves(m_GTPlot, m_Curves,
        [&ids](const XPlotCurve* curve) { return ids.contains(curve->title().text()); });
}

void XGTGWLViewerDialog::RemoveCurve(QString id)
{
    RemoveCurves(QStringList{ id });
}

// ---- Axes ----

void XGTGWLViewerDialog::UpdateAxisScales()
{
    markModified();
    if (!m_Item || !m_GTPlot)
        return;
    chartOptions& o = options();
    // Without a current period the previous period bounds stay.
    const QRectF all = GetDataBoundingRect(1);
    WellChartAxes::scaleTimeAxis(m_GTPlot, o, all);
    const QRectF period = GetDataBoundingRect(0);
    // The period's y bounds, padded by the same 10.0 and 2.0 as the whole data's, go into
    // m_AllY0/m_AllY1; the whole data's go into m_DataY0/m_DataY1.
    WellChartAxes::padEvenRange(period.bottom(), period.top(), &o.m_AllY0, &o.m_AllY1, 10.0, 2.0);
    WellChartAxes::padEvenRange(all.bottom(), all.top(), &o.m_DataY0, &o.m_DataY1, 10.0, 2.0);

    // The options' own y range counts only with a non-zero y range mode, a range other than 0 to 0
    // and a step other than -1; mode 1 with Y0 = Y1 = 0 gives false.
    const bool defined = o.m_YRangeMode != 0 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0;
    // With x range mode 0 the left axis takes the padded period bounds, otherwise those of the
    // whole data.
    const bool period0 = o.m_XRangeMode == 0;
    WellChartAxes::scaleLeftAxis(m_GTPlot, o, defined,
        period0 ? o.m_AllY0 : o.m_DataY0, period0 ? o.m_AllY1 : o.m_DataY1);
}

void XGTGWLViewerDialog::resetZoomBase()
{
    if (!m_GTPlot)
        return;
    // The new scales become the zoom base before the scroll bars are fitted to it.
    m_GTPlot->m_Zoomer->setZoomBase(true);
    m_GTPlot->m_Zoomer->updateScrollBars();
}

void XGTGWLViewerDialog::ReplotAndResetZoom()
{
    if (!m_GTPlot)
        return;
    m_GTPlot->replot();
    // Unlike UpdateChart, the scroll bars are left as they were.
    m_GTPlot->m_Zoomer->setZoomBase(true);
}

void XGTGWLViewerDialog::UpdateChart()
{
    UpdateAxisScales();
    if (!m_GTPlot)
        return;
    m_GTPlot->replot();
    resetZoomBase();
}

void XGTGWLViewerDialog::RefreshChart()
{
    UpdateAxisScales();
    ReplotAndResetZoom();
}

// ---- Options and time period ----

void XGTGWLViewerDialog::Options_Clicked()
{
    if (!m_Item || !m_GTPlot)
        return;
    chartOptions& o = options();
    // A cancelled options dialog leaves the chart untouched.
    if (!ViewerChartOptions::edit(this, QStringLiteral("GW"), Qt::WindowTitleHint | Qt::WindowSystemMenuHint, o))
        return;
    // The redraw and the data page below form one fetch operation, so a series that failed is not
    // asked for again within it.
    SeriesFetchScope operation;
    ViewerChartOptions::applyLook(m_GTPlot, o);
    ViewerChartOptions::resizeSymbols(m_Curves, optionsSymbolSize(o.m_SymbolSize));
    // The automatic scaling first, then the options' axes have the last word.
    UpdateAxisScales();
    m_GTPlot->replot();
    resetZoomBase();
    ViewerChartOptions::applyAxes(m_GTPlot, o);
    // The scroll bars follow the axes the options just set, not the zoom base.
    m_GTPlot->m_Zoomer->updateScrollBars();
    m_GTPlot->replot();
    PopulateData(m_CurrentWellID, true);
}

void XGTGWLViewerDialog::TimePeriodChanged()
{
    if (!m_GTPlot)
        return;
    SeriesFetchScope operation;
    setControlTableHeaders();
    PopulateControlTable();
    // Every curve goes first, so each shown well gets exactly one curve built for the new period.
    RemoveAllCurves();
    plotShownWells(true);
    chartOptions& o = options();
    // The y title is put into the user's length unit again and set on the left axis.
    o.m_TitleY = XGTGWLPlot::titleInUserUnit(o.m_TitleY);
    m_GTPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    UpdateAxisScales();
    // The previous period's marks are cleared before the new period's are set.
    for (XPlotCurve* curve : qAsConst(m_Curves))
        curve->ClearSelectedValue(false);
    showSelectedLevels();
    m_GTPlot->replot();
    resetZoomBase();
    m_GTPlot->replot();
    PopulateData(m_CurrentWellID, true);
}
