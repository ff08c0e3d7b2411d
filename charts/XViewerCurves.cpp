/*
 * Static helpers that keep the viewer dialogs' curves, working on lists and pointers the caller
 * owns. Every path that deletes a curve first clears the zoomer's m_CurrentCurve and
 * m_SecondaryCurve where they point at it, then detaches and deletes the curve. dataBoundingRect
 * reads the samples of the counted curves and, in the period modes, asks s_CurrentTimePeriod for
 * the window to clip to.
 */
#include "charts/XViewerCurves.h"

#include "charts/PrintPreviewDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"

#include <qwt_scale_div.h>
#include <qwt_series_data.h>

#include <algorithm>
#include <limits>

// Empty until the application assigns it; an empty function counts as no current period.
std::function<bool(double*, double*)> XViewerCurves::s_CurrentTimePeriod;

namespace {
// Smallest and largest of the values seen; 0 for a side that saw none.
struct Range
{
    // Starting at the extremes lets the first add set both ends; seen tells whether they are real.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    bool seen = false;

    void add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
        seen = true;
    }
    double lowOrZero() const { return seen ? low : 0.0; }
    double highOrZero() const { return seen ? high : 0.0; }
};

// Forgets the curve in the zoomer before the curve goes away.
void releaseFromZoomer(XTimeSeriesPlot* plot, const XPlotCurve* curve)
{
    if (!plot || !plot->m_Zoomer || !curve)
        return;
    XScrollZoomer* zoomer = plot->m_Zoomer;
    if (zoomer->m_CurrentCurve == curve)
        zoomer->m_CurrentCurve = nullptr;
    if (zoomer->m_SecondaryCurve == curve)
        zoomer->m_SecondaryCurve = nullptr;
}
} // namespace

QRectF XViewerCurves::dataBoundingRect(const QList<XPlotCurve*>& curves, const XPlotCurve* activeCurve, int mode)
{
    // The active curve is counted even when it is secondary or not in the list; a null one is
    // skipped below.
    return dataBoundingRect(curves, QList<const XPlotCurve*> { activeCurve }, mode);
}

QRectF XViewerCurves::dataBoundingRect(const QList<XPlotCurve*>& curves, const QList<const XPlotCurve*>& alsoCounted,
                                       int mode)
{
    if (mode < 0 || mode > 2)
        return QRectF(0.0, 0.0, 0.0, 0.0);

    QList<const XPlotCurve*> counted;
    for (const XPlotCurve* curve : curves) {
        // Curves flagged m_Secondary are left out only from the list part; alsoCounted entries
        // count whatever their flag.
        if (curve && !curve->m_Secondary)
            counted << curve;
    }
    for (const XPlotCurve* curve : alsoCounted) {
        if (curve)
            counted << curve;
    }

    double startMs = 0.0;
    double endMs = 0.0;
    // Without a current time period the period modes show all data.
    const bool inPeriod = mode != 1 && s_CurrentTimePeriod && s_CurrentTimePeriod(&startMs, &endMs);
    // The period comes in milliseconds but sample x is compared in seconds: 86400000 ms becomes
    // 86400 s.
    const double start = startMs / 1000.0;
    const double end = endMs / 1000.0;

    Range x;
    Range y;
    const auto add = [&](const QPointF* sample, const QPointF* past) {
        if (inPeriod) {
            for (; sample != past; ++sample) {
                // Inside a period only y is gathered, because the x bounds come from the period
                // itself.
                if (sample->x() >= start && sample->x() <= end)
                    y.add(sample->y());
            }
        } else {
            for (; sample != past; ++sample) {
                x.add(sample->x());
                y.add(sample->y());
            }
        }
    };
    for (const XPlotCurve* curve : counted) {
        // Samples held in an array are read straight from it: the charts hold thousands per curve.
        if (const auto* points = dynamic_cast<const QwtPointSeriesData*>(curve->data())) {
            const QVector<QPointF> samples = points->samples();
            add(samples.constBegin(), samples.constEnd());
            continue;
        }
        const size_t count = curve->dataSize();
        for (size_t i = 0; i < count; ++i) {
            const QPointF sample = curve->sample(i);
            add(&sample, &sample + 1);
        }
    }
    QRectF result;
    // For y samples from 2 to 9 in a period of 0–3600 s this gives top 9 and bottom 2, so height()
    // is −7.
    if (inPeriod)
        result.setCoords(start, y.highOrZero(), end, y.lowOrZero());
    else
        result.setCoords(x.lowOrZero(), y.highOrZero(), x.highOrZero(), y.lowOrZero());
    return result;
}

void XViewerCurves::clearPlotItems(XTimeSeriesPlot* plot, QList<QwtPlotItem*>& items)
{
    // Without a chart nothing is deleted and the list keeps its items.
    if (!plot || items.isEmpty())
        return;
    for (QwtPlotItem* item : qAsConst(items)) {
        item->detach();
        delete item;
    }
    items.clear();
}

void XViewerCurves::removeAllCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves, XPlotCurve*& activeCurve,
                                    XPlotCurve*& activeSecondaryCurve)
{
    // The zoomer lets go of its curves first, so it never holds a deleted one.
    if (plot && plot->m_Zoomer) {
        plot->m_Zoomer->m_CurrentCurve = nullptr;
        plot->m_Zoomer->m_SecondaryCurve = nullptr;
    }
    // Works on a copy and empties the caller's list first, so the list is already empty while the
    // curves are torn down.
    const QList<XPlotCurve*> removed = curves;
    curves.clear();
    for (XPlotCurve* curve : removed) {
        if (!curve)
            continue;
        curve->ClearSelectedValue(false);
        curve->RemoveAllMarkers();
        curve->detach();
        // An active member is nulled only when its curve was in the list; an active curve outside
        // the list is neither deleted nor reset here.
        if (curve == activeCurve)
            activeCurve = nullptr;
        if (curve == activeSecondaryCurve)
            activeSecondaryCurve = nullptr;
        delete curve;
    }
    if (plot)
        plot->replot();
}

void XViewerCurves::removeCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves,
                                 const std::function<bool(const XPlotCurve*)>& match)
{
    XScrollZoomer* zoomer = plot ? plot->m_Zoomer : nullptr;
    // Iterates a copy, because matching curves are removed from the list inside the loop.
    for (XPlotCurve* curve : QList<XPlotCurve*>(curves)) {
        if (!match(curve))
            continue;
        if (zoomer && zoomer->m_CurrentCurve == curve)
            zoomer->m_CurrentCurve = nullptr;
        if (zoomer && zoomer->m_SecondaryCurve == curve)
            zoomer->m_SecondaryCurve = nullptr;
        curve->RemoveAllMarkers();
        curve->ClearSelectedValue(false);
        curve->detach();
        curves.removeAll(curve);
        delete curve;
    }
}

void XViewerCurves::removeCurrentCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves, XPlotCurve*& activeCurve,
                                        XPlotCurve*& activeSecondaryCurve)
{
    // The active member is nulled before deletion, and the secondary one too when it is the same
    // curve, so the second block cannot delete it again.
    if (activeCurve) {
        XPlotCurve* curve = activeCurve;
        activeCurve = nullptr;
        if (activeSecondaryCurve == curve)
            activeSecondaryCurve = nullptr;
        releaseFromZoomer(plot, curve);
        curve->ClearSelectedValue(false);
        curve->RemoveAllMarkers();
        curve->detach();
        curves.removeAll(curve);
        delete curve;
    }
    if (activeSecondaryCurve) {
        XPlotCurve* curve = activeSecondaryCurve;
        activeSecondaryCurve = nullptr;
        releaseFromZoomer(plot, curve);
        curve->ClearSelectedValue(false);
        curve->detach();
        curves.removeAll(curve);
        delete curve;
    }
}

void XViewerCurves::printChart(XTimeSeriesPlot* plot, QWidget* parent, const QString& settingsName)
{
    if (!plot)
        return;
    const QImage image = plot->renderToImage();
    PrintPreviewDialog dialog(parent, image, settingsName,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog.exec();
}

XPlotCurve* XViewerCurves::curveTitled(const QList<XPlotCurve*>& curves, XPlotCurve* activeCurve, const QString& title)
{
    for (XPlotCurve* curve : curves) {
        // Titles compare exactly, case included; list order decides among several curves with the
        // same title.
        if (curve->title().text() == title)
            return curve;
    }
    return activeCurve && activeCurve->title().text() == title ? activeCurve : nullptr;
}

bool XViewerCurves::raiseCurve(XTimeSeriesPlot* plot, XPlotCurve* curve)
{
    if (!plot)
        return false;
    if (curve) {
        curve->detach();
        curve->attach(plot);
    }
    // A null curve is passed on as well, which clears the zoomer's current curve.
    if (plot->m_Zoomer)
        plot->m_Zoomer->setCurrentCurve(curve);
    return curve != nullptr;
}

bool XViewerCurves::showsWithinLeftAxis(const XTimeSeriesPlot* plot, const XPlotCurve* curve)
{
    const QwtScaleDiv& left = plot->axisScaleDiv(QwtPlot::yLeft);
    const QRectF bounds = curve->boundingRect();     // top holds the smallest y
    // Axis 0–100: a curve spanning y 50–1200 fails, since 1150 > 1000; one spanning 120–300 fails,
    // since its top 120 lies above 100.
    return bounds.height() <= 10.0 * (left.upperBound() - left.lowerBound()) && bounds.top() <= left.upperBound()
        && bounds.bottom() >= left.lowerBound();
}
