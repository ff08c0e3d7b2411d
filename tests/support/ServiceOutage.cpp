/*
 * Points the global service endpoint and proxy at a recording loopback server for as long as the
 * outage lives, and points them at the given endpoint again on destruction. Both the constructor
 * and the destructor reconfigure ServiceProxies after g_ServiceEndpoint changes. asks reads the
 * server's log to count the requests per site.
 */
#include "support/ServiceOutage.h"

#include "support/SoapEnvelope.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"

#include <QRegularExpression>
#include <QStringList>

ServiceOutage::ServiceOutage(const QString& endpointAfter)
    : m_EndpointAfter(endpointAfter)
{
    m_Server.setDefaultAnswer(SoapEnvelope::fault("Service Unavailable"));
    g_ServiceEndpoint = m_Server.url();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
}

ServiceOutage::~ServiceOutage()
{
    g_ServiceEndpoint = m_EndpointAfter;
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
}

QVector<int> ServiceOutage::asks(const char* countOperation, const QString& siteElement,
                                 const QVector<int>& sites) const
{
    // The pattern needs the operation name, then the element closing on a number:
    // "siteElement>990<" captures 990. The greedy ".*" settles on the last such element in the
    // body.
    const QRegularExpression site(QLatin1String(countOperation) + QStringLiteral(".*")
                                  + QRegularExpression::escape(siteElement) + QStringLiteral(">(\\d+)<"));
    QVector<int> requests(sites.size(), 0);
    for (const RecordingHttpServer::Request& request : m_Server.requests()) {
        const QRegularExpressionMatch match = site.match(QString::fromUtf8(SoapEnvelope::requestBody(request)));
        // Requests that match no listed site, or name a different operation, are not counted.
        const int index = match.hasMatch() ? sites.indexOf(match.captured(1).toInt()) : -1;
        if (index >= 0)
            ++requests[index];
    }
    const int attempts = ServiceAttempt::attemptsFor(countOperation);
    QVector<int> result;
    for (int sent : qAsConst(requests))
        result.append(sent % attempts == 0 ? sent / attempts : -sent);
    return result;
}

QString ServiceOutage::describe(const QVector<int>& sites, const QVector<int>& asks)
{
    QStringList ids;
    for (int site : sites)
        ids << QString::number(site);
    QStringList counts;
    for (int n : asks)
        counts << QString::number(n);
    return QStringLiteral("asks of %1: %2").arg(ids.join(QStringLiteral(", ")), counts.join(QLatin1Char(' ')));
}

void ServiceOutage::clear()
{
    m_Server.clear();
}
