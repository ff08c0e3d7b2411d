// The choice of the project's web base maps: their types as groups, their
// selected flags as check boxes.
#include "layers/basemaps/XOSMSelectionDialog.h"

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
    // Records are appended in list order, so a record index in the dialog is the index into
    // m_BaseMaps; each carries its type id, a check from Selected and the name.
    Source = source;
    QVector<Record> records;
    if (source) {
        for (const OSMData* map : qAsConst(source->m_BaseMaps))
            records.append({map->OSMTypeID, map->Selected != 0, {map->name}});
    }
    // The groups are the distinct base-map types linked to the project through ProjectOSM.
    fillGroups(QStringLiteral("select distinct ft.OSMTypeID, ft.Name from OSMType ft, ProjectOSM ps,"
                              " OpenStreetMap s where s.OpenStreetMapID = ps.OpenStreetMapID and"
                              " ft.OSMTypeID = s.OSMTypeID and ps.ProjectID = %1"),
               records);
}

void XOSMSelectionDialog::writeRecordCheck(int record, int value)
{
    // Writes the check into the record at the same index; Populate must have run with a non-null
    // source.
    Source->m_BaseMaps.at(record)->Selected = value;
}
