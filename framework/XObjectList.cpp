/*
 * Builds and runs the tree of folders and layer items that makes up the table of objects. Folders
 * are created once in the constructor from the FamilyRegistry entries and published into g_AppData
 * members, which the destructor clears again. Project loading calls addObject with a stored type
 * key, which hands the stream to the matching folder. The tree's click, check, expand and
 * current-item signals are forwarded to the XItem nodes, and the current item decides whether the
 * select tool can be used.
 */
#include "framework/XObjectList.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/FamilyRegistry.h"
#include "framework/XFolder.h"
#include "framework/XItem.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ZObjectData.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>

namespace {
// Caption of the place collection that legacy place records are merged into.
const QString MyPlaces = QStringLiteral("My Places");

// Stores the folder in its application-state member and remembers how to
// clear the member again when the tree goes.
void publish(QList<std::function<void()>>& unpublish, const FamilyRegistry::Member& member, XFolder* folder)
{
    // A registry entry without a setter publishes nothing and adds nothing to undo.
    if (!g_AppData || !member.set)
        return;
    member.set(*g_AppData, folder);
    // The lambda keeps its own copies of the member and folder, and clears the member only if it
    // still holds this folder, so a member set to another folder since then is left alone.
    unpublish.append([member, folder] {
        if (g_AppData && member.get(*g_AppData) == folder)
            member.set(*g_AppData, nullptr);
    });
}

// Item types of the site collections, the layers the select tool works on.
bool isSiteCollection(int type)
{
    switch (type) {
    case 108: // wells
    case 120: // Piper sites
    case 124: // monitoring wells
    case 125: // NWIS symbol rows
    case 126: // NWIS wells
    case 127: // NWIS stations
    case 128: // surface-water stations
    case 129: // Water Quality Portal sites
    case 133: // weather stations
        return true;
    default:
        return false;
    }
}
}

XObjectList::XObjectList(QWidget* parent)
    : QTreeWidget(parent)
{
    // The tree is published before the folders are built, so folder code reached during
    // construction can find it through g_AppData.
    if (g_AppData)
        g_AppData->m_ObjectList = this;

    setLineWidth(1);
    setMinimumWidth(0);
    setColumnCount(1);
    setHeaderLabels({ QStringLiteral("Table of Objects") });
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->hide();
    setRootIsDecorated(true);
    setSortingEnabled(false);

    // m_Ready is still false here, so the check changes that building the folders causes are
    // ignored by ChangedItem.
    buildFolders();

    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this, &XObjectList::ClickedItem);
    connect(this, &QTreeWidget::itemChanged, this, &XObjectList::ChangedItem);
    connect(this, &QTreeWidget::itemExpanded, this, &XObjectList::expandedItem);
    connect(this, &QTreeWidget::itemCollapsed, this, &XObjectList::collapsedItem);
    connect(this, &QTreeWidget::currentItemChanged, this, &XObjectList::currentItemChanged_Slot);

    QCoreApplication::processEvents();
    setStyleSheet(QStringLiteral("QTreeView {font-size: %1px; font-family: %2 } ")
                      .arg(QFontInfo(font()).pixelSize())
                      .arg(font().family()));
    // Set last: from now on check changes in the tree change item visibility.
    m_Ready = true;
}

XObjectList::~XObjectList()
{
    // The base destructor deletes the items and may still emit signals;
    // they must not reach this half-destroyed tree.
    disconnect(this, nullptr, this, nullptr);
    // Each folder's application-state member is cleared before the base destructor deletes the
    // folders.
    for (const auto& unpublish : qAsConst(m_Unpublish))
        unpublish();
    if (g_AppData && g_AppData->m_ObjectList == this)
        g_AppData->m_ObjectList = nullptr;
}

XFolder* XObjectList::addFolder(XFolder* folder, const QString& icon)
{
    folder->setData(0, Qt::DecorationRole, QPixmap(icon));
    m_Folders.append(folder);
    return folder;
}

void XObjectList::buildFolders()
{
    QHash<QString, XFolder*> made;
    for (const FamilyRegistry::Entry& entry : FamilyRegistry::global().entries()) {
        // An unknown or empty parent key finds no folder, and the new folder is made with a null
        // parent; entries must list a parent before its children for the child to be nested.
        XFolder* folder = addFolder(entry.make(this, made.value(entry.parentKey)), entry.icon);
        made.insert(entry.key, folder);
        // Group folders start expanded and checked, so their layers are visible by default.
        if (entry.group) {
            folder->setToolTip(0, entry.toolTip);
            folder->setExpanded(true);
            folder->setChecked(true, true);
        }
        publish(m_Unpublish, entry.member, folder);
    }
}

void XObjectList::setTimePeriod(int periodId)
{
    for (XFolder* folder : qAsConst(m_Folders))
        folder->setTimePeriod(periodId);
}

void XObjectList::restoreFolderStates()
{
    for (XFolder* folder : qAsConst(m_Folders))
        folder->restoreState();
}

bool XObjectList::snapLegend(int edge, XItem* dragged, double* position, double tolerance)
{
    for (XFolder* folder : qAsConst(m_Folders)) {
        // The first folder that snaps the edge wins; later folders are not asked.
        if (folder->snapLegendEdge(edge, dragged, position, tolerance))
            return true;
    }
    return false;
}

XItem* XObjectList::selectedXItem()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Only the first selected item is used, and a selected row that is not an XItem gives null.
    return selected.isEmpty() ? nullptr : dynamic_cast<XItem*>(selected.first());
}

void XObjectList::setMapToolActions(QAction* panTool, QAction* selectTool)
{
    m_PanToolAction = panTool;
    m_SelectToolAction = selectTool;
}

void XObjectList::addObject(QString ObjectType, QDataStream& in)
{
    // The place collection record is handled apart from the folder search and merged into one
    // collection.
    if (ObjectType == MyPlaces) {
        restoreMyPlaces(in);
        viewport()->update();
        return;
    }
    // An empty type would match every folder without a second key.
    if (ObjectType.isEmpty())
        return;
    for (XFolder* folder : qAsConst(m_Folders)) {
        // Group folders hold other folders, not items, so they never take a record; the first
        // folder whose type or second key matches restores it, and an unknown type is skipped
        // without reading the stream.
        if (folder->m_IsGroup)
            continue;
        if (folder->m_TypeKey == ObjectType || folder->m_SecondKey == ObjectType) {
            folder->restoreItem(in);
            viewport()->update();
            return;
        }
    }
}

void XObjectList::restoreMyPlaces(QDataStream& in)
{
    XFolder* places = g_AppData ? g_AppData->m_PlacesFolder : nullptr;
    if (!places || !m_MyPlacesReader) {
        qWarning("A legacy \"My Places\" record was skipped: place collections cannot be read yet");
        return;
    }
    XItem* item = nullptr;
    // An existing collection captioned "My Places" takes the records, so several legacy records
    // end in one collection.
    for (int i = 0; i < places->childCount() && !item; ++i) {
        if (places->child(i)->text(0) == MyPlaces)
            item = dynamic_cast<XItem*>(places->child(i));
    }
    if (!item) {
        const int count = places->childCount();
        places->AddXItem();
        // A new child is taken only if AddXItem really added one; it is assumed to be the last
        // child.
        if (places->childCount() > count)
            item = dynamic_cast<XItem*>(places->child(places->childCount() - 1));
        if (!item) {
            qWarning("A legacy \"My Places\" record was skipped: no place collection could be created");
            return;
        }
        item->setText(0, MyPlaces);
    }
    m_MyPlacesReader(item, in);
}

void XObjectList::removeObject()
{
    // A QPointer, because the modal question below runs the event loop and the item may be deleted
    // meanwhile.
    QPointer<XItem> node = dynamic_cast<XItem*>(currentItem());
    // Folders live as long as the tree; only layers are removed.
    if (!node || node->m_IsFolder)
        return;
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    if (XPrompt::question(parent, title, tr("Do you want to remove the selected item from Display?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Checked again after the question, as the item may have gone while the dialog was open.
    if (!node)
        return;

    // The docks are emptied before the item goes, so they do not keep showing its tables.
    if (g_AppData) {
        if (g_AppData->m_SettingDockWindow)
            g_AppData->m_SettingDockWindow->setTable(nullptr);
        if (g_AppData->m_PropertyDockWindow)
            g_AppData->m_PropertyDockWindow->setTable(nullptr);
    }
    node->Hide(true);
    node->cleanupData();
    XUtility::releasePick(node->m_Visual, true);
    // Deferred: the removal may run from the item's own menu.
    node->discard();

    if (g_AppData)
        g_AppData->RefreshLogo();
    // The new current item is clicked so its own tables and state take over the docks.
    if (QTreeWidgetItem* current = currentItem())
        ClickedItem(current, 0);
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void XObjectList::expandedItem(QTreeWidgetItem* item)
{
    XItem* node = dynamic_cast<XItem*>(item);
    if (!node)
        return;
    // A layer keeps its expansion in the data object so it can be restored; a folder without data
    // just follows the tree.
    if (node->m_Data)
        node->m_Data->m_ItemExpanded = true;
    else if (node->m_IsFolder)
        node->setExpanded(true);
}

void XObjectList::collapsedItem(QTreeWidgetItem* item)
{
    XItem* node = dynamic_cast<XItem*>(item);
    if (!node)
        return;
    if (node->m_Data)
        node->m_Data->m_ItemExpanded = false;
    else if (node->m_IsFolder)
        node->setExpanded(false);
}

void XObjectList::ClickedItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    setCurrentItem(item);
    XItem* node = dynamic_cast<XItem*>(item);
    // While a project loads the item only becomes current; its OnClicked is not run.
    if (node && !(g_AppData && g_AppData->m_Loading))
        node->OnClicked();
}

void XObjectList::ChangedItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    // Ignored while the tree is being built or a project opens, when checks are set from stored
    // state.
    if (!m_Ready || (g_AppData && g_AppData->m_OpeningProject))
        return;
    if (XItem* node = dynamic_cast<XItem*>(item))
        node->setVisible(node->checkState(0) == Qt::Checked);
}

void XObjectList::currentItemChanged_Slot(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    if (!m_SelectToolAction)
        return;
    const XItem* node = dynamic_cast<XItem*>(current);
    // Only site collections enable the select tool.
    if (node && isSiteCollection(node->type())) {
        m_SelectToolAction->setEnabled(true);
        return;
    }
    // Leaving a site collection disables the tool; if it was the active tool, the map falls back
    // to interaction mode 0 and the pan tool.
    const bool wasActive = m_SelectToolAction->isChecked();
    m_SelectToolAction->setEnabled(false);
    if (!wasActive)
        return;
    m_SelectToolAction->setChecked(false);
    if (g_AppData)
        g_AppData->m_InteractionMode = 0;
    // The pan tool's own slot installs the canvas's pan style.
    if (m_PanToolAction && !m_PanToolAction->isChecked())
        m_PanToolAction->trigger();
}

void XObjectList::contextMenuEvent(QContextMenuEvent* event)
{
    if (XItem* node = selectedXItem()) {
        // The item is clicked first, so it is current and its tables are shown before its menu
        // opens.
        ClickedItem(node, 0);
        node->contextMenu();
    }
    // Accepted even when nothing is selected, so the event goes no further.
    event->accept();
}
