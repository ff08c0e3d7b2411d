#pragma once

#include <QPen>

#include <qwt_plot_zoomer.h>

class QwtPlotCurve;
class ScrollBar;
class XPlotCurve;

// The zoomer of the time-series charts. While zoomed in it shows scroll bars
// along the canvas that move the zoomed window over the zoom base; zoomed
// out, the plot's layout is as before. It highlights up to two current
// curves (left and right y axis) and picks the curve nearest to a click.
// The charts' own zoomers derive from it and add their event handling.
class XScrollZoomer : public QwtPlotZoomer
{
    Q_OBJECT
public:
    enum ScrollBarPosition { AttachedToScale = 0, OppositeToScale = 1 };

    // Where and when the bar of one orientation is shown.
    struct ScrollData
    {
        ScrollBar* scrollBar = nullptr;     // created on first need
        ScrollBarPosition position = OppositeToScale;
        Qt::ScrollBarPolicy mode = Qt::ScrollBarAsNeeded;
    };

    explicit XScrollZoomer(QWidget* canvas);
    ~XScrollZoomer() override;

    // Highlights the curve (a 2-pixel pen of its own colour and style) and
    // gives the previous one back its pen; null removes the highlight.
    virtual void setCurrentCurve(QwtPlotCurve* curve);
    virtual void setCurrentSecondaryCurve(QwtPlotCurve* curve);
    // Fills the corner where the two bars meet; the canvas becomes its parent.
    virtual void setCornerWidget(QWidget* widget);
    // Shows, hides, ranges and places the bars from the zoom state.
    virtual void updateScrollBars();
    // The bar of that orientation, created hidden on the canvas on first use.
    virtual ScrollBar* scrollBar(Qt::Orientation o);
    // Places the visible bars and the corner widget inside rect.
    virtual void layoutScrollBars(const QRect& rect);

    void setHScrollBarPolicy(Qt::ScrollBarPolicy mode);
    QWidget* cornerWidget() const { return m_CornerWidget; }

    // The pickable curve with the segment nearest to pos (canvas pixels),
    // announced by FeaturePicked with its id; null when there is none. The
    // first of equally near curves in the plot's item order wins.
    XPlotCurve* pickNearestCurve(const QPoint& pos);
    // The tracker text of the time-series charts: the bottom axis's label of the position's x, ", "
    // and its y with two decimals.
    QwtText dateValueText(const QPointF& pos) const;

    bool eventFilter(QObject* object, QEvent* event) override;

    QwtPlotCurve* m_CurrentCurve = nullptr;     // highlighted curve of the left axis
    QPen m_SavedPen;                            // its own pen
    QwtPlotCurve* m_SecondaryCurve = nullptr;   // highlighted curve of the right axis
    QPen m_SavedSecondaryPen;
    bool m_Moved = false;                       // the mouse moved since the last press

signals:
    void FeaturePicked(QString id);

protected:
    void rescale() override;

private slots:
    void scrollBarMoved(Qt::Orientation o, double min, double max);

private:
    bool needScrollBar(Qt::Orientation o) const;
    // The axis beside which the bar of that orientation lies.
    int barAxis(Qt::Orientation o) const;
    static void highlight(QwtPlotCurve* curve, QwtPlotCurve** current, QPen* savedPen);

    QWidget* m_CornerWidget = nullptr;
    ScrollData* m_HScrollData;
    ScrollData* m_VScrollData;
    bool m_InZoom = false;                      // the zoom stack stands above its base
    bool m_AlignCanvasToScales[4] = { false, false, false, false };   // saved while zoomed
};
