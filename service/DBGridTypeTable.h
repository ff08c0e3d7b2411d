#pragma once

#include "service/GridTypeRecord.h"
#include "service/dataRetriever.h"

#include <QMap>
#include <QStringList>
#include <QVector>

// The grid types of the current project and the names of their data types, read with remote SQL.
// Done (5) after a complete read, failed (4) when the grid-type query failed.
class DBGridTypeTable : public dataRetriever
{
    Q_OBJECT
public:
    // Runs getAllFields; the flag is not used.
    virtual void fetch(bool unused);
    virtual void getAllFields();

    QVector<GridTypeRecord> m_GridTypes;                // in query order (by name)
    QMap<QString, QString> m_NameByID;                  // GridTypeID as decimal text
    QMap<QString, QString> m_IDByName;
    QMap<QString, GridTypeRecord> m_GridTypeByID;
    QStringList m_Names;                                // in query order
    QStringList m_IDs;
    QMap<QString, QString> m_DataTypeNameByID;
};
