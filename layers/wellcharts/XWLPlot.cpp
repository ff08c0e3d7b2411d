// The level viewer's chart: axes, grid, date scale and zoomer from the collection's level chart
// options, and the profile that follows the right edge of the visible time range.
#include "layers/wellcharts/XWLPlot.h"

#include "charts/RecordTableModel.h"
#include "charts/XScaleDraw.h"
#include "charts/chartOptions.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWLZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>

XWLPlot::XWLPlot(QWidget* parent, XStationItem* item)
    : XWellPlot(parent, item)
{
    chartOptions& options = item->m_CollectionData->m_LevelChartOptions;
    options.m_TitleY = titleInUserUnit(options.m_TitleY);

    setupWellAxes(options, options.m_DisplayWellProfile);

    scaleFromOptions(options);

    m_WLZoomer = new XWLZoomer(canvas());
    installZoomer(m_WLZoomer);
}

void XWLPlot::updateLayout()
{
    if (m_Viewer && m_Viewer->m_Closing)
        return;
    if (m_Viewer && !m_Viewer->m_CurrentWellID.isEmpty())
        m_Viewer->RefreshWellProfile(m_Viewer->m_CurrentWellID);
    XTimeSeriesPlot::updateLayout();
}

QString XWLPlot::titleInUserUnit(const QString& title)
{
    QString text = title;
    if (RecordTableModel::metricUser())
        text.replace(QStringLiteral("[ft]"), QStringLiteral("[m]"));
    else
        text.replace(QStringLiteral("[m]"), QStringLiteral("[ft]"));
    return text;
}
