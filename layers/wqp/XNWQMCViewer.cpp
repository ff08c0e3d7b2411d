// The Water Quality Portal viewer base: the form, the base answers of the
// operations the site item calls, the curve keeping, printing, saving and
// Escape.
#include "layers/wqp/XNWQMCViewer.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QKeyEvent>

XNWQMCViewer::XNWQMCViewer(XNWQMCSiteItem* item, QWidget* parent)
    : QDialog(parent)
    , m_Data(item ? item->m_NWQMCData : nullptr)
    , m_SiteItem(item)
{
    setupUi(this);
    setSizeGripEnabled(true);
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->m_Aborted = false;
}

XNWQMCViewer::~XNWQMCViewer()
{
    m_Closing = true;
    // The chart is still a child here; its curves go before it, and their
    // series may be drawn again by the next viewer.
    XNWQMCViewer::RemoveCurrentCurves();
    XNWQMCViewer::RemoveAllCurves();
}

bool XNWQMCViewer::RemoveSite(QString)
{
    return false;
}

bool XNWQMCViewer::RemoveSites(QStringList, bool)
{
    return true;
}

void XNWQMCViewer::UpdateAxisScales() {}
void XNWQMCViewer::RemoveCurves(QStringList) {}
void XNWQMCViewer::RemoveCurve(QString) {}
void XNWQMCViewer::ReplotAndResetZoom() {}

bool XNWQMCViewer::SetCurrentCurve(QString)
{
    return false;
}

void XNWQMCViewer::AddSites(QStringList) {}

XPlotCurve* XNWQMCViewer::PlotSite(QString)
{
    return nullptr;
}

void XNWQMCViewer::UpdateChart() {}
void XNWQMCViewer::SetupControlTable() {}
void XNWQMCViewer::PopulateControlTable() {}

bool XNWQMCViewer::AddSite(QString)
{
    return false;
}

bool XNWQMCViewer::RemoveRowFromControlTable(QString)
{
    return false;
}

bool XNWQMCViewer::SetCurrentRowOnControlTable(QString)
{
    return false;
}

bool XNWQMCViewer::IsSiteListed(QString)
{
    return false;
}

void XNWQMCViewer::RequestSelectedSites() {}
void XNWQMCViewer::RequestSite(QString) {}
void XNWQMCViewer::RefreshChart() {}
void XNWQMCViewer::RemoveSitesAndData(QStringList) {}

QRectF XNWQMCViewer::GetDataBoundingRect(int mode)
{
    return XViewerCurves::dataBoundingRect(m_Curves, { m_PickedCurve }, mode);
}

void XNWQMCViewer::RemoveCurrentCurves()
{
    // The picked-site curve is never in m_Curves; the list stays as it is.
    QList<XPlotCurve*> none;
    XPlotCurve* noSecond = nullptr;
    XViewerCurves::removeCurrentCurves(m_Plot, none, m_PickedCurve, noSecond);
}

void XNWQMCViewer::RemoveAllCurves()
{
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (NWQMCTimeSeries* series = m_CurveSeries.value(curve))
            series->m_Flag = false;
    }
    m_CurveSeries.clear();
    // The picked-site curve is not in the list and stays.
    XPlotCurve* picked = m_PickedCurve;
    XPlotCurve* noSecond = nullptr;
    XViewerCurves::removeAllCurves(m_Plot, m_Curves, picked, noSecond);
}

QString XNWQMCViewer::siteIdOfRow(int row) const
{
    if (row < 0 || row >= pControlTable->rowCount())
        return QString();
    const QTableWidgetItem* cell = pControlTable->item(row, SiteIdColumn);
    return cell ? cell->text() : QString();
}

NWQMCTimeSeries* XNWQMCViewer::seriesOf(const XPlotCurve* curve) const
{
    return m_CurveSeries.value(curve);
}

void XNWQMCViewer::keepCurve(XPlotCurve* curve, NWQMCTimeSeries* series)
{
    m_Curves.append(curve);
    m_CurveSeries.insert(curve, series);
    if (series)
        series->m_Flag = true;
}

void XNWQMCViewer::forgetCurve(XPlotCurve* curve)
{
    m_Curves.removeAll(curve);
    if (NWQMCTimeSeries* series = m_CurveSeries.take(curve))
        series->m_Flag = false;
}

void XNWQMCViewer::setPlotSize() {}

void XNWQMCViewer::Print_Clicked()
{
    XViewerCurves::printChart(m_Plot, this, QStringLiteral("NWQMCViewer"));
}

void XNWQMCViewer::Save_Clicked()
{
    if (m_Plot)
        m_Plot->SaveImage();
}

void XNWQMCViewer::filterChanged() {}

void XNWQMCViewer::keyPressEvent(QKeyEvent* event)
{
    // Escape stops the collection's download and never closes the viewer.
    if (event->key() == Qt::Key_Escape) {
        if (m_Data && m_Data->m_Retriever)
            m_Data->m_Retriever->Abort();
        return;
    }
    QDialog::keyPressEvent(event);
}
