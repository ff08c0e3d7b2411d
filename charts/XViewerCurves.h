#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;
class QwtPlotItem;
class XPlotCurve;
class XTimeSeriesPlot;

// The curve keeping that both viewer bases share, on their members: the
// chart, its curve list, the two curves kept apart and the further plot
// items. Removing curves always clears the zoomer's references to them
// before they are deleted, so the zoomer never holds a deleted curve.
class XViewerCurves
{
public:
    XViewerCurves() = delete;

    // The application's current time period as start and end in
    // milliseconds since 1900-01-01 00:00; false when there is none. While
    // unset, there is none.
    static std::function<bool(double* startMs, double* endMs)> s_CurrentTimePeriod;

    // The data bounds of the curves of the list that are not secondary and
    // of the active curve: mode 1 over all samples; modes 0 and 2 with x
    // fixed to the current time period and y over the samples inside it
    // (both ends included), or as mode 1 while there is no current period;
    // any other mode gives four zero sides. A bound that found no sample is
    // 0. Top holds the largest y and bottom the smallest (not normalised).
    static QRectF dataBoundingRect(const QList<XPlotCurve*>& curves, const XPlotCurve* activeCurve, int mode);
    // The same with several curves counted after the list whatever their
    // axis (null entries skipped).
    static QRectF dataBoundingRect(const QList<XPlotCurve*>& curves, const QList<const XPlotCurve*>& alsoCounted,
                                   int mode);

    // With a chart: detaches and deletes every item and empties the list.
    static void clearPlotItems(XTimeSeriesPlot* plot, QList<QwtPlotItem*>& items);

    // Deletes every curve of the list (selected value and markers removed,
    // detached) and empties it; a deleted active curve leaves its member
    // null. With a chart, the zoomer is left with no current curves (pens
    // not restored) and the chart is replotted.
    static void removeAllCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves, XPlotCurve*& activeCurve,
                                XPlotCurve*& activeSecondaryCurve);

    // Deletes the curves of the list that match (markers and selected value removed, detached),
    // the zoomer let go of them first; the curves kept apart are left alone.
    static void removeCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves,
                             const std::function<bool(const XPlotCurve*)>& match);

    // The first curve of the list with the title, else the active curve when it has the title; null
    // when neither has.
    static XPlotCurve* curveTitled(const QList<XPlotCurve*>& curves, XPlotCurve* activeCurve, const QString& title);

    // Whether the curve shows well on the chart's present left axis: its y span at most ten times
    // the axis span, and not wholly above or below it.
    static bool showsWithinLeftAxis(const XTimeSeriesPlot* plot, const XPlotCurve* curve);

    // The curve attached again, so that it is drawn over the others, and made the zoomer's current
    // curve; without a curve the zoomer has no current curve. Whether there was a curve.
    static bool raiseCurve(XTimeSeriesPlot* plot, XPlotCurve* curve);

    // Deletes the two curves kept apart (the active one with its markers)
    // and takes them out of the list.
    static void removeCurrentCurves(XTimeSeriesPlot* plot, QList<XPlotCurve*>& curves, XPlotCurve*& activeCurve,
                                    XPlotCurve*& activeSecondaryCurve);

    // Renders the chart and runs the print preview on it modally; nothing
    // without a chart.
    static void printChart(XTimeSeriesPlot* plot, QWidget* parent, const QString& settingsName);
};
