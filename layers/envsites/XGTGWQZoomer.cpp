/*
 * Ties the quality chart's zoomer to the well item's quality viewer.
 */
#include "layers/envsites/XGTGWQZoomer.h"

#include "layers/envsites/XGTGWQViewerDialog.h"
#include "layers/envsites/XGTWellItem.h"

XGTGWQZoomer::XGTGWQZoomer(QWidget* canvas)
    : SiteChartZoomer(canvas, &XGTWellItem::m_GWQViewer)
{
}
