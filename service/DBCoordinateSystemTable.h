#pragma once

#include "service/CachedRecordTable.h"
#include "service/CoordinateSystemRecord.h"

#include <QList>

// The coordinate systems of the current database, in the order received, cached once per database
// and reused while the server reports no later change of "CoordinateSystem". The conversion into map
// coordinates (XUtility::toMapCoordinates) searches this list.
class DBCoordinateSystemTable : public CachedRecordTable<CoordinateSystemRecord>
{
    Q_OBJECT
public:
    DBCoordinateSystemTable();

    // The current cached block, else the count and pages; an empty table is a complete one.
    void getAllFields() override;

    QList<CoordinateSystemRecord*>& m_CoordinateSystems = m_Records;   // the records, owned
};
