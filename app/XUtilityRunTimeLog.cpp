// The usage and error log of the data service.
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/XPrompt.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// simplified collapses newlines and runs of spaces into single spaces, so "a\n  b" is stored as
// QVX: a b.
std::string logLine(const QString& text)
{
    return (QStringLiteral("QVX: ") + text).simplified().toStdString();
}

// Without an application instance this is false, so no dialog is shown.
bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

// Fills defaults when the credentials lack them: user ID 0 becomes 1, and an empty database name
// becomes Quorvel. The clientComputerIP field carries m_MacAddress. The call's outcome is not
// checked, so a failed log is silent.
void XUtility::storeRunTimeLogEx(const QString& tag)
{
    std::string line = logLine(tag);
    ServiceCredentials credentials;
    if (credentials.userId == 0)
        credentials.userId = 1;
    if (credentials.databaseName.empty())
        credentials.databaseName = "Quorvel";
    std::string computerName = g_AppData ? g_AppData->m_HostName.toStdString() : std::string();
    std::string computerAddress = g_AppData ? g_AppData->m_MacAddress.toStdString() : std::string();
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    ServiceAttempt::run("StoreRunTimeLogEx", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__StoreRunTimeLogEx request;
        credentials.fill(request);
        request.logMessage = &line;
        request.clientComputerName = &computerName;
        request.clientComputerIP = &computerAddress;
        _ns1__StoreRunTimeLogExResponse response;
        return proxy.StoreRunTimeLogEx(&request, response) == SOAP_OK;
    });
}

void XUtility::storeRunTimeLog(const QString& message, bool showDialog, bool showRawMessage)
{
    // Dialogs are shown only on the GUI thread; from other threads the message is logged only.
    if (showDialog && onGuiThread()) {
        // Without showRawMessage the message is quoted inside a fixed explanatory sentence.
        const QString text = showRawMessage
            ? message
            : QStringLiteral("The following error has occured during the execution of Quorvel.\n\"") + message
                + QLatin1Char('"');
        XPrompt::warning(GAppData::dialogParent(), QStringLiteral("Quorvel"), text);
    }
    // The log is sent whether or not a dialog was shown.
    std::string line = logLine(message);
    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    ServiceAttempt::run("StoreRunTimeLog", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__StoreRunTimeLog request;
        credentials.fill(request);
        request.logMessage = &line;
        _ns1__StoreRunTimeLogResponse response;
        return proxy.StoreRunTimeLog(&request, response) == SOAP_OK;
    });
}
