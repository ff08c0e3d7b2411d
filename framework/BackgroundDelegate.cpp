/*
 * Fills the model's background brush first and lets the base delegate paint on top, then frames a
 * selected cell with a 2-pixel black line.
 */
#include "framework/BackgroundDelegate.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

void BackgroundDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, qvariant_cast<QBrush>(background));
    QStyledItemDelegate::paint(painter, option, index);
    if (option.state & QStyle::State_Selected) {
        painter->save();
        const int width = 2;
        painter->setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // With a width of 2 the rectangle is inset by 1 pixel on each side, which keeps the
        // frame's stroke inside the cell.
        const int half = width / 2;
        painter->drawRect(option.rect.adjusted(half, half, -half, -half));
        painter->restore();
    }
}
