#pragma once

#include <QStyledItemDelegate>

// Fills a cell with the brush of its background role before painting it as
// usual, so the colour stays visible under a translucent selection.
class SingleRowBackgroundDelegate : public QStyledItemDelegate
{
public:
    explicit SingleRowBackgroundDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
