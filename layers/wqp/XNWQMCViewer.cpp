// The Water Quality Portal viewer base: the form, the base answers of the
// portal's operations the site item calls, the curve keeping and the
// download's stop.
#include "layers/wqp/XNWQMCViewer.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/ZNWQMCData.h"


XNWQMCViewer::XNWQMCViewer(XNWQMCSiteItem* item, QWidget* parent)
    : PublicSiteViewer(parent, QStringLiteral("NWQMCViewer"))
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

bool XNWQMCViewer::RemoveSites(QStringList, bool)
{
    return true;
}

bool XNWQMCViewer::SetCurrentCurve(QString)
{
    return false;
}

XPlotCurve* XNWQMCViewer::PlotSite(QString)
{
    return nullptr;
}

bool XNWQMCViewer::IsSiteListed(QString)
{
    return false;
}

void XNWQMCViewer::RequestSelectedSites() {}
void XNWQMCViewer::RequestSite(QString) {}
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

XTimeSeriesPlot* XNWQMCViewer::chart() const
{
    return m_Plot;
}

QTableWidget* XNWQMCViewer::controlTable() const
{
    return pControlTable;
}

void XNWQMCViewer::stopDownload()
{
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
}
