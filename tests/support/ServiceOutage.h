#pragma once

#include "support/RecordingHttpServer.h"

#include <QString>
#include <QVector>

// The data service down while the outage lives: the program is pointed at a loopback server that
// records every request and answers each with a SOAP fault; the destructor points the program back
// at the endpoint given. Tells how often a site's series was asked for.
class ServiceOutage
{
public:
    explicit ServiceOutage(const QString& endpointAfter);
    ~ServiceOutage();
    ServiceOutage(const ServiceOutage&) = delete;
    ServiceOutage& operator=(const ServiceOutage&) = delete;

    // How often the series of each site was asked for: the requests of the count operation that
    // name the site in the element, in units of the operation's attempts (a count that is no
    // multiple of them is given negated, so that it cannot pass for one).
    QVector<int> asks(const char* countOperation, const QString& siteElement, const QVector<int>& sites) const;
    // "asks of 2, 9, 990: 1 1 2": the sites and the asks, for a failure message.
    static QString describe(const QVector<int>& sites, const QVector<int>& asks);
    // Forgets the requests so far.
    void clear();

private:
    RecordingHttpServer m_Server;
    QString m_EndpointAfter;
};
