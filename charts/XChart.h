#pragma once

#include "charts/XEnum.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QColor;
class QComboBox;
class QCPBars;
class QCPGraph;
class QCPItemStraightLine;
class QCPItemText;
class QCustomPlot;
class QFrame;
class QGridLayout;
class QMouseEvent;
class QSortFilterProxyModel;
class TableViewDialog;
class ZPoint2D;

// One chart panel of the chart dashboards: a framed plot with a date-time x
// axis (keys are seconds since 1970-01-01 00:00 UTC), named line graphs,
// stacked bars, a threshold line with a caption, a red cursor line, a hover
// text with the date and value under the mouse, and a data-table window on the
// chart's model. Quality charts (ctGWQ, ctSWQ) carry a measurement-method
// combo above the plot. The dashboards feed the points, keep several panels'
// x ranges in step and read and write the public members directly.
class XChart : public QWidget
{
    Q_OBJECT
public:
    // The single upper limit of a water-quality standard for an analyte, or
    // -999999.0 when the standard has none: (analyte id, standard id).
    using ThresholdLookup = std::function<double(int analyteId, int wqStandardId)>;

    // measurementMethods: method id (decimal text) to method name, shown in
    // the combo of a quality chart in the map's key order.
    XChart(QWidget* parent, XEnum::ChartType type,
        const QMap<QString, QString>& measurementMethods = QMap<QString, QString>());
    ~XChart() override;

    QCPGraph* m_CurrentGraph = nullptr;     // set by the dashboards; cleared when that graph is removed
    QCPBars* m_CurrentBars = nullptr;       // the same for bars
    XEnum::ChartType m_Type;
    bool m_LayoutRestored = false;
    bool m_XRangeFitted = false;
    bool m_YRangeFitted = false;
    int m_Interval = 3;                     // production charts: 0 weekly, 1 monthly, 2 quarterly, else annual
    double m_MCL = -999999.0;               // threshold of a quality chart; -999999.0 for none
    QString m_AnalyteID;                    // analyte of a quality chart, decimal text
    QComboBox* cbMeasurementMethod = nullptr;   // quality charts only
    QGridLayout* Layout = nullptr;
    QGridLayout* FrameLayout = nullptr;
    QFrame* Frame = nullptr;
    QCustomPlot* m_Plot = nullptr;
    QMap<QString, QCPGraph*> m_Graphs;      // by name; each graph's object name is its key
    QMap<QString, QCPBars*> m_Bars;         // the same for bars
    TableViewDialog* m_DataTable = nullptr;
    QAbstractItemModel* m_Model = nullptr;          // owned once handed over
    QSortFilterProxyModel* m_ProxyModel = nullptr;  // owned; what the data table shows

    // Replaces the threshold lookup that LoadMCL uses.
    void SetThresholdLookup(const ThresholdLookup& lookup);

    // Shows the data table on the proxy model the first time, with the saved
    // header layout and the listed columns hidden; later calls only show it.
    void ShowDataTable(const QList<int>& hiddenColumns);
    void SetDataTableLabel(const QString& text);
    // Draws or moves the threshold line and its caption; an empty caption
    // or the value -999999.0 removes both. The caption's pixel place is
    // computed here only, so callers set it again after a resize or a change
    // of the y range.
    void SetThresholdLine(double value, const QString& caption);
    // m_MCL = the threshold of m_AnalyteID in the user's water-quality standard.
    void LoadMCL();
    // The cursor line stands at the key under the mouse.
    void MoveVerticalLine(QMouseEvent* event);
    void RemoveVerticalLine();
    // Keys left to right, values bottom to top (setBottomLeft/setTopRight, so
    // the height is negative). With no data left() is +DBL_MAX and right()
    // is not above -DBL_MAX.
    QRectF GetDataBounds();
    // The item data of the measurement-method box's current entry as text;
    // "0" without the box or without a valid entry.
    QString GetMeasurementMethodID() const;
    // The analyte of a quality chart.
    QString GetParameter() const;

public slots:
    virtual void SetModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy);
    virtual void HideDataColumns(const QList<int>& columns);
    virtual void SetupChart();
    virtual void SetXAxisLabel(const QString& label);
    virtual void SetYAxisLabel(const QString& label);
    virtual void ShowXTickLabels(bool show);
    virtual void ShowYTickLabels(bool show);
    virtual void SetXRange(double lower, double upper);
    virtual void SetYRange(double lower, double upper);
    // A line graph with scatter symbols (the library's shape number, size 6);
    // null when the name is taken or there are no points.
    virtual QCPGraph* AddGraph(const QString& name, const QString& legendName, const QList<ZPoint2D>& points,
        const QColor& color, int scatterShape);
    virtual QCPGraph* GetGraph(const QString& name);
    virtual void RemoveGraph(const QString& name);
    virtual void RemoveGraph(QCPGraph* graph);
    virtual void SelectGraph(const QString& name);
    virtual void DeselectAllGraphs();
    virtual QMap<QString, QCPGraph*> GetGraphMap();
    virtual QMap<QString, QCPBars*> GetBarsMap();
    // Bars stacked by stackOrder, which names the stack from its top (0) to
    // its base: they sit on the nearest existing bars named after index, or
    // else beneath the nearest existing ones named before it. Null when the
    // name is taken or there are no points. width is in key units (seconds).
    virtual QCPBars* AddBars(const QString& name, const QString& legendName, const QStringList& stackOrder,
        int index, const QList<ZPoint2D>& points, const QColor& color, double width);
    virtual QCPBars* GetBars(const QString& name);
    virtual void RemoveBars(const QString& name);
    virtual void RemoveBars(QCPBars* bars);
    virtual void SelectBars(const QString& name);
    virtual void DeselectAllBars();
    // Every change of this chart's x range is applied to the other chart.
    virtual void SyncXRange(XChart* other);
    virtual void UnsyncXRange(XChart* other);
    virtual void RescaleXAxis();

    void mouseWheel();
    void mouseRelease(QMouseEvent* event);
    void mousePress();
    void mouseMove(QMouseEvent* event);
    void graphSelected();
    void barSelected();
    void MeasurementMethodChangedSlot(int index);

signals:
    void GraphSelected(const QString& name);
    void BarSelected(const QString& name);
    void ResizedSignal();
    void MouseLeft();
    void MeasurementMethodChangedSignal(XChart* chart, int methodId);

protected:
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Items of the plot that belong to the chart itself; null while absent.
    // The plot owns them (items register with their plot when built), so
    // they go through QCustomPlot::removeItem and the guards null
    // themselves when the plot clears its items.
    QPointer<QCPItemText> m_HoverText;
    QPointer<QCPItemText> m_ThresholdCaption;
    QPointer<QCPItemStraightLine> m_VerticalLine;
    QPointer<QCPItemStraightLine> m_ThresholdLine;

private:
    // The orientations that dragging and zooming act on: the axis whose
    // line is selected, or both.
    Qt::Orientations dragZoomOrientations() const;

    QMap<QString, QString> m_MeasurementMethods;
    ThresholdLookup m_ThresholdLookup;
};
