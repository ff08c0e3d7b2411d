// The environmental sites of the "geotracker3" database, whatever database a request names: the
// EnviroStor count and the pages of EnviroStor sites, GeoTracker cleanup sites and permitted UST
// facilities in a longitude/latitude box, each field of a row written by its type in the order of
// the table's columns, the monitoring wells of a box with their least value counts, and the
// details of one cleanup site.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/PageWriter.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Every operation here opens this database. A request's databaseName only goes through database(),
// which can end the call through rc, and never picks the file that is opened.
const char* const kEnvSiteDatabase = "geotracker3";
// The box filter, with parameters 1 to 4 bound by bindEnvSiteBox. The bounds are inclusive, so a
// site exactly on an edge is returned. Callers put it straight after the table or view name.
// Anything added after it must therefore start with AND or a clause keyword, as the wells query
// does with " AND WLCount >= ?7".
const char* const kEnvSiteBox = " WHERE longitude >= ?1 AND longitude <= ?2 AND latitude >= ?3 AND latitude <= ?4";
// The largest page the service sends, whatever a request asks for.
const int kMaxEnvSitePage = 5000;

// The field types of the page records, one letter per column: i int, d double, t text.
const char* const kEnviroStorFields = "titddttttttttttttttttttttttttttttt";
// Cleanup site columns are three ints, two doubles and seven texts, twelve in all. Letters are
// matched to the row by position, so they must follow the order of the table's columns, since the
// query uses SELECT *.
const char* const kCleanupSiteFields = "iiiddttttttt";
// Permitted UST columns are two ints, two doubles and seven texts, eleven in all. Only as many
// columns as there are letters are written for each row.
const char* const kTankFields = "iiddttttttt";
// The monitoring wells' columns in their page order.
const char* const kGTWellColumns = "last_update, id, spare_int1, county, global_id, field_point_name, longitude,"
                                   " latitude, WLCount, WQCount, spare_int2";
// One letter for each of the eleven columns in kGTWellColumns, in the same order: last_update t,
// id i, spare_int1 i, three texts, longitude and latitude d, then WLCount, WQCount and spare_int2
// i.
const char* const kGTWellFields = "tiitttddiii";

// Any request type with minLongitude, maxLongitude, minLatitude and maxLatitude fits. They are
// bound to ?1 to ?4 in the order kEnvSiteBox uses them.
template <typename Request>
void bindEnvSiteBox(SqliteStatement& st, const Request* request)
{
    st.bind(1, request->minLongitude);
    st.bind(2, request->maxLongitude);
    st.bind(3, request->minLatitude);
    st.bind(4, request->maxLatitude);
}

} // namespace

namespace {

// The record fields of the statement's row by the field letters.
void writeEnvSiteFields(PageWriter& writer, SqliteStatement& st, const char* fields)
{
    // One column per letter, read by index c, so column 0 goes with the first letter.
    const int count = static_cast<int>(qstrlen(fields));
    writer.beginRecord();
    for (int c = 0; c < count; ++c) {
        // Any letter other than i or d is written as UTF-8 bytes, which is how 't' columns are
        // sent.
        if (fields[c] == 'i')
            writer.writeInt32(st.intValue(c));
        else if (fields[c] == 'd')
            writer.writeDouble(st.doubleValue(c));
        else
            writer.writeBytes(st.utf8Value(c));
    }
}

} // namespace

// Shared path for the three box pages. It runs begin, checkAccount and the database name check,
// logs the page, rejects negative values, opens geotracker3, caps the limit and writes the rows in
// rowid order through PageWriter. Example: startingRecord 10000 with requestedChunkSize 8000 gives
// LIMIT 5000 OFFSET 10000, so rows 10001 to 15000 of the box.
template <typename Request>
int DevDataService::envSitePage(const char* operation, const char* table, const char* fields, Request* request,
                                xsd__base64Binary*& result)
{
    Faults faults;
    int rc = begin(operation, faults);
    // checkAccount runs only when begin returned 0. The assignment inside the condition keeps
    // whichever code is nonzero.
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    database(request->databaseName, rc);
    if (rc)
        return rc;
    // Logged before the page is checked, so rejected requests are recorded too.
    m_Context.requests.append(QLatin1String(operation), QStringLiteral("%1 %2")
                                                            .arg(request->startingRecord)
                                                            .arg(request->requestedChunkSize));
    // A negative chunk is a fault here. The wells page clamps it to 0 instead.
    if (request->startingRecord < 0 || request->requestedChunkSize < 0)
        return fault(QStringLiteral("%1: invalid page.").arg(QLatin1String(operation)));
    SqliteConnection db;
    if (!openDatabase(db, QLatin1String(kEnvSiteDatabase), false))
        return fault(db.lastError());
    int limit = qMin(request->requestedChunkSize, kMaxEnvSitePage);
    // A negative shortPage leaves the limit alone. Zero or more cuts the page further, e.g. 100
    // makes a 5000 page 100 rows.
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    // Only the table name is put into the text, and it comes from the callers' literals. All
    // request values are bound.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT * FROM %1%2 ORDER BY rowid LIMIT ?5 OFFSET ?6")
                                        .arg(QLatin1String(table), QLatin1String(kEnvSiteBox)));
    bindEnvSiteBox(st, request);
    st.bind(5, limit);
    st.bind(6, request->startingRecord);
    PageWriter writer;
    while (st.next())
        writeEnvSiteFields(writer, st, fields);
    // next() stops at the end or on an error. The check here turns a failed step into a fault
    // instead of sending a partial page.
    if (!st.error().isEmpty())
        return fault(st.error());
    // With omit set the call still succeeds, but no result is set.
    if (!faults.omit)
        result = page(writer, faults);
    return SOAP_OK;
}

// Counts the EnviroStor sites in the same box as the pages. Nothing is logged and there is no
// paging.
int DevDataService::GetNumberOfEnviroStorSites(_ns1__GetNumberOfEnviroStorSites* request,
                                               _ns1__GetNumberOfEnviroStorSitesResponse& response)
{
    Faults faults;
    int rc = begin("GetNumberOfEnviroStorSites", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    database(request->databaseName, rc);
    if (rc)
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, QLatin1String(kEnvSiteDatabase), false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT count(*) FROM EnviroStorSites") + QLatin1String(kEnvSiteBox));
    bindEnvSiteBox(st, request);
    // count(*) always gives one row, so a missing row can only mean the statement failed.
    if (!st.next())
        return fault(st.error());
    response.GetNumberOfEnviroStorSitesResult = st.intValue(0);
    return SOAP_OK;
}

int DevDataService::GetEnviroStorSites2GZip(_ns1__GetEnviroStorSites2GZip* request,
                                            _ns1__GetEnviroStorSites2GZipResponse& response)
{
    // EnviroStor sites are read from the table EnviroStorSites.
    return envSitePage("GetEnviroStorSites2GZip", "EnviroStorSites", kEnviroStorFields, request,
                       response.GetEnviroStorSites2GZipResult);
}

int DevDataService::GetGeoTrackerSites4GZip(_ns1__GetGeoTrackerSites4GZip* request,
                                            _ns1__GetGeoTrackerSites4GZipResponse& response)
{
    // GeoTracker cleanup sites are read from the table site.
    return envSitePage("GetGeoTrackerSites4GZip", "site", kCleanupSiteFields, request,
                       response.GetGeoTrackerSites4GZipResult);
}

int DevDataService::GetGeoTrackerUST4GZip(_ns1__GetGeoTrackerUST4GZip* request,
                                          _ns1__GetGeoTrackerUST4GZipResponse& response)
{
    // UST facilities are read from the table permitted_ust.
    return envSitePage("GetGeoTrackerUST4GZip", "permitted_ust", kTankFields, request,
                       response.GetGeoTrackerUST4GZipResult);
}

// Like envSitePage, but it reads named columns from WellView4 and also filters by least value
// counts. Only a negative startingRecord is a fault.
int DevDataService::GetGeoTrackerWells5GZip(_ns1__GetGeoTrackerWells5GZip* request,
                                            _ns1__GetGeoTrackerWells5GZipResponse& response)
{
    Faults faults;
    int rc = begin("GetGeoTrackerWells5GZip", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    database(request->databaseName, rc);
    if (rc)
        return rc;
    m_Context.requests.append(QStringLiteral("GetGeoTrackerWells5GZip"), QStringLiteral("%1 %2")
                                                                           .arg(request->startingRecord)
                                                                           .arg(request->requestedChunkSize));
    if (request->startingRecord < 0)
        return fault(QStringLiteral("GetGeoTrackerWells5GZip: invalid page."));
    SqliteConnection db;
    if (!openDatabase(db, QLatin1String(kEnvSiteDatabase), false))
        return fault(db.lastError());
    // The chunk is clamped on both sides: -5 gives 0, an empty page, and 7000 gives 5000.
    int limit = qBound(0, request->requestedChunkSize, kMaxEnvSitePage);
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    // Parameters 7 and 8 follow the box. Parameters 5 and 6 keep the same meaning as in
    // envSitePage.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT %1 FROM WellView4%2 AND WLCount >= ?7 AND WQCount >= ?8"
                                                   " ORDER BY rowid LIMIT ?5 OFFSET ?6")
                                        .arg(QLatin1String(kGTWellColumns), QLatin1String(kEnvSiteBox)));
    bindEnvSiteBox(st, request);
    st.bind(5, limit);
    st.bind(6, request->startingRecord);
    st.bind(7, request->MinValueCountGWL);
    st.bind(8, request->MinValueCountGWQ);
    PageWriter writer;
    while (st.next())
        writeEnvSiteFields(writer, st, kGTWellFields);
    if (!st.error().isEmpty())
        return fault(st.error());
    if (!faults.omit)
        response.GetGeoTrackerWells5GZipResult = page(writer, faults);
    return SOAP_OK;
}

// LEFT JOIN so a site with no site_details row is still returned, with its detail fields null. An
// unknown SiteID gives SOAP_OK with no result set.
int DevDataService::GetGeoTrackerSiteDetails3(_ns1__GetGeoTrackerSiteDetails3* request,
                                              _ns1__GetGeoTrackerSiteDetails3Response& response)
{
    Faults faults;
    int rc = begin("GetGeoTrackerSiteDetails3", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    database(request->databaseName, rc);
    if (rc)
        return rc;
    // The site id is logged before the database is opened.
    m_Context.requests.append(QStringLiteral("GetGeoTrackerSiteDetails3"), QString::number(request->SiteID));
    SqliteConnection db;
    if (!openDatabase(db, QLatin1String(kEnvSiteDatabase), false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT s.site_id, s.global_id, s.business_name, s.longitude, s.latitude, d.case_type, d.status,"
        " d.status_date, d.cuf_case, d.lead_agency, d.case_worker, d.local_agency, d.rb_case_number,"
        " d.loc_case_number, d.coc, d.media_affected, s.address, s.city, s.zip, s.last_update"
        " FROM site s LEFT JOIN site_details d ON d.site_id = s.site_id WHERE s.site_id = ?1"));
    st.bind(1, request->SiteID);
    // No row and no error means the site does not exist, and the call succeeds with an empty
    // response.
    if (!st.next())
        return st.error().isEmpty() ? SOAP_OK : fault(st.error());
    if (faults.omit)
        return SOAP_OK;
    auto* details = soap_new_ns1__GeoTrackerSiteDetails(this);
    // A NULL column becomes a null pointer, not an empty string, so absent and empty values stay
    // different.
    auto optional = [this, &st](int column) { return st.isNull(column) ? nullptr : text(st.textValue(column)); };
    details->GeoTrackerID = st.intValue(0);
    details->GlobalID = optional(1);
    details->BusinessName = optional(2);
    details->longitude = st.doubleValue(3);
    details->latitude = st.doubleValue(4);
    std::string** texts[] = { &details->CaseType, &details->Status, &details->StatusDate, &details->CufCase,
        &details->LeadAgency, &details->CaseWorker, &details->LocalAgency, &details->RBCaseNumber,
        &details->LOCCaseNumber, &details->COC, &details->MediaAffected, &details->Address, &details->City,
        &details->ZIP, &details->LastUpdate };
    // The 15 pointers take columns 5 to 19 in SELECT order, from d.case_type to s.last_update.
    // Both lists must change together.
    for (int i = 0; i < 15; ++i)
        *texts[i] = optional(5 + i);
    response.GetGeoTrackerSiteDetails3Result = details;
    return SOAP_OK;
}
