// The NWIS viewer base: the form, the base answers of the NWIS operations
// the layer item calls, the curve keeping and the download's stop.
#include "layers/nwis/XNWISViewer.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XViewerCurves.h"
#include "layers/nwis/NWISSeriesCurve.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

#include <QAbstractItemModel>

XNWISViewer::XNWISViewer(XNWISItem* item, QWidget* parent)
    : PublicSiteViewer(parent, QStringLiteral("NWISViewer"))
    , m_Data(item ? item->m_NWISData : nullptr)
    , m_Item(item)
{
    setupUi(this);
    setSizeGripEnabled(true);
}

XNWISViewer::~XNWISViewer()
{
    // The chart is still a child here; its curves go before it, and their
    // series may be drawn again by the next viewer.
    XNWISViewer::RemoveCurrentCurves();
    XNWISViewer::RemoveAllCurves();
}

bool XNWISViewer::RemoveSites(QStringList)
{
    return true;
}

bool XNWISViewer::SetCurrentSiteCurves(QString)
{
    return false;
}

XPlotCurve* XNWISViewer::PlotWell(QString)
{
    return nullptr;
}

bool XNWISViewer::IsSiteInControlTable(QString)
{
    return false;
}

void XNWISViewer::RequestAllData() {}
void XNWISViewer::RequestData(QString) {}
void XNWISViewer::RemoveSitesAndRefresh(QStringList) {}

bool XNWISViewer::SiteCurvesShown(NWISSite& site)
{
    return site.m_GWLCurveShown;
}

QRectF XNWISViewer::GetDataBoundingRect(int mode)
{
    return XViewerCurves::dataBoundingRect(m_Curves, { m_CurrentDailyCurve, m_CurrentFieldCurve }, mode);
}

void XNWISViewer::RemoveCurrentCurves()
{
    // Neither current curve is ever in m_Curves; the list is left as it is.
    QList<XPlotCurve*> none;
    XViewerCurves::removeCurrentCurves(m_Plot, none, m_CurrentDailyCurve, m_CurrentFieldCurve);
}

void XNWISViewer::RemoveAllCurves()
{
    for (XPlotCurve* curve : qAsConst(m_Curves)) {
        if (auto* seriesCurve = dynamic_cast<NWISSeriesCurve*>(curve))
            seriesCurve->releaseSeries();
    }
    // The two current curves are not in the list and stay.
    XPlotCurve* daily = m_CurrentDailyCurve;
    XPlotCurve* field = m_CurrentFieldCurve;
    XViewerCurves::removeAllCurves(m_Plot, m_Curves, daily, field);
}

void XNWISViewer::clearDataTable()
{
    if (QAbstractItemModel* model = pDataTable->model())
        model->removeRows(0, model->rowCount());
    DataLabel->setText(QString());
}

XTimeSeriesPlot* XNWISViewer::chart() const
{
    return m_Plot;
}

QTableWidget* XNWISViewer::controlTable() const
{
    return pControlTable;
}

void XNWISViewer::stopDownload()
{
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Abort();
}
