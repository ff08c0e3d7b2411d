/*
 * Keeps, per plot and per curve id, the polygon a line curve is stroked with, so repeated paints
 * skip mapping, thinning and clipping. lines() builds a Key from the maps, canvas, range and pen,
 * and current() accepts an entry only when that key and the curve's sample digest both match. On a
 * miss during a screen paint, prepareOthers() makes the missing polygons of the other eligible
 * curves in parallel. prune() then drops the entries of curves no longer in the plot, and the
 * drawn curve's own polygon is made last.
 */
#include "charts/CurveLineCache.h"

#include "charts/XPlotCurve.h"
#include "charts/XRecordSeriesData.h"
#include "framework/XQwtWeedingCurveFitter.h"

#include <QPainter>
#include <QSet>
#include <QtConcurrent>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Yields the thinning fitter only when the curve is marked Fitted and its fitter is of that type;
// keeps() relies on the null result to refuse any other fitter.
const XQwtWeedingCurveFitter* curveLineFitter(const XPlotCurve& curve)
{
    return curve.testCurveAttribute(QwtPlotCurve::Fitted)
               ? dynamic_cast<const XQwtWeedingCurveFitter*>(curve.curveFitter())
               : nullptr;
}

} // namespace

bool CurveLineCache::Key::operator==(const Key& other) const
{
    // The map values are compared bit for bit, so keys match only when each double has identical
    // bits; 0.0 and -0.0 differ.
    return std::memcmp(xMap, other.xMap, sizeof xMap) == 0 && std::memcmp(yMap, other.yMap, sizeof yMap) == 0
           && canvas == other.canvas && from == other.from && to == other.to && rounded == other.rounded
           && penWidth == other.penWidth && paintAttributes == other.paintAttributes && tolerance == other.tolerance;
}

CurveLineCache::Digest CurveLineCache::digestOf(const QwtSeriesData<QPointF>& samples)
{
    // Two independent running mixes over the bits of each sample's x and y.
    Digest digest;
    // The count is held apart from the mixes, so an empty series gives the starting values with
    // size 0.
    digest.size = int(samples.size());
    quint64 a = 0x243F6A8885A308D3ull;
    quint64 b = 0x13198A2E03707344ull;
    const auto mix = [&a, &b](double value) {
        quint64 word;
        std::memcpy(&word, &value, sizeof word);
        a = (a ^ word) * 0x9E3779B97F4A7C15ull;
        a ^= a >> 32;
        b = (b + word) * 0xC2B2AE3D27D4EB4Full;
        b = (b << 31) | (b >> 33);
    };
    for (size_t i = 0; i < samples.size(); ++i) {
        const QPointF sample = samples.sample(i);
        mix(sample.x());
        mix(sample.y());
    }
    digest.first = a ^ (a >> 29);
    digest.second = b ^ (b >> 27);
    return digest;
}

CurveLineCache::CurveLineCache(QwtPlot* plot)
    : QObject(plot)
    , m_Plot(plot)
{
    // of() finds the cache by this name among the plot's direct children; as the plot's child it
    // is deleted with the plot.
    setObjectName(QStringLiteral("CurveLineCache"));
}

CurveLineCache* CurveLineCache::of(QwtPlot* plot)
{
    if (!plot)
        return nullptr;
    auto* cache = plot->findChild<CurveLineCache*>(QStringLiteral("CurveLineCache"), Qt::FindDirectChildrenOnly);
    return cache ? cache : new CurveLineCache(plot);
}

bool CurveLineCache::keeps(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap)
{
    const bool fitted = curve.testCurveAttribute(QwtPlotCurve::Fitted) && curve.curveFitter();
    // A brush counts as a fill only with a style and a visible colour, so a fully transparent
    // brush does not block keeping.
    const bool filled = curve.brush().style() != Qt::NoBrush && curve.brush().color().alpha() > 0;
    const bool held = dynamic_cast<const QwtPointSeriesData*>(curve.data())
                      || dynamic_cast<const XRecordSeriesData*>(curve.data());
    // With no transformation on either map, the four values keyOf records describe each map
    // completely.
    return held && !filled && (!fitted || curveLineFitter(curve))
           && !xMap.transformation() && !yMap.transformation();
}

CurveLineCache::Key CurveLineCache::keyOf(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                          const QRectF& canvasRect, int from, int to, bool rounded, double penWidth)
{
    Key key;
    const double xs[4] = {xMap.s1(), xMap.s2(), xMap.p1(), xMap.p2()};
    const double ys[4] = {yMap.s1(), yMap.s2(), yMap.p1(), yMap.p2()};
    std::copy(xs, xs + 4, key.xMap);
    std::copy(ys, ys + 4, key.yMap);
    key.canvas = canvasRect;
    key.from = from;
    key.to = to;
    key.rounded = rounded;
    key.penWidth = penWidth;
    // Bit 0 holds ClipPolygons and bit 1 FilterPoints: both give 3, FilterPoints alone 2.
    key.paintAttributes = int(curve.testPaintAttribute(QwtPlotCurve::ClipPolygons))
                          | int(curve.testPaintAttribute(QwtPlotCurve::FilterPoints)) << 1;
    const XQwtWeedingCurveFitter* fitter = curveLineFitter(curve);
    key.tolerance = fitter ? fitter->tolerance() : -1.0;
    return key;
}

QPolygonF CurveLineCache::makeLines(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                    const Key& key)
{
    // The chart's own steps for lines without a fill: map (rounded, consecutive duplicates weeded
    // out), thin, clip to the canvas widened by the pen.
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, key.rounded);
    mapper.setFlag(QwtPointMapper::WeedOutPoints, curve.testPaintAttribute(QwtPlotCurve::FilterPoints));
    mapper.setBoundingRect(key.canvas);
    QPolygonF lines = mapper.toPolygonF(xMap, yMap, curve.data(), key.from, key.to);
    if (const XQwtWeedingCurveFitter* fitter = curveLineFitter(curve))
        lines = fitter->fitCurve(lines);
    if (curve.testPaintAttribute(QwtPlotCurve::ClipPolygons)) {
        // The clip grows by the pen width but by at least one pixel: a 0.5 pen widens each side by
        // 1, a 3 pen by 3.
        const qreal width = qMax(qreal(1.0), key.penWidth);
        lines = QwtClipper::clipPolygonF(key.canvas.adjusted(-width, -width, width, width), lines, false);
    }
    return lines;
}

CurveLineCache::Entry* CurveLineCache::current(const XPlotCurve& curve, const Key& key)
{
    const auto found = m_Entries.find(curve.m_Id);
    // A change of maps, canvas, range, pen, attributes, tolerance or samples makes the entry
    // stale.
    if (found == m_Entries.end() || !(found->key == key) || !(found->samples == curve.sampleDigest()))
        return nullptr;
    return &found.value();
}

const QPolygonF& CurveLineCache::lines(const XPlotCurve& curve, QPainter* painter, const QwtScaleMap& xMap,
                                       const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to)
{
    const bool rounded = QwtPainter::roundingAlignment(painter);
    // The key takes the painter's pen width, the one the stroke will use.
    const Key key = keyOf(curve, xMap, yMap, canvasRect, from, to, rounded, painter->pen().widthF());
    if (Entry* entry = current(curve, key))
        return entry->lines;
    // On screen the other curves follow with the canvas maps; drawn elsewhere (printed, saved as an
    // image) each curve is made when it is drawn.
    const QwtScaleMap canvasX = m_Plot->canvasMap(curve.xAxis());
    const QwtScaleMap canvasY = m_Plot->canvasMap(curve.yAxis());
    // The key is rebuilt with the plot's canvas maps; only if it equals this paint's key are the
    // other curves made ahead.
    if (keyOf(curve, canvasX, canvasY, canvasRect, from, to, rounded, key.penWidth) == key)
        prepareOthers(curve, canvasRect, rounded);
    prune();
    // The returned reference points into the hash, so a later insertion or prune may invalidate
    // it.
    Entry& entry = m_Entries[curve.m_Id];
    entry = Entry{key, curve.sampleDigest(), makeLines(curve, xMap, yMap, key)};
    return entry.lines;
}

void CurveLineCache::prepareOthers(const XPlotCurve& drawn, const QRectF& canvasRect, bool rounded)
{
    struct Job
    {
        const XPlotCurve* curve;
        QwtScaleMap xMap;
        QwtScaleMap yMap;
        Key key;
        QPolygonF lines;
    };
    // The curves the paint draws next, with the maps it will draw them with; an id that more than one
    // curve carries is left to the paint.
    QHash<QString, int> ids;
    // Counting ids first lets the second pass skip ids shared by several curves, whose one entry
    // could not match each of them.
    const QwtPlotItemList items = m_Plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    for (const QwtPlotItem* item : items) {
        if (const auto* curve = dynamic_cast<const XPlotCurve*>(item))
            ++ids[curve->m_Id];
    }
    std::vector<Job> jobs;
    for (const QwtPlotItem* item : items) {
        const auto* curve = dynamic_cast<const XPlotCurve*>(item);
        if (!curve || curve == &drawn || !curve->isVisible() || curve->style() != QwtPlotCurve::Lines
            || ids.value(curve->m_Id) != 1 || curve->dataSize() == 0)
            continue;
        const QwtScaleMap xMap = m_Plot->canvasMap(curve->xAxis());
        const QwtScaleMap yMap = m_Plot->canvasMap(curve->yAxis());
        if (!keeps(*curve, xMap, yMap))
            continue;
        // A fitted curve is always drawn whole.
        const Key key = keyOf(*curve, xMap, yMap, canvasRect, 0, int(curve->dataSize()) - 1, rounded,
                              curve->pen().widthF());
        if (!current(*curve, key))
            jobs.push_back(Job{curve, xMap, yMap, key, QPolygonF()});
    }
    // Each job reads only its own curve and writes only its own lines; the call returns when every
    // job is done.
    QtConcurrent::blockingMap(jobs, [](Job& job) { job.lines = makeLines(*job.curve, job.xMap, job.yMap, job.key); });
    // The hash is written afterwards on the calling thread, never from the workers.
    for (const Job& job : jobs)
        m_Entries.insert(job.curve->m_Id, Entry{job.key, job.curve->sampleDigest(), job.lines});
}

void CurveLineCache::prune()
{
    const QwtPlotItemList items = m_Plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    // Pruning waits until the entries exceed twice the curve count (at least 2): with 3 curves,
    // the seventh entry triggers it.
    if (m_Entries.size() <= 2 * qMax(items.size(), 1))
        return;
    QSet<QString> shown;
    for (const QwtPlotItem* item : items) {
        if (const auto* curve = dynamic_cast<const XPlotCurve*>(item))
            shown.insert(curve->m_Id);
    }
    // Any id that no XPlotCurve of the plot carries is erased; erase returns the next position.
    for (auto entry = m_Entries.begin(); entry != m_Entries.end();) {
        if (shown.contains(entry.key()))
            ++entry;
        else
            entry = m_Entries.erase(entry);
    }
}
