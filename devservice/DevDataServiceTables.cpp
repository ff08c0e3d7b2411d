// The project and reference tables: a count operation and a page operation per table, each page
// answered as an array of records.
#include "devservice/DevDataService.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Milliseconds since 1900-01-01 00:00 of a stored date-time "yyyy-MM-dd HH:mm:ss", counted on its wall clock.
QString millisecondsSince1900(const QString& column)
{
    // strftime('%s') reads each text as a UTC instant, so the difference follows the wall clock
    // with no time-zone shift: 1900-01-02 00:00:00 gives 86400 seconds, so 86400000.0. column is
    // pasted into the SQL as an expression, and a NULL column gives NULL.
    return QStringLiteral("((strftime('%s', %1) - strftime('%s', '1900-01-01 00:00:00')) * 1000.0)").arg(column);
}

// Shared by the count and the page so both see the same rows; ?1 is the project id.
const char* const kTimePeriodsOfProject =
    " FROM TimePeriod AS t JOIN ProjectTimePeriod AS pt ON pt.TimePeriodID = t.TimePeriodID WHERE pt.ProjectID = ?1";

} // namespace

// Binds ids to ?1 through ?n in list order and answers column 0 of the first row. faults stays
// local to this call; none of its fields are read here, so a short-page or omit setting never
// changes a count.
template <typename Request>
int DevDataService::countTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids,
                               int& count)
{
    Faults faults;
    QString name;
    // beginOnDatabase fills name with the database to open; a non-zero code ends the call before
    // anything is opened.
    if (int rc = beginOnDatabase(operation, request, faults, name))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), sql);
    for (int i = 0; i < ids.size(); ++i)
        st.bind(i + 1, ids[i]);
    // count(*) yields one row whenever the query runs, so no row means the statement failed, and
    // its error becomes the fault.
    if (!st.next())
        return fault(st.error());
    count = st.intValue(0);
    return SOAP_OK;
}

// Runs sql with ids bound to ?1 through ?n, appends LIMIT and OFFSET placeholders numbered after
// them, and hands each row to takeRow in order. Rows taken before a later fault stay with the
// caller; every caller attaches its list only on SOAP_OK without omit.
template <typename Request>
int DevDataService::pageTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids,
                              int startingRecord, int requestedChunkSize, bool& omit,
                              const std::function<void(const SqliteStatement& row)>& takeRow)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase(operation, request, faults, name))
        return rc;
    // Logged as the ids, then start and chunk, separated by spaces; project 12 with start 0 and
    // chunk 50 logs as 12 0 50.
    QStringList logged;
    for (int id : ids)
        logged.append(QString::number(id));
    logged << QString::number(startingRecord) << QString::number(requestedChunkSize);
    m_Context.requests.append(QLatin1String(operation), logged.join(QLatin1Char(' ')));
    // A negative start is refused after logging, so the refused request still appears in the log.
    if (startingRecord < 0)
        return fault(QStringLiteral("%1: invalid page.").arg(QLatin1String(operation)));
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // A negative chunk means no cap; SQLite reads LIMIT -1 as unlimited.
    int limit = requestedChunkSize < 0 ? -1 : requestedChunkSize;
    // faults.shortPage, when 0 or more, caps the page: chunk 100 with shortPage 5 gives 5, chunk
    // -1 with shortPage 5 also gives 5, and chunk 3 with shortPage 5 stays 3.
    if (faults.shortPage >= 0)
        limit = limit < 0 ? faults.shortPage : qMin(limit, faults.shortPage);
    // With ids {7}, limitIndex is 2 and the SQL ends in LIMIT ?2 OFFSET ?3; with no ids it ends in
    // LIMIT ?1 OFFSET ?2.
    const int limitIndex = ids.size() + 1;
    SqliteStatement st(db.handle(),
                       sql + QStringLiteral(" LIMIT ?%1 OFFSET ?%2").arg(limitIndex).arg(limitIndex + 1));
    for (int i = 0; i < ids.size(); ++i)
        st.bind(i + 1, ids[i]);
    st.bind(limitIndex, limit);
    st.bind(limitIndex + 1, startingRecord);
    // next returns false both at the end of the rows and on an error, so the error text is checked
    // after the loop.
    while (st.next())
        takeRow(st);
    if (!st.error().isEmpty())
        return fault(st.error());
    // omit is written only on success; on a fault the caller's false stays.
    omit = faults.omit;
    return SOAP_OK;
}

int DevDataService::GetNumberofTimePeriods(_ns1__GetNumberofTimePeriods* request,
                                           _ns1__GetNumberofTimePeriodsResponse& response)
{
    // Counts the same project-filtered rows that GetTimePeriods pages through, so a client can
    // size its pages from this number.
    return countTable("GetNumberofTimePeriods", request,
                      QStringLiteral("SELECT count(*)") + QLatin1String(kTimePeriodsOfProject), {request->ProjectID},
                      response.GetNumberofTimePeriodsResult);
}

int DevDataService::GetTimePeriods(_ns1__GetTimePeriods* request, _ns1__GetTimePeriodsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfTimePeriod(this);
    bool omit = false;
    // Columns: id, name, then start and end as milliseconds since 1900. Ordering by id keeps pages
    // stable, so consecutive startingRecord values neither overlap nor skip.
    const QString sql = QStringLiteral("SELECT t.TimePeriodID, t.[Name], %1, %2")
                            .arg(millisecondsSince1900(QStringLiteral("t.StartDateTime")),
                                 millisecondsSince1900(QStringLiteral("t.EndDateTime")))
        + QLatin1String(kTimePeriodsOfProject) + QStringLiteral(" ORDER BY t.TimePeriodID");
    const int rc = pageTable("GetTimePeriods", request, sql, {request->ProjectID}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 // Each row becomes one TimePeriod appended to list in query
                                 // order.
                                 auto* period = soap_new_ns1__TimePeriod(this);
                                 period->TimePeriodID = row.intValue(0);
                                 period->Name = text(row.textValue(1));
                                 period->StartDateTime = row.doubleValue(2);
                                 period->EndDateTime = row.doubleValue(3);
                                 list->TimePeriod.push_back(period);
                             });
    if (rc == SOAP_OK && !omit)
        response.GetTimePeriodsResult = list;
    return rc;
}

int DevDataService::GetNumberofCoordinateSystems(_ns1__GetNumberofCoordinateSystems* request,
                                                 _ns1__GetNumberofCoordinateSystemsResponse& response)
{
    // No ids: the count binds nothing.
    return countTable("GetNumberofCoordinateSystems", request, QStringLiteral("SELECT count(*) FROM CoordinateSystem"),
                      {}, response.GetNumberofCoordinateSystemsResult);
}

int DevDataService::getCoordinateSystems(_ns1__getCoordinateSystems* request,
                                         _ns1__getCoordinateSystemsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfCoordinateSystem(this);
    bool omit = false;
    // Ordered by id so paging is repeatable across requests.
    const QString sql = QStringLiteral(
        "SELECT CoordinateSystemId, ProjectionID, DatumID, ZoneNumber, FalseEasting, FalseNorthing, [Description],"
        " XYDatumID, ZDatumID, XYUnitID, ZUnitID, YShift, Projection, ProjectionZone, Hemisphere"
        " FROM CoordinateSystem ORDER BY CoordinateSystemId");
    // Empty id list: LIMIT and OFFSET take ?1 and ?2.
    const int rc = pageTable("getCoordinateSystems", request, sql, {}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* system = soap_new_ns1__CoordinateSystem(this);
                                 system->CoordinateSystemId = row.intValue(0);
                                 system->ProjectionID = row.intValue(1);
                                 system->DatumID = row.intValue(2);
                                 system->ZoneNumber = row.intValue(3);
                                 // Offsets and the Y shift are narrowed to float to match the
                                 // fields.
                                 system->FalseEasting = static_cast<float>(row.doubleValue(4));
                                 system->FalseNorthing = static_cast<float>(row.doubleValue(5));
                                 system->Description = text(row.textValue(6));
                                 system->XYDatumID = row.intValue(7);
                                 system->ZDatumID = row.intValue(8);
                                 system->XYUnitID = row.intValue(9);
                                 system->ZUnitID = row.intValue(10);
                                 system->YShift = static_cast<float>(row.doubleValue(11));
                                 system->Projection = text(row.textValue(12));
                                 system->ProjectionZone = text(row.textValue(13));
                                 system->Hemisphere = text(row.textValue(14));
                                 list->CoordinateSystem.push_back(system);
                             });
    if (rc == SOAP_OK && !omit)
        response.getCoordinateSystemsResult = list;
    return rc;
}

int DevDataService::getAnalyteGroups(_ns1__getAnalyteGroups* request, _ns1__getAnalyteGroupsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfAnalyteGroup(this);
    bool omit = false;
    // Analyte groups are not filtered, so the id list is empty and the page is ordered by group
    // id.
    const int rc = pageTable("getAnalyteGroups", request,
                             QStringLiteral("SELECT AnalyteGroupID, [Name], GUID, comments FROM AnalyteGroup"
                                            " ORDER BY AnalyteGroupID"),
                             {}, request->startingRecord, request->requestedChunkSize, omit,
                             [&](const SqliteStatement& row) {
                                 auto* group = soap_new_ns1__AnalyteGroup(this);
                                 group->AnalyteGroupID = row.intValue(0);
                                 group->Name = text(row.textValue(1));
                                 group->GUID = text(row.textValue(2));
                                 // A NULL comment is sent as an absent element.
                                 if (!row.isNull(3))
                                     group->comments = text(row.textValue(3));
                                 list->AnalyteGroup.push_back(group);
                             });
    if (rc == SOAP_OK && !omit)
        response.getAnalyteGroupsResult = list;
    return rc;
}

namespace {

// ?1 is the project id; shared by the count and the page of aerial photos so both see the same
// rows.
const char* const kAerialPhotosOfProject =
    " FROM AerialPhoto AS a JOIN ProjectAerialPhoto AS pa ON pa.AerialPhotoId = a.AerialPhotoId"
    " WHERE pa.ProjectID = ?1";

// ?1 is the project id; shared by the count and the page of shapefiles so both see the same rows.
const char* const kShapefilesOfProject =
    " FROM Shapefile AS s JOIN ProjectShapefile AS ps ON ps.ShapefileId = s.ShapefileId WHERE ps.ProjectID = ?1";

} // namespace

int DevDataService::GetNumberofAerialPhotos(_ns1__GetNumberofAerialPhotos* request,
                                            _ns1__GetNumberofAerialPhotosResponse& response)
{
    return countTable("GetNumberofAerialPhotos", request,
                      QStringLiteral("SELECT count(*)") + QLatin1String(kAerialPhotosOfProject), {request->ProjectID},
                      response.GetNumberofAerialPhotosResult);
}

int DevDataService::getAerialPhotos2(_ns1__getAerialPhotos2* request, _ns1__getAerialPhotos2Response& response)
{
    auto* list = soap_new_ns1__ArrayOfAerialPhoto(this);
    bool omit = false;
    // FileDateTime goes out as whole seconds since 1970, the stored text read as UTC by
    // strftime('%s'). Rows are ordered by layer then id, so the photos of one layer stay together
    // and ties break by id.
    const QString sql =
        QStringLiteral("SELECT a.AerialPhotoId, a.CoordinateSystemId, a.[Name], a.[Description], a.[Path], a.FileTypeId,"
                       " a.Subfolder, a.Filename, a.UID, a.XLL, a.YLL, a.XUR, a.YUR, a.PixelX, a.PixelY, a.Layer,"
                       " a.DefaultOn, a.xBlocks, a.yBlocks, CAST(strftime('%s', a.FileDateTime) AS INTEGER),"
                       " a.fractionRate, a.TileResolution, a.NumberOfResolutionLevels, a.IsBackground")
        + QLatin1String(kAerialPhotosOfProject) + QStringLiteral(" ORDER BY a.Layer, a.AerialPhotoId");
    const int rc = pageTable("getAerialPhotos2", request, sql, {request->ProjectID}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* photo = soap_new_ns1__AerialPhoto(this);
                                 photo->AerialPhotoId = row.intValue(0);
                                 photo->CoordinateSystemId = row.intValue(1);
                                 photo->Name = text(row.textValue(2));
                                 photo->Description = text(row.textValue(3));
                                 photo->Path = text(row.textValue(4));
                                 photo->FileTypeId = row.intValue(5);
                                 photo->Subfolder = text(row.textValue(6));
                                 photo->Filename = text(row.textValue(7));
                                 photo->UID = text(row.textValue(8));
                                 photo->XLL = static_cast<float>(row.doubleValue(9));
                                 photo->YLL = static_cast<float>(row.doubleValue(10));
                                 photo->XUR = static_cast<float>(row.doubleValue(11));
                                 photo->YUR = static_cast<float>(row.doubleValue(12));
                                 photo->PixelX = row.intValue(13);
                                 photo->PixelY = row.intValue(14);
                                 photo->Layer = row.intValue(15);
                                 photo->DefaultOn = row.intValue(16);
                                 photo->xBlocks = row.intValue(17);
                                 photo->yBlocks = row.intValue(18);
                                 // Column 19 holds whole seconds as an integer and is cast to
                                 // time_t.
                                 photo->FileDateTime = static_cast<time_t>(row.int64Value(19));
                                 photo->fractionRate = row.doubleValue(20);
                                 photo->TileResolution = row.doubleValue(21);
                                 photo->NumberOfResolutionLevels = row.intValue(22);
                                 photo->IsBackground = row.intValue(23);
                                 list->AerialPhoto.push_back(photo);
                             });
    if (rc == SOAP_OK && !omit)
        response.getAerialPhotos2Result = list;
    return rc;
}

int DevDataService::GetBaseMapRecords(_ns1__GetBaseMapRecords* request, _ns1__GetBaseMapRecordsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfBaseMapRecord(this);
    bool omit = false;
    // At most nRecords sources; a negative number asks for all of them.
    const QString sql = QStringLiteral(
        "SELECT o.[Name], o.URL, o.Comments, o.uid, o.minZoomLevel, o.maxZoomLevel, o.DefaultOn, o.Layer, o.Opacity,"
        " o.OSMTypeID, o.CacheMap FROM OpenStreetMap AS o JOIN ProjectOSM AS po"
        " ON po.OpenStreetMapID = o.OpenStreetMapID WHERE po.ProjectID = ?1 ORDER BY o.Layer DESC, o.OpenStreetMapID");
    // Start is fixed at 0, so this always returns the first page; nRecords acts as the chunk size,
    // and the short-page cap still applies. Sources come highest layer first.
    const int rc = pageTable("GetBaseMapRecords", request, sql, {request->ProjectID}, 0, request->nRecords, omit,
                             [&](const SqliteStatement& row) {
                                 auto* source = soap_new_ns1__BaseMapRecord(this);
                                 source->name = text(row.textValue(0));
                                 // The stored URL is passed through the context's web expand
                                 // before it is sent.
                                 source->URL = text(m_Context.web.expand(row.textValue(1)));
                                 source->comments = text(row.textValue(2));
                                 source->uid = text(row.textValue(3));
                                 source->minZoomLevel = row.intValue(4);
                                 source->maxZoomLevel = row.intValue(5);
                                 source->DefaultOn = row.intValue(6);
                                 source->Layer = row.intValue(7);
                                 source->Opacity = row.intValue(8);
                                 source->OSMTypeID = row.intValue(9);
                                 source->CacheMap = row.intValue(10);
                                 list->BaseMapRecord.push_back(source);
                             });
    if (rc == SOAP_OK && !omit)
        response.GetBaseMapRecordsResult = list;
    return rc;
}

int DevDataService::GetNumberofShapefiles(_ns1__GetNumberofShapefiles* request,
                                          _ns1__GetNumberofShapefilesResponse& response)
{
    return countTable("GetNumberofShapefiles", request,
                      QStringLiteral("SELECT count(*)") + QLatin1String(kShapefilesOfProject), {request->ProjectID},
                      response.GetNumberofShapefilesResult);
}

int DevDataService::getShapefiles3(_ns1__getShapefiles3* request, _ns1__getShapefiles3Response& response)
{
    auto* list = soap_new_ns1__ArrayOfShapefile3(this);
    bool omit = false;
    // The date parts come from the same FileDateTime. MilliSecond is %f (seconds with fraction)
    // minus %S, times 1000, rounded: seconds 07.250 give 7.25 - 7 = 0.25, so 250.
    const QString sql =
        QStringLiteral("SELECT s.ShapefileId, s.CoordinateSystemId, s.FileTypeId, s.[Name], s.[Path], s.Subfolder,"
                       " s.StoredFilename, s.UID, s.Layer, s.DefaultOn, s.FillPolygon, s.DefaultLineWidth, s.RGB,"
                       " s.DefaultOpacity, s.LabelField, s.LabelRGB, s.LabelSize, s.ShowLabel,"
                       " CAST(strftime('%s', s.FileDateTime) AS INTEGER), s.UsePrj,"
                       " CAST(strftime('%Y', s.FileDateTime) AS INTEGER), CAST(strftime('%m', s.FileDateTime) AS INTEGER),"
                       " CAST(strftime('%d', s.FileDateTime) AS INTEGER), CAST(strftime('%H', s.FileDateTime) AS INTEGER),"
                       " CAST(strftime('%M', s.FileDateTime) AS INTEGER), CAST(strftime('%S', s.FileDateTime) AS INTEGER),"
                       " CAST(round((strftime('%f', s.FileDateTime) - strftime('%S', s.FileDateTime)) * 1000) AS INTEGER)")
        + QLatin1String(kShapefilesOfProject) + QStringLiteral(" ORDER BY s.Layer, s.ShapefileId");
    const int rc = pageTable("getShapefiles3", request, sql, {request->ProjectID}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* file = soap_new_ns1__Shapefile3(this);
                                 file->ShapefileId = row.intValue(0);
                                 file->CoordinateSystemId = row.intValue(1);
                                 file->FileTypeId = row.intValue(2);
                                 file->Name = text(row.textValue(3));
                                 file->Path = text(row.textValue(4));
                                 file->Subfolder = text(row.textValue(5));
                                 file->StoredFilename = text(row.textValue(6));
                                 file->UID = text(row.textValue(7));
                                 file->Layer = row.intValue(8);
                                 file->DefaultOn = row.intValue(9);
                                 file->FillPolygon = row.intValue(10);
                                 file->DefaultLineWidth = row.intValue(11);
                                 file->RGB = row.intValue(12);
                                 file->DefaultOpacity = row.doubleValue(13);
                                 file->LabelField = row.intValue(14);
                                 file->LabelRGB = row.intValue(15);
                                 file->LabelSize = row.intValue(16);
                                 file->ShowLabel = row.intValue(17);
                                 // Column 18 holds whole seconds as an integer; the broken-down
                                 // parts that follow repeat the same instant.
                                 file->FileDateTime = static_cast<time_t>(row.int64Value(18));
                                 file->UsePrj = row.intValue(19);
                                 file->Year = row.intValue(20);
                                 file->Month = row.intValue(21);
                                 file->Day = row.intValue(22);
                                 file->Hour = row.intValue(23);
                                 file->Minute = row.intValue(24);
                                 file->Second = row.intValue(25);
                                 file->MilliSecond = row.intValue(26);
                                 list->Shapefile3.push_back(file);
                             });
    if (rc == SOAP_OK && !omit)
        response.getShapefiles3Result = list;
    return rc;
}

namespace {

// Sentinel for a NULL value in Piper, well-efficiency and data-map records.
const double kMissing = -999999.0;

// Gives none when the column is NULL and the stored double otherwise.
double valueOr(const SqliteStatement& row, int column, double none)
{
    return row.isNull(column) ? none : row.doubleValue(column);
}

// The value of a quality result r: a result below detection reads as its detection limit over the
// square root of 2 (non-detect option 0), over 2 (option 1), or 0 (any other option). option is the
// parameter that holds the non-detect option.
QString nonDetectResultValue(const QString& option)
{
    // A stored converted result always wins; only a NULL result falls back to the detection limit.
    // With limit 0.5, option 0 gives about 0.3536, 1.4142135 being the square root of 2; option 1
    // gives 0.25; any other option gives 0. A NULL limit with option 0 or 1 stays NULL.
    return QStringLiteral("CASE WHEN r.ConvertedResultValue IS NOT NULL THEN r.ConvertedResultValue"
                          " WHEN %1 = 0 THEN r.ConvertedDetectionLimit / 1.4142135"
                          " WHEN %1 = 1 THEN r.ConvertedDetectionLimit / 2.0 ELSE 0 END")
        .arg(option);
}

// The major ions of each sample of a well or station, for a Piper diagram: per analyte the first
// result of the sample with the non-detect option applied; a missing result as -999999.
// ?1 is the site, ?2 the non-detect option.
QString piperSql(const QString& samples, const QString& results, const QString& sampleID, const QString& site)
{
    // CACO3 (alkalinity), SO4, Cl, Ca, Mg, Na, K, CO3, HCO3 in the demo's analyte ids.
    static const int analytes[] = {1, 47, 49, 7, 21, 36, 32, 9, 4};
    // One correlated subquery per analyte. sampleID ID selects the station tables, whose results
    // join on SWSampleID and order by ID; otherwise results join on SampleID and order by
    // SampleResultID, so the lowest result id wins. For a well, analyte 47 gives r.SampleID =
    // s.SampleID AND r.AnalyteID = 47 ORDER BY r.SampleResultID LIMIT 1.
    QStringList values;
    for (int analyte : analytes) {
        values.append(QStringLiteral("(SELECT %6 FROM %1 AS r WHERE r.%2 = s.%3 AND r.AnalyteID = %4 ORDER BY r.%5"
                                     " LIMIT 1)")
                          .arg(results, sampleID == QLatin1String("ID") ? QStringLiteral("SWSampleID")
                                                                        : QStringLiteral("SampleID"),
                               sampleID)
                          .arg(analyte)
                          .arg(sampleID == QLatin1String("ID") ? QStringLiteral("ID")
                                                               : QStringLiteral("SampleResultID"),
                               nonDetectResultValue(QStringLiteral("?2"))));
    }
    // Columns: 0 sample id, 1 date in milliseconds, 2 to 10 the nine analytes in the order of
    // analytes, 11 comments; rows ordered by date then sample id.
    return QStringLiteral("SELECT s.%1, %2, %3, s.Comments FROM %4 AS s WHERE s.%5 = ?1 ORDER BY s.SampleDate, s.%1")
        .arg(sampleID, millisecondsSince1900(QStringLiteral("s.SampleDate")), values.join(QStringLiteral(", ")),
             samples, site);
}

// Fills one record from a piperSql row; siteID goes into WellID for wells and stations alike, and
// comments is the text the caller built from column 11.
ns1__SampleResultForPiperDiagram* piperSample(struct soap* soap, const SqliteStatement& row, int siteID,
                                              std::string* comments)
{
    auto* sample = soap_new_ns1__SampleResultForPiperDiagram(soap);
    sample->SampleID = row.intValue(0);
    sample->WellID = siteID;
    sample->SampleDateTime = row.doubleValue(1);
    // Same order as analytes in piperSql, so column 2 + i fills fields[i]; a NULL, meaning no such
    // result, becomes -999999.
    double* const fields[] = {&sample->CACO3, &sample->SO4, &sample->Cl, &sample->Ca, &sample->Mg,
                              &sample->Na,    &sample->K,   &sample->CO3, &sample->HCO3};
    for (int i = 0; i < 9; ++i)
        *fields[i] = valueOr(row, 2 + i, kMissing);
    sample->Comments = comments;
    return sample;
}

// The well ids of a wellIDs text ("1,2,3"): blank places are skipped; false for a place that is no
// whole number.
bool parseWellIDs(const std::string* text, QList<int>& ids)
{
    // No text gives an empty list and success.
    if (!text)
        return true;
    for (const QString& part : QString::fromStdString(*text).split(QLatin1Char(','))) {
        const QString id = part.trimmed();
        if (id.isEmpty())
            continue;
        bool ok = false;
        // The failed place is appended as 0 before returning false, so ids already holds it then.
        ids.append(id.toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

// "?1, ?2, ..." for n values.
QString placeholders(int n)
{
    // n = 3 gives ?1, ?2, ?3; n = 0 gives an empty string.
    QStringList marks;
    for (int i = 1; i <= n; ++i)
        marks.append(QStringLiteral("?%1").arg(i));
    return marks.join(QStringLiteral(", "));
}

} // namespace

int DevDataService::GetNumberofSamples(_ns1__GetNumberofSamples* request, _ns1__GetNumberofSamplesResponse& response)
{
    // Logged, so that tests can count how often a Piper diagram fetches a well's samples.
    m_Context.requests.append(QStringLiteral("GetNumberofSamples"), QString::number(request->wellID));
    // ?1 is the well id.
    return countTable("GetNumberofSamples", request, QStringLiteral("SELECT count(*) FROM Sample WHERE WellID = ?1"),
                      {request->wellID}, response.GetNumberofSamplesResult);
}

// Pages the Piper rows of one site: ?1 is the site, ?2 the request's non-detect option, then LIMIT
// ?3 OFFSET ?4. The list is attached to result only on SOAP_OK without omit.
template <typename Request>
int DevDataService::piperPage(const char* operation, Request* request, int siteID, bool stations,
                              ns1__ArrayOfSampleResultForPiperDiagram*& result)
{
    auto* list = soap_new_ns1__ArrayOfSampleResultForPiperDiagram(this);
    bool omit = false;
    // stations picks the surface-water tables, whose sample key is ID; wells use Sample and
    // SampleResult keyed by SampleID.
    const QString sql = stations ? piperSql(QStringLiteral("SWSample"), QStringLiteral("SWSampleResult"),
                                            QStringLiteral("ID"), QStringLiteral("SWStationID"))
                                 : piperSql(QStringLiteral("Sample"), QStringLiteral("SampleResult"),
                                            QStringLiteral("SampleID"), QStringLiteral("WellID"));
    const int rc = pageTable(operation, request, sql, {siteID, request->ND_USCOREOption}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 // Column 11 is the sample's comments, wrapped by text for the
                                 // record.
                                 list->SampleResultForPiperDiagram.push_back(
                                     piperSample(this, row, siteID, text(row.textValue(11))));
                             });
    if (rc == SOAP_OK && !omit)
        result = list;
    return rc;
}

int DevDataService::GetSampleResultsForPiperDiagram2(_ns1__GetSampleResultsForPiperDiagram2* request,
                                                     _ns1__GetSampleResultsForPiperDiagram2Response& response)
{
    // false selects the well tables, and the well id becomes each record's WellID.
    return piperPage("GetSampleResultsForPiperDiagram2", request, request->wellID, false,
                     response.GetSampleResultsForPiperDiagram2Result);
}

int DevDataService::GetNumberofSWSamples(_ns1__GetNumberofSWSamples* request,
                                         _ns1__GetNumberofSWSamplesResponse& response)
{
    // Logged, so that tests can count how often a Piper diagram fetches a station's samples.
    m_Context.requests.append(QStringLiteral("GetNumberofSWSamples"), QString::number(request->stationID));
    return countTable("GetNumberofSWSamples", request,
                      QStringLiteral("SELECT count(*) FROM SWSample WHERE SWStationID = ?1"), {request->stationID},
                      response.GetNumberofSWSamplesResult);
}

int DevDataService::GetSWSampleResultsForPiperDiagram2(_ns1__GetSWSampleResultsForPiperDiagram2* request,
                                                       _ns1__GetSWSampleResultsForPiperDiagram2Response& response)
{
    // true selects the station tables; the station id still lands in each record's WellID.
    return piperPage("GetSWSampleResultsForPiperDiagram2", request, request->stationID, true,
                     response.GetSWSampleResultsForPiperDiagram2Result);
}

int DevDataService::GetNumberofWellEfficiencyRecords(_ns1__GetNumberofWellEfficiencyRecords* request,
                                                     _ns1__GetNumberofWellEfficiencyRecordsResponse& response)
{
    return countTable("GetNumberofWellEfficiencyRecords", request,
                      QStringLiteral("SELECT count(*) FROM WellEfficiency WHERE WellID = ?1"), {request->wellID},
                      response.GetNumberofWellEfficiencyRecordsResult);
}

int DevDataService::GetWellEfficiencyRecords(_ns1__GetWellEfficiencyRecords* request,
                                             _ns1__GetWellEfficiencyRecordsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfWellEfficiencyRecord(this);
    bool omit = false;
    // Columns: 0 well, 1 record id, 2 test date in milliseconds, 3 to 14 the twelve measurements,
    // 15 tracking id, 16 comments, 17 dubious flag; rows ordered by test date then record id.
    const QString sql = QStringLiteral(
        "SELECT WellID, WellEfficiencyID, %1, DischargePressure, StaticLevel, PumpingLevel, FrictionLoss, PumpingRate,"
        " KWInput, MotorEfficiency, MotorHP, PumpEfficiency, TotalHead, MotorLoad, OverallEfficiency, DataTrackingID,"
        " Comments, IsDubious FROM WellEfficiency WHERE WellID = ?1 ORDER BY TestDate, WellEfficiencyID")
                            .arg(millisecondsSince1900(QStringLiteral("TestDate")));
    const int rc = pageTable("GetWellEfficiencyRecords", request, sql, {request->wellID}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* test = soap_new_ns1__WellEfficiencyRecord(this);
                                 test->WellID = row.intValue(0);
                                 test->WellEfficiencyID = row.intValue(1);
                                 test->TestDate = row.doubleValue(2);
                                 // Pointer order matches columns 3 to 14, so values[i] takes
                                 // column 3 + i, and a NULL becomes -999999 as a float.
                                 float* const values[] = {&test->DischargePressure, &test->StaticLevel,
                                                          &test->PumpingLevel,      &test->FrictionLoss,
                                                          &test->PumpingRate,       &test->KWInput,
                                                          &test->MotorEfficiency,   &test->MotorHP,
                                                          &test->PumpEfficiency,    &test->TotalHead,
                                                          &test->MotorLoad,         &test->OverallEfficiency};
                                 for (int i = 0; i < 12; ++i)
                                     *values[i] = static_cast<float>(valueOr(row, 3 + i, kMissing));
                                 // A NULL tracking id or comment leaves the element absent rather
                                 // than empty.
                                 if (!row.isNull(15))
                                     test->DataTrackingID = text(row.textValue(15));
                                 if (!row.isNull(16))
                                     test->Comments = text(row.textValue(16));
                                 test->IsDubious = row.intValue(17);
                                 list->WellEfficiencyRecord.push_back(test);
                             });
    if (rc == SOAP_OK && !omit)
        response.GetWellEfficiencyRecordsResult = list;
    return rc;
}

int DevDataService::GetNumberofWellPerforations(_ns1__GetNumberofWellPerforations* request,
                                                _ns1__GetNumberofWellPerforationsResponse& response)
{
    // The list is parsed before logging, so a list with a non-number is refused with no log entry.
    QList<int> ids;
    if (!parseWellIDs(request->wellIDs, ids))
        return fault(QStringLiteral("GetNumberofWellPerforations: invalid well id list."));
    // Logged, so that tests can count how often a viewer fetches a well's intervals.
    m_Context.requests.append(QStringLiteral("GetNumberofWellPerforations"),
                              request->wellIDs ? QString::fromStdString(*request->wellIDs) : QString());
    // Example: wellIDs 3, 5 gives IN (?1, ?2), which countTable binds to 3 and 5 in order.
    return countTable("GetNumberofWellPerforations", request,
                      QStringLiteral("SELECT count(*) FROM WellPerforation WHERE WellID IN (%1)")
                          .arg(placeholders(ids.size())),
                      ids, response.GetNumberofWellPerforationsResult);
}

int DevDataService::getWellPerforationFromIDs(_ns1__getWellPerforationFromIDs* request,
                                              _ns1__getWellPerforationFromIDsResponse& response)
{
    QList<int> ids;
    if (!parseWellIDs(request->wellIDs, ids))
        return fault(QStringLiteral("getWellPerforationFromIDs: invalid well id list."));
    auto* list = soap_new_ns1__ArrayOfWellPerforation(this);
    bool omit = false;
    // ids take ?1 through ?n, so pageTable's LIMIT and OFFSET become ?n+1 and ?n+2. Rows are
    // ordered by well then interval.
    const QString sql = QStringLiteral(
        "SELECT WellID, IntervalNumber, DepthTop, DepthBottom, OutsideDiameter, InsideDiameter, CasingMaterial,"
        " Comments, GravelDepthTop, GravelDepthBottom, PerforationType FROM WellPerforation WHERE WellID IN (%1)"
        " ORDER BY WellID, IntervalNumber").arg(placeholders(ids.size()));
    const int rc = pageTable("getWellPerforationFromIDs", request, sql, ids, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* interval = soap_new_ns1__WellPerforation(this);
                                 interval->WellID = row.intValue(0);
                                 interval->IntervalNumber = row.intValue(1);
                                 interval->DepthTop = row.doubleValue(2);
                                 interval->DepthBottom = row.doubleValue(3);
                                 interval->OutsideDiameter = row.doubleValue(4);
                                 interval->InsideDiameter = row.doubleValue(5);
                                 interval->CasingMaterial = text(row.textValue(6));
                                 // A NULL comment leaves the element absent rather than empty.
                                 if (!row.isNull(7))
                                     interval->Comments = text(row.textValue(7));
                                 interval->GravelDepthTop = row.doubleValue(8);
                                 interval->GravelDepthBottom = row.doubleValue(9);
                                 interval->PerforationType = text(row.textValue(10));
                                 list->WellPerforation.push_back(interval);
                             });
    if (rc == SOAP_OK && !omit)
        response.getWellPerforationFromIDsResult = list;
    return rc;
}

namespace {

// A data-map date bound, "MM/dd/yyyy hh:mm:ss AP", as the stored form "yyyy-MM-dd HH:mm:ss"; def for an
// absent or empty bound; empty for a bound that is no date-time.
QString dataMapDateBound(const std::string* text, const QString& def)
{
    if (!text || text->empty())
        return def;
    // The C locale reads AM and PM the same on every system; hh with AP is a 12-hour clock, so 01
    // PM becomes 13 in the stored form. A text that does not match gives an invalid time and so an
    // empty string, which dataMapBounds refuses.
    const QDateTime time = QLocale::c().toDateTime(QString::fromStdString(*text), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The values a data map aggregates per site, one row (site, value) each, in the span (stored
// date-times written into the text as dates of ours, never as the request's text): results of the
// analyte ?3 in samples of the matrix ?2 (wells' samples for domain 1, stations' for domain 2) with
// the measurement method ?4 (0 or less: any) and results below detection read by the non-detect
// option ?5; the wells' production volumes (matrix 5), level elevations (6) or depths to water (7).
// Empty for a domain and matrix the service does not serve.
QString dataMapValuesSql(int domain, int matrix, const QString& from, const QString& to)
{
    // Served pairs: domain 1 with matrices 1, 3, 4, 5, 6 and 7; domain 2 with matrices 1 and 2.
    const bool wells = domain == 1;
    // Sample results: wells join SampleResult.SampleID to Sample.SampleID, stations join
    // SWSampleResult.SWSampleID to SWSample.ID. from and to are pasted in quotes; the fixed-width
    // stored form makes text order equal time order for BETWEEN.
    if ((wells && (matrix == 1 || matrix == 3 || matrix == 4)) || (domain == 2 && (matrix == 1 || matrix == 2)))
        return QStringLiteral("SELECT s.%1 AS site, %2 AS value FROM %3 AS s JOIN %4 AS r ON r.%5 = s.%6"
                              " WHERE s.MatrixID = ?2 AND r.AnalyteID = ?3 AND (?4 <= 0 OR r.MeasurementMethodID = ?4)"
                              " AND s.SampleDate BETWEEN '%7' AND '%8'")
            .arg(wells ? QStringLiteral("WellID") : QStringLiteral("SWStationID"),
                 nonDetectResultValue(QStringLiteral("?5")),
                 wells ? QStringLiteral("Sample") : QStringLiteral("SWSample"),
                 wells ? QStringLiteral("SampleResult") : QStringLiteral("SWSampleResult"),
                 wells ? QStringLiteral("SampleID") : QStringLiteral("SWSampleID"),
                 wells ? QStringLiteral("SampleID") : QStringLiteral("ID"), from, to);
    // Production rows use only ?4 of the bound values; NULL volumes are dropped before
    // aggregation.
    if (wells && matrix == 5)
        return QStringLiteral("SELECT p.WellID AS site, p.ProductionVolume AS value FROM WellProduction AS p"
                              " WHERE p.ProductionVolume IS NOT NULL AND (?4 <= 0 OR p.MeasurementMethodID = ?4)"
                              " AND p.StartDateTime BETWEEN '%1' AND '%2'")
            .arg(from, to);
    // Levels reach a well through its reference point; matrix 6 reads GWLElevation and 7
    // DepthToWater, with NULLs dropped.
    if (wells && (matrix == 6 || matrix == 7))
        return QStringLiteral("SELECT rp.WellID AS site, g.%1 AS value FROM GroundwaterElevation AS g"
                              " JOIN WellReferencePoint AS rp ON rp.WellRefPointID = g.WellRefPointID"
                              " WHERE g.%1 IS NOT NULL AND (?4 <= 0 OR g.MeasurementMethodID = ?4)"
                              " AND g.MeasurementDateTime BETWEEN '%2' AND '%3'")
            .arg(matrix == 6 ? QStringLiteral("GWLElevation") : QStringLiteral("DepthToWater"), from, to);
    return QString();
}

// The sites of a data map, one row per site with values in the area and span: id, longitude,
// latitude, average (the sum for production), minimum, maximum, name, count, length unit, top and
// bottom of the perforated interval. Sites without coordinates are passed on for the program to
// leave out. The area (minimum and maximum longitude, then latitude) is written into the text as
// numbers of ours. Empty for a domain and matrix the service does not serve.
QString dataMapSql(int domain, int matrix, const double (&area)[4], const QString& from, const QString& to)
{
    // An unserved pair gives empty here, and the empty result is passed on.
    const QString values = dataMapValuesSql(domain, matrix, from, to);
    if (values.isEmpty())
        return QString();
    // Production is summed per site; every other matrix is averaged.
    const QString aggregate = matrix == 5 ? QStringLiteral("sum(v.value)") : QStringLiteral("avg(v.value)");
    // Well rows join Well and WellSite and add the length unit and the perforation extremes;
    // station rows send NULL in those three places, which GetDataMap turns into -1 and -999999.
    const QString site = domain == 1
        ? QStringLiteral("SELECT w.WellID, ws.longitude, ws.latitude, %3, min(v.value), max(v.value),"
                         " w.WellName, count(v.value), w.LengthUnitID,"
                         " (SELECT min(p.DepthTop) FROM WellPerforation AS p WHERE p.WellID = w.WellID),"
                         " (SELECT max(p.DepthBottom) FROM WellPerforation AS p WHERE p.WellID = w.WellID)"
                         " FROM (%1) AS v JOIN Well AS w ON w.WellID = v.site"
                         " JOIN WellSite AS ws ON ws.WellSiteID = w.WellSiteID WHERE %2 GROUP BY w.WellID"
                         " ORDER BY w.WellID")
        : QStringLiteral("SELECT ws.SWStationID, ws.longitude, ws.latitude, %3, min(v.value),"
                         " max(v.value), ws.[Name], count(v.value), NULL, NULL, NULL"
                         " FROM (%1) AS v JOIN SWStation AS ws ON ws.SWStationID = v.site WHERE %2"
                         " GROUP BY ws.SWStationID ORDER BY ws.SWStationID");
    // Precision 17 with 'g' keeps each double exact in the text. The area -100, -99, 30, 31 gives
    // longitude BETWEEN -100 AND -99 AND latitude BETWEEN 30 AND 31; a minimum above its maximum
    // matches only sites without coordinates.
    const QString inArea = QStringLiteral("(ws.longitude IS NULL OR ws.latitude IS NULL"
                                          " OR (ws.longitude BETWEEN %1 AND %2 AND ws.latitude BETWEEN %3 AND %4))")
                               .arg(area[0], 0, 'g', 17)
                               .arg(area[1], 0, 'g', 17)
                               .arg(area[2], 0, 'g', 17)
                               .arg(area[3], 0, 'g', 17);
    // Fills %1 with the values subquery, %2 with the area test and %3 with the aggregate.
    return site.arg(values, inArea, aggregate);
}

// The area and span of a data-map request, checked; the fault text when they cannot be used.
template <typename Request>
QString dataMapBounds(const char* operation, const Request& request, double (&area)[4], QString& from, QString& to)
{
    // The order, minimum and maximum longitude then latitude, matches the area indexes dataMapSql
    // reads. A NaN or infinite bound refuses the request at that bound.
    const double bounds[] = {request.minLongitude, request.maxLongitude, request.minLatitude, request.maxLatitude};
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(bounds[i]))
            return QStringLiteral("%1: invalid area.").arg(QLatin1String(operation));
        area[i] = bounds[i];
    }
    // The defaults lie outside any stored date, so an absent bound leaves that side of the span
    // open.
    from = dataMapDateBound(request.minDt, QStringLiteral("0000-01-01 00:00:00"));
    to = dataMapDateBound(request.maxDt, QStringLiteral("9999-12-31 23:59:59"));
    // Empty only when a given bound failed to parse.
    if (from.isEmpty() || to.isEmpty())
        return QStringLiteral("%1: invalid date.").arg(QLatin1String(operation));
    return QString();
}

} // namespace

int DevDataService::GetNumberOfRecordsForDataMapping(_ns1__GetNumberOfRecordsForDataMapping* request,
                                                     _ns1__GetNumberOfRecordsForDataMappingResponse& response)
{
    const char* operation = "GetNumberOfRecordsForDataMapping";
    double area[4];
    QString from, to;
    // Bounds are checked and the SQL built before the log entry, so a refused request is not
    // logged.
    const QString refused = dataMapBounds(operation, *request, area, from, to);
    if (!refused.isEmpty())
        return fault(refused);
    const QString sql = dataMapSql(request->Domain, request->MatrixID, area, from, to);
    if (sql.isEmpty())
        return fault(QStringLiteral("%1: domain %2 with matrix %3 is not served by the local data service.")
                         .arg(QLatin1String(operation))
                         .arg(request->Domain)
                         .arg(request->MatrixID));
    m_Context.requests.append(QLatin1String(operation),
                              QStringLiteral("%1 %2 %3 %4 %5 - %6")
                                  .arg(request->Domain)
                                  .arg(request->MatrixID)
                                  .arg(request->AnalyteID)
                                  .arg(request->MeasurementMethodID)
                                  .arg(QString::fromStdString(request->minDt ? *request->minDt : std::string()),
                                       QString::fromStdString(request->maxDt ? *request->maxDt : std::string())));
    // Counts grouped rows, so the answer is the number of sites, not of values. ?5 is bound to 0
    // because the non-detect option only changes values, never which sites appear.
    return countTable(operation, request, QStringLiteral("SELECT count(*) FROM (%1)").arg(sql),
                      {request->Domain, request->MatrixID, request->AnalyteID, request->MeasurementMethodID, 0},
                      response.GetNumberOfRecordsForDataMappingResult);
}

int DevDataService::GetDataMap(_ns1__GetDataMap* request, _ns1__GetDataMapResponse& response)
{
    double area[4];
    QString from, to;
    const QString refused = dataMapBounds("GetDataMap", *request, area, from, to);
    if (!refused.isEmpty())
        return fault(refused);
    const QString sql = dataMapSql(request->Domain, request->MatrixID, area, from, to);
    if (sql.isEmpty())
        return fault(QStringLiteral("GetDataMap: domain %1 with matrix %2 is not served by the local data service.")
                         .arg(request->Domain)
                         .arg(request->MatrixID));

    auto* list = soap_new_ns1__ArrayOfDataMappingRecord(this);
    bool omit = false;
    // Bound in order as ?1 to ?5, then LIMIT ?6 OFFSET ?7; Domain fills ?1, which the SQL does not
    // reference.
    const int rc = pageTable("GetDataMap", request, sql,
                             {request->Domain, request->MatrixID, request->AnalyteID, request->MeasurementMethodID,
                              request->ND_USCOREOption},
                             request->startingRecord, request->requestedChunkSize, omit,
                             [&](const SqliteStatement& row) {
                                 auto* site = soap_new_ns1__DataMappingRecord(this);
                                 site->ID = row.intValue(0);
                                 // Sites without coordinates pass the area test, so their NULL
                                 // longitude and latitude arrive as -999999.
                                 site->longitude = valueOr(row, 1, kMissing);
                                 site->latitude = valueOr(row, 2, kMissing);
                                 site->average = valueOr(row, 3, kMissing);
                                 site->minValue = valueOr(row, 4, kMissing);
                                 site->maxValue = valueOr(row, 5, kMissing);
                                 site->SiteName = text(row.textValue(6));
                                 site->valueCount = row.intValue(7);
                                 // Station rows carry a NULL unit, which is sent as -1.
                                 site->LengthUnitID = row.isNull(8) ? -1 : row.intValue(8);
                                 site->minPerforation = valueOr(row, 9, kMissing);
                                 site->maxPerforation = valueOr(row, 10, kMissing);
                                 list->DataMappingRecord.push_back(site);
                             });
    if (rc == SOAP_OK && !omit)
        response.GetDataMapResult = list;
    return rc;
}
