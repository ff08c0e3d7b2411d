// The chart side of the climate viewer: a curve per shown station, the black curve of a picked
// station that is not selected, finding and removing curves, the automatic axis scaling into the
// collection's chart options and the options dialog.
#include "layers/weather/XCDTimeSeriesViewerDialog.h"

#include "app/GAppData.h"
#include "charts/ViewerChartOptions.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/weather/XCDTimeSeriesPlot.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "layers/wells/WellChartAxes.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/SeriesFetchScope.h"

#include <qwt_symbol.h>

#include <cmath>

namespace {
void markClimateChartModified()
{
    // Any change to the chart marks the application's data as modified.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// A y range rounded out to even numbers, then padded: a twentieth of the span on top (1 for an empty
// span), a tenth of that below.
void padClimateRange(double low, double high, double* lo, double* hi)
{
    *lo = std::floor(low / 2.0) * 2.0;
    *hi = std::ceil(high / 2.0) * 2.0;
    // For low 3.2 and high 17.5: lo 2, hi 18, margin 0.8, giving 1.92 to 18.8. For low = high = 4:
    // margin 1, giving 3.9 to 5.
    double margin = (*hi - *lo) / 20.0;
    if (margin == 0.0)
        margin = 1.0;
    *hi += margin;
    *lo -= margin * 0.1;
}

// Whether a quality flag holds a letter that keeps its value out of a curve ("N/A" counts whole).
bool climateFlagExcludes(const QByteArray& flag, bool stationCurve)
{
    // "N/A" is tested as a whole before the single letters.
    if (flag.contains("N/A"))
        return true;
    // The station list has the extra P: flag "XP" drops the point from a station curve but keeps
    // it on the black curve.
    static const char station[] = "MPHISRF";
    static const char current[] = "MHISRF";
    for (const char* letter = stationCurve ? station : current; *letter; ++letter) {
        if (flag.contains(*letter))
            return true;
    }
    return false;
}
} // namespace

int XCDTimeSeriesViewerDialog::newSymbolSize(int sizeValue)
{
    return ViewerChartOptions::newSymbolSize(sizeValue);
}

int XCDTimeSeriesViewerDialog::optionsSymbolSize(int sizeValue)
{
    return ViewerChartOptions::optionsSymbolSize(sizeValue);
}

QVector<QPointF> XCDTimeSeriesViewerDialog::validPoints(const DBCDTimeSeriesData& series, bool stationCurve) const
{
    QVector<QPointF> points;
    double f = 1.0;
    double a = 0.0;
    double c = 0.0;
    // A unit pair the conversion table lacks gives no value in the user's units: no point.
    if (!GetUnitConversion(f, a, c))
        return points;
    // Room for every record; skipped records only leave the vector shorter.
    points.reserve(series.m_Records.size());
    for (const CDTimeSeriesRecord* record : series.m_Records) {
        // -999999 and m_MissingValue are compared exactly, so only those exact values are skipped.
        if (record->Value == -999999.0 || record->Value == m_MissingValue
            || climateFlagExcludes(record->QualityFlag, stationCurve))
            continue;
        // x is the timestamp divided by 1000. y uses the conversion: value 10 with a 0, f 1.8, c
        // 32 gives 50.
        points << QPointF(record->MeasurementDateTime / 1000.0, (record->Value + a) * f + c);
    }
    return points;
}

void XCDTimeSeriesViewerDialog::finishCurve(XPlotCurve* curve, const QVector<QPointF>& points)
{
    curve->setSamples(points);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(m_CDPlot);
    // The weeding fitter thins the drawn points with a tolerance of 2.0, and is used because
    // Fitted is set.
    curve->setCurveFitter(new XQwtWeedingCurveFitter(2.0));
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
}

XPlotCurve* XCDTimeSeriesViewerDialog::PlotStation(QString stationID)
{
    // The modified mark is set even when no curve is drawn.
    markClimateChartModified();
    if (!m_CDPlot)
        return nullptr;
    DBCDTimeSeriesData* series = GetSeries(stationID);
    if (!series)
        return nullptr;
    const WeatherStationRecord* record = station(stationID);
    // A station missing from the collection is drawn in blue with symbol index 0.
    const QColor line = record ? record->LineColor : QColor(Qt::blue);
    const QColor fill = record ? record->SymbolColor : QColor(Qt::blue);
    const int symbolIndex = record ? record->Symbol : 0;
    const QVector<QPointF> points = validPoints(*series, true);
    // A series with no valid point gives no curve and returns null.
    if (points.isEmpty())
        return nullptr;

    auto* curve = new XPlotCurve(stationID);
    curve->setPen(QPen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int style = XDataViewerDialog::toQwtSymbolStyle(symbolIndex);
    // The symbol size comes from the options' size value through newSymbolSize.
    if (style != QwtSymbol::NoSymbol) {
        const int size = newSymbolSize(options().m_SymbolSize);
        curve->setSymbol(new QwtSymbol(static_cast<QwtSymbol::Style>(style), QBrush(fill, Qt::SolidPattern),
            QPen(QBrush(line, Qt::SolidPattern), 1.0, Qt::SolidLine), QSize(size, size)));
    }
    finishCurve(curve, points);
    // Only station curves join m_Curves; the black curve is held in m_ActiveCurve.
    m_Curves << curve;
    return curve;
}

void XCDTimeSeriesViewerDialog::PlotCurrentStation(QString stationID, DBCDTimeSeriesData* series)
{
    // At most one black curve is held: while m_ActiveCurve is set nothing is drawn.
    if (m_ActiveCurve || !m_CDPlot || stationID.isEmpty())
        return;
    const WeatherStationRecord* record = station(stationID);
    // A selected station already has its own coloured curve.
    if (record && record->Selected)
        return;
    if (!series)
        series = GetSeries(stationID);
    if (!series)
        return;
    markClimateChartModified();
    const QVector<QPointF> points = validPoints(*series, false);
    if (points.isEmpty())
        return;

    auto* curve = new XPlotCurve(stationID);
    // The black curve is drawn but cannot be picked on the chart.
    curve->m_Pickable = false;
    curve->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    finishCurve(curve, points);
    m_ActiveCurve = curve;

    // Rescale only when the curve would not show well within the present axis.
    if (!m_Curves.isEmpty() && XViewerCurves::showsWithinLeftAxis(m_CDPlot, curve))
        return;
    UpdateAxisScales();
    m_CDPlot->replot();
    resetZoomBase();
}

void XCDTimeSeriesViewerDialog::PlotStations(bool replot)
{
    if (!m_Item || !m_Item->m_CollectionData)
        return;
    // The ids first: fetching lets events run.
    QStringList ids;
    // The ids are gathered into a list so fetching never runs inside the container's loop.
    for (const WeatherStationRecord& record : qAsConst(m_Item->m_CollectionData->m_Stations)) {
        // A station needs all three flags to get a curve.
        if (record.Displayed && record.Selected && record.ChartShown)
            ids << QString::number(record.StationID);
    }
    for (const QString& id : qAsConst(ids))
        PlotStation(id);
    if (replot && m_CDPlot)
        m_CDPlot->replot();
}

XPlotCurve* XCDTimeSeriesViewerDialog::FindCurve(QString stationID) const
{
    // Searches the station curves and the black curve by title, which is the station id.
    return XViewerCurves::curveTitled(m_Curves, m_ActiveCurve, stationID);
}

bool XCDTimeSeriesViewerDialog::SetCurrentCurve(QString stationID)
{
    if (!m_CDPlot)
        return false;
    markClimateChartModified();
    XPlotCurve* curve = FindCurve(stationID);
    if (!curve) {
        // The zoomer's current curve is cleared when the station has no curve.
        m_CDPlot->m_Zoomer->setCurrentCurve(nullptr);
        return false;
    }
    // Re-attaching puts the curve last among curves of its z, so it is drawn above them.
    curve->detach();
    curve->attach(m_CDPlot);
    m_CDPlot->m_Zoomer->setCurrentCurve(curve);
    return true;
}

void XCDTimeSeriesViewerDialog::RemoveCurves(QStringList stationIDs)
{
    XViewerCurves::removeCurves(m_CDPlot, m_Curves, [&stationIDs](const XPlotCurve* curve) {
        // Curves are matched by title, which is the station id given at construction.
        return stationIDs.contains(curve->title().text());
    });
}

void XCDTimeSeriesViewerDialog::RemoveCurve(QString stationID)
{
    markClimateChartModified();
    RemoveCurves(QStringList{ stationID });
}

void XCDTimeSeriesViewerDialog::ReplotCurve(int StationID)
{
    if (!m_CDPlot)
        return;
    SeriesFetchScope operation;
    const QString id = QString::number(StationID);
    const WeatherStationRecord* record = station(id);
    // A selected station's curve is rebuilt from the edited series. Any other station gets its
    // black curve redrawn instead.
    if (record && record->Selected) {
        RemoveCurve(id);
        PlotStation(id);
        SetCurrentCurve(id);
    } else {
        RemoveCurrentCurves();
        m_CDPlot->replot();
        PlotCurrentStation(id, GetSeries(id));
    }
    SetCurrentCurve(id);
    m_CDPlot->replot();
}

void XCDTimeSeriesViewerDialog::UpdateAxisScales()
{
    markClimateChartModified();
    if (!m_Item || !m_CDPlot)
        return;
    chartOptions& o = options();
    // Rect 0 sets m_AllY0 and m_AllY1; rect 1 sets m_DataY0 and m_DataY1 and also scales the time
    // axis.
    const QRectF period = GetDataBoundingRect(0);
    double lower0 = 0.0;
    double upper0 = 0.0;
    padClimateRange(period.bottom(), period.top(), &lower0, &upper0);
    const QRectF all = GetDataBoundingRect(1);
    double lower1 = 0.0;
    double upper1 = 0.0;
    padClimateRange(all.bottom(), all.top(), &lower1, &upper1);
    o.m_AllY0 = lower0;
    o.m_AllY1 = upper0;
    o.m_DataY0 = lower1;
    o.m_DataY1 = upper1;
    // The time axis follows the same rules as the well charts'.
    WellChartAxes::scaleTimeAxis(m_CDPlot, o, all);

    // A user range counts only in mode 1 with a non-zero pair of ends and a step other than -1;
    // otherwise the padded range is used.
    const bool defined = o.m_YRangeMode == 1 && !(o.m_Y0 == 0.0 && o.m_Y1 == 0.0) && o.m_StepY != -1.0;
    // X mode 0 takes the left axis from the rect 0 range, any other mode from the rect 1 range.
    const bool period0 = o.m_XRangeMode == 0;
    WellChartAxes::scaleLeftAxis(m_CDPlot, o, defined,
        period0 ? lower0 : lower1, period0 ? upper0 : upper1);
}

void XCDTimeSeriesViewerDialog::resetZoomBase()
{
    if (!m_CDPlot)
        return;
    // The current scales become the zoomer's base, and the scroll bars follow it.
    m_CDPlot->m_Zoomer->setZoomBase(true);
    m_CDPlot->m_Zoomer->updateScrollBars();
}

void XCDTimeSeriesViewerDialog::RefreshChart()
{
    UpdateAxisScales();
    if (!m_CDPlot)
        return;
    m_CDPlot->replot();
    m_CDPlot->m_Zoomer->setZoomBase(true);
}

void XCDTimeSeriesViewerDialog::Options_Clicked()
{
    if (!m_Item || !m_CDPlot)
        return;
    chartOptions& o = options();
    // A cancelled options dialog leaves the chart as it was.
    if (!ViewerChartOptions::edit(this, QStringLiteral("GW"), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint,
            o))
        return;
    SeriesFetchScope operation;
    ViewerChartOptions::applyLook(m_CDPlot, o);
    // Existing curves get their symbols resized with optionsSymbolSize, not the size used for new
    // curves.
    ViewerChartOptions::resizeSymbols(m_Curves, optionsSymbolSize(o.m_SymbolSize));
    // The automatic scaling first, then the options' axes have the last word.
    UpdateAxisScales();
    m_CDPlot->replot();
    m_CDPlot->m_Zoomer->setZoomBase(true);
    ViewerChartOptions::applyAxes(m_CDPlot, o);
    m_CDPlot->replot();
    // Forced, because the data rows are filled from the options just edited.
    PopulateData(m_CurrentStationID, true);
}
