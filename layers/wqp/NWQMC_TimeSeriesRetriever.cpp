// The site-by-site download of Water Quality Portal results: the chain over
// the asked sites, the Result request of a missing site, the reading of its
// zipped table and the stop.
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"

#include "app/GAppData.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQPReplyTable.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <algorithm>

NWQMC_TimeSeriesRetriever::NWQMC_TimeSeriesRetriever(ZNWQMCData* owner)
    : m_Manager(new QNetworkAccessManager(this))
    , m_Owner(owner)
    , m_Progress(new QProgressDialog(GAppData::dialogParent(), Qt::WindowTitleHint))
{
    connect(m_Manager, &QNetworkAccessManager::finished, this, &NWQMC_TimeSeriesRetriever::requestFinished);
    m_Progress->setModal(true);
    m_Progress->setAutoClose(true);
    m_Progress->setMinimumWidth(300);
    m_Progress->setCancelButtonText(tr("Stop"));
    m_Progress->setValue(0);
    m_Progress->reset();
    connect(m_Progress, &QProgressDialog::canceled, this, &NWQMC_TimeSeriesRetriever::Abort);
}

NWQMC_TimeSeriesRetriever::~NWQMC_TimeSeriesRetriever()
{
    delete m_Progress;
}

void NWQMC_TimeSeriesRetriever::RequestData(QDialog* requester, QStringList siteIds)
{
    if (siteIds.isEmpty() || !m_Queue.isEmpty())
        return;
    m_Requester = requester;
    const bool allHeld = std::all_of(siteIds.cbegin(), siteIds.cend(),
        [this](const QString& id) { return m_Owner->m_SeriesTable.contains(id); });
    if (allHeld) {
        emit DataRequestCompleted();
        return;
    }
    m_Queue = siteIds;
    m_Aborted = false;
    m_Progress->setWindowTitle(tr("Downloading Data from NWQMC..."));
    m_Progress->setValue(0);
    m_Progress->setMaximum(siteIds.size() >= 2 ? siteIds.size() : 0);
    m_Progress->show();
    siteStep();
    while (!m_Queue.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void NWQMC_TimeSeriesRetriever::siteStep()
{
    while (!m_Queue.isEmpty()) {
        const QString siteId = m_Queue.first();
        m_Progress->setLabelText(QStringLiteral("SiteID = %1").arg(siteId));
        if (m_Owner->m_SeriesTable.contains(siteId)) {
            m_Queue.removeFirst();
            m_Progress->setValue(m_Progress->value() + 1);
            emit DataAvailable(siteId);
            continue;
        }
        const auto site = m_Owner->m_Sites.constFind(siteId);
        if (site == m_Owner->m_Sites.cend()) {
            m_Queue.removeFirst();
            continue;
        }
        if (!NWQMCPortal::isAllowed()) {
            // The transport rules refuse the portal's address: the site stays
            // missing, as after a failed download.
            qWarning("Water Quality Portal address refused: %s", qPrintable(NWQMCPortal::url(QString()).toString()));
            m_Queue.removeFirst();
            m_Progress->setValue(m_Progress->value() + 1);
            continue;
        }
        // The id is percent-encoded so that "&", "#" or "+" in it stay part
        // of the one parameter.
        m_Request = NWQMCPortal::request(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=")
            + QString::fromLatin1(QUrl::toPercentEncoding(siteId)));
        m_Request.setAttribute(QNetworkRequest::User, siteId);
        m_Request.setAttribute(QNetworkRequest::Attribute(QNetworkRequest::User + 1), site->m_SiteName);
        m_Reply = m_Manager->get(m_Request);
        return;
    }
    endChain();
}

void NWQMC_TimeSeriesRetriever::endChain()
{
    m_Queue.clear();
    m_Progress->hide();
    emit DataRequestCompleted();
}

void NWQMC_TimeSeriesRetriever::requestFinished(QNetworkReply* reply)
{
    const QString siteId = reply->request().attribute(QNetworkRequest::User).toString();
    const QString siteName =
        reply->request().attribute(QNetworkRequest::Attribute(QNetworkRequest::User + 1)).toString();
    auto* series = new NWQMCTimeSeries(siteId, siteName);
    if (reply->error() == QNetworkReply::NoError && readReply(reply, *series)) {
        series->sortRecords();
        m_Owner->m_SeriesTable.insert(siteId, series);
    } else {
        delete series;
    }
    if (m_Reply == reply)
        m_Reply = nullptr;
    reply->deleteLater();
    m_Progress->setValue(m_Progress->value() + 1);
    m_Queue.removeOne(siteId);
    if (m_Queue.isEmpty() || m_Aborted) {
        // A stop (also one pressed while the reply was read) ends the chain here.
        m_Aborted = false;
        endChain();
        return;
    }
    siteStep();
}

bool NWQMC_TimeSeriesRetriever::readReply(QNetworkReply* reply, NWQMCTimeSeries& series)
{
    WQPReplyTable table;
    if (!table.open(reply->readAll()))
        return false;
    // Events are let through every 20 ms of reading: the window stays
    // responsive, and the Stop button reaches Abort, which then does not
    // wait for this reading.
    m_Parsing = true;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    NWQMCTimeSeriesRecord record;
    while (table.next()) {
        if (sinceEvents.elapsed() >= 20) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        record.readResultRecord(table);
        if (record.isUsable())
            series.m_Records.append(record);
    }
    m_Parsing = false;
    return true;
}

void NWQMC_TimeSeriesRetriever::Abort()
{
    m_Aborted = true;
    // Inside the reading of a reply the wait could never end: that reading
    // stores its series and ends the chain itself.
    if (m_Parsing)
        return;
    // The reply in flight is let finish: its series is read and stored, and
    // its handler ends the chain. Only a portal that stays silent past the
    // wait has its reply cut off, the site then staying missing.
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(m_StopWaitMilliseconds);
    while (m_Reply) {
        if (!patience.isActive() && !m_Reply->isFinished())
            m_Reply->abort();
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    m_Progress->hide();
    m_Aborted = false;
}
