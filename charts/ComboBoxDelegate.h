#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

// Delegate of a control-table column whose cells choose one entry of a fixed
// list (a curve's symbol, say). The cell holds the entry's position in
// m_Items and shows its text; the combo-box editor stores a pick and closes at
// once. A cell value that is no position of the list shows an empty text and
// opens the editor with no current entry.
class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

    // The entries in display order: the text to show, and the value to store,
    // which is the entry's own position in the list (0, 1, 2, ...).
    QList<QPair<QVariant, QVariant>> m_Items;
    // The editor created last; null until the first edit and after it is gone.
    mutable QPointer<QComboBox> m_Editor;

public slots:
    void itemSelected();

private:
    // The position the cell value names, or -1 when it names none.
    int entryIndex(const QVariant& value) const;
};
