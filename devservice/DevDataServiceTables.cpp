// The project and reference tables: a count operation and a page operation per table, each page
// answered as an array of records.
#include "devservice/DevDataService.h"

#include <QStringList>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Milliseconds since 1900-01-01 00:00 of a stored date-time "yyyy-MM-dd HH:mm:ss", counted on its wall clock.
QString millisecondsSince1900(const QString& column)
{
    return QStringLiteral("((strftime('%s', %1) - strftime('%s', '1900-01-01 00:00:00')) * 1000.0)").arg(column);
}

const char* const kTimePeriodsOfProject =
    " FROM TimePeriod AS t JOIN ProjectTimePeriod AS pt ON pt.TimePeriodID = t.TimePeriodID WHERE pt.ProjectID = ?1";

} // namespace

template <typename Request>
int DevDataService::countTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids,
                               int& count)
{
    Faults faults;
    int rc = begin(operation, faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString name = database(request->databaseName, rc);
    if (rc)
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), sql);
    for (int i = 0; i < ids.size(); ++i)
        st.bind(i + 1, ids[i]);
    if (!st.next())
        return fault(st.error());
    count = st.intValue(0);
    return SOAP_OK;
}

template <typename Request>
int DevDataService::pageTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids,
                              int startingRecord, int requestedChunkSize, bool& omit,
                              const std::function<void(const SqliteStatement& row)>& takeRow)
{
    Faults faults;
    int rc = begin(operation, faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString name = database(request->databaseName, rc);
    if (rc)
        return rc;
    QStringList logged;
    for (int id : ids)
        logged.append(QString::number(id));
    logged << QString::number(startingRecord) << QString::number(requestedChunkSize);
    m_Context.requests.append(QLatin1String(operation), logged.join(QLatin1Char(' ')));
    if (startingRecord < 0)
        return fault(QStringLiteral("%1: invalid page.").arg(QLatin1String(operation)));
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    int limit = requestedChunkSize < 0 ? -1 : requestedChunkSize;
    if (faults.shortPage >= 0)
        limit = limit < 0 ? faults.shortPage : qMin(limit, faults.shortPage);
    const int limitIndex = ids.size() + 1;
    SqliteStatement st(db.handle(),
                       sql + QStringLiteral(" LIMIT ?%1 OFFSET ?%2").arg(limitIndex).arg(limitIndex + 1));
    for (int i = 0; i < ids.size(); ++i)
        st.bind(i + 1, ids[i]);
    st.bind(limitIndex, limit);
    st.bind(limitIndex + 1, startingRecord);
    while (st.next())
        takeRow(st);
    if (!st.error().isEmpty())
        return fault(st.error());
    omit = faults.omit;
    return SOAP_OK;
}

int DevDataService::GetNumberofTimePeriods(_ns1__GetNumberofTimePeriods* request,
                                           _ns1__GetNumberofTimePeriodsResponse& response)
{
    return countTable("GetNumberofTimePeriods", request,
                      QStringLiteral("SELECT count(*)") + QLatin1String(kTimePeriodsOfProject), {request->ProjectID},
                      response.GetNumberofTimePeriodsResult);
}

int DevDataService::GetTimePeriods(_ns1__GetTimePeriods* request, _ns1__GetTimePeriodsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfTimePeriod(this);
    bool omit = false;
    const QString sql = QStringLiteral("SELECT t.TimePeriodID, t.[Name], %1, %2")
                            .arg(millisecondsSince1900(QStringLiteral("t.StartDateTime")),
                                 millisecondsSince1900(QStringLiteral("t.EndDateTime")))
        + QLatin1String(kTimePeriodsOfProject) + QStringLiteral(" ORDER BY t.TimePeriodID");
    const int rc = pageTable("GetTimePeriods", request, sql, {request->ProjectID}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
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
    return countTable("GetNumberofCoordinateSystems", request, QStringLiteral("SELECT count(*) FROM CoordinateSystem"),
                      {}, response.GetNumberofCoordinateSystemsResult);
}

int DevDataService::getCoordinateSystems(_ns1__getCoordinateSystems* request,
                                         _ns1__getCoordinateSystemsResponse& response)
{
    auto* list = soap_new_ns1__ArrayOfCoordinateSystem(this);
    bool omit = false;
    const QString sql = QStringLiteral(
        "SELECT CoordinateSystemId, ProjectionID, DatumID, ZoneNumber, FalseEasting, FalseNorthing, [Description],"
        " XYDatumID, ZDatumID, XYUnitID, ZUnitID, YShift, Projection, ProjectionZone, Hemisphere"
        " FROM CoordinateSystem ORDER BY CoordinateSystemId");
    const int rc = pageTable("getCoordinateSystems", request, sql, {}, request->startingRecord,
                             request->requestedChunkSize, omit, [&](const SqliteStatement& row) {
                                 auto* system = soap_new_ns1__CoordinateSystem(this);
                                 system->CoordinateSystemId = row.intValue(0);
                                 system->ProjectionID = row.intValue(1);
                                 system->DatumID = row.intValue(2);
                                 system->ZoneNumber = row.intValue(3);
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

const char* const kAerialPhotosOfProject =
    " FROM AerialPhoto AS a JOIN ProjectAerialPhoto AS pa ON pa.AerialPhotoId = a.AerialPhotoId"
    " WHERE pa.ProjectID = ?1";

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
    const int rc = pageTable("GetBaseMapRecords", request, sql, {request->ProjectID}, 0, request->nRecords, omit,
                             [&](const SqliteStatement& row) {
                                 auto* source = soap_new_ns1__BaseMapRecord(this);
                                 source->name = text(row.textValue(0));
                                 source->URL = text(row.textValue(1));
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
