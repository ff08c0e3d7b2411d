// The choice of the project's web base maps: their types as groups, their
// selected flags as check boxes.
#include "layers/basemaps/XOSMSelectionDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/DBOpenStreetMapTable.h"
#include "service/OSMData.h"

XOSMSelectionDialog::XOSMSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XGroupedSelectionDialog({QStringLiteral("OSMSelectionDialogGeometry"), QStringLiteral("OSMapTypeSetting"), 4, 4},
                              parent, flags)
{
    setWindowTitle(tr("Base Maps"));
}

void XOSMSelectionDialog::Populate(DBOpenStreetMapTable* source)
{
    Source = source;
    const int projectID = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    fillGroups(QStringLiteral("select distinct ft.OSMTypeID, ft.Name from OSMType ft, ProjectOSM ps,"
                              " OpenStreetMap s where s.OpenStreetMapID = ps.OpenStreetMapID and"
                              " ft.OSMTypeID = s.OSMTypeID and ps.ProjectID = ")
               + QString::number(projectID));
}

int XOSMSelectionDialog::recordCount() const
{
    return Source ? Source->m_BaseMaps.size() : 0;
}

int XOSMSelectionDialog::recordType(int record) const
{
    return Source->m_BaseMaps.at(record)->OSMTypeID;
}

bool XOSMSelectionDialog::recordChecked(int record) const
{
    return Source->m_BaseMaps.at(record)->Selected != 0;
}

QStringList XOSMSelectionDialog::recordTexts(int record) const
{
    return {Source->m_BaseMaps.at(record)->name};
}

void XOSMSelectionDialog::writeRecordCheck(int record, int value)
{
    Source->m_BaseMaps.at(record)->Selected = value;
}
