// The choice of the project's aerial-photo mosaics: their types as groups,
// their selected flags as check boxes.
#include "layers/basemaps/XMapSelectionDialog.h"

#include "service/AerialPhotoData.h"
#include "service/DBMapTable.h"

// The base receives its settings keys and two numeric arguments.
XMapSelectionDialog::XMapSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XGroupedSelectionDialog({QStringLiteral("MapSelectionDialogGeometry"), QStringLiteral("MapTypeSetting"), 5, 5},
                              parent, flags)
{
}

void XMapSelectionDialog::Populate(DBMapTable* source)
{
    Source = source;
    // Records are appended in the list's order, so a record index in writeRecordCheck is the index
    // into m_AerialPhotos.
    QVector<Record> records;
    if (source) {
        for (const AerialPhotoData* photo : qAsConst(source->m_AerialPhotos))
            records.append({photo->FileTypeId, photo->Selected, {photo->Name, photo->Description}});
    }
    // The query is passed with its %1 unfilled.
    fillGroups(QStringLiteral("select distinct ft.AerialPhotoTypeID, ft.Name from AerialPhotoType ft,"
                              " ProjectAerialPhoto ps, AerialPhoto s where s.AerialPhotoID = ps.AerialPhotoID and"
                              " ft.AerialPhotoTypeID = s.FileTypeId and ps.ProjectID = %1"),
               records);
}

void XMapSelectionDialog::writeRecordCheck(int record, int value)
{
    // Any nonzero check value selects the mosaic, and zero deselects it.
    Source->m_AerialPhotos.at(record)->Selected = value != 0;
}
