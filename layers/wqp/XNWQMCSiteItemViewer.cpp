// The time-series viewer of a Water Quality Portal site collection: opening
// it for the selected sites, and letting it go when it closes.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/XNWQMCSettingTable.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCoreApplication>

namespace {
constexpr Qt::WindowFlags kNWQMCViewerFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
} // namespace

void XNWQMCSiteItem::DisplayData()
{
    if (!m_NWQMCData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    XUtility::storeRunTimeLogEx(QStringLiteral("XNWQMCStationItem::DisplayData"));
    // The viewer is built once; later calls reuse it and only show it and refresh its tables.
    if (!m_Viewer) {
        m_Viewer = new XNWQMCViewerDialog(this, GAppData::dialogParent());
        m_Viewer->setWindowFlags(kNWQMCViewerFlags);
        m_Viewer->setModal(false);
        m_Viewer->setWindowTitle(tr("Water Parameter Time Series [") + m_NWQMCData->m_Name + QStringLiteral("]"));
        // Closing the viewer runs NWQMCViewerClosed, which releases it.
        connect(m_Viewer, &XNWQMCViewerDialog::dialogClosed, this, &XNWQMCSiteItem::NWQMCViewerClosed);
        // A rename in the setting table retitles the open viewer.
        if (auto* table = qobject_cast<XNWQMCSettingTable*>(m_SettingTable))
            connect(table, &XNWQMCSettingTable::NameChanged, m_Viewer, &XNWQMCViewerDialog::WellCollectionNameChanged);
    }
    m_Viewer->showNormal();
    m_Viewer->setPlotSize();
    m_Viewer->PopulateControlTable();
    // Pending events run so the shown window settles before the requests start. User input is
    // excluded so that no clicks run in between. m_Viewer is checked again in case those events
    // closed it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_Viewer)
        m_Viewer->RequestSelectedSites();
    // The application's picked feature is replayed with caller -1 so the new viewer shows it.
    if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
        FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XNWQMCSiteItem::NWQMCViewerClosed()
{
    if (!m_Viewer)
        return;
    // The retriever stops referring to the viewer as its requester.
    if (m_NWQMCData && m_NWQMCData->m_Retriever)
        m_NWQMCData->m_Retriever->m_Requester = nullptr;
    // Deleted later: the viewer is still inside its own close.
    m_Viewer->deleteLater();
    // The pointer is cleared at once, so the next DisplayData builds a fresh viewer.
    m_Viewer.clear();
}
