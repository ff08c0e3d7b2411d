// The Water Quality Portal data map's creation dialog: its form filled from
// the code lists, the saved views and the data map, and OK, which stores the
// choices and runs the station search with the one characteristic filter.
#include "layers/wqp/WQP_DMDialog.h"

#include "app/GAppData.h"
#include "charts/SiteSelectionArea.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/ZWQP_DM.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QUrl>

namespace {
// Shared with the service data maps' creation dialog.
const char* const WQPDataMapDialogGroup = "DataMappingDialogGeometry";
} // namespace

WQP_DMDialog::WQP_DMDialog(QWidget* parent, Qt::WindowFlags flags)
    : MapCreationDialog(WQPDataMapDialogGroup, parent, flags)
    , m_Search(new WQPStationSearch(this))
{
    setupUi(this);
    m_Search->m_AddSites = [this](const QList<NWQMCSite>& sites) { return addSites(sites); };
    connect(m_Search->progress(), &QProgressDialog::canceled, this, &WQP_DMDialog::cancelDownload);
    connect(pbOK, &QPushButton::clicked, this, &WQP_DMDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &WQP_DMDialog::reject);
}

WQP_DMDialog::~WQP_DMDialog() = default;

void WQP_DMDialog::initialize()
{
    cbAnalyte->clear();
    if (g_AppData && g_AppData->m_NWQMCLookup)
        cbAnalyte->addItems(g_AppData->m_NWQMCLookup->m_CharacteristicNames);
    m_ViewDataNames = SiteSelectionArea::addSavedViews(cbArea);
    if (m_Data) {
        deStartDate->setDate(m_Data->m_StartDateTime.date());
        deEndDate->setDate(m_Data->m_EndDateTime.date());
    }
    restorePlace();
}

void WQP_DMDialog::accept()
{
    if (!m_Data || m_Searching)
        return;
    const int area = cbArea->currentIndex();
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    if (!SiteSelectionArea::applyArea(this, m_ViewDataNames, area, m_Data->m_AreaPolygon, west, south, east, north))
        return;
    m_Data->m_AreaRect[0] = west;
    m_Data->m_AreaRect[1] = east;
    m_Data->m_AreaRect[2] = south;
    m_Data->m_AreaRect[3] = north;
    m_Data->m_AreaChoice = area;
    m_Data->m_Analyte = cbAnalyte->currentText();
    m_Data->m_StartDateTime.setDate(deStartDate->date());
    m_Data->m_EndDateTime.setDate(deEndDate->date());

    if (!DownloadSiteList())
        return;
    acceptChoices();
}

bool WQP_DMDialog::DownloadSiteList()
{
    m_Cancelled = false;
    m_Sites.clear();
    // Always sent, also empty; percent-encoded as every filter value.
    const QString analyte = m_Data ? m_Data->m_Analyte : QString();
    const QString filter =
        QStringLiteral("&characteristicName=") + QString::fromLatin1(QUrl::toPercentEncoding(analyte));
    if (!m_Search->start(this, m_ViewDataNames, cbArea->currentIndex(), filter))
        return false;
    // The progress window at once: being window-modal, it keeps the dialog's buttons from the
    // user while the search runs.
    if (m_Search->isRunning())
        m_Search->progress()->show();
    m_Searching = true;
    while (m_Search->isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_Searching = false;
    return !m_Cancelled && m_Sites.size() < m_Search->m_MaxSites;
}

int WQP_DMDialog::addSites(const QList<NWQMCSite>& sites)
{
    const int room = qMax(0, m_Search->m_MaxSites - m_Sites.size());
    m_Sites += sites.mid(0, room);
    return m_Sites.size();
}

void WQP_DMDialog::cancelDownload()
{
    m_Cancelled = true;
    m_Search->cancelDownload();
}

void WQP_DMDialog::reject()
{
    // The search being waited for ends unaccepted, its window closed: no data map is made.
    if (m_Searching) {
        m_Cancelled = true;
        m_Search->finish();
    }
    XDialog::reject();
}
