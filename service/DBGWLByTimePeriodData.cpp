/*
 * Keeps the levels of one time period per well in step with the service. getAllFields counts the
 * records through TableFetch, then pages through GetGWLByTimePeriodRecords itself and copies each
 * element by value into m_Records. storeRecord and deleteRecord change one well on the service
 * first and touch m_Records only after the service accepts. findRecord matches both well and
 * period, while indexOfWell, used by the two changes, matches the well alone.
 */
#include "service/DBGWLByTimePeriodData.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCall.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBGWLByTimePeriodData::DBGWLByTimePeriodData() = default;

void DBGWLByTimePeriodData::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGWLByTimePeriodData::getAllFields()
{
    // Emptied first, so a repeated fetch replaces the records instead of adding to them.
    m_Records.resize(0);    // keeps the capacity
    // The calling thread's proxy carries every page call of this fetch.
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    ServiceCredentials credentials;

    TableFetch counting;
    counting.countOperation = "GetNumberofGWLByTimePeriodRecords";
    // Copied so the request lambdas capture a plain value rather than this.
    const int timePeriodID = m_TimePeriodID;
    counting.count = ServiceCall::count(
        &DataService2SoapProxy::GetNumberofGWLByTimePeriodRecords,
        &_ns1__GetNumberofGWLByTimePeriodRecordsResponse::GetNumberofGWLByTimePeriodRecordsResult, credentials,
        [timePeriodID](_ns1__GetNumberofGWLByTimePeriodRecords& request) { request.timePeriodID = timePeriodID; });
    // On a failed count the method returns with the records already emptied, and the status stays
    // as countRecords left it.
    if (!counting.countRecords(*this))
        return;
    const int total = m_RecordCount;
    // The page size is the total capped at PageLimit: 1200 records give pages of 500, and 120 give
    // one page of 120. With a total of 0, one request for 0 records is still made, and if it is
    // answered the status becomes Done.
    m_PageSize = total <= PageLimit ? total : PageLimit;

    const auto fetchPage = ServiceCall::page(
        &DataService2SoapProxy::GetGWLByTimePeriodRecords,
        &_ns1__GetGWLByTimePeriodRecordsResponse::GetGWLByTimePeriodRecordsResult, credentials,
        [timePeriodID](_ns1__GetGWLByTimePeriodRecords& request) { request.TimePeriodID = timePeriodID; });
    // Advanced by one per record taken, so each page starts right after the last record received.
    int startingRecord = m_StartRecord;
    int received = 0;
    m_Status = StatusRunning;
    for (;;) {
        const int missing = total - received;
        // The last page shrinks to what is missing. With a total of 1200 and pages of 500, the
        // third request asks for 200.
        const int requested = missing < m_PageSize ? missing : m_PageSize;
        int added = 0;
        // The lambda answers false only when no array came back; a null element is reported
        // through m_Status instead.
        const bool answered = ServiceAttempt::run("GetGWLByTimePeriodRecords", [&]() {
            ServiceCallScope scope(proxy);
            const ns1__ArrayOfGWLByTimePeriodRecord* answer = fetchPage(proxy, startingRecord, requested);
            if (!answer)
                return false;
            // While records are still missing, a null element fails the fetch and stops reading
            // the page. After all announced records have arrived, null elements are skipped but
            // non-null ones are still appended.
            for (const ns1__GWLByTimePeriodRecord* element : answer->GWLByTimePeriodRecord) {
                if (!element) {
                    if (received < total) {
                        m_Status = StatusFailed;
                        break;
                    }
                    continue;
                }
                m_Records.append(GWLByTimePeriodRecord(element->WellID, element->TimePeriodID,
                                                       element->GWLElevation, element->GWLDateTime / 1000.0));
                ++received;
                ++startingRecord;
                ++added;
            }
            return true;
        });
        if (!answered)
            m_Status = StatusFailed;
        // A page that brings nothing while records are missing would be asked again without end.
        else if (added == 0 && received < total)
            m_Status = StatusFailed;
        // Stops when every announced record has arrived or when any step above set a status other
        // than running.
        if (received >= total || m_Status != StatusRunning)
            break;
    }
    // Only a fetch still marked running is judged here. For example, a total of 500 with 502
    // elements received ends Failed, and all 502 records stay.
    if (m_Status == StatusRunning)
        m_Status = received == total ? StatusDone : StatusFailed;
}

// A linear search that returns the first match. The pointer addresses an element of m_Records, so
// an append or remove may invalidate it.
GWLByTimePeriodRecord* DBGWLByTimePeriodData::findRecord(int timePeriodID, int wellID)
{
    for (GWLByTimePeriodRecord& record : m_Records) {
        if (record.WellID == wellID && record.TimePeriodID == timePeriodID)
            return &record;
    }
    return nullptr;
}

bool DBGWLByTimePeriodData::storeRecord(int wellID, float elevation, double milliseconds)
{
    ServiceCredentials credentials;
    const bool stored = ServiceCall::attempt(
        "StoreGWLByTimePeriod", &DataService2SoapProxy::StoreGWLByTimePeriod, credentials,
        [&](_ns1__StoreGWLByTimePeriod& request) {
            request.TimePeriodID = m_TimePeriodID;
            request.WellID = wellID;
            request.GroundwaterElevation = elevation;
            // The service gets the time in milliseconds. The local record keeps seconds, the same
            // division by 1000 that getAllFields applies.
            request.elapsedTime = milliseconds;
        },
        [](const _ns1__StoreGWLByTimePeriodResponse& response) { return response.StoreGWLByTimePeriodResult; });
    if (!stored)
        return false;
    // Finds the well's first record whatever its TimePeriodID, because indexOfWell ignores the
    // period.
    const int index = indexOfWell(wellID);
    if (index >= 0) {
        m_Records[index].GWLElevation = elevation;
        m_Records[index].GWLDateTime = milliseconds / 1000.0;
    } else {
        m_Records.append(GWLByTimePeriodRecord(wellID, m_TimePeriodID, elevation, milliseconds / 1000.0));
    }
    return true;
}

bool DBGWLByTimePeriodData::deleteRecord(int wellID)
{
    ServiceCredentials credentials;
    bool deleted = false;
    // The response lambda always returns true, so a service answer of false still counts as an
    // answered call. The answer itself travels in deleted.
    const bool answered = ServiceCall::attempt(
        "DeleteGWLByTimePeriod", &DataService2SoapProxy::DeleteGWLByTimePeriod, credentials,
        [&](_ns1__DeleteGWLByTimePeriod& request) {
            request.TimePeriodID = m_TimePeriodID;
            request.WellID = wellID;
        },
        [&](const _ns1__DeleteGWLByTimePeriodResponse& response) {
            deleted = response.DeleteGWLByTimePeriodResult;
            return true;
        });
    if (!answered)
        return false;
    if (deleted) {
        const int index = indexOfWell(wellID);
        // Only the well's first record is removed; any later record of the same well stays.
        if (index >= 0)
            m_Records.remove(index);
    }
    return deleted;
}

// A linear search by well alone that gives the first index, or -1 when no record has the well.
int DBGWLByTimePeriodData::indexOfWell(int wellID) const
{
    for (int i = 0; i < m_Records.size(); ++i) {
        if (m_Records[i].WellID == wellID)
            return i;
    }
    return -1;
}
