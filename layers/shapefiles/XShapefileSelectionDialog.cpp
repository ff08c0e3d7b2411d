// The choice of the project's shapefiles shown as layers: their types as
// groups, their shown flags as check boxes.
#include "layers/shapefiles/XShapefileSelectionDialog.h"

#include "service/DBShapefileTable.h"

const QString XShapefileSelectionDialog::SettingsGroup = QStringLiteral("ShapefileSelectionDialogGeometry");

XShapefileSelectionDialog::XShapefileSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XGroupedSelectionDialog({SettingsGroup, QStringLiteral("ShapefileTypeSetting"), 4, 3}, parent, flags)
{
}

void XShapefileSelectionDialog::populate(DBShapefileTable* table)
{
    m_ShapefileTable = table;
    QVector<Record> records;
    if (table) {
        // One record per shapefile, in the table's order, so record i in writeRecordCheck is entry
        // i of m_Shapefiles. A null table gives no records.
        for (const ShapefileData* shapefile : qAsConst(table->m_Shapefiles))
            records.append({shapefile->FileTypeId, shapefile->InUse, {shapefile->Name}});
    }
    // %1 is left unfilled here. The query lists each type once, only among the shapefiles linked
    // to that project, ordered by type name.
    fillGroups(QStringLiteral("select distinct ft.ShapefileTypeID, ft.Name from ShapefileType ft,"
                              " ProjectShapefile ps, Shapefile s where s.ShapefileID = ps.ShapefileID and"
                              " ft.ShapefileTypeID = s.FileTypeId and ps.ProjectID = %1 order by ft.Name"),
               records);
}

void XShapefileSelectionDialog::writeRecordCheck(int record, int value)
{
    // Any nonzero check value marks the shapefile as shown.
    m_ShapefileTable->m_Shapefiles.at(record)->InUse = value != 0;
}
