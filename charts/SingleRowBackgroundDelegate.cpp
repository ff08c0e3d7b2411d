/*
 * Paints a cell's background-role brush under the standard delegate painting.
 */
#include "charts/SingleRowBackgroundDelegate.h"

#include <QBrush>
#include <QPainter>

SingleRowBackgroundDelegate::SingleRowBackgroundDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void SingleRowBackgroundDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    // A background that cannot become a brush gets no fill, and the cell is painted only by the
    // base delegate.
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    // The base paint runs after the fill, so the text and the selection highlight land on top of
    // the colour.
    QStyledItemDelegate::paint(painter, option, index);
}
