// The inventory page address of a USGS site.
#include "layers/nwis/NWISInventoryLink.h"

#include "service/WebServiceEndpoint.h"

QUrl NWISInventoryLink::url(const WebServiceEndpoint& endpoint, const QString& siteNumber)
{
    QUrl link = endpoint.webUrl(QStringLiteral("/nwis/inventory/"));
    // toPercentEncoding escapes '&', '=', '#', '/' and every other reserved character of the
    // number, and StrictMode takes the query as already encoded, so the number stays one value.
    link.setQuery(QStringLiteral("agency_cd=USGS&site_no=") + QString::fromLatin1(QUrl::toPercentEncoding(siteNumber)),
        QUrl::StrictMode);
    return link;
}

QUrl NWISInventoryLink::url(const QString& siteNumber)
{
    return url(WebServiceEndpoint::nwis(), siteNumber);
}
