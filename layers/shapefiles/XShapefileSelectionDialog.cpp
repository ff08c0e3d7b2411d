// The choice of the project's shapefiles shown as layers: their types as
// groups, their shown flags as check boxes.
#include "layers/shapefiles/XShapefileSelectionDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/DBShapefileTable.h"

const QString XShapefileSelectionDialog::SettingsGroup = QStringLiteral("ShapefileSelectionDialogGeometry");

XShapefileSelectionDialog::XShapefileSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XGroupedSelectionDialog({SettingsGroup, QStringLiteral("ShapefileTypeSetting"), 4, 3}, parent, flags)
{
}

void XShapefileSelectionDialog::populate(DBShapefileTable* table)
{
    m_ShapefileTable = table;
    const int projectID = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    fillGroups(QStringLiteral("select distinct ft.ShapefileTypeID, ft.Name from ShapefileType ft,"
                              " ProjectShapefile ps, Shapefile s where s.ShapefileID = ps.ShapefileID and"
                              " ft.ShapefileTypeID = s.FileTypeId and ps.ProjectID = ")
               + QString::number(projectID) + QStringLiteral(" order by ft.Name"));
}

int XShapefileSelectionDialog::recordCount() const
{
    return m_ShapefileTable ? m_ShapefileTable->m_Shapefiles.size() : 0;
}

int XShapefileSelectionDialog::recordType(int record) const
{
    return m_ShapefileTable->m_Shapefiles.at(record)->FileTypeId;
}

bool XShapefileSelectionDialog::recordChecked(int record) const
{
    return m_ShapefileTable->m_Shapefiles.at(record)->InUse;
}

QStringList XShapefileSelectionDialog::recordTexts(int record) const
{
    return {m_ShapefileTable->m_Shapefiles.at(record)->Name};
}

void XShapefileSelectionDialog::writeRecordCheck(int record, int value)
{
    m_ShapefileTable->m_Shapefiles.at(record)->InUse = value != 0;
}
