// The wells of a collection of the wells folder: the utility reads the wells
// family's data objects, so it stands in the family.
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/wells/ZStationData.h"

QStringList XUtility::getCollectionWellIds(const QString& collectionName, bool selectedOnly)
{
    QStringList ids;
    XFolder* folder = g_AppData ? g_AppData->m_WellFolder : nullptr;
    if (!folder)
        return ids;
    const QStringList texts = folder->childNames(true);
    const QStringList dataNames = folder->childDataNames(true);
    const int position = texts.indexOf(collectionName);
    if (position < 0 || position >= dataNames.size())
        return ids;
    XObjectItem* item = folder->findItemByDataName(dataNames.at(position));
    const auto* collection = item ? dynamic_cast<const ZStationData*>(item->m_Data) : nullptr;
    if (!collection)
        return ids;
    for (const WellData& well : collection->m_Wells) {
        if (well.Displayed && (!selectedOnly || well.Selected))
            ids << QString::number(well.WellID);
    }
    return ids;
}
