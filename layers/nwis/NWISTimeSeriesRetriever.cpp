// The common work of the NWIS series downloads: the progress, the requests
// of a retrieval, the replies parsed into the owner's series store, "Stop"
// and the hand-over when the owner goes away in the middle of a parse.
#include "layers/nwis/NWISTimeSeriesRetriever.h"

#include "app/GAppData.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISWaterMLParser.h"
#include "layers/nwis/ZNWISData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QNetworkReply>
#include <QUrl>

class NWISTimeSeriesRetriever::BusyScope
{
public:
    // Each retrieval or reply being handled raises the count for its whole scope, since both
    // process events, during which dispose() may run.
    explicit BusyScope(NWISTimeSeriesRetriever* retriever)
        : m_Retriever(retriever)
    {
        ++m_Retriever->m_Busy;
    }
    ~BusyScope()
    {
        // deleteLater rather than delete: the call holding this scope is still unwinding through
        // the retriever's code, so the deletion waits for the event loop.
        if (--m_Retriever->m_Busy == 0 && m_Retriever->m_Disposed)
            m_Retriever->deleteLater();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    NWISTimeSeriesRetriever* m_Retriever;
};

NWISTimeSeriesRetriever::NWISTimeSeriesRetriever(ZNWISData* data, bool fieldMeasurements)
    : m_Data(data)
    , m_OffersFieldMeasurements(fieldMeasurements)
    , m_Endpoint(WebServiceEndpoint::nwis())
{
    // The progress hangs under the application's dialog parent; m_Progress is a QPointer because
    // that parent may destroy the dialog first.
    QWidget* parent = GAppData::dialogParent();
    m_Progress = new QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_Progress->setModal(true);
    m_Progress->setMinimumWidth(300);
    m_Progress->setWindowTitle(QStringLiteral("NWIS"));
    // A progress dialog shows itself after its delay unless it is reset.
    m_Progress->setValue(0);
    m_Progress->reset();
    m_Progress->setCancelButtonText(QStringLiteral("Stop"));
    // "Stop" ends the retrieval through Abort; every reply of the manager comes to httpFinished.
    connect(m_Progress, &QProgressDialog::canceled, this, &NWISTimeSeriesRetriever::Abort);
    connect(&m_Network, &QNetworkAccessManager::finished, this, &NWISTimeSeriesRetriever::httpFinished);
}

NWISTimeSeriesRetriever::~NWISTimeSeriesRetriever()
{
    // Replies torn down with the network manager must not reach a retriever
    // that is half gone.
    disconnect(&m_Network, nullptr, this, nullptr);
    // When the main window has already destroyed the dialog, the QPointer reads null and this
    // deletes nothing.
    delete m_Progress;
}

void NWISTimeSeriesRetriever::dispose()
{
    // Clearing the owner and raising the number make every isCurrent check false, so a parse in
    // progress drops its work and no reply reaches the gone store.
    m_Data = nullptr;
    ++m_Retrieval;
    if (m_Progress)
        m_Progress->reset();
    // While a BusyScope is open, the last one to close deletes the retriever instead.
    if (m_Busy > 0)
        m_Disposed = true;
    else
        delete this;
}

void NWISTimeSeriesRetriever::RetrieveSeries(
    const QString& parameterCodes, bool withFieldMeasurements, const QStringList& siteIDs)
{
    // Requests still in flight block a new retrieval; Abort sets m_InFlight to 0, so one started
    // after "Stop" goes ahead.
    if (siteIDs.isEmpty() || m_InFlight > 0 || !m_Data)
        return;
    const BusyScope busy(this);
    m_ParameterCodes = parameterCodes;
    m_StatisticCode.clear();
    m_WithFieldMeasurements = withFieldMeasurements && m_OffersFieldMeasurements;
    m_Aborted = false;
    const int retrieval = ++m_Retrieval;
    // Each site counts once, or twice with field measurements: three sites with them make six
    // pending requests.
    m_Pending = siteIDs.size() * (m_WithFieldMeasurements ? 2 : 1);

    m_Progress->reset();
    m_Progress->setWindowTitle(QStringLiteral("Downloading Data from NWIS..."));
    m_Progress->setMinimum(0);
    // A single request gives maximum 0 with minimum 0, which QProgressDialog shows as a busy
    // indicator rather than a bar from 0 to 1.
    m_Progress->setMaximum(m_Pending >= 2 ? m_Pending : 0);
    m_Progress->setValue(0);
    showProgress();
    // Lets the dialog paint and queued events run without taking user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    m_InFlight = 0;
    for (const QString& siteID : siteIDs) {
        // A request can emit DataAvailable and process events, during which Abort or dispose may
        // end this retrieval; the remaining sites are then not asked.
        if (!isCurrent(retrieval))
            break;
        request(siteID, NWISTimeSeries::DailyValues);
        if (m_WithFieldMeasurements && isCurrent(retrieval))
            request(siteID, NWISTimeSeries::FieldMeasurements);
    }
}

QString NWISTimeSeriesRetriever::chosenParameterCodes(const QDialog* viewer, const char* viewerClass)
{
    // The viewer is matched by class name through its meta-object and the box by its object name;
    // a null viewer or another class gives no combo box.
    const auto* parameter = viewer && viewer->inherits(viewerClass)
        ? viewer->findChild<QComboBox*>(QStringLiteral("cbProperty"))
        : nullptr;
    // The codes are the current item's user data, not its text.
    return parameter ? parameter->currentData(Qt::UserRole).toString() : QString();
}

bool NWISTimeSeriesRetriever::manualValuesChosen(const QDialog* viewer, const char* viewerClass)
{
    const auto* manual = viewer && viewer->inherits(viewerClass)
        ? viewer->findChild<QCheckBox*>(QStringLiteral("cbShowManualValues"))
        : nullptr;
    return manual && manual->isChecked();
}

void NWISTimeSeriesRetriever::request(const QString& siteID, int kind)
{
    const int retrieval = m_Retrieval;
    // A site and kind already stored need no request: they settle at once and the site is
    // announced again, but only if the retrieval survived the event processing.
    if (hasSeries(siteID, kind)) {
        settle();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (isCurrent(retrieval))
            emit DataAvailable(siteID);
        return;
    }
    // m_Data is not null here: RetrieveSeries checked it, and its loop stops once isCurrent fails.
    const auto site = m_Data->m_Sites.constFind(siteID);
    if (site == m_Data->m_Sites.cend()) {
        // Nothing to ask for; settled, so that the progress still closes.
        settle();
        return;
    }
    // Daily values and field measurements use different services and WaterML versions; the period
    // asked runs from 1900 to the current date.
    const QString path = kind == NWISTimeSeries::FieldMeasurements
        ? QStringLiteral("/nwis/gwlevels/?format=waterml,1.2&sites=%1&startDT=%2&endDT=%3&parameterCD=%4")
        : QStringLiteral("/nwis/dv/?format=waterml,1.1&sites=%1&startDT=%2&endDT=%3&parameterCD=%4");
    // The site number comes from a reply of the site service: it is
    // encoded, so that it stays one value of the query.
    const QUrl url = m_Endpoint.servicesUrl(path.arg(QString::fromLatin1(QUrl::toPercentEncoding(siteID)),
        QStringLiteral("1900-1-1"), QDate::currentDate().toString(QStringLiteral("yyyy-M-d")),
        QString::fromLatin1(QUrl::toPercentEncoding(m_ParameterCodes, ","))));
    // The parameter codes were encoded with ',' left as is, so "00060,00061" stays a list of two
    // codes; an address the endpoint refuses settles the request unsent.
    if (!WebServiceEndpoint::isAllowed(url)) {
        settle();
        return;
    }
    m_Request = WebServiceEndpoint::request(url);
    // The attributes ride on the request and come back through reply->request(), so httpFinished
    // knows the site, codes, name, kind and retrieval of each reply; m_Request is overwritten by
    // the next request.
    m_Request.setAttribute(QNetworkRequest::Attribute(SiteAttribute), siteID);
    m_Request.setAttribute(QNetworkRequest::Attribute(ParameterAttribute), m_ParameterCodes);
    m_Request.setAttribute(QNetworkRequest::Attribute(SiteNameAttribute), site->m_SiteName);
    m_Request.setAttribute(QNetworkRequest::Attribute(KindAttribute), kind);
    m_Request.setAttribute(QNetworkRequest::Attribute(RetrievalAttribute), retrieval);
    m_Network.get(m_Request);
    // Only sent requests count as in flight; those settled at once never touch this count.
    ++m_InFlight;
}

void NWISTimeSeriesRetriever::settle()
{
    // The progress closes when the last request of the retrieval settles, whether answered,
    // already stored or refused.
    --m_Pending;
    stepProgress();
    if (m_Pending <= 0 && m_Progress)
        m_Progress->reset();
}

bool NWISTimeSeriesRetriever::hasSeries(const QString& siteID, int kind) const
{
    // All series of one site sit together from constFind on; the site counts as stored for a kind
    // when any of them has that kind.
    for (auto it = m_Data->m_Series.constFind(siteID); it != m_Data->m_Series.cend() && it.key() == siteID; ++it) {
        if (it.value()->m_Kind == kind)
            return true;
    }
    return false;
}

void NWISTimeSeriesRetriever::httpFinished(QNetworkReply* reply)
{
    // Freed later even when stale, since every reply comes here once.
    reply->deleteLater();
    const QNetworkRequest& sent = reply->request();
    const int retrieval = sent.attribute(QNetworkRequest::Attribute(RetrievalAttribute)).toInt();
    // Replies of an aborted or replaced retrieval, or of a disposed retriever, change nothing, not
    // even the counts Abort already reset.
    if (!isCurrent(retrieval))
        return;
    const BusyScope busy(this);
    const QString siteID = sent.attribute(QNetworkRequest::Attribute(SiteAttribute)).toString();
    if (reply->error() == QNetworkReply::NoError) {
        // The parse starts from the statistic code of earlier replies in this retrieval, so a
        // series whose name holds no code takes that one.
        NWISWaterMLParser parser(siteID, sent.attribute(QNetworkRequest::Attribute(SiteNameAttribute)).toString(),
            sent.attribute(QNetworkRequest::Attribute(ParameterAttribute)).toString(),
            sent.attribute(QNetworkRequest::Attribute(KindAttribute)).toInt(), m_StatisticCode);
        // The user may press "Stop", close the viewer or remove the layer
        // meanwhile; the parse then ends without storing anything.
        const bool complete = parser.parse(reply->readAll(), [this, retrieval]() {
            // All events are processed here, user input included, so "Stop", closing the viewer
            // and dispose can all run inside the parse.
            QCoreApplication::processEvents();
            return isCurrent(retrieval);
        });
        if (!complete || !isCurrent(retrieval))
            return;
        m_StatisticCode = parser.statisticCode();
        // The store takes ownership of the series; one site may gather several, of both kinds.
        for (NWISTimeSeries* series : parser.takeSeries())
            m_Data->m_Series.insert(siteID, series);
        emit DataAvailable(siteID);
        // A receiver of DataAvailable may have stopped or disposed; the counts then belong to no
        // retrieval and are left alone.
        if (!isCurrent(retrieval))
            return;
    }
    // A failed reply gets here too: it stores nothing but still settles, so the progress closes.
    --m_InFlight;
    settle();
}

void NWISTimeSeriesRetriever::Abort()
{
    m_Aborted = true;
    // Requests in flight belong to the retrieval that ends here: cut off,
    // their replies arrive at once and are dropped.
    ++m_Retrieval;
    // The counts go to zero so that RetrieveSeries accepts a new call at once.
    m_InFlight = 0;
    m_Pending = 0;
    const QList<QNetworkReply*> replies = m_Network.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // Replies are children of the manager; aborting one emits finished, and httpFinished then
        // finds it stale.
        if (reply->isRunning())
            reply->abort();
    }
    // Drops the manager's cached connections as well.
    m_Network.clearAccessCache();
    if (m_Progress)
        m_Progress->reset();
}
