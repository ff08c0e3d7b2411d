/*
 * Downloads perforated intervals for m_WellIDs in groups of GroupSize wells. getAllFields slices
 * the id list, makes a comma-separated text of each slice and hands it to fetchGroup. fetchGroup
 * runs one TableFetch count and its pages of at most 500 records. Each interval is allocated and
 * appended to m_Records, which the destructor deletes. m_Status is shared by all groups, so
 * getAllFields folds each group's outcome into groupFailed before the next group runs.
 */
#include "service/DBWellPerforationData.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

constexpr int PerforationPageLimit = 500;

} // namespace

DBWellPerforationData::DBWellPerforationData(int)
{
}

DBWellPerforationData::~DBWellPerforationData()
{
    // The intervals are owned by the list and freed here.
    qDeleteAll(m_Records);
}

void DBWellPerforationData::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

// Each id is trimmed and its inner whitespace collapsed to one space, so [" 12 ", "3\n4"] gives
// "12,3 4".
QString DBWellPerforationData::groupText(const QStringList& ids)
{
    QStringList simplified;
    simplified.reserve(ids.size());
    for (const QString& id : ids)
        simplified.append(id.simplified());
    return simplified.join(QLatin1Char(','));
}

void DBWellPerforationData::getAllFields()
{
    // An empty list fails without sending any request.
    if (m_WellIDs.isEmpty()) {
        m_Status = StatusFailed;
        return;
    }
    // A later group that completes must not hide an earlier one that failed: the intervals would
    // look whole while some wells have none.
    bool groupFailed = false;
    // 250 ids give groups starting at 0, 100 and 200; mid clips the last group to 50.
    for (int first = 0; first < m_WellIDs.size(); first += GroupSize) {
        // A failed count stops at once and leaves the later groups unasked. The intervals of
        // earlier groups stay.
        if (!fetchGroup(groupText(m_WellIDs.mid(first, GroupSize))))
            return;
        if (m_Status != StatusDone)
            groupFailed = true;
    }
    if (groupFailed)
        m_Status = StatusFailed;
}

bool DBWellPerforationData::fetchGroup(const QString& wellIDs)
{
    // The requests store this string's address, so it must live until the count and all pages are
    // done, which the function frame ensures.
    std::string ids = wellIDs.toStdString();
    ServiceCredentials credentials;
    int received = 0;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofWellPerforations";
    fetch.pageOperation = "getWellPerforationFromIDs";
    fetch.pageLimit = PerforationPageLimit;
    fetch.count = ServiceCall::count(
        &DataService2SoapProxy::GetNumberofWellPerforations,
        &_ns1__GetNumberofWellPerforationsResponse::GetNumberofWellPerforationsResult, credentials,
        [&](_ns1__GetNumberofWellPerforations& request) { request.wellIDs = &ids; });
    // The page request is built once here and called once for each page.
    const auto intervals = ServiceCall::page(
        &DataService2SoapProxy::getWellPerforationFromIDs,
        &_ns1__getWellPerforationFromIDsResponse::getWellPerforationFromIDsResult, credentials,
        [&](_ns1__getWellPerforationFromIDs& request) { request.wellIDs = &ids; });
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        const auto* answer = intervals(proxy, startingRecord, requestedChunkSize);
        if (!answer) {
            // Sent once: a failure ends the group, also when no interval was missing.
            m_Status = StatusFailed;
            return false;
        }
        for (const ns1__WellPerforation* element : answer->WellPerforation) {
            // A null element marks the group failed only while intervals are still owed, and the
            // loop goes on.
            if (!element) {
                // The intervals after it are still taken.
                if (received < m_RecordCount)
                    m_Status = StatusFailed;
                continue;
            }
            auto* interval = new WellPerforationData;
            interval->WellID = element->WellID;
            interval->IntervalNumber = element->IntervalNumber;
            // The depths are narrowed to float.
            interval->DepthTop = static_cast<float>(element->DepthTop);
            interval->DepthBottom = static_cast<float>(element->DepthBottom);
            m_Records.append(interval);
            ++received;
            ++taken;
        }
        return true;
    };
    if (!fetch.countRecords(*this))
        return false;
    // The group returns true once its count has succeeded. The outcome of its pages reaches
    // getAllFields only through m_Status.
    fetch.fetchPages(*this);
    return true;
}
