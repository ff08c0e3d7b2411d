// The climate chart's zoomer: the reset to the viewer's automatic scales, curve picks and the
// tracker text.
#include "layers/weather/XCDTimeSeriesZoomer.h"

#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/XWeatherStationItem.h"

#include <QDebug>
#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_text.h>

XCDTimeSeriesZoomer::XCDTimeSeriesZoomer(QWidget* canvas)
    : XScrollZoomer(canvas)
{
}

bool XCDTimeSeriesZoomer::eventFilter(QObject* object, QEvent* event)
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
    case QEvent::Leave:
        qDebug() << "leave zoomer/canvas";
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (XCDTimeSeriesViewerDialog* viewer = m_Item ? m_Item->m_TimeSeriesViewer.data() : nullptr)
                viewer->UpdateAxisScales();
            setZoomBase(true);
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

QwtText XCDTimeSeriesZoomer::trackerTextF(const QPointF& pos) const
{
    return dateValueText(pos);
}
