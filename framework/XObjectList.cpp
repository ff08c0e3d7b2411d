#include "framework/XObjectList.h"

#include "app/GAppData.h"
#include "framework/XFolder.h"
#include "framework/XItem.h"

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

void XObjectList::ClickedItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    setCurrentItem(item);
    XItem* node = dynamic_cast<XItem*>(item);
    if (node && !(g_AppData && g_AppData->m_Loading))
        node->OnClicked();
}
