// The public-site viewer base: the base answers of the operations a site
// layer item calls, the control table's site ids, printing, saving and
// Escape.
#include "charts/PublicSiteViewer.h"

#include "charts/PublicSeriesChart.h"
#include "charts/SiteTableRows.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XViewerCurves.h"
#include "platform/HeapRetention.h"

#include <QKeyEvent>

PublicSiteViewer::PublicSiteViewer(QWidget* parent, const QString& printName)
    : QDialog(parent)
    , m_PrintName(printName)
{
}

PublicSiteViewer::~PublicSiteViewer()
{
    // The chart and its curves go with the dialog's children, before the posted trim runs.
    HeapRetention::giveBack();
}

bool PublicSiteViewer::RemoveSite(QString)
{
    return false;
}

void PublicSiteViewer::UpdateAxisScales() {}
void PublicSiteViewer::RemoveCurves(QStringList ids)
{
    for (const QString& id : qAsConst(ids))
        RemoveCurve(id);
}

void PublicSiteViewer::RemoveCurve(QString) {}
void PublicSiteViewer::ReplotAndResetZoom()
{
    if (XTimeSeriesPlot* plot = chart())
        PublicSeriesChart::replotAndResetZoom(plot);
}

void PublicSiteViewer::AddSites(QStringList) {}
void PublicSiteViewer::UpdateChart()
{
    UpdateAxisScales();
    if (XTimeSeriesPlot* plot = chart())
        PublicSeriesChart::replotOnNewBase(plot);
}

void PublicSiteViewer::SetupControlTable() {}
void PublicSiteViewer::PopulateControlTable() {}

bool PublicSiteViewer::AddSite(QString)
{
    return false;
}

bool PublicSiteViewer::RemoveRowFromControlTable(QString)
{
    return false;
}

bool PublicSiteViewer::SetCurrentRowOnControlTable(QString)
{
    return false;
}

void PublicSiteViewer::RefreshChart()
{
    UpdateAxisScales();
    ReplotAndResetZoom();
}

QString PublicSiteViewer::siteIdOfRow(int row) const
{
    return SiteTableRows::idAt(controlTable(), row, SiteIdColumn);
}

void PublicSiteViewer::setPlotSize() {}

void PublicSiteViewer::Print_Clicked()
{
    XViewerCurves::printChart(chart(), this, m_PrintName);
}

void PublicSiteViewer::Save_Clicked()
{
    if (XTimeSeriesPlot* plot = chart())
        plot->SaveImage();
}

void PublicSiteViewer::filterChanged() {}

void PublicSiteViewer::keyPressEvent(QKeyEvent* event)
{
    // Escape stops the layer's download and never closes the viewer.
    if (event->key() == Qt::Key_Escape) {
        stopDownload();
        return;
    }
    QDialog::keyPressEvent(event);
}
