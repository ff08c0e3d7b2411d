/*
 * Runs the service call GetList with the two SQL texts m_SQL1 and m_SQL2. On success it fills
 * m_List with the returned strings, each trimmed of surrounding whitespace.
 */
#include "service/DBGetList.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

DBGetList::DBGetList() = default;

void DBGetList::run()
{
    // Cleared first, so a failed run leaves the list empty.
    m_List.clear();
    ServiceCredentials credentials;
    // The request holds pointers to these strings, so they are locals that live through the call.
    std::string sql1 = m_SQL1.toStdString();
    std::string sql2 = m_SQL2.toStdString();
    m_Status = StatusRunning;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    // Rows are collected here and copied into m_List only once the call has succeeded.
    QStringList rows;
    const bool fetched = ServiceAttempt::run("GetList", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__GetList request;
        request.sql1 = &sql1;
        request.sql2 = &sql2;
        credentials.fill(request);
        _ns1__GetListResponse response;
        if (proxy.GetList(&request, response) != SOAP_OK || !response.GetListResult)
            return false;
        for (const std::string& row : response.GetListResult->string)
            rows.append(QString::fromStdString(row).trimmed());
        return true;
    });
    if (!fetched) {
        m_Status = StatusFailed;
        return;
    }
    m_List = rows;
    // Only a run still marked running becomes Done.
    if (m_Status == StatusRunning)
        m_Status = StatusDone;
}
