// The folder of the aerial-photo layers: adding and removing them, the
// project's defaults, restoring them from a project and passing view changes
// and resets on to them.
#include "layers/basemaps/XMapFolder.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XMapSelectionDialog.h"
#include "layers/basemaps/XTiledMapItem.h"
#include "service/AerialPhotoData.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

namespace {

// Gives the project's aerial-photo records, or an empty list when there is no application data, so
// callers can loop without a null check.
QList<AerialPhotoData*> aerialPhotoRecords()
{
    return g_AppData ? g_AppData->m_DBMapTable.m_AerialPhotos : QList<AerialPhotoData*>();
}

// The checked mosaics of the folder, in child order.
QList<XTiledMapItem*> checkedMosaics(const XMapFolder* folder)
{
    QList<XTiledMapItem*> mosaics;
    for (int i = 0; i < folder->childCount(); ++i) {
        auto* item = dynamic_cast<XTiledMapItem*>(folder->child(i));
        // Callers call Visual without checking it, so only mosaic items that are checked and have
        // a visual are collected.
        if (item && item->type() == XTiledMapItem::TypeId && item->isChecked() && item->Visual)
            mosaics.append(item);
    }
    return mosaics;
}

} // namespace

// Both of this folder's state entries, expanded and shown, are entry 3 of the application's folder
// arrays.
XMapFolder::XMapFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 3, 3)
{
    m_TypeKey = QStringLiteral("Aerial Photo");
}

int XMapFolder::type() const
{
    return 3000;
}

void XMapFolder::restoreItem(QDataStream& in)
{
    auto* item = new XTiledMapItem(this, in, QStringLiteral("Tiled Map"));
    // An item whose data could not be found or whose build failed is deleted at once and leaves
    // nothing in the tree.
    if (!item->Data || !item->m_Created) {
        delete item;
        return;
    }
    // The restored mosaic becomes the tree's current item only while the folder is expanded.
    if (isExpanded()) {
        if (QTreeWidget* tree = treeWidget())
            tree->setCurrentItem(item);
    }
}

void XMapFolder::redrawItems()
{
    updateTiledMaps();
}

void XMapFolder::updateTiledMaps()
{
    // If an ancestor is unchecked, nothing loads; the loading scope covers the whole loop of view
    // updates.
    if (!isCheckedUpToRoot())
        return;
    const LoadingScope loading;
    for (XTiledMapItem* item : checkedMosaics(this))
        item->Visual->UpdateView();
}

void XMapFolder::viewReset()
{
    clearAllLevels();
}

void XMapFolder::clearAllLevels()
{
    const LoadingScope loading;
    for (XTiledMapItem* item : checkedMosaics(this))
        item->Visual->RemoveLevels(0);
}

void XMapFolder::setVisible(bool checked)
{
    // Setting the global stop flag before the refresh halts the mosaics' pending tile work. An
    // empty folder skips this.
    if (childCount() > 0 && !checked && g_AppData) {
        g_AppData->m_Stop = true;
        refreshItems();
    }
    XStateFolder::setVisible(checked);
}

void XMapFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add/Remove..."), this, &XMapFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

// The first pass counts the level-0 tiles of the records about to get an item, so the progress
// total is known before any item is built. For example, two new records with 4 and 6 base tiles
// give a bar of 10 and a return of 10. Records that already have an item, or are not selected, add
// nothing.
int XMapFolder::applySelection()
{
    const QList<AerialPhotoData*> records = aerialPhotoRecords();
    int tiles = 0;
    for (const AerialPhotoData* record : records) {
        int columns = 0;
        int rows = 0;
        if (record->Selected && !record->Item)
            tiles += record->GetLevelGrid(0, columns, rows);
    }
    XProgressBar* bar = startProgress(tr("Loading Aerial(s)..."), tiles);
    {
        const LoadingScope loading;
        for (AerialPhotoData* record : records) {
            if (record->Selected && !record->Item) {
                record->Item = new XTiledMapItem(this, record);
            } else if (!record->Selected && record->Item) {
                XTiledMapItem* item = record->Item;
                item->Hide(true);
                // The item's end frees its record: no item, not selected.
                delete item;
                record->Item = nullptr;
                record->Selected = false;
            }
        }
    }
    // startProgress may give no bar.
    if (bar)
        bar->hide();
    return tiles;
}

void XMapFolder::AddXItem()
{
    // The command does nothing until the map table has finished loading.
    if (!g_AppData || g_AppData->m_DBMapTable.m_Status != dataRetriever::StatusDone)
        return;
    XUtility::storeRunTimeLogEx(QStringLiteral("XMapFolder::AddXItem"));
    const QList<AerialPhotoData*> records = aerialPhotoRecords();
    // Marking each existing mosaic's record as selected, with its item, makes the dialog show
    // current layers checked. It also keeps applySelection from building them twice.
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XTiledMapItem*>(child(i));
        if (!item || item->type() != XTiledMapItem::TypeId)
            continue;
        for (AerialPhotoData* record : records) {
            if (record->UID == item->UID) {
                record->Selected = true;
                record->Item = item;
            }
        }
    }

    auto dialog = std::make_unique<XMapSelectionDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->restoreSettings();
    dialog->setWindowTitle(tr("Aerial Photos"));
    dialog->Populate(&g_AppData->m_DBMapTable);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // After OK, items are created or deleted to match the check boxes, and the folder is checked
    // up to the root and expanded.
    applySelection();
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
}

bool XMapFolder::loadProjectAerialPhotos()
{
    if (!g_AppData)
        return false;
    // The selection is reset to the records flagged on by default, exactly 1. Other selections are
    // discarded.
    for (AerialPhotoData* record : aerialPhotoRecords())
        record->Selected = record->DefaultOn == 1;
    // A default mosaic with no level-0 tiles still gets an item, but the folder then stays
    // unchecked and collapsed.
    const bool shown = applySelection() > 0;
    g_AppData->m_FolderVisible[m_VisibleIndex] = shown;
    g_AppData->m_FolderExpanded[m_ExpandedIndex] = shown;
    setChecked(shown, true);
    setExpanded(shown);
    return shown;
}
