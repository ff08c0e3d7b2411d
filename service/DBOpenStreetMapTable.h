#pragma once

#include "service/CachedRecordTable.h"
#include "service/OSMData.h"

#include <QList>

// The web tile sources of the current project, asked for in one request, cached per database and
// project and reused while the server reports no later change of "ProjectOSM" or "OpenStreetMap".
class DBOpenStreetMapTable : public CachedRecordTable<OSMData>
{
    Q_OBJECT
public:
    DBOpenStreetMapTable();

    // Takes the application's cache, then sets the cache key, fetches and emits actionEnds.
    void run() override;

    void getAllFields() override;

    QList<OSMData*>& m_BaseMaps = m_Records;   // the records, owned
};
