/*
 * Fetches the web tile sources of the current project in one service request and caches them. The
 * constructor gives CachedRecordTable the two server tables that end the cache's reuse, the key
 * name and the block version "1.1". run takes the application's cache store and then lets the base
 * run. getAllFields returns at once when the current cached block loads. Otherwise it counts the
 * project's sources with SQL, asks GetBaseMapRecords for that many, and saves the list once the
 * answer has been taken.
 */
#include "service/DBOpenStreetMapTable.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBOpenStreetMapTable::DBOpenStreetMapTable()
    : CachedRecordTable({QStringLiteral("ProjectOSM"), QStringLiteral("OpenStreetMap")},
                        QStringLiteral("DBOpenStreetMapTable"), true, QStringLiteral("1.1"))
{
}

void DBOpenStreetMapTable::run()
{
    // The store is set before the base run so that this run's cache steps use it; it is null when
    // no application data exists.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    CachedRecordTable::run();
}

void DBOpenStreetMapTable::getAllFields()
{
    if (loadCurrentBlock())
        return;

    const int projectID = TableFetch::currentProjectID();
    // The SQL count is sent as nRecords in the request below.
    m_RecordCount = XUtility::getScalarInt(
        QStringLiteral("select count(*) from OpenStreetMap as o, ProjectOSM as po where o.OpenStreetMapID = "
                       "po.OpenStreetMapID and po.ProjectID = ")
        + QString::number(projectID));
    // The status stays failed on any return before the end of this method.
    m_Status = StatusFailed;

    // One request brings every source of the project.
    ServiceCredentials credentials;
    const bool answered = ServiceCall::attempt(
        "GetBaseMapRecords", &DataService2SoapProxy::GetBaseMapRecords, credentials,
        [&](_ns1__GetBaseMapRecords& request) {
            request.ProjectID = projectID;
            request.nRecords = m_RecordCount;
        },
        [&](const _ns1__GetBaseMapRecordsResponse& response) {
            // A response without a result returns false to attempt, and the status stays failed.
            if (!response.GetBaseMapRecordsResult)
                return false;
            for (const ns1__BaseMapRecord* element : response.GetBaseMapRecordsResult->BaseMapRecord) {
                if (!element)
                    continue;
                auto* source = new OSMData;
                source->name = TableFetch::text(element->name);
                source->URL = TableFetch::text(element->URL);
                source->comments = TableFetch::text(element->comments);
                source->uid = TableFetch::text(element->uid);
                source->minZoomLevel = element->minZoomLevel;
                source->maxZoomLevel = element->maxZoomLevel;
                source->DefaultOn = element->DefaultOn;
                source->Layer = element->Layer;
                source->Opacity = element->Opacity;
                source->OSMTypeID = element->OSMTypeID;
                // Any non-zero value counts as true.
                source->CacheMap = element->CacheMap != 0;
                m_BaseMaps.append(source);
            }
            return true;
        });
    if (!answered)
        return;
    // The list is saved only after a full answer, so a failed request leaves the earlier cached
    // block untouched by this method.
    m_Status = StatusDone;
    saveToCache();
}
