// The groundwater levels chosen per well and time period: counted, sent as record arrays in pages,
// stored and deleted one well at a time in the table GWLByTimePeriod.
#include "devservice/DevDataService.h"

#include <sqlite3.h>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// The largest page the service sends, whatever a request asks for.
const int kMaxLevelPageRecords = 10000;

} // namespace

// Counts the levels stored for one time period. It uses the request's timePeriodID field and logs
// nothing.
int DevDataService::GetNumberofGWLByTimePeriodRecords(_ns1__GetNumberofGWLByTimePeriodRecords* request,
                                                      _ns1__GetNumberofGWLByTimePeriodRecordsResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetNumberofGWLByTimePeriodRecords", request, faults, name))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QStringLiteral("SELECT count(*) FROM GWLByTimePeriod WHERE TimePeriodID = ?1"));
    st.bind(1, request->timePeriodID);
    if (!st.next())
        return fault(st.error());
    response.GetNumberofGWLByTimePeriodRecordsResult = st.intValue(0);
    return SOAP_OK;
}

int DevDataService::GetGWLByTimePeriodRecords(_ns1__GetGWLByTimePeriodRecords* request,
                                              _ns1__GetGWLByTimePeriodRecordsResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetGWLByTimePeriodRecords", request, faults, name))
        return rc;
    m_Context.requests.append(QStringLiteral("GetGWLByTimePeriodRecords"),
                              QStringLiteral("%1 %2 %3")
                                  .arg(request->TimePeriodID)
                                  .arg(request->startingRecord)
                                  .arg(request->requestedChunkSize));
    // Checked after logging, so rejected pages are recorded too.
    if (request->startingRecord < 0 || request->requestedChunkSize < 0)
        return fault(QStringLiteral("GetGWLByTimePeriodRecords: invalid page."));
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // Capped at 10000 records, e.g. a chunk of 20000 gives 10000. shortPage can cut it further.
    int limit = qMin(request->requestedChunkSize, kMaxLevelPageRecords);
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    // Ordering by WellID lets consecutive OFFSETs walk the period without skipping or repeating
    // wells.
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT WellID, TimePeriodID, GWLElevation, GWLDateTime FROM GWLByTimePeriod WHERE TimePeriodID = ?1"
        " ORDER BY WellID LIMIT ?2 OFFSET ?3"));
    st.bind(1, request->TimePeriodID);
    st.bind(2, limit);
    st.bind(3, request->startingRecord);
    ns1__ArrayOfGWLByTimePeriodRecord* list = soap_new_ns1__ArrayOfGWLByTimePeriodRecord(this);
    while (st.next()) {
        ns1__GWLByTimePeriodRecord* record = soap_new_ns1__GWLByTimePeriodRecord(this);
        record->WellID = st.intValue(0);
        record->TimePeriodID = st.intValue(1);
        record->GWLElevation = st.doubleValue(2);
        record->GWLDateTime = st.doubleValue(3);
        list->GWLByTimePeriodRecord.push_back(record);
    }
    if (!st.error().isEmpty())
        return fault(st.error());
    // Appends faults.extra copies of the last record. Example: 3 rows with extra 2 gives 5, the
    // last three alike. An empty list gets nothing added.
    for (int i = 0; i < faults.extra && !list->GWLByTimePeriodRecord.empty(); ++i) {
        ns1__GWLByTimePeriodRecord* copy = soap_new_ns1__GWLByTimePeriodRecord(this);
        *copy = *list->GWLByTimePeriodRecord.back();
        list->GWLByTimePeriodRecord.push_back(copy);
    }
    if (!faults.omit)
        response.GetGWLByTimePeriodRecordsResult = list;
    return SOAP_OK;
}

// Stores one level only when both the well and the time period exist. The boolean answer reports
// whether a row was written.
int DevDataService::StoreGWLByTimePeriod(_ns1__StoreGWLByTimePeriod* request,
                                         _ns1__StoreGWLByTimePeriodResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("StoreGWLByTimePeriod", request, faults, name))
        return rc;
    SqliteConnection db;
    // Opened with true, as every writing operation here does. Readers pass false.
    if (!openDatabase(db, name, true))
        return fault(db.lastError());
    // A level is kept only for a well and a time period that exist; the answer says whether it was.
    SqliteStatement st(db.handle(), QStringLiteral(
        "INSERT OR REPLACE INTO GWLByTimePeriod (WellID, TimePeriodID, GWLElevation, GWLDateTime)"
        " SELECT ?1, ?2, ?3, ?4 WHERE EXISTS (SELECT 1 FROM Well WHERE WellID = ?1)"
        " AND EXISTS (SELECT 1 FROM TimePeriod WHERE TimePeriodID = ?2)"));
    st.bind(1, request->WellID);
    st.bind(2, request->TimePeriodID);
    // Converted so the double overload of bind is chosen.
    st.bind(3, static_cast<double>(request->GroundwaterElevation));
    // elapsedTime is stored as GWLDateTime.
    st.bind(4, request->elapsedTime);
    if (!st.run())
        return fault(st.error());
    // sqlite3_changes counts the rows of the last statement on this connection. It is 0 when an
    // EXISTS check fails, because the SELECT then gives no row to insert.
    response.StoreGWLByTimePeriodResult = sqlite3_changes(db.handle()) > 0;
    return SOAP_OK;
}

// Removes the level of one well in one time period.
int DevDataService::DeleteGWLByTimePeriod(_ns1__DeleteGWLByTimePeriod* request,
                                          _ns1__DeleteGWLByTimePeriodResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("DeleteGWLByTimePeriod", request, faults, name))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, true))
        return fault(db.lastError());
    SqliteStatement st(db.handle(),
                       QStringLiteral("DELETE FROM GWLByTimePeriod WHERE TimePeriodID = ?1 AND WellID = ?2"));
    st.bind(1, request->TimePeriodID);
    st.bind(2, request->WellID);
    if (!st.run())
        return fault(st.error());
    // True when the well had a level in the period.
    response.DeleteGWLByTimePeriodResult = sqlite3_changes(db.handle()) > 0;
    return SOAP_OK;
}
