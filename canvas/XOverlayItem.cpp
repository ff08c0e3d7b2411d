/*
 * Implements what caption and saved-view tree items share. The owner folder supplies the names
 * that uniqueName counts. The setting table is kept twice: as m_SettingTable, which OnClicked puts
 * in the setting dock, and as a guarded pointer that the destructor deletes. setVisible stores the
 * check state in the data object before showing or hiding the layer. The menu helper and renderMap
 * serve the derived items.
 */
#include "canvas/XOverlayItem.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ZObjectData.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

XOverlayItem::XOverlayItem(XFolder* folder, const QString& text)
    : XObjectItem(folder, text)
    , m_OwnerFolder(folder)
{
}

XOverlayItem::~XOverlayItem()
{
    // A table already destroyed elsewhere leaves the guarded pointer null, so nothing is deleted
    // twice.
    if (!m_OwnedTable)
        return;
    // The dock is emptied first so that it does not keep showing a table that is about to be
    // deleted.
    if (g_AppData && g_AppData->m_SettingDockWindow
        && g_AppData->m_SettingDockWindow->m_CurrentTable == m_OwnedTable.data())
        g_AppData->m_SettingDockWindow->setTable(nullptr);
    delete m_OwnedTable.data();
}

void XOverlayItem::setSettingTable(QWidget* table)
{
    m_SettingTable = table;
    m_OwnedTable = table;
}

QString XOverlayItem::uniqueName(const QString& name) const
{
    if (!m_OwnerFolder)
        return name;
    const QStringList captions = m_OwnerFolder->childNames(false);
    // Example: three data names in the folder and a child captioned "View #3" make "View #3" the
    // first candidate, so "View #4" is returned.
    int number = m_OwnerFolder->childDataNames(false).size();
    QString candidate = name + QStringLiteral(" #") + QString::number(number);
    while (captions.contains(candidate))
        candidate = name + QStringLiteral(" #") + QString::number(++number);
    return candidate;
}

void XOverlayItem::setVisible(bool checked)
{
    if (m_Data)
        m_Data->m_ItemChecked = checked;
    if (checked && isCheckedUpToRoot())
        Show(true);
    else
        Hide(true);
}

void XOverlayItem::OnClicked()
{
    if (isChecked() && g_AppData) {
        XSettingDockWindow* settings = g_AppData->m_SettingDockWindow;
        if (settings && m_SettingTable && settings->m_CurrentTable != m_SettingTable)
            settings->setTable(m_SettingTable);
        XPropertyDockWindow* properties = g_AppData->m_PropertyDockWindow;
        if (properties && properties->m_CurrentTable != static_cast<QWidget*>(properties->m_DefaultTable))
            properties->setTable(nullptr);
        g_AppData->m_SelectedItem = m_Visual;
    }
    if (QTreeWidget* tree = treeWidget()) {
        QTreeWidgetItem* current = tree->currentItem();
        // Skipping when a child is current keeps a selected child row from being replaced by its
        // parent.
        if (current != this && (!current || current->parent() != this))
            tree->setCurrentItem(this);
    }
    // Lets the pending events from the dock and tree changes be processed before the click
    // handling returns.
    QCoreApplication::processEvents();
}

void XOverlayItem::addRemoveAndMoveActions(QMenu* menu)
{
    if (auto* tree = qobject_cast<XObjectList*>(treeWidget()))
        menu->addAction(QIcon(QStringLiteral(":/images/remove.png")), tr("Remove Item"), tree,
            &XObjectList::removeObject);
    menu->addSeparator();
    if (previousSiblingItem())
        menu->addAction(QIcon(QStringLiteral(":/images/northarrow.png")), tr("Move Up"), this, &XItem::moveUp);
    if (nextSiblingItem())
        menu->addAction(QIcon(QStringLiteral(":/images/southarrow.png")), tr("Move Down"), this, &XItem::moveDown);
}

void XOverlayItem::renderMap()
{
    if (g_AppData && g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}
