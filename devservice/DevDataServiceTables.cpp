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
