#include "charts/ColorCellDelegate.h"

#include "platform/QtColorPicker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyleOptionButton>
#include <QToolTip>

ColorCellDelegate::ColorCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QColor ColorCellDelegate::color(const QModelIndex& index)
{
    return index.data(ColorRole).value<QColor>();
}

void ColorCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell's own panel (the row's selection) first, then the button and swatch exactly as the
    // picker paints itself over the whole cell.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.features &= ~QStyleOptionViewItem::HasDecoration;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    QStyleOptionButton button;
    button.rect = option.rect;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    button.direction = option.direction;
    button.state = (option.state & (QStyle::State_Enabled | QStyle::State_Active)) | QStyle::State_Raised;
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);

    const QColor swatch = color(index);
    if (!swatch.isValid())
        return;
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &button, widget).adjusted(1, 1, -2, -2);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Dark));
    painter->setBrush(swatch);
    painter->drawRect(contents);
    painter->restore();
}

QWidget* ColorCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* picker = new QtColorPicker(parent, -1, true);
    picker->setStandardColors();
    // A colour chosen in the picker is the edit: it goes to the item and the editor closes.
    auto* self = const_cast<ColorCellDelegate*>(this);
    connect(picker, &QtColorPicker::colorChanged, self, [self, picker]() {
        emit self->commitData(picker);
        emit self->closeEditor(picker);
    });
    return picker;
}

void ColorCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* picker = qobject_cast<QtColorPicker*>(editor);
    if (!picker)
        return;
    // The item's colour shown, not chosen: no commit back to the item.
    const bool wasBlocked = picker->blockSignals(true);
    picker->setCurrentColor(color(index));
    picker->blockSignals(wasBlocked);
}

void ColorCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* picker = qobject_cast<QtColorPicker*>(editor);
    if (picker && picker->currentColor().isValid())
        model->setData(index, picker->currentColor(), ColorRole);
}

void ColorCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool ColorCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const QColor shown = color(index);
    if (event->type() != QEvent::ToolTip || !shown.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A picker that is never shown names the colour: its standard colours by name, others as #rrggbb.
    QtColorPicker names;
    names.setStandardColors();
    names.setCurrentColor(shown);
    QToolTip::showText(event->globalPos(), names.toolTip(), view, option.rect);
    return true;
}

bool ColorCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // The cell acts as the picker's button: a press on it neither selects nor moves the current
    // cell, and a click (press and release on the cell) opens the picker with its colours.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
        if (mouse->button() != Qt::LeftButton || !view || !option.rect.contains(mouse->pos()))
            return false;
        // Opened once the view has finished with the click (its clicked signal, its state).
        const QPersistentModelIndex cell(index);
        QMetaObject::invokeMethod(
            view,
            [view, cell]() {
                if (!cell.isValid())
                    return;
                view->edit(cell);
                if (auto* picker = qobject_cast<QtColorPicker*>(view->indexWidget(cell)))
                    picker->click();
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}
