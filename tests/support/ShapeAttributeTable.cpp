// Attribute tables of shapefile layers made in memory for tests.
#include "support/ShapeAttributeTable.h"

#include "layers/shapefiles/ZShapeData.h"

void ShapeAttributeTable::fill(ZShapeData& data, const QStringList& names, const QList<QStringList>& columns,
                               const QByteArray& types)
{
    // Values are stored record by record, every field of one record before the next: columns
    // {"a","b"} and {"1","2"} give a, 1, b, 2. The record count comes from the first column, and
    // an empty column list gives no records.
    data.m_Fields.clear();
    for (int i = 0; i < names.size(); ++i) {
        DbfField field;
        field.m_Name = names.at(i);
        field.m_Type = i < types.size() ? types.at(i) : 'N';
        data.m_Fields.append(field);
    }
    data.m_FieldCount = names.size();
    data.m_RecordCount = columns.isEmpty() ? 0 : columns.first().size();
    data.m_Values.clear();
    for (int r = 0; r < data.m_RecordCount; ++r) {
        for (const QStringList& column : columns)
            data.m_Values << column.at(r);
    }
}
