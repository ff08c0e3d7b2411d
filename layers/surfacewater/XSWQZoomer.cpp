// The surface-water quality chart's zoomer redraws its scroll bars after the right-click rescale.
#include "layers/surfacewater/XSWQZoomer.h"

#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <qwt_plot.h>

XSWQZoomer::XSWQZoomer(QWidget* canvas)
    : SiteChartZoomer(canvas, &XSWStationItem::m_SWQViewer)
{
}

void XSWQZoomer::rightClickRescaled()
{
    updateScrollBars();
    plot()->replot();
}
