#include "service/DBCoordinateSystemTable.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

const QString CoordinateSystemCacheTable = QStringLiteral("Objects");

} // namespace

DBCoordinateSystemTable::DBCoordinateSystemTable()
{
    m_Tables << QStringLiteral("CoordinateSystem");
}

DBCoordinateSystemTable::~DBCoordinateSystemTable()
{
    clearRecords();
}

void DBCoordinateSystemTable::run()
{
    m_CacheKey = cacheKeyFor(QStringLiteral("DBCoordinateSystemTable"));
    getAllFields();
    emit actionEnds(m_Status);
}

void DBCoordinateSystemTable::saveToCache()
{
    saveRecords(CoordinateSystemCacheTable, QStringLiteral("1.0"), m_CoordinateSystems);
}

QDateTime DBCoordinateSystemTable::loadFromCache()
{
    return loadRecords(CoordinateSystemCacheTable, 1.0, m_CoordinateSystems);
}

void DBCoordinateSystemTable::getAllFields()
{
    clearRecords();
    if (loadFromCacheIfCurrent()) {
        m_Status = StatusDone;
        return;
    }
    clearRecords();

    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofCoordinateSystems";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofCoordinateSystems,
                                     &_ns1__GetNumberofCoordinateSystemsResponse::GetNumberofCoordinateSystemsResult,
                                     credentials);
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        _ns1__getCoordinateSystems request;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__getCoordinateSystemsResponse response;
        if (proxy.getCoordinateSystems(&request, response) != SOAP_OK || !response.getCoordinateSystemsResult)
            return false;
        for (const ns1__CoordinateSystem* element : response.getCoordinateSystemsResult->CoordinateSystem) {
            if (!element)
                continue;
            auto* record = new CoordinateSystemRecord;
            record->CoordinateSystemId = element->CoordinateSystemId;
            record->ProjectionID = element->ProjectionID;
            record->DatumID = element->DatumID;
            record->ZoneNumber = element->ZoneNumber;
            // Single precision on the wire, widened as it is.
            record->FalseEasting = static_cast<double>(element->FalseEasting);
            record->FalseNorthing = static_cast<double>(element->FalseNorthing);
            record->Hemisphere = TableFetch::text(element->Hemisphere);
            record->Description = TableFetch::text(element->Description);
            m_CoordinateSystems.append(record);
            ++taken;
        }
        return true;
    };
    fetch.run(*this);
}

void DBCoordinateSystemTable::clearRecords()
{
    qDeleteAll(m_CoordinateSystems);
    m_CoordinateSystems.clear();
}
