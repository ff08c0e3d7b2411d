#pragma once

#include <QStyledItemDelegate>

class QColor;

// A colour cell of a control table drawn from its item: the colour picker's button with the colour
// as a swatch. A click on the cell opens that picker as the cell's editor and pops up its colours;
// a colour chosen there is set on the item (the table reports it as an edit of the cell) and the
// editor closes. A table of hundreds of rows thus holds no widget per colour cell.
class ColorCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The item data that holds the cell's colour.
    static constexpr int ColorRole = Qt::DecorationRole;

    explicit ColorCellDelegate(QObject* parent = nullptr);

    static QColor color(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // The colour's name as the picker gives it in its tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
