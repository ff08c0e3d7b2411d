#pragma once

#include <QHash>
#include <QObject>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <qwt_series_data.h>

class QPainter;
class QwtPlot;
class QwtScaleMap;
class XPlotCurve;

// The lines drawn for each curve of one plot, kept as a child of the plot. A curve drawn again with
// the same samples, scale maps and drawing settings takes its lines from here instead of mapping and
// thinning its points again; so does a new curve with the same id and equal samples, which is how
// the viewers redraw their curves after a change of the time period, a data switch or a replot of
// all wells. Samples are recognised by their number and a 128-bit digest of their values, so that
// the cache holds no samples of its own.
// When a paint finds a curve without current lines, the lines of every curve of the plot that lacks
// them are made at once, spread over the processor's cores: each curve's lines depend on that curve
// alone.
class CurveLineCache : public QObject
{
public:
    // Everything besides the samples that the drawn lines depend on.
    struct Key
    {
        double xMap[4] = {};        // s1, s2, p1, p2 of the linear x map
        double yMap[4] = {};
        QRectF canvas;
        int from = 0;
        int to = 0;
        bool rounded = false;       // points rounded to whole pixels
        double penWidth = 0.0;      // widens the clip rectangle
        int paintAttributes = 0;
        double tolerance = -1.0;    // of the thinning fitter; -1 without one

        bool operator==(const Key& other) const;
    };

    // The digest of a series of samples.
    struct Digest
    {
        quint64 first = 0;
        quint64 second = 0;
        int size = 0;

        bool operator==(const Digest& other) const
        {
            return first == other.first && second == other.second && size == other.size;
        }
    };
    static Digest digestOf(const QwtSeriesData<QPointF>& samples);

    // The plot's cache, made on first use.
    static CurveLineCache* of(QwtPlot* plot);

    // Whether the curve's lines can be kept: samples in an array or read from records
    // (XRecordSeriesData), no fill, no fitter or the thinning fitter, and linear maps.
    static bool keeps(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap);

    // The lines of the curve as the chart draws them (mapped, thinned, clipped), drawn with the
    // painter's present pen: kept ones when they are current, else made (with those of the other
    // curves that lack current lines) and kept. The curve must be one that keeps(); the lines stay
    // valid until the next call.
    const QPolygonF& lines(const XPlotCurve& curve, QPainter* painter, const QwtScaleMap& xMap,
                           const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to);

private:
    explicit CurveLineCache(QwtPlot* plot);

    struct Entry
    {
        Key key;
        Digest samples;
        QPolygonF lines;
    };
    // The key of the curve's lines; the pen width is that of the pen the curve is drawn with.
    static Key keyOf(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                     const QRectF& canvasRect, int from, int to, bool rounded, double penWidth);
    // The lines as the chart makes them.
    static QPolygonF makeLines(const XPlotCurve& curve, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                               const Key& key);
    // The entry of the curve's id when it holds the key and the curve's samples.
    Entry* current(const XPlotCurve& curve, const Key& key);
    // Makes and keeps the lines of the plot's other curves that lack current lines for this paint.
    void prepareOthers(const XPlotCurve& drawn, const QRectF& canvasRect, bool rounded);
    // Keeps only the lines of the plot's curves once the cache holds twice as many as it shows.
    void prune();

    QwtPlot* m_Plot;
    QHash<QString, Entry> m_Entries;
};
