/*
 * A QTableWidget that changes only the view options, so that every item's icon is centred above
 * its text.
 */
#include "charts/XTableWidget.h"

XTableWidget::XTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
}

QStyleOptionViewItem XTableWidget::viewOptions() const
{
    QStyleOptionViewItem options = QTableWidget::viewOptions();
    options.decorationAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    options.decorationPosition = QStyleOptionViewItem::Top;
    return options;
}
