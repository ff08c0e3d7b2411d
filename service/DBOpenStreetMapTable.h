#pragma once

#include "service/OSMData.h"
#include "service/dataRetriever.h"

#include <QList>

// The web tile sources of the current project, asked for in one request, cached per database and
// project and reused while the server reports no later change of "ProjectOSM" or "OpenStreetMap".
class DBOpenStreetMapTable : public dataRetriever
{
    Q_OBJECT
public:
    DBOpenStreetMapTable();
    ~DBOpenStreetMapTable() override;

    // Takes the application's cache, sets the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    // Accepts blocks from version 1.1 on.
    QDateTime loadFromCache() override;

    void getAllFields();

    QList<OSMData*> m_BaseMaps;     // owned

private:
    void clearRecords();
};
