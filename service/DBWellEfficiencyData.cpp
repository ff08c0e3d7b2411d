/*
 * Downloads the efficiency tests of one well through TableFetch. It sends a count request, then
 * asks for pages of at most 4000 records, with progress messages that name the well. The page
 * callback turns each element into a WellEfficiencyRecord, appends it to m_Records and maps its id
 * in m_RecordIndex. received counts tests across all pages, while taken tells TableFetch how many
 * tests the current page gave. run performs the fetch and emits actionEnds with the status.
 */
#include "service/DBWellEfficiencyData.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

constexpr int EfficiencyPageLimit = 4000;

} // namespace

DBWellEfficiencyData::DBWellEfficiencyData(int wellID, int)
    : m_WellID(wellID)
{
}

void DBWellEfficiencyData::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBWellEfficiencyData::getAllFields()
{
    ServiceCredentials credentials;
    // Declared outside the page callback, so the count continues from one page to the next.
    int received = 0;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofWellEfficiencyRecords";
    fetch.pageOperation = "GetWellEfficiencyRecords";
    fetch.pageLimit = EfficiencyPageLimit;
    fetch.firstMessage = QStringLiteral("Downloading well efficiency data...");
    fetch.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    fetch.count = ServiceCall::count(
        &DataService2SoapProxy::GetNumberofWellEfficiencyRecords,
        &_ns1__GetNumberofWellEfficiencyRecordsResponse::GetNumberofWellEfficiencyRecordsResult, credentials,
        [&](_ns1__GetNumberofWellEfficiencyRecords& request) { request.wellID = m_WellID; });
    // The callback captures credentials and received by reference. That works because fetch.run
    // calls it before this function returns.
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        _ns1__GetWellEfficiencyRecords request;
        request.wellID = m_WellID;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__GetWellEfficiencyRecordsResponse response;
        // A failed call or an empty result ends the page without changing the status here.
        if (proxy.GetWellEfficiencyRecords(&request, response) != SOAP_OK || !response.GetWellEfficiencyRecordsResult)
            return false;
        for (const ns1__WellEfficiencyRecord* element : response.GetWellEfficiencyRecordsResult->WellEfficiencyRecord) {
            // A null element is a problem only while tests are still owed.
            if (!element) {
                // With a count of 10 and 4 received, the run is marked failed and the rest of this
                // page is skipped. With 10 received, the null is skipped. Either way the page
                // still returns true.
                if (received < m_RecordCount) {
                    m_Status = StatusFailed;
                    break;
                }
                continue;
            }
            WellEfficiencyRecord test;
            test.WellID = m_WellID;
            test.WellEfficiencyID = element->WellEfficiencyID;
            test.TestDate = element->TestDate;
            test.DischargePressure = element->DischargePressure;
            test.StaticLevel = element->StaticLevel;
            test.PumpingLevel = element->PumpingLevel;
            test.FrictionLoss = element->FrictionLoss;
            test.PumpingRate = element->PumpingRate;
            test.KWInput = element->KWInput;
            test.MotorEfficiency = element->MotorEfficiency;
            test.MotorHP = element->MotorHP;
            test.PumpEfficiency = element->PumpEfficiency;
            test.TotalHead = element->TotalHead;
            test.MotorLoad = element->MotorLoad;
            test.OverallEfficiency = element->OverallEfficiency;
            // Any nonzero flag counts as dubious.
            test.IsDubious = element->IsDubious != 0;
            test.DataTrackingID = TableFetch::text(element->DataTrackingID);
            test.Comments = TableFetch::text(element->Comments);
            m_Records.push_back(test);
            // The number of tests received before this one: its position when nothing was left out.
            m_RecordIndex.insert(test.WellEfficiencyID, received);
            ++received;
            // Only tests actually built are counted, so null elements never raise taken.
            ++taken;
        }
        return true;
    };
    fetch.run(*this);
}
