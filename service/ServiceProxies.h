#pragma once

#include <QString>

class DataService2SoapProxy;

// The data-service proxies. A proxy is never shared between threads: the GUI thread calls through
// g_ServiceProxy, every other thread through a proxy of its own. Every proxy reaches the service over
// https with the server's certificate verified, or over plain http when the host is a loopback address
// or the configuration allows plain http (ServiceSettings); any other connection is refused before it
// is made.
class ServiceProxies
{
public:
    ServiceProxies() = delete;

    // The calling thread's proxy: g_ServiceProxy on the GUI thread; on any other thread a proxy made on
    // the thread's first call with g_ServiceEndpoint, and deleted when the thread ends.
    static DataService2SoapProxy& forCurrentThread();

    // Points the proxy at the endpoint (empty: the built-in default endpoint), makes it exchange texts as
    // UTF-8 and gives it the transport rule above. Every proxy the program makes goes through here
    // once, and again after the proxy's reset().
    static void configure(DataService2SoapProxy& proxy, const QString& endpoint);

    // The transport rule for one URL: https always; http to "localhost", 127.0.0.0/8 or ::1; any http
    // when plain http is allowed by the configuration; nothing else.
    static bool isEndpointAllowed(const QString& url);
};
