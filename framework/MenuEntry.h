#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QString>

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
};
