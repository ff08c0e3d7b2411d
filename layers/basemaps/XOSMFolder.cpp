// The folder of the web base maps: adding and removing them from the
// project's list, custom maps, the project's defaults, and passing view
// changes, stop requests and cache upkeep on to the maps.
#include "layers/basemaps/XOSMFolder.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/basemaps/AddBaseMapDialog.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/XOSMSelectionDialog.h"
#include "layers/basemaps/ZOSM.h"
#include "service/OSMData.h"

#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

namespace {

// Hands back a copy of the project's base-map records, or an empty list before the application
// data exists, so callers can loop without a check.
QList<OSMData*> baseMapRecords()
{
    return g_AppData ? g_AppData->m_DBOpenStreetMapTable.m_BaseMaps : QList<OSMData*>();
}

// The base-map attribution shows while the folder has items.
void refreshBaseMapLogo()
{
    if (g_AppData)
        g_AppData->RefreshLogo();
}

} // namespace

XOSMFolder::XOSMFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 4, 5)
{
    m_TypeKey = QStringLiteral("Base Map");
    m_SecondKey = QStringLiteral("Street Map");
}

int XOSMFolder::type() const
{
    // A fixed type number for the folder, distinct from the 100 of its base-map items.
    return 3007;
}

void XOSMFolder::restoreItem(QDataStream& in)
{
    auto* item = new XOSMItem(this, in, QStringLiteral("Base Map"));
    // The item constructor returns early for a damaged block or a map the project no longer
    // offers, leaving m_Data null and m_Created false; such an item is deleted at once.
    if (!item->m_Data || !item->m_Created) {
        delete item;
        return;
    }
    item->setObjectName(item->m_Data->m_GuidKey);
    // A restored item becomes the tree's current item only while the folder is expanded.
    if (isExpanded()) {
        if (QTreeWidget* tree = treeWidget())
            tree->setCurrentItem(item);
    }
}

QList<XOSMItem*> XOSMFolder::checkedMaps() const
{
    QList<XOSMItem*> maps;
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XOSMItem*>(child(i));
        // Only items of type 100 that are checked and own a map count; dynamic_cast skips children
        // of other classes.
        if (item && item->type() == XOSMItem::TypeId && item->isChecked() && item->m_Map)
            maps.append(item);
    }
    return maps;
}

void XOSMFolder::setStopLoading(bool stop)
{
    for (XOSMItem* item : checkedMaps())
        item->m_Map->m_StopLoading = stop;
}

void XOSMFolder::ClearCache()
{
    for (XOSMItem* item : checkedMaps())
        item->m_Map->purgeStaleTiles();
}

void XOSMFolder::refreshItems()
{
    // A refresh only raises the stop flag of the checked maps; it redraws nothing.
    setStopLoading(true);
}

void XOSMFolder::redrawItems()
{
    if (!isCheckedUpToRoot())
        return;
    const LoadingScope loading;
    // Two passes: every checked visual stops its loading before any of them updates to the new
    // view, all inside one loading scope.
    const QList<XOSMItem*> maps = checkedMaps();
    for (XOSMItem* item : maps) {
        if (item->m_MapVisual)
            item->m_MapVisual->stopLoading();
    }
    for (XOSMItem* item : maps) {
        if (item->m_MapVisual)
            item->m_MapVisual->update();
    }
}

void XOSMFolder::RemoveAll()
{
    XStateFolder::RemoveAll();
    // With the folder emptied, the attribution is refreshed so it can go away.
    refreshBaseMapLogo();
}

void XOSMFolder::setVisible(bool checked)
{
    // An empty folder has no maps to flag; checking clears the stop flag, unchecking sets it.
    if (childCount() > 0)
        setStopLoading(!checked);
    XStateFolder::setVisible(checked);
}

void XOSMFolder::contextMenu()
{
    // The entries depend on the record count: one record and no item gives "Add..."; two or more
    // give "Add/Remove..."; a single record already added gives no add entry; custom maps need at
    // least one record.
    const int records = baseMapRecords().size();
    QMenu menu;
    if (records == 1 && childCount() == 0)
        MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XOSMFolder::AddXItem);
    if (records >= 2)
        MenuEntry::add(&menu, ":/images/db.png", tr("Add/Remove..."), this, &XOSMFolder::AddXItem);
    if (records > 0) {
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/users.png", tr("Add Custom Map..."), this, &XOSMFolder::AddCustomXOSMItem);
    }
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XOSMFolder::applySelection()
{
    // Four cases per record: selected without item gets a new item linked into the record;
    // unselected with item is hidden and deleted; a selected record with an item and an unselected
    // one without stay as they are.
    for (OSMData* record : baseMapRecords()) {
        if (record->Selected && !record->Item) {
            record->Item = new XOSMItem(this, *record);
        } else if (!record->Selected && record->Item) {
            XOSMItem* item = record->Item;
            item->Hide(true);
            // The item's end frees its record: no item, not selected.
            delete item;
            record->Item = nullptr;
            record->Selected = 0;
        }
    }
}

void XOSMFolder::showFolder()
{
    // Checks the folder up to the root before checking it and its children, then expands it and
    // refreshes the attribution.
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
    refreshBaseMapLogo();
}

void XOSMFolder::AddXItem()
{
    if (!g_AppData)
        return;
    const QList<OSMData*> records = baseMapRecords();
    if (records.isEmpty()) {
        XPrompt::information(GAppData::dialogParent(), tr("Base Maps"),
                             tr("No base maps are assigned to the current project."), QMessageBox::Ok);
        refreshBaseMapLogo();
        return;
    }
    // Records that exist but are not yet fully loaded end the call without a message.
    if (g_AppData->m_DBOpenStreetMapTable.m_Status != dataRetriever::StatusDone)
        return;
    XUtility::storeRunTimeLogEx(QStringLiteral("XOSMFolder::AddXItem"));
    // Each existing item is linked back to the record with its uid and marked selected, so the
    // dialog shows it checked and applySelection keeps it rather than making a second item.
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XOSMItem*>(child(i));
        if (!item || item->type() != XOSMItem::TypeId)
            continue;
        for (OSMData* record : records) {
            if (record->uid == item->m_UID) {
                record->Selected = 1;
                record->Item = item;
            }
        }
    }

    // With exactly one record no dialog opens: it is selected and gets an item only if it has
    // none.
    if (records.size() == 1) {
        OSMData* record = records.first();
        record->Selected = 1;
        if (!record->Item)
            record->Item = new XOSMItem(this, *record);
        showFolder();
        return;
    }

    auto dialog = std::make_unique<XOSMSelectionDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->restoreSettings();
    dialog->Populate(&g_AppData->m_DBOpenStreetMapTable);
    // On cancel, nothing is created or deleted; the links set above remain.
    if (dialog->exec() != QDialog::Accepted)
        return;
    applySelection();
    showFolder();
}

void XOSMFolder::AddCustomXOSMItem()
{
    auto dialog = std::make_unique<AddBaseMapDialog>(GAppData::dialogParent());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // A custom record gets no uid and is not linked into the project's list, so the item's m_UID
    // stays empty; CacheMap is off.
    OSMData record;
    record.name = dialog->leName->text();
    record.URL = dialog->leServer->text();
    record.minZoomLevel = dialog->sbMinZoomLevel->value();
    record.maxZoomLevel = dialog->sbMaxZoomLevel->value();
    record.Layer = dialog->sbLayer->value();
    record.Opacity = dialog->sbOpacity->value();
    record.comments = dialog->teComments->toPlainText();
    record.CacheMap = false;
    auto* item = new XOSMItem(this, record);
    refreshBaseMapLogo();
    setChecked(true, true);
    setExpanded(true);
    if (QTreeWidget* tree = treeWidget())
        tree->setCurrentItem(item);
    refreshBaseMapLogo();
}

bool XOSMFolder::loadProjectBaseMaps()
{
    if (!g_AppData)
        return false;
    for (OSMData* record : baseMapRecords())
        record->Selected = record->DefaultOn == 1 ? 1 : 0;
    applySelection();
    if (childCount() == 0) {
        setChecked(false, true);
        setExpanded(false);
        refreshBaseMapLogo();
        return false;
    }
    // The stored shown and expanded states at the folder's indexes are set to match the folder
    // being shown.
    g_AppData->m_FolderVisible[m_VisibleIndex] = true;
    g_AppData->m_FolderExpanded[m_ExpandedIndex] = true;
    setChecked(true, true);
    setExpanded(true);
    refreshBaseMapLogo();
    return true;
}
