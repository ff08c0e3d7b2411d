// The download of a Water Quality Portal data map's results: one Result
// request per site, all in flight together, each zipped table read into
// series of the map's characteristic, the progress and the stop.
#include "layers/wqp/WQP_DMRetriever.h"

#include "app/GAppData.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQPReplyTable.h"
#include "layers/wqp/ZWQP_DM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QUrl>

WQP_DMRetriever::WQP_DMRetriever(ZWQP_DM* owner)
    : m_Owner(owner)
    , m_Progress(new QProgressDialog(GAppData::dialogParent(), Qt::WindowTitleHint))
{
    m_Progress->setModal(true);
    m_Progress->setMinimumWidth(300);
    m_Progress->setCancelButtonText(tr("Stop"));
    // The run counts its answers and closes the window itself. The window
    // shows at once: a later show by its own timer would outlast a run that
    // ended sooner.
    m_Progress->setMinimumDuration(0);
    m_Progress->reset();
    m_Progress->setAutoReset(false);
    m_Progress->setAutoClose(false);
    connect(m_Progress, &QProgressDialog::canceled, this, &WQP_DMRetriever::Abort);
    connect(&m_Manager, &QNetworkAccessManager::finished, this, &WQP_DMRetriever::requestFinished);
    connect(this, &WQP_DMRetriever::DataRequestCompleted, this, &WQP_DMRetriever::Clear);
}

WQP_DMRetriever::~WQP_DMRetriever()
{
    delete m_Progress;
}

void WQP_DMRetriever::RequestData(QList<NWQMCSite> sites)
{
    if (sites.isEmpty() || !m_SiteBatches.isEmpty())
        return;
    if (!NWQMCPortal::isAllowed()) {
        // The site search refused this address with a message already.
        qWarning("Water Quality Portal address refused: %s", qPrintable(NWQMCPortal::url(QString()).toString()));
        return;
    }
    QStringList pending;
    for (const NWQMCSite& site : qAsConst(sites)) {
        pending << site.m_SiteID;
        if (pending.size() == BatchSize) {
            m_SiteBatches << pending.join(QLatin1Char(';'));
            pending.clear();
        }
    }
    if (!pending.isEmpty())
        m_SiteBatches << pending.join(QLatin1Char(';'));
    sites.clear();

    const int batches = m_SiteBatches.size();
    m_Progress->setWindowTitle(tr("Downloading Data from NWQMC..."));
    m_Progress->setMaximum(batches >= 2 ? batches : 0);
    m_Progress->setValue(0);
    m_Progress->show();
    m_Aborted = false;
    Clear();
    m_Pending = 0;
    m_Answered = 0;
    for (const QString& batch : qAsConst(m_SiteBatches)) {
        ++m_Pending;
        m_Replies.append(RequestResults(batch));
    }
    while (m_Progress->isVisible() && m_Pending != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QNetworkReply* WQP_DMRetriever::RequestResults(const QString& batch)
{
    // Each id and the characteristic are percent-encoded, so that "&", "#"
    // or "+" in them stay part of their parameter; ";" separates the ids.
    const QString analyte = m_Owner ? m_Owner->m_Analyte : QString();
    m_Request = NWQMCPortal::request(QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=%1&characteristicName=%2")
                                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(batch, ";")),
                                             QString::fromLatin1(QUrl::toPercentEncoding(analyte))));
    return m_Manager.get(m_Request);
}

void WQP_DMRetriever::requestFinished(QNetworkReply* reply)
{
    if (m_Aborted)
        return;
    const bool read = reply->error() == QNetworkReply::NoError && readReply(reply);
    // A failed reply is let go at once; a read one stays with the run until
    // Clear, unless Abort or Clear passed it over while it was read.
    if (!read || !m_Replies.contains(reply)) {
        m_Replies.removeOne(reply);
        reply->deleteLater();
    }
    --m_Pending;
    if (m_Aborted)
        return;
    // A failed site counts too, so that the run still ends. Setting the
    // value of a modal progress window lets events through, and with them
    // the handling of other replies: the count is taken before.
    const int answered = ++m_Answered;
    m_Progress->setValue(answered);
    if (answered == m_SiteBatches.size()) {
        m_Progress->hide();
        emit DataRequestCompleted();
    }
}

bool WQP_DMRetriever::readReply(QNetworkReply* reply)
{
    WQPReplyTable table;
    if (!table.open(reply->readAll()))
        return false;
    m_Reading.append(reply);
    const QString analyte = m_Owner->m_Analyte;
    const QString siteColumn = QStringLiteral("MonitoringLocationIdentifier");
    NWQMCTimeSeries* series = nullptr;
    NWQMCTimeSeriesRecord result;
    // Events are let through every 20 ms of reading, so that the window
    // stays responsive and Stop is heard; this reading then still files
    // its series.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    while (table.next()) {
        if (sinceEvents.elapsed() >= 20) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        if (!table.has(siteColumn))
            continue;
        const QString siteId = table.text(siteColumn).trimmed();
        if (!series || series->m_SiteID != siteId) {
            fileSeries(series);
            series = new NWQMCTimeSeries(siteId, siteId);
        }
        result.readResultRecord(table);
        if (result.m_CharacteristicName != analyte || !result.isUsable())
            continue;
        // The data map keeps no depths.
        result.m_DepthHeight.clear();
        result.m_DepthHeightUnit.clear();
        result.m_DepthReferencePoint.clear();
        series->m_Records.append(result);
    }
    fileSeries(series);
    m_Reading.removeOne(reply);
    return true;
}

void WQP_DMRetriever::fileSeries(NWQMCTimeSeries* series)
{
    if (series)
        m_Owner->m_SeriesTable.insert(series->m_SiteID, series);
}

void WQP_DMRetriever::release(QNetworkReply* reply)
{
    if (!m_Reading.contains(reply))
        reply->deleteLater();
}

void WQP_DMRetriever::Clear()
{
    for (QNetworkReply* reply : qAsConst(m_Replies))
        release(reply);
    m_Replies.clear();
}

void WQP_DMRetriever::Abort()
{
    m_Aborted = true;
    m_Manager.clearAccessCache();
    for (QNetworkReply* reply : qAsConst(m_Replies)) {
        if (!reply->isFinished() || reply->isRunning())
            reply->abort();
    }
    Clear();
    m_Progress->hide();
}
