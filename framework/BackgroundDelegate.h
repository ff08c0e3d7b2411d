#pragma once

#include <QStyledItemDelegate>

// Paints a cell's background brush under the cell, so that a colour cell
// stays visible while selected, and frames the selected cell in black.
class BackgroundDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
