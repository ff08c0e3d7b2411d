/*
 * Builds the tree menu of an overlay folder: the add action, labelled with the text given at
 * construction and connected to AddXItem, followed by the shared item entries.
 */
#include "canvas/XOverlayFolder.h"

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
