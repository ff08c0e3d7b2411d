// The flow chart's zoomer: the reset to the viewer's scales, curve picks and the tracker text.
#include "layers/surfacewater/XFlowZoomer.h"

#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

XFlowZoomer::XFlowZoomer(QWidget* canvas)
    : XScrollZoomer(canvas)
{
}

bool XFlowZoomer::eventFilter(QObject* object, QEvent* event)
{
    if (!plot() || object != plot()->canvas())
        return XScrollZoomer::eventFilter(object, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_Moved = false;
        break;
    case QEvent::MouseMove:
        m_Moved = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            XFlowViewerDialog* viewer = !m_Item ? nullptr
                : m_FlowType == 2              ? m_Item->m_EffluentViewer.data()
                                               : m_Item->m_FlowViewer.data();
            if (viewer)
                viewer->UpdateAxisScales();
            setZoomBase(true);
            updateScrollBars();
            plot()->replot();
            break;
        }
        if (mouse->button() == Qt::LeftButton && !m_Moved) {
            const bool answer = XScrollZoomer::eventFilter(object, event);
            pickNearestCurve(mouse->pos());
            return answer;
        }
        break;
    }
    default:
        break;
    }
    return XScrollZoomer::eventFilter(object, event);
}

QwtText XFlowZoomer::trackerTextF(const QPointF& pos) const
{
    return dateValueText(pos);
}
