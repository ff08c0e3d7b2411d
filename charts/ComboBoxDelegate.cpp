/*
 * Turns an integer cell value into a list entry in both directions. For display it becomes the
 * entry's text, and for editing it becomes a combo box whose entries carry their stored values.
 * entryIndex checks every cell value: one that names no position gives an empty text, an editor
 * with no current entry, and no write back. The editor's index changes go to itemSelected, which
 * commits and closes m_Editor, the editor made last.
 */
#include "charts/ComboBoxDelegate.h"

#include <QAbstractItemModel>
#include <QSize>

ComboBoxDelegate::ComboBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int ComboBoxDelegate::entryIndex(const QVariant& value) const
{
    bool ok = false;
    const int index = value.toInt(&ok);
    // Example with three items: 2 gives 2, while 3, -1 or non-numeric text gives -1.
    return ok && index >= 0 && index < m_Items.size() ? index : -1;
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    m_Editor = combo;
    for (int i = 0; i < m_Items.size(); ++i) {
        combo->insertItem(i, m_Items.at(i).first.toString());
        // The value stored by setModelData is this UserRole data.
        combo->setItemData(i, m_Items.at(i).second, Qt::UserRole);
        combo->model()->setData(combo->model()->index(i, 0), QSize(100, 20), Qt::SizeHintRole);
    }
    combo->setFixedHeight(24);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &ComboBoxDelegate::itemSelected);
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // For an invalid cell value, -1 leaves the combo with no current entry.
    combo->setCurrentIndex(entryIndex(index.data(Qt::EditRole)));
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    // With no current entry (a value outside the list, never picked) the
    // cell keeps its value.
    if (!combo || combo->currentIndex() < 0)
        return;
    model->setData(index, combo->itemData(combo->currentIndex(), Qt::UserRole), Qt::EditRole);
}

QString ComboBoxDelegate::displayText(const QVariant& value, const QLocale&) const
{
    const int index = entryIndex(value);
    return index < 0 ? QString() : m_Items.at(index).first.toString();
}

void ComboBoxDelegate::itemSelected()
{
    // Once the editor has been destroyed, the QPointer is null and nothing is emitted.
    if (!m_Editor)
        return;
    emit commitData(m_Editor);
    emit closeEditor(m_Editor, QAbstractItemDelegate::NoHint);
}
