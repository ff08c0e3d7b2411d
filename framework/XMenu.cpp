// The menu that shows its active entry's tool tip.
#include "framework/XMenu.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>

XMenu::XMenu(QWidget* parent)
    : QMenu(parent)
{
}

XMenu::XMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

// A tool tip event with an active entry shows that entry's tip at the cursor; any other event
// hides a visible tip. QMenu always handles the event afterwards.
bool XMenu::event(QEvent* e)
{
    QAction* active = activeAction();
    if (e->type() == QEvent::ToolTip && active)
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), active->toolTip());
    else if (QToolTip::isVisible())
        QToolTip::hideText();
    return QMenu::event(e);
}
