#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QColor;
class QwtPlot;
class QwtPlotItem;
class WellData;
class WellPerforationData;
class XPlotCurve;
class ZStationData;
class chartOptions;

// Axis scaling and the groundwater-level curves on the right axis that the well charts share: the
// time axis by the options' x-range mode, the magnitude rule that rounds a value range to a scale,
// and the right axis that carries the wells' levels beside another quantity (production, quality),
// each chart on its own options and with its own check flag of the wells.
class WellChartAxes
{
public:
    WellChartAxes() = delete;

    struct Scale {
        double lower = 0.0;
        double upper = 1.0;
        double step = 0.5;
    };

    // The bottom axis by the options' x-range mode (0 the current time period, 1 the data padded by
    // a fiftieth, 2 the defined range), a single time widened by a year each side, a span under 100
    // days widened by 100 days; the period, the data range and the chosen range written back.
    static void scaleTimeAxis(QwtPlot* plot, chartOptions& options, const QRectF& allData);
    // Days of a tenth of the span, rounded up.
    static double dayStep(double x0, double x1);
    // lo..hi (hi raised to lo + 1 when equal) rounded out to multiples of m = 10^t, t being
    // log10(hi - lo) truncated toward zero, with the step ceil((upper - lower) / 10 / h) * h, h = m / 2.
    static Scale magnitudeScale(double lo, double hi);
    // A data range rounded out to even numbers, then padded: the span divided by divisor on top
    // (emptyMargin for an empty span), a tenth of that below. By default a twentieth and 1.
    static void padEvenRange(double low, double high, double* lo, double* hi, double divisor = 20.0,
                             double emptyMargin = 1.0);
    // The automatic left axis of the level and quality charts: lo..hi (hi raised to lo + 1 when
    // equal) from floor(lo) to ceil(hi), in steps of about a twentieth rounded up to one significant
    // digit, the lower bound rounded down to that digit's magnitude.
    static Scale twentiethScale(double lo, double hi);
    // The left axis of a level, quality or climate chart: the options' range when defined (its top
    // raised to the bottom + 1 when equal), otherwise the twentieth scale of lo..hi, which becomes
    // the options' range. Applied to the plot.
    static void scaleLeftAxis(QwtPlot* plot, chartOptions& options, bool defined, double lo, double hi);

    // The well's levels as chart points (seconds, value in the user's unit) in record order, dubious
    // records only with showDubious; empty without a series, a record or a unit factor.
    static QVector<QPointF> levelPoints(ZStationData& collection, const QString& wellID, bool showDubious);
    // A level curve titled with the id on the right axis, dotted, Lines, not counted in the left
    // axis's data; with fitted, the weeding fitter (tolerance 2.0). Not attached.
    static XPlotCurve* newLevelCurve(const QString& wellID, const QVector<QPointF>& points, const QColor& color,
                                     double width, bool fitted);

    // The right axis over the elevations and bottoms of the wells whose check field is set and that
    // are selected and displayed or the picked well, and, with levels, over their levels inside the
    // time window of the x-range mode. The automatic range goes into the options; a defined right
    // range (mode 1, not 0 to 0, step not -1) is rounded to its own magnitude, otherwise the
    // automatic one becomes the defined range. Applied to the plot.
    static Scale scaleRightAxis(QwtPlot* plot, ZStationData& collection, chartOptions& options,
                                int WellData::*checkField, const QString& pickedWellID, bool withLevels,
                                bool showDubious);

    // The well's profile on the right axis at time x: its casing from the ground surface to the well
    // depth (or the deepest perforation) in grey and each perforated interval with both depths in
    // blue, in the user's length unit, attached and appended to items. Nothing for a well the
    // collection does not hold, without a ground-surface elevation or without a unit factor.
    static void addWellProfile(QwtPlot* plot, QList<QwtPlotItem*>& items, ZStationData& collection,
                               const QString& wellID, double x);
    // The same with the intervals given (none: the casing alone).
    static void addWellProfile(QwtPlot* plot, QList<QwtPlotItem*>& items, ZStationData& collection,
                               const QString& wellID, double x, const QList<WellPerforationData*>& perforations);
};
