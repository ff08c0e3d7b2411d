// The Water Quality Portal's station search: strips of the area's box sent
// a few at a time, each reply read into sites through the reply table and
// handed to the dialog that shows them, progress and "Stop", and the site
// cap.
#include "layers/wqp/WQPStationSearch.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SiteSelectionArea.h"
#include "framework/SearchProgressDialog.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/WQPReplyTable.h"
#include "service/RequestPool.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QUrl>

#include <cmath>

WQPStationSearch::WQPStationSearch(QWidget* dialog)
    : QObject(dialog)
    , m_Manager(new QNetworkAccessManager(this))
    , m_Pool(new RequestPool(this))
    , m_Progress(new SearchProgressDialog(dialog))
{
    connect(m_Progress, &QProgressDialog::canceled, this, &WQPStationSearch::cancelDownload);
    connect(m_Manager, &QNetworkAccessManager::finished, this, &WQPStationSearch::requestFinished);
}

WQPStationSearch::~WQPStationSearch() = default;

int WQPStationSearch::stripCount(double south, double west, double north, double east)
{
    const double strips = std::ceil((north - south) * (east - west) * 4.0);
    return strips > 0.0 && strips < 1e9 ? int(strips) : 0;
}

QString WQPStationSearch::numberText(double value)
{
    return QString::number(value, 'g', 6);
}

QString WQPStationSearch::filterParameter(const QString& name, const QStringList& values)
{
    QStringList encoded;
    for (const QString& value : values)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(value));
    const QString joined = encoded.join(QLatin1Char(';'));
    return joined.isEmpty() ? QString() : QStringLiteral("&%1=%2").arg(name, joined);
}

QString WQPStationSearch::requestPath(double west, double south, double east, double north, const QString& filters)
{
    return QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=%1,%2,%3,%4")
               .arg(numberText(west), numberText(south), numberText(east), numberText(north))
        + filters;
}

bool WQPStationSearch::start(QWidget* parent, const QStringList& areaKeys, int areaIndex, const QString& filters)
{
    // Whatever an earlier search still has in flight is stale from here on.
    cancelDownload();
    closeProgress();
    m_SelectedView = nullptr;
    m_SiteCount = 0;
    m_SearchStart = m_FirstLiveRequest = m_RequestsSent;

    if (!NWQMCPortal::isAllowed()) {
        XPrompt::critical(parent, GAppData::applicationName(),
            QStringLiteral("The Water Quality Portal's address %1 is not allowed: plain http goes only to this computer.")
                .arg(NWQMCPortal::url(QStringLiteral("/")).toString(QUrl::RemovePath)));
        return false;
    }
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    if (!SiteSelectionArea::bounds(parent, areaKeys, areaIndex, west, south, east, north, true))
        return false;
    if (areaIndex >= 2)
        m_SelectedView = SiteSelectionArea::savedView(areaKeys, areaIndex);

    const int strips = stripCount(south, west, north, east);
    if (strips < 1)
        return true;
    if (!RequestPool::confirm(parent, strips, QStringLiteral("the Water Quality Portal")))
        return false;
    m_Cancelled = false;
    m_StripWidth = (east - west) / strips;
    m_StripCount = strips;
    m_NextStrip = 0;
    m_StripsAnswered = 0;
    m_Progress->reset();
    m_Progress->setWindowTitle(tr("Downloading site list..."));
    m_Progress->setMaximum(strips);
    m_Progress->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_Filters = filters;
    m_Pool->start([this, south, west, north, east]() -> QNetworkReply* {
        if (m_Cancelled || listFull() || m_NextStrip >= m_StripCount)
            return nullptr;
        return RequestStationList(m_NextStrip++, south, west, north, east);
    });
    return true;
}

QNetworkReply* WQPStationSearch::RequestStationList(int strip, double south, double west, double north, double /*east*/)
{
    const double stripWest = west + strip * m_StripWidth;
    QNetworkRequest request = NWQMCPortal::request(requestPath(stripWest, south, stripWest + m_StripWidth, north, m_Filters));
    request.setAttribute(QNetworkRequest::Attribute(RequestNumberAttribute), m_RequestsSent);
    ++m_RequestsSent;
    return m_Manager->get(request);
}

void WQPStationSearch::cancelDownload()
{
    m_FirstLiveRequest = m_RequestsSent;
    m_Cancelled = true;
    // The requests still in flight are aborted by the pool, each passing
    // through the reply handler as a stale one: dropping the cached
    // connections would end them without a finished signal, and their
    // replies would never be released.
    m_Pool->stop();
    m_Manager->clearAccessCache();
}

void WQPStationSearch::finish()
{
    cancelDownload();
    closeProgress();
}

void WQPStationSearch::closeProgress()
{
    // reset() also stops the window's delayed showing, which hide() leaves pending: a search
    // shorter than that delay would otherwise bring the window up after it ended.
    m_Progress->reset();
    m_Progress->hide();
}

void WQPStationSearch::requestFinished(QNetworkReply* reply)
{
    const int number = reply->request().attribute(QNetworkRequest::Attribute(RequestNumberAttribute)).toInt();
    if (number < m_SearchStart) {
        // A reply of an earlier search: it leaves the current one alone.
        reply->abort();
        reply->deleteLater();
        return;
    }
    if (m_Cancelled || listFull() || number < m_FirstLiveRequest) {
        m_Cancelled = true;
        reply->abort();
        reply->deleteLater();
        closeProgress();
        return;
    }
    m_Progress->setValue(++m_StripsAnswered);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A reply that is no readable table counts as answered without sites,
    // as a network error does. Another reply's handler may have run while
    // events were processed, filled the list and warned.
    const bool fullBefore = listFull();
    QList<NWQMCSite> sites;
    if (number >= m_SearchStart && !fullBefore && reply->error() == QNetworkReply::NoError
        && readStations(reply->readAll(), m_SelectedView, sites) && m_AddSites)
        m_SiteCount = m_AddSites(sites);
    reply->deleteLater();

    // Another search may have begun while events ran.
    if (number < m_SearchStart)
        return;
    const bool full = listFull();
    if (full || m_StripsAnswered >= m_StripCount)
        finish();
    if (full && !fullBefore) {
        XPrompt::warning(GAppData::dialogParent(),
            GAppData::applicationName(),
            QStringLiteral("The query resulted in more than %1 sites. Only the first %1 sites have been retrieved.")
                .arg(m_MaxSites),
            QMessageBox::Ok);
    }
}

bool WQPStationSearch::readStations(const QByteArray& body, const ZViewData* view, QList<NWQMCSite>& sites)
{
    WQPReplyTable table;
    if (!table.open(body))
        return false;
    NWQMCSite site;
    while (table.next()) {
        site.readStationRecord(table);
        if (site.m_Latitude == 0.0 || site.m_Longitude == 0.0 || site.m_SiteID.isEmpty())
            continue;
        if (view && !SiteSelectionArea::inFootprint(view, site.m_Longitude, site.m_Latitude))
            continue;
        sites.append(site);
    }
    return true;
}
