// The attribute records of wells, surface-water stations and weather stations named by id.
#include "devservice/DevDataService.h"

#include <QStringList>

#include "devservice/DevServiceContext.h"
#include "devservice/PageWriter.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Sentinel sent in place of a NULL double: well columns 0 to 10, weather-station latitude,
// longitude and elevation, and surface-water station longitude and latitude.
const double kSiteNoValue = -999999.0;

// A null id text becomes an empty string; siteRows splits it into one blank part that fails toInt,
// so no query runs and the answer holds no records.
QString siteText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// Gives none when the column is SQL NULL, so a missing value stays distinct from a stored zero.
double siteDoubleOr(const SqliteStatement& row, int column, double none)
{
    return row.isNull(column) ? none : row.doubleValue(column);
}

// A value of an attribute text: empty for a null.
QString textOf(const SqliteStatement& row, int column)
{
    return row.isNull(column) ? QString() : row.textValue(column);
}

// One well: its site, its current reference point, its owner and the number of its photos and of
// all its reference files (object type 0; photos are file type 10).
const char* const kWellSql =
    "SELECT ws.XCoord, ws.YCoord, ws.longitude, ws.latitude, w.MinPerforatedDepth, w.MaxPerforatedDepth,"
    " w.WellDepth, rp.RPElevation, rp.GSElevation, w.SustainabilityMetric, w.PumpingThreshold,"
    " w.CompletionDate, w.WellName, o.[Name], w.WellID, ws.WellSiteID, ws.AccessModeID, ws.CoordinateSystemID,"
    " ws.CountyID, ws.WellStatusId, ws.FrequencyID, ws.ManagementZoneID, ws.WellsiteUseID, ws.WellsiteTypeID,"
    " ws.XYMethodID, w.LengthUnitID, w.AuxUnitID, w.VolumeUnitID,"
    " (SELECT count(*) FROM ReferenceFileObject AS rfo JOIN ReferenceFile AS rf"
    "   ON rf.ReferenceFileID = rfo.ReferenceFileID"
    "   WHERE rfo.ObjectType = 0 AND rfo.ObjectID = w.WellID AND rf.FileTypeID = 10),"
    " (SELECT count(*) FROM ReferenceFileObject AS rfo WHERE rfo.ObjectType = 0 AND rfo.ObjectID = w.WellID),"
    " ws.BedrockEncountered, ws.BOAElevation"
    " FROM Well AS w JOIN WellSite AS ws ON ws.WellSiteID = w.WellSiteID"
    " LEFT JOIN WellReferencePoint AS rp ON rp.WellID = w.WellID AND rp.IsCurrent = 1"
    " LEFT JOIN Organization AS o ON o.OrganizationID = ws.OwnerOrganizationId"
    " WHERE w.WellID = ?1";

// Unlike the well query, the photo and document counts come from stored columns rather than from
// ReferenceFileObject; siteRows binds ?1 to one station id at a time.
const char* const kStationSql =
    "SELECT CoordinateSystemID, SWStationID, StationGroupID, StationTypeID, XCoord, YCoord, longitude, latitude,"
    " XYMethodID, [Name], NumberOfPhotos, NumberOfDocuments, CountyID FROM SWStation WHERE SWStationID = ?1";

// The LEFT JOIN keeps a station whose network row is missing; its network name, column 16, then
// reaches the record as an empty field.
const char* const kWeatherStationSql =
    "SELECT s.StationID, s.NetworkID, s.ElevationUnitID, s.IsActive, s.AuxCode, s.latitude, s.longitude,"
    " s.Elevation, s.NetworkStationID, s.StationName, s.WMOID, s.WBANID, s.NWSID, s.Country, s.State, s.County,"
    " n.[Name], s.ConnectDate, s.DisconnectDate, s.OperatingAgency"
    " FROM Station AS s LEFT JOIN Network AS n ON n.NetworkID = s.NetworkID WHERE s.StationID = ?1";

// Record layout: eleven doubles from columns 0 to 10, six int32 completion-date parts, then one
// text of columns 12 to 31 joined by tabs. Ids, unit ids and the two file counts therefore travel
// as text, and a reader must take the fields in exactly this order.
void writeWell(const SqliteStatement& row, PageWriter& page)
{
    page.beginRecord();
    for (int column = 0; column <= 10; ++column)
        page.writeDouble(siteDoubleOr(row, column, kSiteNoValue));
    // The completion date as year, month, day, hour, minute, second; year -1 when unknown.
    const QString completion = textOf(row, 11);
    // The stored form yyyy-MM-dd HH:mm:ss has 19 characters; a NULL, empty or date-only text is
    // shorter and takes the else branch.
    if (completion.size() >= 19) {
        // Offsets 0, 5, 8, 11, 14 and 17 fall on year, month, day, hour, minute and second; the
        // year takes four characters and the others two, and a part such as 08 reads as 8.
        for (int start : {0, 5, 8, 11, 14, 17})
            page.writeInt32(completion.midRef(start, start == 0 ? 4 : 2).toInt());
    } else {
        // Year -1 followed by five zeros marks an unknown date, keeping the record at six ints
        // either way.
        page.writeInt32(-1);
        for (int i = 0; i < 5; ++i)
            page.writeInt32(0);
    }
    // Twenty fields in query order, a NULL as an empty field, so every field keeps its position
    // for the reader.
    QStringList parts;
    for (int column = 12; column <= 31; ++column)
        parts.append(textOf(row, column));
    page.writeText(parts.join(QLatin1Char('\t')));
}

// Record layout: five int32 (station id, network id, elevation unit, active flag, aux code), three
// doubles in the query's order latitude, longitude, elevation, then columns 8 to 19 joined by
// tabs.
void writeWeatherStation(const SqliteStatement& row, PageWriter& page)
{
    page.beginRecord();
    page.writeInt32(row.intValue(0));
    page.writeInt32(row.intValue(1));
    // A NULL elevation unit is sent as -999999 and a NULL active flag as -1, so both stay distinct
    // from real ids and from 0.
    page.writeInt32(row.isNull(2) ? -999999 : row.intValue(2));
    page.writeInt32(row.isNull(3) ? -1 : row.intValue(3));
    page.writeInt32(row.intValue(4));
    page.writeDouble(siteDoubleOr(row, 5, kSiteNoValue));
    page.writeDouble(siteDoubleOr(row, 6, kSiteNoValue));
    page.writeDouble(siteDoubleOr(row, 7, kSiteNoValue));
    QStringList parts;
    for (int column = 8; column <= 19; ++column)
        parts.append(textOf(row, column));
    page.writeText(parts.join(QLatin1Char('\t')));
}

} // namespace

// Shared path of the three site operations: begin, account check, database resolution, a log
// entry, then one query per id. Rows go to takeRow in the order the ids appear in the list, so a
// repeated id yields its record twice. The first non-zero code is returned and no later step runs.
template <typename Request>
int DevDataService::siteRows(const char* operation, Request* request, const std::string* ids,
                             const QString& siteDatabase, const QString& sql, Faults& faults,
                             const std::function<void(const SqliteStatement& row)>& takeRow)
{
    int rc = begin(operation, faults);
    // The assignment runs only when begin returned 0, so the account is checked only for a request
    // that was begun.
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // The request's database is resolved even when siteDatabase replaces it afterwards, so a bad
    // name still fails the call.
    QString name = database(request->databaseName, rc);
    if (rc)
        return rc;
    const QString idText = siteText(ids);
    // Logged as ids, start and chunk size; start and chunk are only logged and do not limit the
    // rows here.
    m_Context.requests.append(QLatin1String(operation), QStringLiteral("%1 %2 %3")
                                                            .arg(idText)
                                                            .arg(request->startingRecord)
                                                            .arg(request->requestedChunkSize));
    if (!siteDatabase.isEmpty())
        name = siteDatabase;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // Prepared once and reused for every id in the list.
    SqliteStatement st(db.handle(), sql);
    // Example: " 4, x,7" queries 4 and then 7; x and blank places fail toInt and are skipped
    // without a fault.
    for (const QString& part : idText.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        // reset ends the previous id's stepping so the statement can be bound and run again.
        st.reset();
        st.bind(1, id);
        while (st.next())
            takeRow(st);
        // Checked after each id: a failing query ends the call with a fault, and rows already
        // passed to takeRow go unsent because callers attach results only on SOAP_OK.
        if (!st.error().isEmpty())
            return fault(st.error());
    }
    return SOAP_OK;
}

int DevDataService::GetWellsFromIDsGZip(_ns1__GetWellsFromIDsGZip* request,
                                        _ns1__GetWellsFromIDsGZipResponse& response)
{
    Faults faults;
    PageWriter writer;
    const int rc = siteRows("GetWellsFromIDsGZip", request, request->wellIDs, QString(), QLatin1String(kWellSql),
                            faults, [&writer](const SqliteStatement& row) { writeWell(row, writer); });
    // The packed page is attached only on success and when faults does not ask to omit it;
    // otherwise the response carries no result.
    if (rc == SOAP_OK && !faults.omit)
        response.GetWellsFromIDsGZipResult = page(writer, faults);
    return rc;
}

int DevDataService::getStationsFromIDs(_ns1__getStationsFromIDs* request, _ns1__getStationsFromIDsResponse& response)
{
    Faults faults;
    // Allocated in the soap context before the query so the lambda can append to it; it is
    // attached only on success without omit.
    auto* stations = soap_new_ns1__ArrayOfStation(this);
    const int rc = siteRows("getStationsFromIDs", request, request->StationIDs, QString(),
                            QLatin1String(kStationSql), faults, [this, stations](const SqliteStatement& row) {
                                auto* s = soap_new_ns1__Station(this);
                                s->CoordindateSystemID = row.intValue(0);
                                s->SWStationID = row.intValue(1);
                                s->StationGroupID = row.intValue(2);
                                s->StationTypeID = row.intValue(3);
                                // XCoord, YCoord and XYMethodID are read as plain doubles, without
                                // the NULL sentinel used for longitude and latitude.
                                s->XCoord = row.doubleValue(4);
                                s->YCoord = row.doubleValue(5);
                                s->longitude = siteDoubleOr(row, 6, kSiteNoValue);
                                s->latitude = siteDoubleOr(row, 7, kSiteNoValue);
                                s->XYMethodID = row.doubleValue(8);
                                s->Name = text(textOf(row, 9));
                                s->NumberOfPhotos = row.intValue(10);
                                s->NumberOfDocuments = row.intValue(11);
                                s->CountyID = row.intValue(12);
                                stations->Station.push_back(s);
                            });
    if (rc == SOAP_OK && !faults.omit)
        response.getStationsFromIDsResult = stations;
    return rc;
}

int DevDataService::getWeatherStationsFromIDsGZip(_ns1__getWeatherStationsFromIDsGZip* request,
                                                  _ns1__getWeatherStationsFromIDsGZipResponse& response)
{
    // Weather stations live in the climate database, whatever project database the request names.
    Faults faults;
    PageWriter writer;
    // Climate replaces the resolved project database name, so the lookup always uses that
    // database.
    const int rc = siteRows("getWeatherStationsFromIDsGZip", request, request->StationIDs, QStringLiteral("Climate"),
                            QLatin1String(kWeatherStationSql), faults,
                            [&writer](const SqliteStatement& row) { writeWeatherStation(row, writer); });
    if (rc == SOAP_OK && !faults.omit)
        response.getWeatherStationsFromIDsGZipResult = page(writer, faults);
    return rc;
}
