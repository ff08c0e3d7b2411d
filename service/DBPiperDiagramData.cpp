/*
 * Collects the Piper-diagram sample results of one well or surface-water station from the service.
 * run chooses the well or station calls by m_Kind. Each builds a count call and a page call with
 * the site id, the application's non-detect option and analyte 0, then passes them to the fetch
 * template. fetch wraps the page call so each answer goes through takePage, which copies every
 * element into a sample and keeps only those isDrawable accepts. A counter shared across pages
 * lets takePage tell a missing element within the expected count from one past it.
 */
#include "service/DBPiperDiagramData.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

// Passed to TableFetch as its page limit.
constexpr int PiperPageLimit = 1000;

int nonDetectOption()
{
    // 0 is used when no application data exists.
    return g_AppData ? g_AppData->m_NonDetectOption : 0;
}

} // namespace

DBPiperDiagramData::DBPiperDiagramData(int siteID, int kind, int)
    : m_Kind(kind), m_SiteID(siteID)
{
}

void DBPiperDiagramData::run()
{
    // Any other kind fetches nothing, and the status is emitted as it stands.
    if (m_Kind == WellSite)
        getWellSamples();
    else if (m_Kind == StationSite)
        getStationSamples();
    emit actionEnds(m_Status);
}

bool DBPiperDiagramData::isDrawable(const SampleResultForPiperDiagram& s)
{
    // A negative value in any required field drops the sample; for example CACO3 -1, HCO3 2.5 and
    // CO3 -1 still pass the carbonate test, but Na -1 fails whatever the rest.
    return s.SampleDateTime >= 0.0 && (s.CACO3 >= 0.0 || s.HCO3 >= 0.0 || s.CO3 >= 0.0) && s.SO4 >= 0.0
        && s.Cl >= 0.0 && s.Ca >= 0.0 && s.Mg >= 0.0 && s.Na >= 0.0 && s.K >= 0.0;
}

template <typename CountCall, typename PageCall>
void DBPiperDiagramData::fetch(const char* countOperation, const char* pageOperation, CountCall count,
                               PageCall page)
{
    // Captured by reference in the page lambda, so it counts arrivals across every page of one
    // fetch.
    int received = 0;
    TableFetch fetch;
    fetch.countOperation = countOperation;
    fetch.pageOperation = pageOperation;
    fetch.pageLimit = PiperPageLimit;
    fetch.count = count;
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        // A null array counts as a failed page.
        const ns1__ArrayOfSampleResultForPiperDiagram* array = page(proxy, startingRecord, requestedChunkSize);
        return array && takePage(array, received, taken);
    };
    fetch.run(*this);
}

bool DBPiperDiagramData::takePage(const ns1__ArrayOfSampleResultForPiperDiagram* array, int& received, int& taken)
{
    for (const ns1__SampleResultForPiperDiagram* element : array->SampleResultForPiperDiagram) {
        if (!element) {
            // A null element before m_RecordCount samples have arrived fails the status and skips
            // the rest of the page; after that count, nulls are passed over. takePage still
            // returns true either way.
            if (received < m_RecordCount) {
                m_Status = StatusFailed;
                break;
            }
            continue;
        }
        // Both counters rise before the drawable test, so they count arrivals, including samples
        // that are then dropped.
        ++received;
        ++taken;
        SampleResultForPiperDiagram sample;
        sample.SampleID = element->SampleID;
        // WellID receives the site id for stations as well.
        sample.WellID = m_SiteID;
        sample.SampleDateTime = element->SampleDateTime;
        sample.CACO3 = element->CACO3;
        sample.SO4 = element->SO4;
        sample.Cl = element->Cl;
        sample.Ca = element->Ca;
        sample.Mg = element->Mg;
        sample.Na = element->Na;
        sample.K = element->K;
        sample.CO3 = element->CO3;
        sample.HCO3 = element->HCO3;
        sample.Comments = TableFetch::text(element->Comments);
        if (isDrawable(sample))
            m_Records.push_back(sample);
    }
    return true;
}

void DBPiperDiagramData::getWellSamples()
{
    ServiceCredentials credentials;
    const int ndOption = nonDetectOption();
    const int wellID = m_SiteID;
    fetch("GetNumberofSamples", "GetSampleResultsForPiperDiagram2",
          ServiceCall::count(&DataService2SoapProxy::GetNumberofSamples,
                             &_ns1__GetNumberofSamplesResponse::GetNumberofSamplesResult, credentials,
                             [wellID](_ns1__GetNumberofSamples& request) { request.wellID = wellID; }),
          ServiceCall::page(&DataService2SoapProxy::GetSampleResultsForPiperDiagram2,
                            &_ns1__GetSampleResultsForPiperDiagram2Response::GetSampleResultsForPiperDiagram2Result,
                            credentials, [wellID, ndOption](_ns1__GetSampleResultsForPiperDiagram2& request) {
                                request.wellID = wellID;
                                request.ND_USCOREOption = ndOption;
                                // analyteID 0 is sent for both kinds.
                                request.analyteID = 0;
                            }));
}

void DBPiperDiagramData::getStationSamples()
{
    ServiceCredentials credentials;
    const int ndOption = nonDetectOption();
    const int stationID = m_SiteID;
    fetch("GetNumberofSWSamples", "GetSWSampleResultsForPiperDiagram2",
          ServiceCall::count(&DataService2SoapProxy::GetNumberofSWSamples,
                             &_ns1__GetNumberofSWSamplesResponse::GetNumberofSWSamplesResult, credentials,
                             [stationID](_ns1__GetNumberofSWSamples& request) { request.stationID = stationID; }),
          ServiceCall::page(&DataService2SoapProxy::GetSWSampleResultsForPiperDiagram2,
                            &_ns1__GetSWSampleResultsForPiperDiagram2Response::GetSWSampleResultsForPiperDiagram2Result,
                            credentials, [stationID, ndOption](_ns1__GetSWSampleResultsForPiperDiagram2& request) {
                                request.stationID = stationID;
                                request.analyteID = 0;
                                request.ND_USCOREOption = ndOption;
                            }));
}
