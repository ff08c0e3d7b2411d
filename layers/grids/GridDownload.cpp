/*
 * Fetches a gridded map's span chunk by chunk from the data service and folds each chunk into the
 * grid record and the project's step store. run resets the record, plans the chunks, and for each
 * chunk fills the shared request parameters, calls the family's operation through m_Call and
 * inflates the answer. storeChunk then reads the payload with GridPayloadReader, stores its steps
 * in one GridStepStore transaction, and adds the aggregates to the record only after the commit.
 * The three call functions differ only in the messages and the operation they bind.
 */
#include "layers/grids/GridDownload.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridChunkPlanner.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridPayloadReader.h"
#include "layers/grids/GridStepStore.h"
#include "service/DownloadProgress.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <cfloat>
#include <string>

namespace {

// One call of a grid operation: Request and Response are its messages, call sends them and
// payloadOf picks the payload out of the answer.
template <typename Request, typename Response, typename Call, typename Payload>
bool callGridOperation(ns1__GridDataRequestParameters* parameters, ServiceCredentials& credentials,
                       const xsd__base64Binary*& result, Call call, Payload payloadOf)
{
    Request request;
    request.requestParameters = parameters;
    credentials.fill(request);
    Response response;
    // On any status other than SOAP_OK, result is left as the caller set it and false is returned.
    if (call(&request, response) != SOAP_OK)
        return false;
    result = payloadOf(response);
    return true;
}

} // namespace

bool GridDownload::callCMIP(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                            ServiceCredentials& credentials, const xsd__base64Binary*& result)
{
    return callGridOperation<_ns1__GetCMIPGridDataGZip, _ns1__GetCMIPGridDataGZipResponse>(
        parameters, credentials, result,
        [&](_ns1__GetCMIPGridDataGZip* request, _ns1__GetCMIPGridDataGZipResponse& response) {
            return proxy.GetCMIPGridDataGZip(request, response);
        },
        [](const _ns1__GetCMIPGridDataGZipResponse& response) { return response.GetCMIPGridDataGZipResult; });
}

bool GridDownload::callNEXRAD(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                              ServiceCredentials& credentials, const xsd__base64Binary*& result)
{
    return callGridOperation<_ns1__GetNexradStageIVPrecipGridDataGZip, _ns1__GetNexradStageIVPrecipGridDataGZipResponse>(
        parameters, credentials, result,
        [&](_ns1__GetNexradStageIVPrecipGridDataGZip* request,
            _ns1__GetNexradStageIVPrecipGridDataGZipResponse& response) {
            return proxy.GetNexradStageIVPrecipGridDataGZip(request, response);
        },
        [](const _ns1__GetNexradStageIVPrecipGridDataGZipResponse& response) {
            return response.GetNexradStageIVPrecipGridDataGZipResult;
        });
}

bool GridDownload::callRectilinear(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                                   ServiceCredentials& credentials, const xsd__base64Binary*& result)
{
    return callGridOperation<_ns1__GetRectilinearGridDataGZip, _ns1__GetRectilinearGridDataGZipResponse>(
        parameters, credentials, result,
        [&](_ns1__GetRectilinearGridDataGZip* request, _ns1__GetRectilinearGridDataGZipResponse& response) {
            return proxy.GetRectilinearGridDataGZip(request, response);
        },
        [](const _ns1__GetRectilinearGridDataGZipResponse& response) {
            return response.GetRectilinearGridDataGZipResult;
        });
}

GridDownload::GridDownload(GridFamily family, ServiceCall call, const ZObjectData& object, GridData& grid)
    : m_Family(family), m_Call(call), m_Object(object), m_Grid(grid)
{
}

void GridDownload::resetStatistics()
{
    m_Grid.sumOfCellValues = 0.0;
    m_Grid.numberOfCellValues = 0;
    // The extremes start at the far ends of the double range, so the first chunk's minimum and
    // maximum replace them.
    m_Grid.minValue = DBL_MAX;
    m_Grid.maxValue = -DBL_MAX;
    m_Grid.results.clear();
    // A negative cellCount gives empty lists.
    m_Grid.cellSums = QVector<double>(qMax(0, cellCount), 0.0).toList();
    m_Grid.cellCounts = QVector<int>(qMax(0, cellCount), 0).toList();
}

bool GridDownload::run()
{
    resetStatistics();
    GridStepStore steps(m_Object, GridStepStore::Writing);
    // Without a writable step store nothing is requested, and the record keeps only its reset
    // statistics.
    if (!steps.isOpen())
        return false;
    const GridChunkPlanner planner(m_Family, interval, spanStart, spanEnd);
    DownloadProgress progress(planner.chunks().size(), QStringLiteral("Downloading and aggregating data..."),
                              QString());

    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    // The parameters point at these locals, so each chunk only rewrites their contents; they must
    // stay alive until the loop ends.
    std::string startText;
    std::string endText;
    xsd__base64Binary cells;
    // The cell list is sent straight from cellIndex's buffer, so cellIndex must not change during
    // run.
    cells.__ptr = reinterpret_cast<unsigned char*>(cellIndex.data());
    cells.__size = cellIndex.size();
    ns1__GridDataRequestParameters parameters;
    parameters.startDateTime = &startText;
    parameters.endDateTime = &endText;
    parameters.GridTypeID = gridTypeID;
    parameters.col0 = col0;
    parameters.col1 = col1;
    parameters.row0 = row0;
    parameters.row1 = row1;
    parameters.useCellIndex = useCellIndex;
    parameters.cellindex = &cells;
    parameters.Interval = planner.requestInterval();

    for (QDateTime start = spanStart; start.isValid() && start <= spanEnd;) {
        const GridChunkPlanner::Chunk chunk = planner.chunkFrom(start);
        progress.setSecondMessage(planner.progressText(chunk));
        startText = planner.startText(chunk).toStdString();
        endText = planner.endText(chunk).toStdString();
        // This is set for each chunk because addTo takes NODATA from each payload, so a request
        // carries the NODATA of the last chunk read.
        parameters.nodata = m_Grid.nodata;

        QByteArray payload;
        bool answered = false;
        bool inflated = false;
        {
            // The answer is inflated and released before the progress runs events.
            ServiceCallScope scope(proxy);
            const xsd__base64Binary* result = nullptr;
            answered = m_Call(proxy, &parameters, credentials, result);
            inflated = answered && result && XUtility::inflater(*result, payload);
        }
        if (!answered) {
            if (m_Family != GridFamily::NEXRAD)
                return false;
            // For example, a failed NEXRAD month chunk from 1 January is tried again as 2 January
            // to 1 February. If every call fails, start walks past the span end, and with no
            // values stored run returns false.
            start = start.addDays(1);
            continue;
        }
        // Only answered chunks advance the progress.
        progress.step();
        if (!inflated || !storeChunk(payload, steps))
            return false;
        start = planner.nextStart(start);
    }
    // A span whose chunks all arrived but whose payloads counted no values is still a failure.
    return m_Grid.numberOfCellValues > 0;
}

bool GridDownload::storeChunk(const QByteArray& payload, GridStepStore& steps)
{
    // A step store that cannot open a transaction fails the chunk before the payload is read.
    if (!steps.beginChunk())
        return false;
    GridPayloadReader reader(m_Family, m_Grid, cellCount);
    // Each step is stored as soon as it is read, so a refusal by the store or a bad payload stops
    // reading. The rollback then removes the steps already stored for this chunk.
    if (!reader.read(payload, [&steps](const GridResult& step) { return steps.store(step); }) || !steps.commitChunk()) {
        steps.rollbackChunk();
        return false;
    }
    // The aggregates are added only after the commit, so the record never counts the steps of a
    // rolled-back chunk.
    reader.addTo(m_Grid);
    return true;
}
