// The chart side of the flow viewer: a curve per switched-on station, the black curve of a current
// station that is not selected, finding, highlighting and removing curves, the automatic axis
// scaling into the collection's chart options, the options dialog, the "Dubious Data" switch and
// the time-period change.
#include "layers/surfacewater/XFlowViewerDialog.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/envsites/ChartOptionsLook.h"
#include "layers/envsites/chartOptions.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QApplication>

#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

namespace {
constexpr double kFlowSecondsPerDay = 86400.0;
constexpr double kFlowYearSeconds = 31536000.0;      // 365 days
constexpr double kFlowNarrowestSpan = 8640000.0;     // 100 days

void markFlowChartModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// A y range rounded out to even numbers, then padded: a twentieth of the span on top (1 for an empty
// span), a tenth of that below.
void padFlowRange(double low, double high, double* lo, double* hi)
{
    *lo = std::floor(low * 0.5) * 2.0;
    *hi = std::ceil(high * 0.5) * 2.0;
    double margin = (*hi - *lo) / 20.0;
    if (margin == 0.0)
        margin = 1.0;
    *hi += margin;
    *lo -= margin * 0.1;
}

double flowDayStep(double x0, double x1)
{
    return std::ceil(std::abs(x1 - x0) / 10.0 / kFlowSecondsPerDay);
}

QFont flowAxisFont(const QString& family)
{
    return QFont(family, 8);
}
} // namespace

int XFlowViewerDialog::newSymbolSize(int sizeValue)
{
    return static_cast<int>(std::pow(2.0, sizeValue) + 5.0);
}

int XFlowViewerDialog::optionsSymbolSize(int sizeValue)
{
    return 2 * sizeValue + 5;
}

chartOptions& XFlowViewerDialog::options() const
{
    return m_FlowType == 2 ? m_Collection->m_EffluentChartOptions : m_Collection->m_FlowChartOptions;
}

std::optional<double> XFlowViewerDialog::unitFactor(const QString& id) const
{
    const SWStationData* station = collectionStation(id);
    if (!station)
        return 1.0;
    return m_FlowType == 2 ? station->GetEffluentUnitFactor() : station->GetFlowUnitFactor();
}

QVector<QPointF> XFlowViewerDialog::flowSamples(const DBSWFlowData& data, double factor) const
{
    const bool withDubious = cbShowDubiousData->isChecked();
    QVector<QPointF> samples;
    samples.reserve(data.m_Records.size());
    for (const FlowRecord* record : data.m_Records) {
        if (record->FlowTypeID != m_FlowType || (record->IsDubious != 0 && !withDubious))
            continue;
        samples << QPointF(record->MeasurementDateTime / 1000.0, factor * record->FlowValue);
    }
    return samples;
}

void XFlowViewerDialog::finishCurve(XPlotCurve* curve, const QVector<QPointF>& samples)
{
    curve->setSamples(samples);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_FlowPlot);
    auto* fitter = new XQwtWeedingCurveFitter(1.0);
    fitter->setTolerance(2.0);
    curve->setCurveFitter(fitter);
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
}

XPlotCurve* XFlowViewerDialog::PlotWell(QString id)
{
    markFlowChartModified();
    if (!m_Collection || !m_FlowPlot)
        return nullptr;
    DBSWFlowData* data = m_Collection->GetFlowData(id);
    if (!data)
        return nullptr;
    // A station whose unit pair the conversion table lacks has no rate in the user's units.
    const std::optional<double> factor = unitFactor(id);
    if (!factor)
        return nullptr;
    SWStationData* station = collectionStation(id);
    const QColor line = station ? lineColor(*station) : QColor(Qt::blue);
    const QColor fill = station ? symbolColor(*station) : QColor(Qt::blue);
    const int symbolChoice = station ? symbolIndex(*station) : 0;
    const QVector<QPointF> samples = flowSamples(*data, *factor);
    if (samples.isEmpty())
        return nullptr;

    const int size = newSymbolSize(options().m_SymbolSize);
    const QPen pen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine);
    auto* symbol = new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(symbolChoice)),
                                 QBrush(fill, Qt::SolidPattern), QPen(QBrush(line, Qt::SolidPattern), 1, Qt::SolidLine),
                                 QSize(size, size));
    auto* curve = new XPlotCurve(id);
    curve->setPen(pen);
    curve->setSymbol(symbol);
    finishCurve(curve, samples);
    m_Curves << curve;
    return curve;
}

void XFlowViewerDialog::PlotAllCurves(bool replot)
{
    if (!m_Collection)
        return;
    // The ids first: fetching lets events run.
    QStringList ids;
    for (auto it = m_Collection->m_Stations.begin(); it != m_Collection->m_Stations.end(); ++it) {
        if (it->Selected && it->Displayed && curveSwitch(it.value()))
            ids << QString::number(it->SWStationID);
    }
    for (const QString& id : qAsConst(ids))
        PlotWell(id);
    if (replot && m_FlowPlot)
        m_FlowPlot->replot();
}

void XFlowViewerDialog::PlotCurrentCurve(QString id, DBSWFlowData* data)
{
    if (m_ActiveCurve || !m_Collection || !m_FlowPlot || id.isEmpty())
        return;
    const SWStationData* station = collectionStation(id);
    if (station && station->Selected)
        return;
    if (!data)
        data = m_Collection->GetFlowData(id);
    if (!data)
        return;
    const std::optional<double> factor = unitFactor(id);
    if (!factor)
        return;
    markFlowChartModified();
    const QVector<QPointF> samples = flowSamples(*data, *factor);
    if (samples.isEmpty())
        return;

    auto* curve = new XPlotCurve(id);
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine));
    finishCurve(curve, samples);
    m_ActiveCurve = curve;

    // Rescale only when the curve would not show within the present axis.
    const QwtScaleDiv& left = m_FlowPlot->axisScaleDiv(QwtPlot::yLeft);
    const double leftSpan = left.upperBound() - left.lowerBound();
    // The bounding rectangle holds the smallest y as its top.
    const QRectF bounds = curve->boundingRect();
    const bool overlaps = bounds.top() <= left.upperBound() && bounds.bottom() >= left.lowerBound();
    if (!m_Curves.isEmpty() && bounds.height() <= 10.0 * leftSpan && overlaps)
        return;
    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
}

XPlotCurve* XFlowViewerDialog::FindCurve(QString id) const
{
    for (XPlotCurve* curve : m_Curves) {
        if (curve->title().text() == id)
            return curve;
    }
    return nullptr;
}

bool XFlowViewerDialog::HighlightCurve(QString id)
{
    if (!m_FlowPlot || id.isEmpty())
        return false;
    markFlowChartModified();
    XPlotCurve* curve = FindCurve(id);
    if (!curve) {
        m_FlowPlot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    curve->detach();
    curve->attach(m_FlowPlot);
    m_FlowPlot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

void XFlowViewerDialog::RemoveCurves(QStringList ids)
{
    XScrollZoomer* zoomer = m_FlowPlot ? m_FlowPlot->m_Zoomer : nullptr;
    for (XPlotCurve* curve : QList<XPlotCurve*>(m_Curves)) {
        if (!ids.contains(curve->title().text()))
            continue;
        if (zoomer && zoomer->m_CurrentCurve == curve)
            zoomer->m_CurrentCurve = nullptr;
        if (zoomer && zoomer->m_SecondaryCurve == curve)
            zoomer->m_SecondaryCurve = nullptr;
        curve->RemoveAllMarkers();
        curve->ClearSelectedValue(false);
        curve->detach();
        m_Curves.removeAll(curve);
        delete curve;
    }
}

void XFlowViewerDialog::RemoveCurve(QString id)
{
    markFlowChartModified();
    RemoveCurves(QStringList{ id });
}

void XFlowViewerDialog::ReplotCurve(int StationID)
{
    if (StationID < 1 || !m_FlowPlot)
        return;
    const QString id = QString::number(StationID);
    RemoveCurve(id);
    const SWStationData* station = collectionStation(id);
    if (station && station->Selected && station->Displayed) {
        SWStationData& held = *collectionStation(id);
        if (curveSwitch(held))
            PlotWell(id);
    } else if (id == m_CurrentStationID) {
        // The current station's black curve follows the edited record too.
        RemoveCurrentCurves();
        PlotCurrentCurve(id, nullptr);
    }
    HighlightCurve(id);
    m_FlowPlot->replot();
}

void XFlowViewerDialog::UpdateAxisScales()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    markFlowChartModified();
    chartOptions& o = options();
    double startMs = 0.0;
    double endMs = 0.0;
    const bool havePeriod = XViewerCurves::s_CurrentTimePeriod && XViewerCurves::s_CurrentTimePeriod(&startMs, &endMs);
    if (havePeriod) {
        o.m_PeriodX0 = startMs / 1000.0;
        o.m_PeriodX1 = endMs / 1000.0;
    }

    const QRectF period = GetDataBoundingRect(0);
    double periodLow = 0.0;
    double periodHigh = 0.0;
    padFlowRange(period.bottom(), period.top(), &periodLow, &periodHigh);
    const QRectF all = GetDataBoundingRect(1);
    const double pad = (all.right() - all.left()) / 50.0;
    double x0 = all.left() - pad;
    double x1 = all.right() + pad;
    double allLow = 0.0;
    double allHigh = 0.0;
    padFlowRange(all.bottom(), all.top(), &allLow, &allHigh);

    if (x0 == 0.0) {
        x0 = o.m_PeriodX0;
        x1 = o.m_PeriodX1;
    } else if (x0 == x1) {
        x0 -= kFlowYearSeconds;
        x1 += kFlowYearSeconds;
    }
    if (x1 - x0 < kFlowNarrowestSpan) {
        x0 -= kFlowNarrowestSpan;
        x1 += kFlowNarrowestSpan;
    }
    o.m_AllY0 = periodLow;
    o.m_AllY1 = periodHigh;
    o.m_DataX0 = x0;
    o.m_DataX1 = x1;
    o.m_DataY0 = allLow;
    o.m_DataY1 = allHigh;

    // Without a current time period, mode 0 takes the range of all data.
    bool take = true;
    double low = x0;
    double high = x1;
    if (o.m_XRangeMode == 0 && havePeriod) {
        low = o.m_PeriodX0;
        high = o.m_PeriodX1;
    } else if (o.m_XRangeMode == 2) {
        take = o.m_X0 == 0.0 && o.m_X1 == 0.0;
    }
    if (take) {
        o.m_X0 = low;
        o.m_X1 = high;
        o.m_StepX = flowDayStep(low, high);
    }
    m_FlowPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kFlowSecondsPerDay);

    if (o.m_YRangeMode == 1 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0) {
        if (o.m_Y1 == o.m_Y0)
            o.m_Y1 += 1.0;
        m_FlowPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
        return;
    }
    double a = o.m_XRangeMode == 0 ? periodLow : allLow;
    double b = o.m_XRangeMode == 0 ? periodHigh : allHigh;
    if (b == a)
        b = a + 1.0;
    a = std::floor(a);
    b = std::ceil(b);
    const double s = std::ceil((b - a) / 20.0);
    const double p = std::pow(10.0, std::trunc(std::log10(s)));
    const double step = std::ceil(s / p) * p;
    a = std::floor(a / p) * p;
    m_FlowPlot->setAxisScale(QwtPlot::yLeft, a, b, step);
    o.m_Y0 = a;
    o.m_Y1 = b;
    o.m_StepY = step;
}

void XFlowViewerDialog::ReplotAndResetZoom()
{
    if (!m_FlowPlot)
        return;
    m_FlowPlot->replot();
    m_FlowPlot->m_Zoomer->setZoomBase(true);
}

void XFlowViewerDialog::RefreshChart()
{
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XFlowViewerDialog::resetZoomBase()
{
    m_FlowPlot->m_Zoomer->setZoomBase(true);
    m_FlowPlot->m_Zoomer->updateScrollBars();
}

void XFlowViewerDialog::ShowDubiousDataClicked()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    options().m_ShowDubiousData = cbShowDubiousData->isChecked();
    RemoveAllCurves();
    PlotAllCurves(true);
    RemoveCurrentCurves();
    PlotCurrentCurve(m_CurrentStationID, nullptr);
    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    m_FlowPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentStationID));
}

void XFlowViewerDialog::Options_Clicked()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    chartOptions& o = options();
    HydrographOptionDialog dialog(this, QString(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.SetData(&o);
    if (dialog.exec() != QDialog::Accepted)
        return;
    markFlowChartModified();
    dialog.GetData(&o);

    ChartOptionsLook::applyLook(m_FlowPlot, o, flowAxisFont(QStringLiteral("Arial")));
    m_FlowPlot->setAxisScale(QwtPlot::xBottom, o.m_X0, o.m_X1, o.m_StepX * kFlowSecondsPerDay);
    if (o.m_Y1 == o.m_Y0)
        o.m_Y1 += 1.0;
    m_FlowPlot->setAxisScale(QwtPlot::yLeft, o.m_Y0, o.m_Y1, o.m_StepY);
    const int size = optionsSymbolSize(o.m_SymbolSize);
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (const QwtSymbol* old = curve->symbol())
            curve->setSymbol(new QwtSymbol(QwtSymbol::Rect, old->brush(), old->pen(), QSize(size, size)));
    }

    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    PopulateData(m_CurrentStationID, true);
}

void XFlowViewerDialog::TimePeriodChanged()
{
    if (!m_Collection || !m_FlowPlot)
        return;
    const bool cursor = !QApplication::overrideCursor();
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    RemoveAllCurves();
    RemoveCurrentCurves();
    PlotAllCurves(true);
    PlotCurrentCurve(m_CurrentStationID, nullptr);

    chartOptions& o = options();
    o.m_TitleY = XFlowPlot::titleInUserUnit(o.m_TitleY, m_FlowType);
    QwtText yTitle(o.m_TitleY);
    yTitle.setFont(flowAxisFont(QStringLiteral("Helvetica")));
    m_FlowPlot->setAxisTitle(QwtPlot::yLeft, yTitle);

    UpdateAxisScales();
    m_FlowPlot->replot();
    resetZoomBase();
    PopulateData(m_CurrentStationID, true);
    HighlightCurve(m_CurrentStationID);
    if (cursor)
        QApplication::restoreOverrideCursor();
}
