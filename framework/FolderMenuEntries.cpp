// The "all items" entries of the layer folders' menus.
#include "framework/FolderMenuEntries.h"

#include "app/GAppData.h"
#include "framework/XFolder.h"

#include <QIcon>
#include <QMenu>

void FolderMenuEntries::addItemEntries(XFolder* folder, QMenu& menu)
{
    // A folder without children gets no entries at all, not even the separator.
    if (folder->childCount() == 0)
        return;
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/images/show.png")), XFolder::tr("Show All Items"), folder,
        &XFolder::showAllObjects);
    menu.addAction(QIcon(QStringLiteral(":/images/hide.png")), XFolder::tr("Hide All Items"), folder,
        &XFolder::hideAllObjects);
    // Removal is offered when there is no application state or no project is loading; showing and
    // hiding are offered either way.
    if (!g_AppData || !g_AppData->m_Loading) {
        menu.addSeparator();
        menu.addAction(QIcon(QStringLiteral(":/images/remove.png")), XFolder::tr("Remove All Items"), folder,
            &XFolder::removeAllObjects);
    }
}
