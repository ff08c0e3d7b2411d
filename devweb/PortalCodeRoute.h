#pragma once

#include "devweb/WebRoute.h"

#include <QMap>
#include <QStringList>

// The Water Quality Portal's code lists: "/Codes/<list>?mimeType=xml" for
// the lists providers, Samplemedia, Characteristicname, Characteristictype
// and Sitetype (letter case of the list's name ignored) answers an XML
// document of "Code" elements with the attribute "value", in the order of
// the data folder's "portal/codes/<list>.txt".
class PortalCodeRoute : public WebRoute
{
public:
    explicit PortalCodeRoute(const QString& dataFolder);

    QString family() const override { return QStringLiteral("portal"); }
    QString prefix() const override { return QStringLiteral("/Codes/"); }
    WebReply answer(const WebRequest& request) override;

private:
    QMap<QString, QStringList> m_Lists;     // by lower-case list name
};
