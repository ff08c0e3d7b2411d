/*
 * Fills the time-period list of the current project. A cached block is used when loadCurrentBlock
 * accepts it. Otherwise the service is asked first for the number of periods and then for pages of
 * periods, and each element becomes a ZTimePeriod for m_TimePeriods. indexOf and getTimePeriod
 * search that list from the front, so they see only what the last fetch left in it.
 */
#include "service/DBTimePeriod.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBTimePeriod::DBTimePeriod()
    : CachedRecordTable({QStringLiteral("TimePeriod"), QStringLiteral("ProjectTimePeriod")},
                        QStringLiteral("DBTimePeriod"), true, QStringLiteral("1.0"))
{
}

void DBTimePeriod::getAllFields()
{
    if (loadCurrentBlock())
        return;

    // The project id is read once, so the count request and every page request name the same
    // project.
    const int projectID = TableFetch::currentProjectID();
    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofTimePeriods";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofTimePeriods,
                                     &_ns1__GetNumberofTimePeriodsResponse::GetNumberofTimePeriodsResult,
                                     credentials, [&](_ns1__GetNumberofTimePeriods& request) {
                                         request.ProjectID = projectID;
                                     });
    fetch.page = ServiceCall::recordPage(
        &DataService2SoapProxy::GetTimePeriods, &_ns1__GetTimePeriodsResponse::GetTimePeriodsResult,
        &ns1__ArrayOfTimePeriod::TimePeriod, m_TimePeriods, credentials,
        [projectID](_ns1__GetTimePeriods& request) { request.ProjectID = projectID; },
        [](const ns1__TimePeriod& element) {
            auto* period = new ZTimePeriod;
            period->m_TimePeriodID = element.TimePeriodID;
            period->m_Name = TableFetch::text(element.Name);
            // The service sends milliseconds, which are turned into seconds for the conversion;
            // 90000 becomes 90.0. The raw milliseconds are kept beside the date times.
            period->m_StartDateTime = XUtility::secondsToDateTime(element.StartDateTime / 1000.0);
            period->m_EndDateTime = XUtility::secondsToDateTime(element.EndDateTime / 1000.0);
            period->m_StartMilliseconds = element.StartDateTime;
            period->m_EndMilliseconds = element.EndDateTime;
            return period;
        });
    // When the count fails no page is asked, and the status stays as countRecords left it.
    if (!fetch.countRecords(*this))
        return;
    // A project with no periods is marked failed, and no page is requested.
    if (m_RecordCount < 1) {
        m_Status = StatusFailed;
        return;
    }
    fetch.fetchPages(*this);
}

int DBTimePeriod::indexOf(int timePeriodID) const
{
    for (int i = 0; i < m_TimePeriods.size(); ++i) {
        if (m_TimePeriods.at(i)->m_TimePeriodID == timePeriodID)
            return i;
    }
    return -1;
}

ZTimePeriod* DBTimePeriod::getTimePeriod(int timePeriodID)
{
    const int index = indexOf(timePeriodID);
    // The pointer belongs to the list; -1 from indexOf gives null.
    return index < 0 ? nullptr : m_TimePeriods.at(index);
}
