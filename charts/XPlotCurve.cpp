/*
 * Implements the chart curve's markers, its picking geometry and its link to the plot's line
 * cache. Every marker is made by attachMarker, which places it on the curve's plot; value markers
 * live in m_Markers by key, and the single selected-value marker lives in m_SelectedMarker.
 * Selecting or clearing a value calls the static store callbacks first and only then changes the
 * marker. drawLines takes its polyline from CurveLineCache, which relies on sampleDigest; the
 * digest is computed lazily and dropped whenever the samples change.
 */
#include "charts/XPlotCurve.h"

#include "app/XUtility.h"
#include "charts/CurveLineCache.h"
#include "charts/XRecordSeriesData.h"

#include <QPoint>

#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <cmath>
#include <limits>

std::function<bool(int, float, double)> XPlotCurve::s_StoreLevel;
std::function<bool(int)> XPlotCurve::s_DeleteLevel;

namespace {
// Squared pixel distance of a segment that lies wholly beside the window.
constexpr double OutsideWindowScore = 9.1e30;

// Markers drawn with this pen get a symbol outline of width 3 in the curve's colour.
QPen widePen(QPen pen)
{
    pen.setWidth(3);
    return pen;
}
}

XPlotCurve::XPlotCurve(const QString& title)
    : QwtPlotCurve(title)
    , m_Id(title)
{
}

XPlotCurve::~XPlotCurve() = default;

CurveLineCache::Digest XPlotCurve::sampleDigest() const
{
    // The mutable members let this const method cache the digest; a curve with no data object gets
    // a default digest.
    if (!m_SampleDigestKnown) {
        m_SampleDigest = data() ? CurveLineCache::digestOf(*data()) : CurveLineCache::Digest();
        m_SampleDigestKnown = true;
    }
    return m_SampleDigest;
}

void XPlotCurve::dataChanged()
{
    // The flag is cleared before the base notification, so any redraw that follows recomputes the
    // digest for the new samples.
    m_SampleDigestKnown = false;
    QwtPlotCurve::dataChanged();
}

void XPlotCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                           const QRectF& canvasRect, int from, int to) const
{
    CurveLineCache* cache = CurveLineCache::of(plot());
    // An empty range, a plot without a cache, or a curve the cache does not keep falls back to
    // Qwt's own drawing.
    if (from > to || !cache || !CurveLineCache::keeps(*this, xMap, yMap)) {
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    QwtPainter::drawPolyline(painter, cache->lines(*this, painter, xMap, yMap, canvasRect, from, to));
}

QPointF XPlotCurve::plotPoint(const QPoint& pos) const
{
    // invTransform turns canvas pixels back into axis values on the curve's own axes, so a curve
    // on the right axis gets right-axis values.
    return QPointF(plot()->canvasMap(xAxis()).invTransform(pos.x()),
                   plot()->canvasMap(yAxis()).invTransform(pos.y()));
}

QwtPlotMarker* XPlotCurve::attachMarker(double x, double y, const QString& label, QwtSymbol::Style style,
                                        const QPen& symbolPen) const
{
    QwtText text(label);
    text.setColor(pen().color());
    auto* marker = new QwtPlotMarker(QString());
    marker->setLineStyle(QwtPlotMarker::NoLine);
    // The marker takes ownership of the symbol, and the empty brush leaves the symbol unfilled.
    marker->setSymbol(new QwtSymbol(style, QBrush(), symbolPen, QSize(10, 10)));
    marker->setLabel(text);
    marker->setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
    marker->setValue(x, y);
    marker->attach(plot());
    return marker;
}

void XPlotCurve::AddMarkerAt(int key, const QPoint& pos)
{
    if (!plot())
        return;
    const QPointF point = plotPoint(pos);
    AddMarker(key, point.x(), point.y(), QwtSymbol::XCross);
}

void XPlotCurve::AddMarker(int key, double x, double y, int symbolStyle)
{
    if (!plot())
        return;
    // The label shows y with 2 decimals, so 12.3456 appears as 12.35.
    m_Markers.insert(key, attachMarker(x, y, QString::number(y, 'f', 2),
                                       static_cast<QwtSymbol::Style>(symbolStyle), widePen(pen())));
}

void XPlotCurve::RemoveMarker(int key)
{
    QwtPlotMarker* marker = m_Markers.take(key);
    if (!marker)
        return;
    marker->detach();
    delete marker;
}

void XPlotCurve::RemoveAllMarkers()
{
    // qAsConst keeps the loop from detaching the shared map, and the map is emptied only after
    // every marker has been deleted.
    for (QwtPlotMarker* marker : qAsConst(m_Markers)) {
        marker->detach();
        delete marker;
    }
    m_Markers.clear();
}

void XPlotCurve::removeSelectedMarker()
{
    if (!m_SelectedMarker)
        return;
    m_SelectedMarker->hide();
    m_SelectedMarker->detach();
    delete m_SelectedMarker;
    m_SelectedMarker = nullptr;
}

bool XPlotCurve::SelectValueAt(const QPoint& pos, bool store)
{
    if (!plot())
        return false;
    const QPointF point = plotPoint(pos);
    // The level is recorded first: a level the store refused is never shown as chosen.
    if (store && s_StoreLevel && !s_StoreLevel(m_Id.toInt(), static_cast<float>(point.y()), point.x() * 1000.0))
        return false;
    removeSelectedMarker();
    m_SelectedMarker = attachMarker(point.x(), point.y(), QString::number(point.y(), 'f', 2),
                                    QwtSymbol::XCross, pen());
    m_SelectedMarker->show();
    return true;
}

void XPlotCurve::ShowSelectedValue(double x, double y)
{
    if (!plot())
        return;
    removeSelectedMarker();
    // Unlike SelectValueAt, this uses the wide pen and 6 significant digits, so 1234.5678 appears
    // as 1234.57.
    m_SelectedMarker = attachMarker(x, y, QString::number(y, 'g', 6), QwtSymbol::XCross, widePen(pen()));
    m_SelectedMarker->show();
}

bool XPlotCurve::ClearSelectedValue(bool alsoStored)
{
    // No marker means nothing is selected, so the stored level is left alone even when alsoStored
    // is set.
    if (!m_SelectedMarker)
        return true;
    // A level the store still holds keeps its marker.
    if (alsoStored && s_DeleteLevel && !s_DeleteLevel(m_Id.toInt()))
        return false;
    removeSelectedMarker();
    return true;
}

int XPlotCurve::closestSample(const QPoint& pos, QPoint* samplePos) const
{
    const QwtPlot* owner = plot();
    if (!owner || dataSize() < 2)
        return -1;
    const QwtScaleMap xMap = owner->canvasMap(xAxis());
    const QwtScaleMap yMap = owner->canvasMap(yAxis());
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    // Every sample is scanned in pixel space; the strict comparison keeps the earliest of equal
    // distances, and samplePos is truncated to whole pixels.
    for (size_t i = 0; i < dataSize(); ++i) {
        const QPointF point = sample(static_cast<int>(i));
        const double px = xMap.transform(point.x());
        const double py = yMap.transform(point.y());
        const double dx = px - pos.x();
        const double dy = py - pos.y();
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
            if (samplePos)
                *samplePos = QPoint(static_cast<int>(px), static_cast<int>(py));
        }
    }
    return best;
}

int XPlotCurve::closestSegment(const QPoint& pos, double* dist) const
{
    const QwtPlot* owner = plot();
    if (!owner || dataSize() < 2)
        return -1;
    const QwtScaleMap xMap = owner->canvasMap(xAxis());
    const QwtScaleMap yMap = owner->canvasMap(yAxis());

    // The window: a tenth of the bottom axis's width on each side of the
    // cursor, clipped to the axis.
    const QwtScaleDiv& division = owner->axisScaleDiv(QwtPlot::xBottom);
    const double x1 = xMap.transform(division.lowerBound());
    const double x2 = xMap.transform(division.upperBound());
    // For example, a bottom axis running from pixel 0 to 500 gives d = 50, and a cursor at x = 480
    // gives a window from 430 to 500.
    const double d = (x2 - x1) / 10.0;
    const double windowLeft = qMax(x1, pos.x() - d);
    const double windowRight = qMin(x2, pos.x() + d);

    int best = 0;
    double bestScore = std::numeric_limits<double>::max();
    QPointF a(xMap.transform(sample(0).x()), yMap.transform(sample(0).y()));
    for (size_t i = 0; i + 1 < dataSize(); ++i) {
        const QPointF next = sample(static_cast<int>(i + 1));
        const QPointF b(xMap.transform(next.x()), yMap.transform(next.y()));
        double score;
        // A segment is skipped only when both of its ends lie on the same side of the window; a
        // segment that crosses or spans the window is measured.
        if ((a.x() < windowLeft && b.x() < windowLeft) || (a.x() > windowRight && b.x() > windowRight))
            score = OutsideWindowScore;
        else
            score = XUtility::squaredDistanceToSegment(pos.x(), pos.y(), a.x(), a.y(), b.x(), b.y());
        if (score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
        // Each end point is transformed once and reused as the start of the next segment.
        a = b;
    }
    if (dist)
        *dist = std::sqrt(bestScore);
    return best;
}

void XPlotCurve::setSampleIds(const int* ids, int count)
{
    // A negative count gives an empty vector; otherwise ids must point to count readable ints.
    m_SampleIds = QVector<int>(ids, ids + qMax(count, 0));
}

void XPlotCurve::setSampleIds(const QVector<int>& ids)
{
    m_SampleIds = ids;
}

int XPlotCurve::sampleId(int index) const
{
    if (index >= 0 && index < m_SampleIds.size())
        return m_SampleIds.at(index);
    const auto* records = dynamic_cast<const XRecordSeriesData*>(data());
    // Record ids from the series apply only when no ids were set; a set list shorter than the
    // samples gives -1 beyond its end.
    if (m_SampleIds.isEmpty() && records && index >= 0 && size_t(index) < records->size())
        return records->recordId(size_t(index));
    return -1;
}
