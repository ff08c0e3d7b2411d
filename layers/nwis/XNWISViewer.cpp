// The NWIS viewer base: the form, the base answers of the operations the
// layer item calls, the curve keeping, printing, saving and Escape.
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
#include <QKeyEvent>

XNWISViewer::XNWISViewer(XNWISItem* item, QWidget* parent)
    : QDialog(parent)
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

bool XNWISViewer::RemoveSite(QString)
{
    return false;
}

bool XNWISViewer::RemoveSites(QStringList)
{
    return true;
}

void XNWISViewer::UpdateAxisScales() {}
void XNWISViewer::RemoveCurves(QStringList) {}
void XNWISViewer::RemoveCurve(QString) {}
void XNWISViewer::ReplotAndResetZoom() {}

bool XNWISViewer::SetCurrentSiteCurves(QString)
{
    return false;
}

void XNWISViewer::AddSites(QStringList) {}

XPlotCurve* XNWISViewer::PlotWell(QString)
{
    return nullptr;
}

void XNWISViewer::UpdateChart() {}
bool XNWISViewer::SiteCurvesShown(NWISSite& site)
{
    return site.m_GWLCurveShown;
}

void XNWISViewer::SetupControlTable() {}
void XNWISViewer::PopulateControlTable() {}

bool XNWISViewer::AddSite(QString)
{
    return false;
}

bool XNWISViewer::RemoveRowFromControlTable(QString)
{
    return false;
}

bool XNWISViewer::SetCurrentRowOnControlTable(QString)
{
    return false;
}

bool XNWISViewer::IsSiteInControlTable(QString)
{
    return false;
}

void XNWISViewer::RequestAllData() {}
void XNWISViewer::RequestData(QString) {}
void XNWISViewer::RefreshChart() {}
void XNWISViewer::RemoveSitesAndRefresh(QStringList) {}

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

QString XNWISViewer::siteIdOfRow(int row) const
{
    if (row < 0 || row >= pControlTable->rowCount())
        return QString();
    const QTableWidgetItem* cell = pControlTable->item(row, SiteIdColumn);
    return cell ? cell->text() : QString();
}

void XNWISViewer::clearDataTable()
{
    if (QAbstractItemModel* model = pDataTable->model())
        model->removeRows(0, model->rowCount());
    DataLabel->setText(QString());
}

void XNWISViewer::setPlotSize() {}

void XNWISViewer::Print_Clicked()
{
    XViewerCurves::printChart(m_Plot, this, QStringLiteral("NWISViewer"));
}

void XNWISViewer::Save_Clicked()
{
    if (m_Plot)
        m_Plot->SaveImage();
}

void XNWISViewer::filterChanged() {}

void XNWISViewer::keyPressEvent(QKeyEvent* event)
{
    // Escape stops the layer's download and never closes the viewer.
    if (event->key() == Qt::Key_Escape) {
        if (m_Data && m_Data->m_Retriever)
            m_Data->m_Retriever->Abort();
        return;
    }
    QDialog::keyPressEvent(event);
}
