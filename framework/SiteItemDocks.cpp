// The dock, pick and folder-menu behaviour that the point-site layers share.
#include "framework/SiteItemDocks.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/VObject.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"

#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

void SiteItemDocks::showItem(XObjectItem* item, const QString& pickedId)
{
    if (!g_AppData)
        return;
    XSettingDockWindow* settings = g_AppData->m_SettingDockWindow;
    // A table is swapped only when the dock shows a different one, so a repeated click leaves the
    // dock as it is.
    if (settings && item->m_SettingTable && settings->m_CurrentTable != item->m_SettingTable)
        settings->setTable(item->m_SettingTable);
    XPropertyDockWindow* properties = g_AppData->m_PropertyDockWindow;
    if (properties && item->m_PropertyTable && properties->m_CurrentTable != item->m_PropertyTable)
        properties->setTable(item->m_PropertyTable);
    if (item->m_Visual)
        item->m_Visual->showFeatureProperties(pickedId);
    g_AppData->m_SelectedFeatureID = pickedId;
    g_AppData->m_SelectedItem = item->m_Visual;
    // The highlight is cleared only after the new pick has been recorded as the application's
    // selection.
    XUtility::clearHighlight(true);
}

void SiteItemDocks::makeCurrent(XObjectItem* item)
{
    if (QTreeWidget* tree = item->treeWidget()) {
        QTreeWidgetItem* current = tree->currentItem();
        // When the current row is the item itself or one of its legend rows, nothing changes. For
        // example, clicking a legend row whose parent is this item keeps that row selected instead
        // of jumping to the collection.
        if (current != item && (!current || current->parent() != item))
            tree->setCurrentItem(item);
    }
}

void SiteItemDocks::release(XObjectItem* item)
{
    if (!g_AppData)
        return;
    // Only a pick made on this item's visual is cleared; a pick on another layer survives this
    // item's removal.
    if (g_AppData->m_SelectedItem && g_AppData->m_SelectedItem == item->m_Visual) {
        g_AppData->m_SelectedItem = nullptr;
        g_AppData->m_SelectedFeatureID.clear();
    }
    XSettingDockWindow* settings = g_AppData->m_SettingDockWindow;
    // A dock is emptied only while it still shows this item's table, so another layer's table
    // stays in place.
    if (settings && item->m_SettingTable && settings->m_CurrentTable == item->m_SettingTable)
        settings->setTable(nullptr);
    XPropertyDockWindow* properties = g_AppData->m_PropertyDockWindow;
    if (properties && item->m_PropertyTable && properties->m_CurrentTable == item->m_PropertyTable)
        properties->setTable(nullptr);
}

void SiteItemDocks::addFolderEntries(XFolder* folder, QMenu& menu)
{
    // An empty folder gets no entries, not even a separator.
    if (folder->childCount() == 0)
        return;
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/images/show.png")), XFolder::tr("Show All Items"), folder,
        &XFolder::showAllObjects);
    menu.addAction(QIcon(QStringLiteral(":/images/hide.png")), XFolder::tr("Hide All Items"), folder,
        &XFolder::hideAllObjects);
    // Without application state the loading flag cannot be read, and the entry is offered.
    if (!g_AppData || !g_AppData->m_Loading) {
        menu.addSeparator();
        menu.addAction(QIcon(QStringLiteral(":/images/remove.png")), XFolder::tr("Remove All Items"), folder,
            &XFolder::removeAllObjects);
    }
}
