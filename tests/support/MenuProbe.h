#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

// Looks into the context menus that the program opens with exec(): the
// tests arm whileOpen, open the menu, and read or trigger its entries.
class MenuProbe
{
public:
    // Runs the action while the next menu is open (null when none opened by
    // the time events are processed), then closes the menu.
    static void whileOpen(const std::function<void(QMenu*)>& action);
    // One line per entry: "-" for a separator, else the text, the key text
    // in brackets, " (off)" when disabled; a submenu's entries follow
    // indented.
    static QStringList describe(QMenu* menu, const QString& indent = QString());
    // The entry with that text, submenus included; null when none.
    static QAction* findAction(QMenu* menu, const QString& text);
    // The entries (as describe) of the menu that the call opens, empty when none opened; opened
    // tells whether one did. Events are processed after the call, so that a check left pending by
    // a menu that did not open runs now.
    static QStringList describeOpened(const std::function<void()>& open, bool* opened = nullptr);
    // Triggers the entry with that text, submenus included, of the next menu that opens; a test
    // failure when the menu has no such entry.
    static void triggerWhenOpen(const QString& text);
};
