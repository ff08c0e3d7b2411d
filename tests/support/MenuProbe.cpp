/*
 * Inspects menus that block while open. whileOpen queues a zero-delay timer that runs inside the
 * menu's own event loop. That timer hands the active popup to a callback and then closes it.
 * describeOpened and triggerWhenOpen arm that timer before calling the opener; describe and
 * findAction walk the actions recursively.
 */
#include "support/MenuProbe.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

void MenuProbe::whileOpen(const std::function<void(QMenu*)>& action)
{
    QTimer::singleShot(0, [action] {
        // When no popup is active, the callback receives null.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        action(menu);
        if (menu)
            menu->close();
    });
}

QStringList MenuProbe::describe(QMenu* menu, const QString& indent)
{
    QStringList lines;
    if (!menu)
        return lines;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        QString line = indent + action->text();
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" [") + action->shortcut().toString() + QStringLiteral("]");
        if (!action->isEnabled())
            line += QStringLiteral(" (off)");
        lines << line;
        if (action->menu())
            lines << describe(action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

QAction* MenuProbe::findAction(QMenu* menu, const QString& text)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        // The search is depth-first, and the first match wins. A plain action has no menu, so the
        // recursive call returns null.
        if (QAction* inner = findAction(action->menu(), text))
            return inner;
    }
    return nullptr;
}

QStringList MenuProbe::describeOpened(const std::function<void()>& open, bool* opened)
{
    QStringList lines;
    bool shown = false;
    // The callback captures locals by reference. It runs either inside open() or in the
    // processEvents below, before this function returns.
    whileOpen([&](QMenu* menu) {
        shown = menu != nullptr;
        lines = describe(menu);
    });
    open();
    // If no menu opened, the armed timer fires here instead, so shown stays false and lines stays
    // empty.
    QCoreApplication::processEvents();
    if (opened)
        *opened = shown;
    return lines;
}

void MenuProbe::triggerWhenOpen(const QString& text)
{
    whileOpen([text](QMenu* menu) {
        QAction* action = findAction(menu, text);
        // On failure QVERIFY2 returns from the callback before the trigger, and whileOpen still
        // closes the menu.
        QVERIFY2(action, qPrintable(text));
        action->trigger();
    });
}
