#pragma once

#include "service/WebServiceEndpoint.h"

#include <QNetworkRequest>
#include <QString>

// The Water Quality Portal's address that every request of the family goes
// to: the [WaterQualityPortal] group of the configuration file, read once,
// until setSettings puts another in its place (tests point it at devweb
// before the application state asks for the code lists).
class NWQMCPortal
{
public:
    static WebServiceEndpoint settings();
    static void setSettings(const WebServiceEndpoint& endpoint);

    // Scheme, host and the path with its query, taken as already encoded
    // (Latin-1, lenient parsing).
    static QUrl url(const QString& pathAndQuery);
    // Whether the transport rules let requests go to the portal.
    static bool isAllowed();
    // A GET request for the path and query, with the https rules.
    static QNetworkRequest request(const QString& pathAndQuery);
};
