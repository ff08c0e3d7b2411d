#pragma once

#include "service/ServiceCall.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>

class dataRetriever;

// The fetch of the station tables: the ids go to the service in groups of groupSize, one request per
// group, each tried up to three times 1000 ms apart. The retriever's status is 1 while it runs (set
// once before the first group, or again at the start of every group), 4 for an empty id list, a
// group that failed three times or an answer that could not be read (the records of earlier groups
// stay), and 5 after the last group when it is still 1 (a stop() seen during the waits survives).
class StationGroupFetch
{
public:
    // Sends the request of one group (its ids joined by ",", the starting record and the chunk size)
    // and, while the answer lives, appends the records it holds. True when the call succeeded and the
    // result is present; readable false when that result could not be read whole.
    using GroupCall = std::function<bool(DataService2SoapProxy& proxy, std::string& ids, int startingRecord,
                                         int requestedChunkSize, bool& readable)>;

    StationGroupFetch(const char* operation, int groupSize, bool runningEachGroup, GroupCall call)
        : operation(operation), groupSize(groupSize), runningEachGroup(runningEachGroup), call(std::move(call))
    {
    }

    // The call of a group through a service operation whose request takes the ids in its member
    // idsField besides the page, signed with the credentials: read(result, readable) appends the
    // records of the answer's result while it lives. False when the call failed or brought no result.
    template <typename Request, typename Response, typename Result, typename Read>
    static GroupCall groupCall(int (DataService2SoapProxy::*operation)(Request*, Response&),
                               std::string* Request::*idsField, Result* Response::*result,
                               ServiceCredentials& credentials, Read read)
    {
        return [operation, idsField, result, &credentials, read](DataService2SoapProxy& proxy, std::string& ids,
                                                                 int startingRecord, int requestedChunkSize,
                                                                 bool& readable) {
            const Result* answer = ServiceCall::page(operation, result, credentials, [&](Request& request) {
                request.*idsField = &ids;
            })(proxy, startingRecord, requestedChunkSize);
            if (!answer)
                return false;
            read(*answer, readable);
            return true;
        };
    }

    const char* operation;
    int groupSize;
    bool runningEachGroup;
    GroupCall call;

    void run(dataRetriever& retriever, const QStringList& ids) const;

    // The map position (World Mercator, WGS 84) of a site's geographic position; false when it
    // cannot be converted.
    static bool geographicToMap(double latitude, double longitude, double& mapX, double& mapY);
    // The same, or else the site's coordinates (x, y) converted from its coordinate system, whatever
    // that conversion answers.
    static void siteToMap(double latitude, double longitude, int coordinateSystemID, double x, double y,
                          double& mapX, double& mapY);
    // The colour of a site's id: XUtility::colorByIndex of the id modulo 16 (negative for a negative
    // id, which gives the fallback blue).
    static QColor colorOfId(int id);
};
