#pragma once

#include "service/WebServiceEndpoint.h"

#include <QString>

// The Water Quality Portal's endpoint as the configuration file would give
// it, at an address of the test's choosing (devweb's, or one the transport
// rules refuse).
class PortalEndpoint
{
public:
    static WebServiceEndpoint at(const QString& scheme, const QString& host);
};
