// The production chart's zoomer: rescaling on a right click, picking on a plain left click.
#include "layers/wellcharts/XGWProductionZoomer.h"

#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include <QMouseEvent>

#include <qwt_plot.h>

XGWProductionZoomer::XGWProductionZoomer(QWidget* canvas)
    : XScrollZoomer(canvas)
{
}

bool XGWProductionZoomer::eventFilter(QObject* object, QEvent* event)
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
            auto* chart = dynamic_cast<const XGWProductionPlot*>(plot());
            if (chart && chart->m_Viewer)
                chart->m_Viewer->UpdateAxisScales();
            setZoomBase(true);
            break;
        }
        const Qt::KeyboardModifiers modifiers =
            mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mouse->button() == Qt::LeftButton && !m_Moved && modifiers == Qt::NoModifier) {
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

QwtText XGWProductionZoomer::trackerTextF(const QPointF& pos) const
{
    return dateValueText(pos);
}
