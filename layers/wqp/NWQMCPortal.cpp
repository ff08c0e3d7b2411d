// The Water Quality Portal's configured address and the requests sent there.
#include "layers/wqp/NWQMCPortal.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace {
QMutex s_PortalLock;
// Empty until the first call to settings() or setSettings.
std::optional<WebServiceEndpoint> s_Portal;
} // namespace

WebServiceEndpoint NWQMCPortal::settings()
{
    // The lock makes concurrent first calls fill the address once and keeps setSettings from
    // racing a read; the copy returned is made under the lock.
    QMutexLocker lock(&s_PortalLock);
    if (!s_Portal)
        s_Portal = WebServiceEndpoint::waterQualityPortal();
    return *s_Portal;
}

void NWQMCPortal::setSettings(const WebServiceEndpoint& endpoint)
{
    QMutexLocker lock(&s_PortalLock);
    s_Portal = endpoint;
}

QUrl NWQMCPortal::url(const QString& pathAndQuery)
{
    return settings().servicesUrl(pathAndQuery);
}

bool NWQMCPortal::isAllowed()
{
    // The check is made on the address of the root path.
    return WebServiceEndpoint::isAllowed(url(QStringLiteral("/")));
}

QNetworkRequest NWQMCPortal::request(const QString& pathAndQuery)
{
    return WebServiceEndpoint::request(url(pathAndQuery));
}
