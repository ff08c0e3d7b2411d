#include "framework/MenuEntry.h"

#include "app/GAppData.h"
#include "framework/XObjectList.h"

void MenuEntry::addRemoveAndMoves(QMenu* menu, XItem* node)
{
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        add(menu, ":/images/remove.png", QObject::tr("Remove Item"), tree, &XObjectList::removeObject);
    menu->addSeparator();
    addMoves(menu, node);
}
