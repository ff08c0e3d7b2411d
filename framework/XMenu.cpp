// The menu that shows its active entry's tool tip.
#include "framework/XMenu.h"

#include <QHelpEvent>
#include <QToolTip>

XMenu::XMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

bool XMenu::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && activeAction())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), activeAction()->toolTip());
    else
        QToolTip::hideText();
    return QMenu::event(event);
}
