/*
 * Turns each release of the button into cellChanged(row, column). When the parent is a table, that
 * signal is chained into the table's own cellChanged.
 */
#include "framework/XPushButton.h"

#include <QTableWidget>

XPushButton::XPushButton(QWidget* parent, int row, int column, const QString& text)
    : QPushButton(text, parent)
    , row(row)
    , column(column)
{
    connect(this, &QPushButton::released, this, &XPushButton::Released);
    if (QTableWidget* table = qobject_cast<QTableWidget*>(parent))
        connect(this, &XPushButton::cellChanged, table, &QTableWidget::cellChanged);
}

void XPushButton::Released()
{
    emit cellChanged(row, column);
}
