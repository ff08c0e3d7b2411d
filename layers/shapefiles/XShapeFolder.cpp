/*
 * Builds and maintains the tree folder of shapefile layers, offering its context menu, the service
 * selection dialog, import from disk, restore from a project stream and the default load of a
 * project. The state shared with the layers is each ShapefileData record's InUse flag and Item
 * pointer. AddXItem first links records to the folder's existing children, lets the dialog change
 * InUse, then creates a layer for every record in use without one and drops the layer of every
 * record no longer in use. An item's destructor clears its record's Item and InUse, so deleting an
 * item is enough to free its record.
 */
#include "layers/shapefiles/XShapeFolder.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/XShapefileSelectionDialog.h"
#include "layers/shapefiles/ZShapeData.h"
#include "service/ShapefileData.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <memory>

namespace {

// A copy of the table's pointer list, or an empty list when there is no application data.
QList<ShapefileData*> shapeFolderRecords()
{
    return g_AppData ? g_AppData->m_DBShapefileTable.m_Shapefiles : QList<ShapefileData*>();
}

} // namespace

XShapeFolder::XShapeFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 2, 2)
{
    m_TypeKey = QStringLiteral("Shapefile");
}

int XShapeFolder::type() const
{
    return 3002;
}

void XShapeFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add/Remove..."), this, &XShapeFolder::AddXItem);
    // The import entry appears only while the world Mercator flag is set and the current user
    // holds ImportRole.
    if (g_WorldMercatorSRSValid && g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(ImportRole)) {
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/import.png", tr("Import..."), this, &XShapeFolder::AddOfflineXItem);
    }
    if (childCount() > 0) {
        menu.addSeparator();
        MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XFolder::showAllObjects);
        MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XFolder::hideAllObjects);
        // Remove All is withheld while a load is running.
        if (!g_AppData || !g_AppData->m_Loading) {
            menu.addSeparator();
            MenuEntry::add(&menu, ":/images/remove.png", tr("Remove All Items"), this, &XFolder::removeAllObjects);
        }
    }
    // Blocks at the cursor; a chosen entry runs its slot during exec.
    menu.exec(QCursor::pos());
}

void XShapeFolder::dropRecordItem(XShapeItem* item)
{
    // Hiding first takes the visual off the renderer with a render; the destructor's own removal
    // does not render.
    item->Hide(true);
    // The item's end frees its record: no item, not shown.
    delete item;
}

void XShapeFolder::AddXItem()
{
    // Nothing happens until the shapefile table has finished retrieving.
    if (!g_AppData || g_AppData->m_DBShapefileTable.m_Status != dataRetriever::StatusDone)
        return;
    XUtility::storeRunTimeLogEx(QStringLiteral("XShapeFolder::AddXItem"));
    const QList<ShapefileData*> records = shapeFolderRecords();
    // Marks every record that already has a child layer as in use and links it, so the InUse
    // values the dialog edits start from the current tree.
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XShapeItem*>(child(i));
        if (!item || item->type() != XShapeItem::TypeId || !item->m_ShapeData)
            continue;
        for (ShapefileData* record : records) {
            if (record->UID == item->m_ShapeData->m_ServerUID) {
                record->InUse = true;
                record->Item = item;
            }
        }
    }

    auto dialog = std::make_unique<XShapefileSelectionDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->restoreSettings();
    dialog->setWindowTitle(tr("Shapefiles"));
    dialog->populate(&g_AppData->m_DBShapefileTable);
    // On cancel the links set above stay and no layer is created or dropped.
    if (dialog->exec() != QDialog::Accepted)
        return;

    // Counts the layers to create, for the progress bar's range; each bool adds 0 or 1.
    int wanted = 0;
    for (const ShapefileData* record : records)
        wanted += record->InUse && !record->Item;
    XProgressBar* bar = startProgress(tr("Loading and rendering Shapefile(s)..."), wanted);
    bool cursor = XUtility::setWaitCursor();
    {
        LoadingScope loading;
        int handled = 0;
        for (ShapefileData* record : records) {
            if (record->InUse && !record->Item) {
                // The constructor downloads and builds the layer. If that fails, deleting the item
                // makes its destructor reset this record's Item and InUse again.
                auto* item = new XShapeItem(this, record);
                record->Item = item;
                if (!item->m_Created)
                    delete item;
                if (bar)
                    bar->setValue(++handled);
            } else if (!record->InUse && record->Item) {
                // A record unticked in the dialog loses its layer; records with no change are left
                // alone.
                dropRecordItem(record->Item);
            }
        }
        if (bar)
            bar->hide();
    }
    // The folder is then checked up to the root, checked with its children, expanded and redrawn.
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
    redrawItems();
    XUtility::restoreCursor(cursor);
}

void XShapeFolder::AddOfflineXItem()
{
    auto* item = new XShapeItem(this);
    // Read before the item is handed to adoptNewItem, so nothing of the item is used afterwards.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        redrawItems();
}

void XShapeFolder::restoreItem(QDataStream& in)
{
    // The key matches m_TypeKey set in the constructor.
    adoptRestoredItem(new XShapeItem(this, in, QStringLiteral("Shapefile")));
}

bool XShapeFolder::loadProjectShapefiles()
{
    if (!g_AppData)
        return false;
    const QList<ShapefileData*> records = shapeFolderRecords();
    for (ShapefileData* record : records)
        record->InUse = record->DefaultOn == 1;
    XProgressBar* bar = startProgress(tr("Loading Shapefile(s)..."), records.size());
    {
        LoadingScope loading;
        // Starts hidden and becomes shown once any record is in use; the expanded flag is only
        // ever raised here, never cleared.
        g_AppData->m_FolderVisible[m_VisibleIndex] = false;
        for (int i = 0; i < records.size(); ++i) {
            ShapefileData* record = records.at(i);
            if (record->InUse) {
                // The item stays even when its layer could not be made.
                if (!record->Item)
                    record->Item = new XShapeItem(this, record);
                g_AppData->m_FolderVisible[m_VisibleIndex] = true;
                g_AppData->m_FolderExpanded[m_ExpandedIndex] = true;
            } else if (record->Item) {
                dropRecordItem(record->Item);
            }
            if (bar)
                bar->setValue(i + 1);
        }
        if (bar)
            bar->hide();
    }
    // The resulting shown state drives both the folder's check state and the redraw.
    const bool shown = g_AppData->m_FolderVisible[m_VisibleIndex];
    setChecked(shown, true);
    setExpanded(g_AppData->m_FolderExpanded[m_ExpandedIndex]);
    // The new layers are drawn at once, not only at the next view change.
    if (shown)
        redrawItems();
    return shown;
}
