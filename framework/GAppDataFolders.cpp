// The members of the application state that read or change the folders of
// the object tree: the state only points at the tree, so they stand beside it.
#include "app/GAppData.h"

#include "framework/XFolder.h"
#include "framework/XObjectList.h"

namespace {
// Appends what the getter answers for each folder that exists.
QStringList collectFromFolders(std::initializer_list<XFolder*> folders, bool checkedOnly,
    QStringList (XFolder::*getter)(bool))
{
    QStringList result;
    for (XFolder* folder : folders) {
        if (folder)
            result << (folder->*getter)(checkedOnly);
    }
    return result;
}
} // namespace

QStringList GAppData::GetStationDataNames(bool checkedOnly)
{
    return collectFromFolders({ m_SWStationFolder, m_NWISStationFolder }, checkedOnly, &XFolder::childDataNames);
}

QStringList GAppData::GetStationItemTexts(bool checkedOnly)
{
    return collectFromFolders({ m_SWStationFolder, m_NWISStationFolder }, checkedOnly, &XFolder::childNames);
}

QStringList GAppData::GetWellDataNames(bool checkedOnly)
{
    return collectFromFolders({ m_WellFolder, m_GTWellFolder, m_NWISWellFolder }, checkedOnly,
        &XFolder::childDataNames);
}

QStringList GAppData::GetWellItemTexts(bool checkedOnly)
{
    return collectFromFolders({ m_WellFolder, m_GTWellFolder, m_NWISWellFolder }, checkedOnly,
        &XFolder::childNames);
}

bool GAppData::AnyLegendVisible()
{
    if (!m_ObjectList)
        return false;
    for (XFolder* folder : qAsConst(m_ObjectList->m_Folders)) {
        if (folder->anyLegendVisible())
            return true;
    }
    return false;
}

void GAppData::SetStopFlag(bool stop)
{
    m_Stop = stop;
    if (m_BaseMapFolder)
        m_BaseMapFolder->setStopLoading(stop);
}

void GAppData::applyFolderStates()
{
    if (m_ObjectList)
        m_ObjectList->restoreFolderStates();
}

void GAppData::updateBaseMapFolderShown()
{
    if (m_BaseMapFolder)
        m_BaseMapFolder->setHidden(m_DBOpenStreetMapTable.m_BaseMaps.isEmpty());
}
