#pragma once

#include "charts/CurveLineCache.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <functional>

class QPoint;
class QwtPlotMarker;

// The curve of the time-series charts: the series of one well or station
// (m_Id), its value markers keyed by record id, the marker of the selected
// value and the record id behind each sample. It answers which sample and
// which segment lie nearest to a mouse position, which is how the zoomers
// pick curves and values.
//
// Markers are attached to the curve's plot and owned by the curve; the
// destructor leaves them alone: whoever deletes a curve removes its markers
// first, and markers still attached are deleted with the plot. Every
// operation that creates a marker needs the curve to be attached.
class XPlotCurve : public QwtPlotCurve
{
public:
    explicit XPlotCurve(const QString& title);
    ~XPlotCurve() override;

    // A value marker at the plot point under a mouse position on the canvas,
    // with an x-cross symbol, or at a plot point with a QwtSymbol style. A
    // key that already has a marker gets the new one in the map while the
    // earlier one stays on the plot: callers add only under new keys.
    void AddMarkerAt(int key, const QPoint& pos);
    void AddMarker(int key, double x, double y, int symbolStyle);
    // Detaches and deletes the key's marker; an unknown key changes nothing.
    void RemoveMarker(int key);
    void RemoveAllMarkers();

    // Makes the plot point under the mouse the selected value (one marker,
    // the value with 2 decimals); with store, records it as the well's
    // level of the current time period through s_StoreLevel, first: when
    // the store fails the former marker stays and the answer is false.
    bool SelectValueAt(const QPoint& pos, bool store);
    // Shows a known plot point as the selected value (6 significant digits)
    // without recording it.
    void ShowSelectedValue(double x, double y);
    // Removes the selected-value marker; with alsoStored also deletes the
    // well's recorded level through s_DeleteLevel, first: when that fails
    // the marker stays and the answer is false. Without a selected marker
    // nothing happens (true).
    bool ClearSelectedValue(bool alsoStored);

    // Index of the sample nearest to pos in canvas pixels (the first of
    // equally near ones) and its pixel position; -1 when the curve is not
    // attached or has fewer than 2 samples.
    int closestSample(const QPoint& pos, QPoint* samplePos) const;
    // Index i of the segment from sample i to i + 1 nearest to pos, and its
    // distance in pixels. Segments wholly outside a window of a tenth of the
    // bottom axis's width on each side of pos score 9.1e30 (squared), so a
    // click far from every segment still answers segment 0, at about
    // 3.02e15. -1 when the curve is not attached or has fewer than 2 samples.
    int closestSegment(const QPoint& pos, double* dist) const;

    // The digest of the curve's samples (CurveLineCache), worked out once per data.
    CurveLineCache::Digest sampleDigest() const;

    // One record id per sample, in sample order (a copy of count ids).
    void setSampleIds(const int* ids, int count);
    // The same, sharing the vector.
    void setSampleIds(const QVector<int>& ids);
    // The record id of sample index: from the ids set, else from a series read from records
    // (XRecordSeriesData); -1 without one.
    int sampleId(int index) const;

    // Where selected values of wells are recorded: the application's store
    // of the levels chosen per well for the current time period. The
    // arguments are the well id, the level and its time in milliseconds
    // since 1900-01-01 00:00. While unset, selections are only shown.
    static std::function<bool(int wellId, float elevation, double timeMs)> s_StoreLevel;
    static std::function<bool(int wellId)> s_DeleteLevel;

    QString m_Id;                           // well or station id, reported when picked
    bool m_Pickable = true;                 // takes part in the zoomers' picking
    bool m_Secondary = false;               // drawn against the right y axis
    QwtPlotMarker* m_SelectedMarker = nullptr;
    QMap<int, QwtPlotMarker*> m_Markers;    // value markers by record id
    QVector<int> m_SampleIds;               // record id of each sample

protected:
    // Forgets the samples' digest.
    void dataChanged() override;
    // The lines as the chart draws them, taken from the plot's CurveLineCache where the curve's
    // lines can be kept (see there); other curves are drawn by the chart itself.
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;

private:
    // The plot point under a canvas position, through the curve's axis maps.
    QPointF plotPoint(const QPoint& pos) const;
    // A new marker at (x, y), attached to the curve's plot, labelled in the
    // curve's colour, with a symbol of size 10.
    QwtPlotMarker* attachMarker(double x, double y, const QString& label, QwtSymbol::Style style,
                                const QPen& symbolPen) const;
    void removeSelectedMarker();

    mutable CurveLineCache::Digest m_SampleDigest;
    mutable bool m_SampleDigestKnown = false;
};
