/*
 * Fills the coordinate-system table, either from the current cached block or from the service. A
 * TableFetch gets two callables built by ServiceCall, one for the count request and one for the
 * pages of getCoordinateSystems. The page callable is handed m_CoordinateSystems and turns each
 * ns1__CoordinateSystem element into a newly allocated CoordinateSystemRecord. fetch.run then
 * drives both callables against this table.
 */
#include "service/DBCoordinateSystemTable.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBCoordinateSystemTable::DBCoordinateSystemTable()
    : CachedRecordTable({QStringLiteral("CoordinateSystem")},
                        QStringLiteral("DBCoordinateSystemTable"), false, QStringLiteral("1.0"))
{
}

void DBCoordinateSystemTable::getAllFields()
{
    // A current cached block ends the fetch here, with no request made to the service.
    if (loadCurrentBlock())
        return;

    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofCoordinateSystems";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofCoordinateSystems,
                                     &_ns1__GetNumberofCoordinateSystemsResponse::GetNumberofCoordinateSystemsResult,
                                     credentials);
    // The request filler is empty because the page request carries nothing beyond the credentials.
    // The converter allocates each record with new, and the table's list owns the result.
    fetch.page = ServiceCall::recordPage(
        &DataService2SoapProxy::getCoordinateSystems,
        &_ns1__getCoordinateSystemsResponse::getCoordinateSystemsResult,
        &ns1__ArrayOfCoordinateSystem::CoordinateSystem, m_CoordinateSystems, credentials,
        [](_ns1__getCoordinateSystems&) {},
        [](const ns1__CoordinateSystem& element) {
            auto* record = new CoordinateSystemRecord;
            record->CoordinateSystemId = element.CoordinateSystemId;
            record->ProjectionID = element.ProjectionID;
            record->DatumID = element.DatumID;
            record->ZoneNumber = element.ZoneNumber;
            // Single precision on the wire, widened as it is.
            record->FalseEasting = static_cast<double>(element.FalseEasting);
            record->FalseNorthing = static_cast<double>(element.FalseNorthing);
            record->Hemisphere = TableFetch::text(element.Hemisphere);
            record->Description = TableFetch::text(element.Description);
            return record;
        });
    // Runs only after the count and page callables are both set, and it works on this table's
    // records and status.
    fetch.run(*this);
}
