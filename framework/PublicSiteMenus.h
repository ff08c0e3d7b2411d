#pragma once

#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QString>

// The tree menu and the two map menus of a public-site collection (USGS
// wells or stations, Water Quality Portal sites). The families' menus differ
// only in the words for their sites, the command that removes the selected
// sites, the viewer entry and whether the legend rows can be switched all at
// once; the commands are the item's own slots.
class PublicSiteMenus
{
    Q_DECLARE_TR_FUNCTIONS(PublicSiteMenus)

public:
    // What a family calls one site and several.
    struct Words
    {
        QString one;
        QString many;
    };

    // With rowCommands "Show All Items" and "Hide All Items" first; the
    // attribute table and the zooms only while the layer is on the map, the
    // zoom to the selection only with selected sites; "Modify...", the
    // removal of the item and its moves.
    template <typename Item>
    static void execTreeMenu(Item* item, const Words& words, int selected, bool rowCommands)
    {
        QMenu menu;
        const bool onMap = item->isCheckedUpToRoot();
        if (rowCommands) {
            MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), item, &Item::showAllItems);
            MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), item, &Item::hideAllItems);
            menu.addSeparator();
        }
        MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), item, &Item::OpenAttributeTableSlot,
            onMap);
        MenuEntry::add(&menu, ":/images/export.png", tr("Export %1 Data").arg(words.one), item, &Item::ExportData);
        MenuEntry::add(&menu, ":/images/export.png", tr("Export %1 to Shapefile").arg(words.many), item,
            &Item::ExportToShapefile);
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All %1").arg(words.many), item,
            &Item::ZoomToAllLocations, onMap);
        MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to Selected %1").arg(words.many), item,
            &Item::ZoomToSelectedLocations, selected > 0 && onMap);
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), item, &Item::Modify);
        menu.addSeparator();
        if (auto* list = qobject_cast<XObjectList*>(item->treeWidget()))
            MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), list, &XObjectList::removeObject);
        menu.addSeparator();
        MenuEntry::addMoves(&menu, item);
        menu.exec(QCursor::pos());
    }

    // The menu on an empty spot of the map: radius, all, none, then the
    // removal of the selected sites.
    template <typename Item, typename Slot>
    static void execMapMenu(QWidget* parent, Item* item, const Words& words, bool anySelected, Slot removeSelected)
    {
        QMenu menu(parent);
        addGroupEntries(&menu, item, words, anySelected);
        menu.addSeparator();
        addRemoveSelectedEntry(&menu, item, words, anySelected, removeSelected);
        menu.exec(QCursor::pos());
    }

    // The menu on a site: select (S), deselect (V) and remove (R) it, the
    // entries of the empty spot, and the layer's viewer.
    template <typename Item, typename Slot>
    static void execSiteMenu(QWidget* parent, Item* item, const Words& words, bool siteSelected, bool anySelected,
        Slot removeSelected, const QString& viewerText)
    {
        QMenu menu(parent);
        MenuEntry::add(&menu, ":/images/select.png", tr("Select %1").arg(words.one), item, &Item::SelectSite,
            !siteSelected, QStringLiteral("S"));
        MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect %1").arg(words.one), item, &Item::UnselectSite,
            siteSelected, QStringLiteral("V"));
        MenuEntry::add(&menu, ":/images/delete.png", tr("Remove %1 from Display").arg(words.one), item,
            &Item::RemoveSite, true, QStringLiteral("R"));
        menu.addSeparator();
        addGroupEntries(&menu, item, words, anySelected);
        addRemoveSelectedEntry(&menu, item, words, anySelected, removeSelected);
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/chart.png", viewerText, item, &Item::DisplayData, true);
        menu.exec(QCursor::pos());
    }

private:
    template <typename Item>
    static void addGroupEntries(QMenu* menu, Item* item, const Words& words, bool anySelected)
    {
        MenuEntry::add(menu, ":/images/radius.png", tr("Select %1 within Radius").arg(words.many), item,
            &Item::SelectWellswithinRadius);
        MenuEntry::add(menu, ":/images/select.png", tr("Select All %1").arg(words.many), item, &Item::SelectAll);
        MenuEntry::add(menu, ":/images/unselect.png", tr("Deselect All %1").arg(words.many), item, &Item::DeselectAll,
            anySelected);
    }

    template <typename Item, typename Slot>
    static void addRemoveSelectedEntry(QMenu* menu, Item* item, const Words& words, bool anySelected, Slot slot)
    {
        MenuEntry::add(menu, ":/images/delete_selection.png", tr("Remove Selected %1 from Display").arg(words.many),
            item, slot, anySelected);
    }
};
