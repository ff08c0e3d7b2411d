#include "service/ServiceProxies.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QtGlobal>
#include <QHostAddress>
#include <QMutex>
#include <QUrl>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// Global construction runs on the thread that later runs the event loop of the GUI.
const std::thread::id s_GuiThread = std::this_thread::get_id();

// The runtime keeps only pointers to the endpoint and certificate texts, and keeps using them after
// every clean-up of its context; these texts therefore live as long as the program.
const char* permanentText(const QByteArray& text)
{
    static QMutex mutex;
    static std::set<std::string> texts;
    QMutexLocker lock(&mutex);
    return texts.insert(text.toStdString()).first->c_str();
}

using OpenFunction = SOAP_SOCKET (*)(struct soap*, const char*, const char*, int);
OpenFunction s_RuntimeOpen = nullptr;

SOAP_SOCKET openAllowedConnection(struct soap* soap, const char* endpoint, const char* host, int port)
{
    if (!ServiceProxies::isEndpointAllowed(QString::fromUtf8(endpoint))) {
        soap_set_sender_error(soap, "Connection refused by the transport rule",
            "Plain http is used only for loopback hosts unless the configuration allows it", SOAP_TCP_ERROR);
        return SOAP_INVALID_SOCKET;
    }
    return s_RuntimeOpen(soap, endpoint, host, port);
}

}

DataService2SoapProxy& ServiceProxies::forCurrentThread()
{
    if (std::this_thread::get_id() == s_GuiThread)
        return g_ServiceProxy;
    thread_local std::unique_ptr<DataService2SoapProxy> proxy;
    if (!proxy) {
        proxy = std::make_unique<DataService2SoapProxy>();
        configure(*proxy, g_ServiceEndpoint);
    }
    return *proxy;
}

void ServiceProxies::configure(DataService2SoapProxy& proxy, const QString& endpoint)
{
    static std::once_flag runtimeReady;
    std::call_once(runtimeReady, []() {
        soap_ssl_init();
        const soap fresh;
        s_RuntimeOpen = fresh.fopen;
    });

    // Texts are UTF-8 in both directions (the runtime's default would take them as Latin-1).
    soap_set_mode(&proxy, SOAP_C_UTFSTRING);
    proxy.soap_endpoint = endpoint.isEmpty() ? nullptr : permanentText(endpoint.toUtf8());
    proxy.fopen = openAllowedConnection;

    const QString caFile = ServiceSettings::caFile();
    if (soap_ssl_client_context(&proxy, SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_TLSv1_2 | SOAP_TLSv1_3,
            nullptr, nullptr, caFile.isEmpty() ? nullptr : permanentText(caFile.toLocal8Bit()), nullptr, nullptr)
        != SOAP_OK) {
        // The https connections of this proxy then fail on their own; the proxy stays usable for http.
        const char* reason = soap_fault_string(&proxy);
        qWarning("Data service: the https settings cannot be used: %s", reason ? reason : "");
    }
}

bool ServiceProxies::isEndpointAllowed(const QString& url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (ServiceSettings::allowPlainHttp())
        return true;
    const QString host = parsed.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}
