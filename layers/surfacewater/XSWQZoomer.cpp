// The surface-water quality chart's zoomer: the reset to the viewer's scales, curve picks and the
// tracker text.
#include "layers/surfacewater/XSWQZoomer.h"

#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_text.h>

XSWQZoomer::XSWQZoomer(QWidget* canvas)
    : XScrollZoomer(canvas)
{
}

bool XSWQZoomer::eventFilter(QObject* object, QEvent* event)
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
            if (XSWQViewerDialog* viewer = m_Item ? m_Item->m_SWQViewer.data() : nullptr)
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

QwtText XSWQZoomer::trackerTextF(const QPointF& pos) const
{
    return dateValueText(pos);
}
