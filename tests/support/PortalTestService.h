#pragma once

#include "support/DevWeb.h"
#include "support/WellTestService.h"

#include <QString>

// What the Water Quality Portal dialogs' tests stand on: devweb as the
// portal, the demo data service with the demo user signed in to the demo
// project, and the portal's code lists loaded from devweb.
class PortalTestService
{
public:
    // False, with the reason, when a service does not start or the code
    // lists do not arrive within 20 seconds.
    bool start(QString* error);

    DevWeb web;
    WellTestService service;
};
