/*
 * Turns each change of the combo box's current index into cellChanged(row, column) for its cell,
 * so table code handles both alike.
 */
#include "framework/XComboBox.h"

#include <QTableWidget>

XComboBox::XComboBox(QWidget* parent, int row, int column)
    : QComboBox(parent)
    , row(row)
    , column(column)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &XComboBox::currentChanged);
    // The forwarding is connected only when the parent is a QTableWidget.
    if (QTableWidget* table = qobject_cast<QTableWidget*>(parent))
        connect(this, &XComboBox::cellChanged, table, &QTableWidget::cellChanged);
}

void XComboBox::currentChanged(int index)
{
    Q_UNUSED(index);
    emit cellChanged(row, column);
}
