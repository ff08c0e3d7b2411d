/*
 * Base of the layer tree's folders: it walks its child items to show, hide, remove, refresh or
 * collect them, and is itself the start of the folder context menu's Show All, Hide All and Remove
 * All. Most walks recurse into child folders and act on the layer items, holding m_Busy and a wait
 * cursor while they run. Shared state is the global application data: its modified flag, loading
 * flag, stop flag, progress bar, dock windows, renderer and the list of objects to save. Legends
 * of shown layers are also offered as snap targets for a dragged legend edge, and items made by
 * derived folders are adopted or dropped here.
 */
#include "framework/XFolder.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/ReportActions.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "framework/XvtkLogoWidget.h"
#include "framework/ZObjectData.h"
#include "platform/HeapRetention.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>

namespace {
// Marks the project as changed; without application data nothing happens.
void markModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The aerial-photo and base-map folders stop their pending tile downloads.
void refreshTiledFolders()
{
    if (!g_AppData)
        return;
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->refreshItems();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
}

// The clipping range is reset before rendering so the camera's near and far planes take in what
// the scene now holds.
void renderMap(vtkRenderer* renderer)
{
    if (renderer)
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}
}

XFolder::XFolder(XItem* parent, const QString& text)
    : XItem(parent, text)
{
    // Every folder starts unchecked and is recognised as a folder through m_IsFolder.
    m_IsFolder = true;
    setCheckState(0, Qt::Unchecked);
}

XFolder::XFolder(QTreeWidget* tree, const QString& text)
    : XItem(tree, text)
{
    m_IsFolder = true;
    setCheckState(0, Qt::Unchecked);
}

XItem* XFolder::childItem(int index) const
{
    // A child that is not an XItem gives null.
    return dynamic_cast<XItem*>(child(index));
}

XProgressBar* XFolder::startProgress(const QString& message, int count)
{
    // Without a progress bar the answer is null, which callers must check.
    XProgressBar* bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (!bar)
        return nullptr;
    bar->setProgress(0, count);
    bar->setMessage(message);
    bar->show();
    // Events are processed once, excluding user input, so the bar appears without letting clicks
    // through during the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return bar;
}

void XFolder::Show(bool render)
{
    m_Busy = true;
    bool cursorSet = XUtility::setWaitCursor();
    markModified();
    // Only checked children are shown; a child folder shows its own checked children through its
    // Show.
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        if (node->isChecked())
            node->Show(render);
    }
    m_Busy = false;
    XUtility::restoreCursor(cursorSet);
}

void XFolder::Hide(bool render)
{
    m_Busy = true;
    bool cursorSet = XUtility::setWaitCursor();
    markModified();
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        if (node->isChecked())
            node->Hide(render);
    }
    m_Busy = false;
    XUtility::restoreCursor(cursorSet);
}

void XFolder::OnClicked()
{
    if (!g_AppData)
        return;
    if (g_AppData->m_SettingDockWindow)
        g_AppData->m_SettingDockWindow->setTable(nullptr);
    if (g_AppData->m_PropertyDockWindow)
        g_AppData->m_PropertyDockWindow->setTable(nullptr);
    XUtility::clearPick();
}

void XFolder::ShowAll()
{
    bool cursorSet = XUtility::setWaitCursor();
    markModified();
    // The folder is checked first; each child that is checked is shown, and an unchecked child is
    // checked instead of being shown directly.
    setChecked(true, true);
    m_Busy = true;
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        if (node->isChecked())
            node->Show(true);
        else
            node->setChecked(true, true);
    }
    m_Busy = false;
    XUtility::restoreCursor(cursorSet);
}

void XFolder::HideAll()
{
    bool cursorSet = XUtility::setWaitCursor();
    markModified();
    m_Busy = true;
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        // A child folder is hidden through its own HideAll and keeps its own check box; layer
        // items are hidden and unchecked.
        if (XFolder* folder = dynamic_cast<XFolder*>(node)) {
            folder->HideAll();
        } else {
            node->Hide(true);
            node->setChecked(false, true);
        }
    }
    m_Busy = false;
    XUtility::restoreCursor(cursorSet);
}

void XFolder::RemoveAll()
{
    // An empty folder returns before the wait cursor is set and before the project is marked
    // modified.
    if (childCount() == 0)
        return;
    bool cursorSet = XUtility::setWaitCursor();
    m_Busy = true;
    markModified();
    XItem* node = dynamic_cast<XItem*>(firstChild());
    while (node) {
        // The next sibling is taken before the node is discarded, so the walk never steps through
        // a node that is being removed.
        XItem* next = nextSiblingItem(node);
        if (XFolder* folder = dynamic_cast<XFolder*>(node)) {
            folder->RemoveAll();
        } else {
            node->aboutToRemove();
            node->Hide(true);
            // m_RemovingAll is this folder's own flag, set by removeAllObjects, so cleanupData
            // runs for its direct items but not for items reached through a child folder's
            // RemoveAll.
            if (m_RemovingAll)
                node->cleanupData();
            node->discard();
        }
        node = next;
    }
    m_Busy = false;
    XUtility::restoreCursor(cursorSet);
}

void XFolder::collectObjectData()
{
    if (!g_AppData)
        return;
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        // Data is appended in tree order, depth first, to the list already in the application
        // data; the list is not cleared here, and items without data add nothing.
        if (XFolder* folder = dynamic_cast<XFolder*>(node))
            folder->collectObjectData();
        else if (node->m_Data)
            g_AppData->m_SaveObjects.append(node->m_Data);
    }
}

void XFolder::refreshItems()
{
    if (childCount() == 0)
        return;
    m_Busy = true;
    markModified();
    // Each layer item at any depth gets aboutToRemove; nothing is hidden or unchecked.
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        if (XFolder* folder = dynamic_cast<XFolder*>(node))
            folder->refreshItems();
        else
            node->aboutToRemove();
    }
    m_Busy = false;
}

void XFolder::restoreState()
{
}

QStringList XFolder::childNames(bool checkedOnly)
{
    QStringList names;
    // Only direct children count, with their check state and caption read from column 0.
    for (int i = 0; i < childCount(); ++i) {
        const QTreeWidgetItem* node = child(i);
        if (!checkedOnly || node->checkState(0) == Qt::Checked)
            names << node->text(0);
    }
    return names;
}

QString XFolder::lowestFreeCaption(XItem* folder, const QString& base)
{
    auto* parent = dynamic_cast<XFolder*>(folder);
    const QStringList captions = parent ? parent->childNames(false) : QStringList();
    // Example: with children "Layer #1" and "Layer #3" and the base "Layer", the answer is "Layer
    // #2"; a parent that is not a folder always gives "Layer #1".
    int n = 1;
    QString candidate = base + QStringLiteral(" #1");
    while (captions.contains(candidate))
        candidate = base + QStringLiteral(" #") + QString::number(++n);
    return candidate;
}

QStringList XFolder::childDataNames(bool checkedOnly)
{
    QStringList names;
    for (int i = 0; i < childCount(); ++i) {
        const XItem* node = childItem(i);
        // Items without data are skipped, and the name given is the data's m_GuidKey, not the
        // caption.
        if (node && node->m_Data && (!checkedOnly || node->isChecked()))
            names << node->m_Data->m_GuidKey;
    }
    return names;
}

void XFolder::restoreItem(QDataStream& in)
{
    Q_UNUSED(in);
    // Each stored layer is a stream of its own, so leaving it unread loses
    // nothing else of the project.
    qWarning("Folder \"%s\" cannot restore stored layers yet; a layer of type \"%s\" was skipped",
        qPrintable(text(0)), qPrintable(m_TypeKey));
}

template <typename Operation>
void XFolder::forCheckedItems(Operation operation)
{
    // Nothing runs for a group folder or for a folder that is not checked all the way up to the
    // root.
    if (!g_AppData || m_IsGroup || !isCheckedUpToRoot())
        return;
    // The loading flag is set for the walk and put back to its earlier value, not to false, so a
    // walk that starts inside a load leaves the load flagged.
    const bool wasLoading = g_AppData->m_Loading;
    g_AppData->m_Loading = true;
    // Only direct children that are object items and checked receive the operation.
    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        XObjectItem* item = node->asObjectItem();
        if (item && item->isChecked())
            operation(item);
    }
    g_AppData->m_Loading = wasLoading;
}

void XFolder::updateVisuals()
{
    forCheckedItems([](XObjectItem* item) {
        // An item without a visual is skipped.
        if (item->m_Visual)
            item->m_Visual->refreshActors();
    });
}

void XFolder::redrawItems()
{
    forCheckedItems([](XObjectItem* item) { item->Redraw(true); });
}

void XFolder::viewReset()
{
}

void XFolder::refreshCheckedItems(bool render)
{
    // The same guard as in forCheckedItems is repeated here so that the render is skipped too when
    // nothing was done.
    if (!g_AppData || m_IsGroup || !isCheckedUpToRoot())
        return;
    forCheckedItems([](XObjectItem* item) { item->removeFromMap(false); });
    if (render)
        renderMap(g_AppData->m_Renderer);
}

bool XFolder::anyLegendVisible()
{
    // Only direct children are checked; a legend counts while it is enabled and its last cursor
    // state is not zero.
    for (int i = 0; i < childCount(); ++i) {
        XItem* node = childItem(i);
        XObjectItem* item = node ? node->asObjectItem() : nullptr;
        if (item && item->isChecked() && item->m_LegendWidget && item->m_LegendWidget->GetEnabled()
            && item->m_LegendWidget->m_LastCursorState != 0)
            return true;
    }
    return false;
}

XObjectItem* XFolder::findItemByDataName(const QString& key)
{
    for (int i = 0; i < childCount(); ++i) {
        XItem* node = childItem(i);
        XObjectItem* item = node ? node->asObjectItem() : nullptr;
        // The first child whose data key matches wins; items without data are passed over.
        if (item && item->m_Data && item->m_Data->m_GuidKey == key)
            return item;
    }
    return nullptr;
}

bool XFolder::snapLegendEdge(int edge, XItem* dragged, double* position, double tolerance)
{
    // The project is marked modified on every call, whether or not anything snaps.
    markModified();
    if (!g_AppData || !g_AppData->m_Renderer || !position)
        return false;
    const int* size = g_AppData->m_Renderer->GetSize();
    const double width = size[0];
    const double height = size[1];
    // A renderer without a size offers no snap, which also keeps the divisions below from dividing
    // by zero.
    if (width == 0 || height == 0)
        return false;

    for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
        // Branches not checked up to the root are skipped; a child folder is searched in place,
        // and the first snap found in tree order wins.
        if (!node->isCheckedUpToRoot())
            continue;
        if (XFolder* folder = dynamic_cast<XFolder*>(node)) {
            if (folder->snapLegendEdge(edge, dragged, position, tolerance))
                return true;
            continue;
        }
        // The dragged layer's own legend and hidden legends are never targets.
        if (!node->m_Data || node == dragged || !node->m_Data->m_Legend.m_Visible)
            continue;
        const LogoData& legend = node->m_Data->m_Legend;
        double candidate = 0.0;
        double span = 0.0;
        // The edge numbers follow XBorderSnap::Edge (0 top, 1 right, 2 bottom, 3 left), and each
        // is compared with the like edge of the other legend, divided by the renderer's size to
        // match the normalized coordinate.
        switch (edge) {
        case 0:
            candidate = (legend.m_Position.y + legend.m_Size.y) / height;
            span = height;
            break;
        case 1:
            candidate = (legend.m_Position.x + legend.m_Size.x) / width;
            span = width;
            break;
        case 2:
            candidate = legend.m_Position.y / height;
            span = height;
            break;
        case 3:
            candidate = legend.m_Position.x / width;
            span = width;
            break;
        default:
            continue;
        }
        // The tolerance is in pixels and is divided by the span; example: height 600 and tolerance
        // 10 give 0.0167, so a dragged bottom at 0.51 snaps to another legend's bottom at y 300,
        // which is 0.5.
        if (std::abs(*position - candidate) < tolerance / span) {
            *position = candidate;
            return true;
        }
    }
    return false;
}

void XFolder::removeAllObjects()
{
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    // The question defaults to No, and any answer but Yes removes nothing.
    if (XPrompt::question(parent, title,
            tr("Do you want to remove all items of the selected folder from Display?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;

    m_RemovingAll = true;
    if (g_AppData) {
        // The stop flag and the tile folders are dealt with first, then the loop polls every 50 ms
        // until no load is running.
        g_AppData->SetStopFlag(true);
        refreshTiledFolders();
        // A load in progress ends first; its events keep flowing meanwhile.
        while (g_AppData->m_Loading)
            XUtility::sleep(50);
    }
    bool cursorSet = XUtility::setWaitCursor();
    // HeapRetention::beginOperation is paired with the endOperation in the destroyed handler
    // below, which runs only after the queued deletions.
    HeapRetention::beginOperation();
    RemoveAll();
    ReportActions::update();
    // The flag is cleared once RemoveAll is done, so only this removal makes items run
    // cleanupData.
    m_RemovingAll = false;
    // The layers are deleted once the event loop runs again (XItem::discard). The removal ends after
    // them, posted behind their deletions: the memory they held goes back in one trim, and the wait
    // cursor stays until then.
    auto* end = new QObject;
    // The lambda holds the cursor state by value, so the cursor is restored when the posted
    // deletion of end runs, not when this method returns.
    QObject::connect(end, &QObject::destroyed, [cursorSet]() mutable {
        HeapRetention::endOperation();
        XUtility::restoreCursor(cursorSet);
    });
    end->deleteLater();
}

void XFolder::showAllObjects()
{
    bool cursorSet = XUtility::setWaitCursor();
    // Pending work is stopped and tile downloads ended before the folder is shown; the same holds
    // for hideAllObjects.
    if (g_AppData)
        g_AppData->SetStopFlag(true);
    refreshTiledFolders();
    ShowAll();
    XUtility::restoreCursor(cursorSet);
}

void XFolder::hideAllObjects()
{
    bool cursorSet = XUtility::setWaitCursor();
    if (g_AppData)
        g_AppData->SetStopFlag(true);
    refreshTiledFolders();
    HideAll();
    XUtility::restoreCursor(cursorSet);
}

void XFolder::addItemEntries(QMenu* menu)
{
    // A folder without children adds no entries, not even the separator.
    if (childCount() == 0)
        return;
    menu->addSeparator();
    menu->addAction(QIcon(QStringLiteral(":/images/show.png")), tr("Show All Items"), this, &XFolder::showAllObjects);
    menu->addAction(QIcon(QStringLiteral(":/images/hide.png")), tr("Hide All Items"), this, &XFolder::hideAllObjects);
    // Remove All Items is offered only while no load is running.
    if (!g_AppData || !g_AppData->m_Loading) {
        menu->addSeparator();
        menu->addAction(QIcon(QStringLiteral(":/images/remove.png")), tr("Remove All Items"), this,
            &XFolder::removeAllObjects);
    }
}

void XFolder::adoptNewItem(XObjectItem* item)
{
    // An item that was not built is deleted here and the folder is left as it was.
    if (!item->m_Created) {
        delete item;
        return;
    }
    // The folder and its ancestors are checked and the folder is expanded so the new layer can be
    // seen.
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
    // The item's data key is copied from its data's m_GuidKey.
    if (item->m_Data)
        item->m_DataKey = item->m_Data->m_GuidKey;
    if (QTreeWidget* tree = treeWidget()) {
        tree->setCurrentItem(item);
        // In the object list the new layer is also clicked, so it becomes the active item as if
        // the user had picked it.
        if (auto* list = qobject_cast<XObjectList*>(tree))
            list->ClickedItem(item, 0);
    }
}

void XFolder::adoptRestoredItem(XObjectItem* item)
{
    if (!item->m_Created) {
        delete item;
        return;
    }
    if (item->m_Data)
        item->m_DataKey = item->m_Data->m_GuidKey;
    // A restored layer becomes the current item only while its folder is expanded; otherwise the
    // selection is left alone.
    if (isExpanded() && treeWidget())
        treeWidget()->setCurrentItem(item);
}
