#pragma once

#include "service/ShapefileData.h"
#include "service/dataRetriever.h"

#include <QList>

// The shapefiles of the current project stored on the service, cached per database and project and
// reused while the server reports no later change of "Shapefile" or "ProjectShapefile".
class DBShapefileTable : public dataRetriever
{
    Q_OBJECT
public:
    DBShapefileTable();
    ~DBShapefileTable() override;

    // Sets the cache key, fetches and emits actionEnds.
    void run() override;
    void saveToCache() override;
    QDateTime loadFromCache() override;

    void getAllFields();

    QList<ShapefileData*> m_Shapefiles;     // owned

private:
    void clearRecords();
};
