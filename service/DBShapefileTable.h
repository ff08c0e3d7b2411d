#pragma once

#include "service/CachedRecordTable.h"
#include "service/ShapefileData.h"

#include <QList>

// The shapefiles of the current project stored on the service, cached per database and project and
// reused while the server reports no later change of "Shapefile" or "ProjectShapefile".
class DBShapefileTable : public CachedRecordTable<ShapefileData>
{
    Q_OBJECT
public:
    DBShapefileTable();

    void getAllFields() override;

    QList<ShapefileData*>& m_Shapefiles = m_Records;   // the records, owned
};
