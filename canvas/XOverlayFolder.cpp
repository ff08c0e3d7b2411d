#include "canvas/XOverlayFolder.h"

#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/ZObjectData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

XOverlayFolder::XOverlayFolder(QTreeWidget* tree, const QString& text, int stateIndex, const QString& typeKey,
    const QString& addText)
    : XStateFolder(tree, text, stateIndex, stateIndex)
    , m_AddText(addText)
{
    m_TypeKey = typeKey;
}

void XOverlayFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/add.png")), m_AddText, this, &XItem::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XOverlayFolder::adoptNewItem(XObjectItem* item)
{
    if (!item->m_Created) {
        delete item;
        return;
    }
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
    if (item->m_Data)
        item->m_DataKey = item->m_Data->m_GuidKey;
    if (QTreeWidget* tree = treeWidget()) {
        tree->setCurrentItem(item);
        if (auto* list = qobject_cast<XObjectList*>(tree))
            list->ClickedItem(item, 0);
    }
}

void XOverlayFolder::adoptRestoredItem(XObjectItem* item)
{
    if (!item->m_Created) {
        delete item;
        return;
    }
    if (item->m_Data)
        item->m_DataKey = item->m_Data->m_GuidKey;
    if (isExpanded() && treeWidget())
        treeWidget()->setCurrentItem(item);
}
