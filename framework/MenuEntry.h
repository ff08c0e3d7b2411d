#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include "framework/XItem.h"

// One entry of a context menu: its icon (none for null), text, enabled
// state, key text and the slot it triggers.
class MenuEntry
{
public:
    template <typename Receiver, typename Slot>
    static QAction* add(QMenu* menu, const char* icon, const QString& text, Receiver* receiver, Slot slot,
        bool enabled = true, const QString& shortcut = QString())
    {
        QAction* action = icon ? menu->addAction(QIcon(QString::fromLatin1(icon)), text) : menu->addAction(text);
        action->setShortcut(QKeySequence(shortcut));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, receiver, slot);
        return action;
    }

    // The menu of a legend row acting on its layer: "Select Group", "Deselect
    // Group", "Zoom to Group" and "Remove Group"; a row that is not checked
    // offers only the removal.
    template <typename Layer>
    static void addLegendRowEntries(QMenu* menu, bool checked, Layer* layer)
    {
        if (checked) {
            add(menu, ":/images/select.png", QObject::tr("Select Group"), layer, &Layer::SelectGroup);
            add(menu, ":/images/unselect.png", QObject::tr("Deselect Group"), layer, &Layer::UnselectGroup);
            menu->addSeparator();
            add(menu, ":/images/zoomto.png", QObject::tr("Zoom to Group"), layer, &Layer::ZoomToGroup);
            menu->addSeparator();
        }
        add(menu, ":/images/delete.png", QObject::tr("Remove Group"), layer, &Layer::RemoveGroup);
    }

    // "Move Up" and "Move Down" of a tree node, each while the node has a
    // neighbour that way.
    static void addMoves(QMenu* menu, XItem* node)
    {
        if (node->previousSiblingItem())
            add(menu, ":/images/northarrow.png", QObject::tr("Move Up"), node, &XItem::moveUp);
        if (node->nextSiblingItem())
            add(menu, ":/images/southarrow.png", QObject::tr("Move Down"), node, &XItem::moveDown);
    }

    // The end of a layer's tree menu: "Remove Item" (while there is a layer
    // tree), a separator and the moves; then the menu runs at the cursor.
    static void execLayerMenu(QMenu& menu, XItem* node);
};
