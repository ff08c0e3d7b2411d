#pragma once

#include "devweb/WebReply.h"
#include "devweb/WebRequest.h"

#include <QString>

// One family of devweb's routes (the tiles, and later the site searches,
// portal and geocoding answers of the public services the program reaches):
// the requests whose path begins with its prefix are its to answer. A new
// family is one small class of this kind, handed to the server in main.cpp.
class WebRoute
{
public:
    virtual ~WebRoute() = default;

    // The family's name in the request log, e.g. "tiles".
    virtual QString family() const = 0;
    // The start of the paths it answers, e.g. "/tiles/".
    virtual QString prefix() const = 0;
    virtual WebReply answer(const WebRequest& request) = 0;
};
