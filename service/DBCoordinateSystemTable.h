#pragma once

#include "service/CoordinateSystemRecord.h"
#include "service/dataRetriever.h"

#include <QList>

// The coordinate systems of the current database, in the order received, cached once per database
// and reused while the server reports no later change of "CoordinateSystem". The conversion into map
// coordinates (XUtility::toMapCoordinates) searches this list.
class DBCoordinateSystemTable : public dataRetriever
{
    Q_OBJECT
public:
    DBCoordinateSystemTable();
    ~DBCoordinateSystemTable() override;

    // Sets the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;

    // The current cached block, else the count and pages; an empty table is a complete one.
    void getAllFields();

    QList<CoordinateSystemRecord*> m_CoordinateSystems;     // owned

private:
    void clearRecords();
};
