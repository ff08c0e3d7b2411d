#pragma once

#include <QColor>
#include <QStringList>

#include <functional>
#include <string>

class DataService2SoapProxy;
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

    const char* operation = "";
    int groupSize = 100;
    bool runningEachGroup = false;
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
