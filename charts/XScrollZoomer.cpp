/*
 * Extends the Qwt zoomer with scroll bars on the canvas. Under the as-needed policy a bar shows
 * while the zoom rectangle leaves part of the zoom base uncovered on its axis, and the plot
 * layout's canvas margin grows by the bar's extent when it appears and shrinks when it hides.
 * rescale saves the scales' border distances and canvas alignment on leaving the base and restores
 * them on return, then calls updateScrollBars, which sets the bars' ranges and has
 * layoutScrollBars place them. Dragging a bar comes back through scrollBarMoved into moveTo and
 * the zoomed signal. The canvas event filter re-places the bars on resize and drops pointers to
 * removed children.
 */
#include "charts/XScrollZoomer.h"

#include "charts/ScrollBar.h"
#include "charts/XPlotCurve.h"

#include <QEvent>
#include <QResizeEvent>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <limits>

// The true argument makes the base zoomer replot after each zoom; both ScrollData objects live on
// the heap until the destructor.
XScrollZoomer::XScrollZoomer(QWidget* canvas)
    : QwtPlotZoomer(canvas, true)
    , m_HScrollData(new ScrollData)
    , m_VScrollData(new ScrollData)
{
}

XScrollZoomer::~XScrollZoomer()
{
    // Deleting a child of the canvas comes back through eventFilter; clear
    // the members first.
    QWidget* corner = m_CornerWidget;
    m_CornerWidget = nullptr;
    delete corner;
    for (ScrollData* data : { m_HScrollData, m_VScrollData }) {
        ScrollBar* bar = data->scrollBar;
        data->scrollBar = nullptr;
        delete bar;
    }
    // The two ScrollData objects go only after both bars, because deleting a bar runs eventFilter,
    // which reads both of them.
    delete m_HScrollData;
    delete m_VScrollData;
}

// The old curve gets its saved pen back before the new one's pen is saved. Calling it twice with
// the same curve A therefore restores A's pen, saves that same pen again and re-applies the thick
// one, so the second call changes nothing.
void XScrollZoomer::highlight(QwtPlotCurve* curve, QwtPlotCurve** current, QPen* savedPen)
{
    if (*current)
        (*current)->setPen(*savedPen);
    *current = curve;
    if (curve) {
        *savedPen = curve->pen();
        // Only the width (2.0), the cap and the join change; the colour and line style come from
        // the saved pen.
        curve->setPen(QPen(QBrush(savedPen->color(), Qt::SolidPattern), 2.0, savedPen->style(), Qt::SquareCap,
                           Qt::BevelJoin));
    }
}

void XScrollZoomer::setCurrentCurve(QwtPlotCurve* curve)
{
    highlight(curve, &m_CurrentCurve, &m_SavedPen);
    if (plot())
        plot()->replot();
}

void XScrollZoomer::setCurrentSecondaryCurve(QwtPlotCurve* curve)
{
    highlight(curve, &m_SecondaryCurve, &m_SavedSecondaryPen);
    if (plot())
        plot()->replot();
}

void XScrollZoomer::setHScrollBarPolicy(Qt::ScrollBarPolicy mode)
{
    // Setting the current policy again returns early, with no layout pass.
    if (mode == m_HScrollData->mode)
        return;
    m_HScrollData->mode = mode;
    updateScrollBars();
}

void XScrollZoomer::setCornerWidget(QWidget* widget)
{
    // A canvas is needed as the corner widget's parent, and passing the current widget again does
    // nothing.
    if (widget == m_CornerWidget || !canvas())
        return;
    QWidget* old = m_CornerWidget;
    // Cleared before the delete, as in the destructor, so the ChildRemoved event raised by the
    // deletion finds no stale member.
    m_CornerWidget = nullptr;
    delete old;
    m_CornerWidget = widget;
    if (m_CornerWidget && m_CornerWidget->parent() != canvas())
        m_CornerWidget->setParent(canvas());
    updateScrollBars();
}

ScrollBar* XScrollZoomer::scrollBar(Qt::Orientation o)
{
    ScrollData* data = o == Qt::Vertical ? m_VScrollData : m_HScrollData;
    if (!data->scrollBar) {
        data->scrollBar = new ScrollBar(o, canvas());
        // Created hidden so that only updateScrollBars shows it, together with the matching margin
        // increase; its valueChanged drives scrollBarMoved.
        data->scrollBar->hide();
        connect(data->scrollBar, SIGNAL(valueChanged(Qt::Orientation, double, double)),
                SLOT(scrollBarMoved(Qt::Orientation, double, double)));
    }
    return data->scrollBar;
}

bool XScrollZoomer::needScrollBar(Qt::Orientation o) const
{
    const ScrollData* data = o == Qt::Vertical ? m_VScrollData : m_HScrollData;
    // The two fixed policies decide alone; as needed, a bar is wanted when the zoom rectangle
    // stops short of the base on either side. Example: base 0..100, zoom 20..100 on x gives left
    // 20 > 0, so the horizontal bar is shown.
    if (data->mode == Qt::ScrollBarAlwaysOff)
        return false;
    if (data->mode == Qt::ScrollBarAlwaysOn)
        return true;
    const QRectF base = zoomBase();
    const QRectF rect = zoomRect();
    if (o == Qt::Horizontal)
        return rect.left() > base.left() || rect.right() < base.right();
    return rect.top() > base.top() || rect.bottom() < base.bottom();
}

int XScrollZoomer::barAxis(Qt::Orientation o) const
{
    if (o == Qt::Horizontal) {
        const int axis = xAxis();
        // Attached keeps the zoomer's own axis; opposite takes the other axis of the same
        // orientation, e.g. xBottom becomes xTop.
        if (m_HScrollData->position != OppositeToScale)
            return axis;
        return axis == QwtPlot::xBottom ? QwtPlot::xTop : QwtPlot::xBottom;
    }
    const int axis = yAxis();
    if (m_VScrollData->position != OppositeToScale)
        return axis;
    return axis == QwtPlot::yLeft ? QwtPlot::yRight : QwtPlot::yLeft;
}

void XScrollZoomer::updateScrollBars()
{
    QWidget* area = canvas();
    QwtPlot* owner = plot();
    if (!area || !owner)
        return;
    QwtPlotLayout* layout = owner->plotLayout();
    const int hPos = barAxis(Qt::Horizontal);
    const int vPos = barAxis(Qt::Vertical);

    const bool showH = needScrollBar(Qt::Horizontal);
    // The margin grows only on the hidden-to-shown change and shrinks only on shown-to-hidden, so
    // repeated calls do not pile up extents.
    if (showH) {
        ScrollBar* bar = scrollBar(Qt::Horizontal);
        bar->setPalette(owner->palette());
        // A decreasing scale inverts the bar so that its slider follows the axis direction.
        bar->setInverted(!owner->axisScaleDiv(xAxis()).isIncreasing());
        bar->setBase(zoomBase().left(), zoomBase().right());
        bar->moveSlider(zoomRect().left(), zoomRect().right());
        if (!bar->isVisibleTo(area)) {
            bar->show();
            layout->setCanvasMargin(layout->canvasMargin(hPos) + bar->extent(), hPos);
        }
    } else if (m_HScrollData->scrollBar && m_HScrollData->scrollBar->isVisibleTo(area)) {
        m_HScrollData->scrollBar->hide();
        layout->setCanvasMargin(layout->canvasMargin(hPos) - m_HScrollData->scrollBar->extent(), hPos);
    }

    const bool showV = needScrollBar(Qt::Vertical);
    if (showV) {
        ScrollBar* bar = scrollBar(Qt::Vertical);
        bar->setPalette(owner->palette());
        bar->setInverted(!owner->axisScaleDiv(yAxis()).isIncreasing());
        bar->setBase(zoomBase().top(), zoomBase().bottom());
        bar->moveSlider(zoomRect().top(), zoomRect().bottom());
        if (!bar->isVisibleTo(area)) {
            bar->show();
            layout->setCanvasMargin(layout->canvasMargin(vPos) + bar->extent(), vPos);
        }
    } else if (m_VScrollData->scrollBar && m_VScrollData->scrollBar->isVisibleTo(area)) {
        m_VScrollData->scrollBar->hide();
        layout->setCanvasMargin(layout->canvasMargin(vPos) - m_VScrollData->scrollBar->extent(), vPos);
    } else {
        // With no vertical bar before or now, the margin on its side is set to 4 pixels.
        layout->setCanvasMargin(4, vPos);
    }

    // The corner filler is made on first need with the plot's palette and is shown only while both
    // bars are.
    if (showH && showV) {
        if (!m_CornerWidget) {
            m_CornerWidget = new QWidget(area);
            m_CornerWidget->setAutoFillBackground(true);
            m_CornerWidget->setPalette(owner->palette());
        }
        m_CornerWidget->show();
    } else if (m_CornerWidget) {
        m_CornerWidget->hide();
    }

    // The bars are placed before updateLayout so the changed margins and positions take effect
    // together.
    layoutScrollBars(area->contentsRect());
    owner->updateLayout();
}

void XScrollZoomer::layoutScrollBars(const QRect& rect)
{
    const int hPos = barAxis(Qt::Horizontal);
    const int vPos = barAxis(Qt::Vertical);
    ScrollBar* hBar = m_HScrollData->scrollBar;
    ScrollBar* vBar = m_VScrollData->scrollBar;
    // Extents are read even for hidden bars but are used only when the bar is visible.
    const int hdim = hBar ? hBar->extent() : 0;
    const int vdim = vBar ? vBar->extent() : 0;
    const bool hVisible = hBar && hBar->isVisibleTo(canvas());
    const bool vVisible = vBar && vBar->isVisibleTo(canvas());

    // Each bar spans the rect less the other bar's extent. Example: rect 400x300 at 0,0, both
    // extents 16, bars at xBottom and yRight: horizontal bar (0, 284, 384, 16), vertical bar (384,
    // 0, 16, 284), corner (384, 284, 16, 16).
    if (hVisible) {
        int x = rect.x();
        const int y = hPos == QwtPlot::xTop ? rect.top() : rect.bottom() + 1 - hdim;
        int w = rect.width();
        if (vVisible) {
            w -= vdim;
            if (vPos == QwtPlot::yLeft)
                x += vdim;
        }
        hBar->setGeometry(x, y, w, hdim);
    }
    if (vVisible) {
        const int x = vPos != QwtPlot::yLeft ? rect.right() + 1 - vdim : rect.left();
        int y = rect.y();
        int h = rect.height();
        if (hVisible) {
            h -= hdim;
            if (hPos == QwtPlot::xTop)
                y += hdim;
        }
        vBar->setGeometry(x, y, vdim, h);
    }
    if (hVisible && vVisible && m_CornerWidget)
        m_CornerWidget->setGeometry(vBar->pos().x(), hBar->pos().y(), vdim, hdim);
}

// Only the slider's lower edge is used; moveTo keeps the zoom rectangle's size, so the upper edge
// follows from it.
void XScrollZoomer::scrollBarMoved(Qt::Orientation o, double min, double max)
{
    Q_UNUSED(max)
    if (o == Qt::Horizontal)
        moveTo(QPointF(min, zoomRect().top()));
    else
        moveTo(QPointF(zoomRect().left(), min));
    // moveTo rescales without announcing the new rectangle.
    emit zoomed(zoomRect());
}

XPlotCurve* XScrollZoomer::pickNearestCurve(const QPoint& pos)
{
    if (!plot())
        return nullptr;
    XPlotCurve* picked = nullptr;
    // Starting from the largest double, any curve with a segment is nearer; the strict comparison
    // keeps the earlier of equal distances.
    double best = std::numeric_limits<double>::max();
    const QwtPlotItemList items = plot()->itemList();
    for (QwtPlotItem* item : items) {
        if (item->rtti() != QwtPlotItem::Rtti_PlotCurve)
            continue;
        // Curves of other classes fail the cast and are skipped, as are curves not marked pickable
        // or with no segment.
        auto* curve = dynamic_cast<XPlotCurve*>(item);
        if (!curve || !curve->m_Pickable)
            continue;
        double distance = 0.0;
        if (curve->closestSegment(pos, &distance) < 0)
            continue;
        if (distance < best) {
            best = distance;
            picked = curve;
        }
    }
    if (picked)
        emit FeaturePicked(picked->m_Id);
    return picked;
}

bool XScrollZoomer::eventFilter(QObject* object, QEvent* event)
{
    if (object && object == canvas()) {
        switch (event->type()) {
        case QEvent::Resize: {
            // The bars are placed from the event's new size less the canvas's contents margins.
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            const QMargins margins = canvas()->contentsMargins();
            layoutScrollBars(QRect(QPoint(0, 0), size).marginsRemoved(margins));
            break;
        }
        case QEvent::ChildRemoved: {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            // Pointers to children removed elsewhere are dropped, so later layout and update calls
            // do not touch them.
            if (child == m_CornerWidget)
                m_CornerWidget = nullptr;
            else if (child == m_HScrollData->scrollBar)
                m_HScrollData->scrollBar = nullptr;
            else if (child == m_VScrollData->scrollBar)
                m_VScrollData->scrollBar = nullptr;
            break;
        }
        default:
            break;
        }
    }
    // Events are always passed on and never consumed here.
    return QwtPicker::eventFilter(object, event);
}

void XScrollZoomer::rescale()
{
    QwtPlot* owner = plot();
    if (!owner)
        return;
    QwtScaleWidget* xScale = owner->axisWidget(xAxis());
    QwtScaleWidget* yScale = owner->axisWidget(yAxis());
    QwtPlotLayout* layout = owner->plotLayout();

    // Index 0 (or below) is the zoom base. m_InZoom makes the save happen once per zoom-in, so
    // deeper zooms do not overwrite the saved alignment with the false set here; leaving the zoom
    // resets the minimum border distances to 0.
    if (zoomRectIndex() <= 0) {
        if (m_InZoom) {
            xScale->setMinBorderDist(0, 0);
            yScale->setMinBorderDist(0, 0);
            for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
                layout->setAlignCanvasToScale(axis, m_AlignCanvasToScales[axis]);
            m_InZoom = false;
        }
    } else if (!m_InZoom) {
        // Keep the scales where they are while the zoomed window moves.
        int start = 0;
        int end = 0;
        xScale->getBorderDistHint(start, end);
        xScale->setMinBorderDist(start, end);
        yScale->getBorderDistHint(start, end);
        yScale->setMinBorderDist(start, end);
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
            m_AlignCanvasToScales[axis] = layout->alignCanvasToScale(axis);
            layout->setAlignCanvasToScale(axis, false);
        }
        m_InZoom = true;
    }

    // The base rescale runs first so that updateScrollBars reads the new zoom rectangle.
    QwtPlotZoomer::rescale();
    updateScrollBars();
}

QwtText XScrollZoomer::dateValueText(const QPointF& pos) const
{
    QString text;
    // Without a plot or bottom scale draw the text is just ", y"; y 3.14159 prints as "3.14".
    if (const QwtScaleDraw* draw = plot() ? plot()->axisScaleDraw(QwtPlot::xBottom) : nullptr)
        text = draw->label(pos.x()).text();
    text += QStringLiteral(", ") + QString::asprintf("%.2f", pos.y());
    return QwtText(text, QwtText::PlainText);
}
