#include "framework/XObjectList.h"

#include "app/GAppData.h"
#include "framework/XFolder.h"

XObjectList::XObjectList(QWidget* parent)
    : QTreeWidget(parent)
{
    if (g_AppData)
        g_AppData->m_ObjectList = this;
}

XObjectList::~XObjectList()
{
    if (g_AppData && g_AppData->m_ObjectList == this)
        g_AppData->m_ObjectList = nullptr;
}

void XObjectList::restoreFolderStates()
{
    for (XFolder* folder : qAsConst(m_Folders))
        folder->restoreState();
}
