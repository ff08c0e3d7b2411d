/*
 * Starts devweb, points the portal at its local port, starts the data service, signs in the demo
 * user and waits for the lookup to complete, in that order, since each step needs the one before.
 */
#include "support/PortalTestService.h"

#include "support/PortalEndpoint.h"

#include "app/GAppData.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"

#include <QNetworkReply>
#include <QTest>

bool PortalTestService::start(QString* error)
{
    // Lets QNetworkReply* pass through queued signal connections.
    qRegisterMetaType<QNetworkReply*>();
    if (!web.start(error))
        return false;
    // Set before the data service starts; devweb's port is known only once it has started.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(web.port())));
    if (!service.start(error))
        return false;
    service.signInDemo();
    if (!QTest::qWaitFor([this]() { return service.app->m_NWQMCLookup->isComplete(); }, 20000)) {
        if (error)
            *error = QStringLiteral("the portal's code lists did not arrive");
        return false;
    }
    return true;
}
