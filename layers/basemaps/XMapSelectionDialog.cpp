// The choice of the project's aerial-photo mosaics: their types as groups,
// their selected flags as check boxes.
#include "layers/basemaps/XMapSelectionDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/AerialPhotoData.h"
#include "service/DBMapTable.h"

XMapSelectionDialog::XMapSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XGroupedSelectionDialog({QStringLiteral("MapSelectionDialogGeometry"), QStringLiteral("MapTypeSetting"), 5, 5},
                              parent, flags)
{
}

void XMapSelectionDialog::Populate(DBMapTable* source)
{
    Source = source;
    const int projectID = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    fillGroups(QStringLiteral("select distinct ft.AerialPhotoTypeID, ft.Name from AerialPhotoType ft,"
                              " ProjectAerialPhoto ps, AerialPhoto s where s.AerialPhotoID = ps.AerialPhotoID and"
                              " ft.AerialPhotoTypeID = s.FileTypeId and ps.ProjectID = ")
               + QString::number(projectID));
}

int XMapSelectionDialog::recordCount() const
{
    return Source ? Source->m_AerialPhotos.size() : 0;
}

int XMapSelectionDialog::recordType(int record) const
{
    return Source->m_AerialPhotos.at(record)->FileTypeId;
}

bool XMapSelectionDialog::recordChecked(int record) const
{
    return Source->m_AerialPhotos.at(record)->Selected;
}

QStringList XMapSelectionDialog::recordTexts(int record) const
{
    const AerialPhotoData* photo = Source->m_AerialPhotos.at(record);
    return {photo->Name, photo->Description};
}

void XMapSelectionDialog::writeRecordCheck(int record, int value)
{
    Source->m_AerialPhotos.at(record)->Selected = value != 0;
}
