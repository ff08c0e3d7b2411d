// The site search of the NWIS dialog: the area's box cut into strips of at
// most one square degree, one request per strip with a few in flight at a
// time (the next strip goes out as a reply comes back), and the replies
// merged into the list of found sites without duplicates, outside a saved
// view's outline or beyond the cap. A new search, "Stop" and the cap send
// nothing more and make every request sent before them stale: its reply is
// dropped unread.
#include "layers/nwis/NWISDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SiteSelectionArea.h"
#include "layers/nwis/ZNWISData.h"
#include "service/RequestPool.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QXmlStreamReader>

#include <cmath>

namespace {

QString nwisCoordinate(double value)
{
    return QString::number(value, 'g', 6);
}

double nwisAttributeNumber(const QXmlStreamAttributes& attributes, const QString& name)
{
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

int NWISDialog::stripCount(double south, double west, double north, double east)
{
    const double strips = std::ceil((north - south) * (east - west));
    return strips > 0.0 && strips < 1e9 ? int(strips) : 0;
}

QString NWISDialog::siteRequestPath(double south, double stripWest, double north, double stripEast) const
{
    QString siteTypes = QStringLiteral("GW");
    QString dataTypes;
    if (m_Data->m_SiteKind == ZNWISData::Wells) {
        dataTypes = rbAutomated->isChecked() ? QStringLiteral("dv")
            : rbManual->isChecked()          ? QStringLiteral("gw")
                                             : QStringLiteral("dv,gw");
    } else if (m_Data->m_SiteKind == ZNWISData::Stations) {
        siteTypes = QStringLiteral("LK,ST,SP");
        dataTypes = QStringLiteral("dv");
    }
    return QStringLiteral("/nwis/site/?format=mapper&siteType=%6&hasDataTypeCd=%5&bBox=%1,%2,%3,%4")
        .arg(nwisCoordinate(stripWest), nwisCoordinate(south), nwisCoordinate(stripEast), nwisCoordinate(north),
            dataTypes, siteTypes);
}

bool NWISDialog::listFull() const
{
    return table_filteredWells->rowCount() >= m_SiteCap;
}

void NWISDialog::stopSearch()
{
    m_Stopped = true;
    m_Pool->stop();
    // reset() also stops the window's delayed showing, which hide() leaves pending: a search
    // shorter than that delay would otherwise bring the window up after it ended.
    m_Progress->reset();
    m_Progress->hide();
}

void NWISDialog::applyFiltersClicked()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Whatever an earlier search still has in flight belongs to another
    // area or other filters: its replies are dropped from here on.
    m_FirstValidRequestNo = m_NextRequestNo;
    stopSearch();
    clearFoundSites();
    if (!cbArea->isChecked())
        return;
    m_AreaView = nullptr;
    m_FoundSites.clear();

    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    if (!WebServiceEndpoint::isAllowed(m_Endpoint.servicesUrl(QStringLiteral("/")))) {
        XPrompt::critical(this, title,
            QStringLiteral("The site service's address %1 is not allowed: plain http goes only to this computer.")
                .arg(m_Endpoint.scheme() + QStringLiteral("://") + m_Endpoint.servicesHost()));
        return;
    }
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    const int area = comboArea->currentIndex();
    if (!SiteSelectionArea::bounds(this, m_AreaNames, area, west, south, east, north))
        return;
    if (area >= 2)
        m_AreaView = SiteSelectionArea::savedView(m_AreaNames, area);

    const int strips = stripCount(south, west, north, east);
    if (strips <= 0 || !RequestPool::confirm(this, strips, QStringLiteral("the USGS site service")))
        return;
    m_Stopped = false;
    m_StripWidth = (east - west) / strips;
    m_StripCount = strips;
    m_NextStrip = 0;
    m_StripsAnswered = 0;
    m_Progress->setWindowTitle(QStringLiteral("Downloading site list..."));
    m_Progress->setMaximum(strips);
    m_Progress->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_Pool->start([this, south, west, north, east]() -> QNetworkReply* {
        if (m_Stopped || listFull() || m_NextStrip >= m_StripCount)
            return nullptr;
        return RequestSiteList(m_NextStrip++, south, west, north, east);
    });
}

QNetworkReply* NWISDialog::RequestSiteList(int stripIndex, double south, double west, double north, double /*east*/)
{
    const double stripWest = west + stripIndex * m_StripWidth;
    QNetworkRequest request
        = WebServiceEndpoint::request(m_Endpoint.servicesUrl(siteRequestPath(south, stripWest, north, stripWest + m_StripWidth)));
    request.setAttribute(QNetworkRequest::Attribute(RequestNumberAttribute), m_NextRequestNo);
    ++m_NextRequestNo;
    return m_Network->get(request);
}

void NWISDialog::httpFinished(QNetworkReply* reply)
{
    const int number = reply->request().attribute(QNetworkRequest::Attribute(RequestNumberAttribute)).toInt();
    if (number < m_FirstValidRequestNo) {
        // A request of an earlier search or of one the user stopped.
        reply->abort();
        reply->deleteLater();
        return;
    }
    if (m_Stopped || listFull()) {
        stopSearch();
        reply->abort();
        reply->deleteLater();
        return;
    }
    ++m_StripsAnswered;
    m_Progress->setValue(m_StripsAnswered);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Another reply's handler may have run while events were processed,
    // filled the list and warned: the warning comes once per search.
    const bool fullBefore = listFull();
    if (!fullBefore && reply->error() == QNetworkReply::NoError) {
        QList<NWISSite> sites;
        QXmlStreamReader xml(reply->readAll());
        while (!xml.atEnd() && sites.size() <= m_SiteCap) {
            if (xml.readNext() != QXmlStreamReader::StartElement
                || xml.name().compare(QLatin1String("site"), Qt::CaseInsensitive) != 0)
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            NWISSite site;
            site.m_SiteID = attributes.value(QStringLiteral("sno")).toString();
            site.m_SiteName = attributes.value(QStringLiteral("sna")).toString();
            site.m_Latitude = nwisAttributeNumber(attributes, QStringLiteral("lat"));
            site.m_Longitude = nwisAttributeNumber(attributes, QStringLiteral("lng"));
            sites.append(site);
        }

        appendFoundSites(m_FoundSites, sites, m_SiteCap, [this](const NWISSite& site) {
            return !m_AreaView || SiteSelectionArea::inFootprint(m_AreaView, site.m_Longitude, site.m_Latitude);
        });
    }
    reply->deleteLater();

    if (listFull() || m_StripsAnswered >= m_StripCount)
        stopSearch();
    if (listFull() && !fullBefore) {
        XPrompt::warning(GAppData::dialogParent(),
            g_AppData ? g_AppData->m_ApplicationName : QString(),
            QStringLiteral("The query resulted in more than %1 sites. Only the first %1 sites have been retrieved.")
                .arg(m_SiteCap),
            QMessageBox::Ok);
    }
}

void NWISDialog::cancelDownload()
{
    m_FirstValidRequestNo = m_NextRequestNo;
    // The requests in flight are aborted by the pool, each passing through httpFinished as a
    // stale one: dropping the cached connections would end them without a finished signal,
    // and their replies would never be released.
    stopSearch();
    m_Network->clearAccessCache();
}
