// The NWIS stream-flow viewer: its parameter, units, site styles and the
// rules in which it differs from the groundwater-level viewer.
#include "layers/nwis/XNWISWFViewerDialog.h"

#include "app/GAppData.h"
#include "layers/nwis/NWISFlowModel.h"
#include "layers/nwis/NWISFlowProxyModel.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISWFPlot.h"
#include "layers/nwis/ZNWISData.h"

namespace {
// A curve of more points than this is weeded; shorter ones show every point.
constexpr int UnweededPointsAtMost = 10;
} // namespace

XNWISWFViewerDialog::XNWISWFViewerDialog(XNWISItem* item, QWidget* parent)
    : XNWISSeriesViewer(item, parent)
{
    initialise();
    setWindowTitle(tr("NWIS Stations"));
    // Stations have no field measurements; the box keeps its state and connection.
    cbShowManualValues->hide();
}

XNWISWFViewerDialog::~XNWISWFViewerDialog()
{
    SaveSettings();
}

QString XNWISWFViewerDialog::settingsGroup()
{
    return QStringLiteral("XNWISWFViewerDialogGeometry");
}

void XNWISWFViewerDialog::AddSites(QStringList siteIDs)
{
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Retrieve(this, siteIDs);
    addRows(siteIDs);
    RefreshChart();
    if (g_AppData)
        g_AppData->m_Loading = false;
}

void XNWISWFViewerDialog::OK_Clicked()
{
    abortDownloads();
    XNWISSeriesViewer::OK_Clicked();
}

NWISSeriesExport::Kind XNWISWFViewerDialog::seriesKind() const
{
    return NWISSeriesExport::Kind::StreamFlow;
}

QList<QPair<QString, QString>> XNWISWFViewerDialog::parameters() const
{
    return { { QStringLiteral("Stream flow"), QStringLiteral("00060,00061") } };
}

QString XNWISWFViewerDialog::geometryGroup() const
{
    return settingsGroup();
}

XNWISSeriesViewer::SiteStyle XNWISWFViewerDialog::styleOf(NWISSite& site) const
{
    return { site.m_FlowCurveShown, site.m_FlowCurveColor, site.m_FlowSymbolColor, site.m_FlowSymbol };
}

QString XNWISWFViewerDialog::panWarning() const
{
    return tr("Pick a site first!");
}

XNWISSeriesPlot* XNWISWFViewerDialog::createPlot()
{
    return new XNWISWFPlot(this, m_Item);
}

NWISSeriesModel* XNWISWFViewerDialog::createModel()
{
    return new NWISFlowModel(this);
}

QSortFilterProxyModel* XNWISWFViewerDialog::createProxyModel()
{
    return new NWISFlowProxyModel(this);
}

bool XNWISWFViewerDialog::weedsCurve(int points) const
{
    return points > UnweededPointsAtMost;
}

bool XNWISWFViewerDialog::runsDownwards() const
{
    return false;
}

void XNWISWFViewerDialog::symbolsChosen()
{
    if (!m_CurrentSiteID.isEmpty())
        SetCurrentSiteCurves(m_CurrentSiteID);
}
