/*
 * Fetches station records in groups of ids on the calling thread's proxy, one retried service call
 * per group, and frees each answer when its attempt ends. Also converts site positions to map
 * coordinates and gives colours by id.
 */
#include "service/StationGroupFetch.h"

#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/dataRetriever.h"

#include "soapDataService2SoapProxy.h"

#include <cmath>

void StationGroupFetch::run(dataRetriever& retriever, const QStringList& ids) const
{
    if (ids.isEmpty()) {
        retriever.m_Status = dataRetriever::StatusFailed;
        return;
    }
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    // Rounds up: 25 ids with a groupSize of 10 give 3 groups, the last holding 5 ids.
    const int groups = static_cast<int>(std::ceil(double(ids.size()) / groupSize));
    if (!runningEachGroup)
        retriever.m_Status = dataRetriever::StatusRunning;
    for (int g = 0; g < groups; ++g) {
        const QStringList group = ids.mid(g * groupSize, groupSize);
        QStringList simplified;
        for (const QString& id : group)
            simplified.append(id.simplified());
        std::string idText = simplified.join(QLatin1Char(',')).toStdString();
        // Both counts are set to the group's size, so each call asks for exactly that group's
        // records from m_StartRecord.
        retriever.m_RecordCount = group.size();
        retriever.m_PageSize = group.size();
        if (runningEachGroup)
            retriever.m_Status = dataRetriever::StatusRunning;

        bool readable = true;
        const bool answered = ServiceAttempt::run(operation, [&]() {
            ServiceCallScope scope(proxy);
            // Reset on every attempt, so an unreadable answer from an earlier try does not fail a
            // later one.
            readable = true;
            return call(proxy, idText, retriever.m_StartRecord, retriever.m_PageSize, readable);
        });
        if (!answered || !readable) {
            retriever.m_Status = dataRetriever::StatusFailed;
            return;
        }
    }
    // Only a status that is still running becomes done; a failed or stopped status is kept.
    if (retriever.m_Status == dataRetriever::StatusRunning)
        retriever.m_Status = dataRetriever::StatusDone;
}

bool StationGroupFetch::geographicToMap(double latitude, double longitude, double& mapX, double& mapY)
{
    const QString wgs84 = QStringLiteral("WGE");
    return XUtility::geodeticToMercator(latitude, longitude, wgs84, &mapX, &mapY, wgs84) == 0;
}

void StationGroupFetch::siteToMap(double latitude, double longitude, int coordinateSystemID, double x, double y,
                                  double& mapX, double& mapY)
{
    if (geographicToMap(latitude, longitude, mapX, mapY))
        return;
    mapX = x;
    mapY = y;
    XUtility::toMapCoordinates(coordinateSystemID, &mapX, &mapY, true);
}

QColor StationGroupFetch::colorOfId(int id)
{
    return XUtility::colorByIndex(id % 16, QColor(Qt::blue));
}
