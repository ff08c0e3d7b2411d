// The end of a layer's tree menu, kept out of the header so that its users
// need not see the application data and the layer tree.
#include "framework/MenuEntry.h"

#include "app/GAppData.h"
#include "framework/XObjectList.h"

#include <QCursor>

void MenuEntry::execLayerMenu(QMenu& menu, XItem* node)
{
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        add(&menu, ":/images/remove.png", QObject::tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    addMoves(&menu, node);
    menu.exec(QCursor::pos());
}
