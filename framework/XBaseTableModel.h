#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Base of the program's table models. All cells live in one flat list, row
// by row, each row led by its state cell (bits 1 deleted, 2 edited, 4 new);
// with k columns the cell (row, column) is m_Cells[row * (k + 1) + column + 1].
// Every column has a kind that decides how its cells are shown, edited and
// checked:
//   0 check column: a blank shown for a non-zero cell, user-checkable;
//   1 editable, 2 edited as text, 3 as double, 4 as int;
//   5 shown as stored (the default kind), 6 the same;
//   7 editable but not shown; 8 a check state that the user cannot change.
// Edited rows are marked and their states shown as icons in the vertical
// header. Derived models fill the header lists and the cells and validate edits.
class XBaseTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit XBaseTableModel(QObject* parent = nullptr);
    ~XBaseTableModel() override;

    enum RowState { RowDeleted = 1, RowEdited = 2, RowNew = 4 };

    // The column count k is the number of column names, unless a derived
    // model decides otherwise; the rows are the cells divided by k + 1.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edits are validated first; writing the value a cell already holds
    // answers true and changes nothing. A check writes the text "1" or "0".
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Answers true and inserts nothing.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Clears the modified flag; true.
    virtual bool submitChanges();
    // One column of kind 5 per column name.
    virtual void setDefaultColumnKinds();
    virtual bool isModified() const;
    // Writes a changed value back to where the rows came from; the base has
    // nowhere to write and answers true.
    virtual bool updateRecord(QString column, QString value, QString condition);
    // Rows that are not editable show the warning icon.
    virtual bool isRowEditable(int row) const;
    virtual void setModified(bool modified);
    virtual void setTextField2(QString text);
    virtual void setTextField1(QString text);
    // Empties the cells inside a model reset.
    virtual void clear();
    // Fills the columns and rows.
    virtual bool refresh() = 0;
    // Accepts or refuses an edited value for the cell.
    virtual bool validate(const QModelIndex& index, const QVariant& value) = 0;

    // Index of the cell (row, column) in m_Cells, and of the row's state cell.
    int cellIndex(int row, int column) const;
    int stateIndex(int row) const;

    bool m_Loaded = false;          // the derived model has loaded its rows
    QList<int> m_ColumnKinds;
    QList<int> m_ColumnWidths;      // pixels, applied by the views
    QStringList m_ColumnNames;
    QStringList m_HeaderTexts;
    QStringList m_HeaderToolTips;   // may be shorter than the column list
    QList<QVariant> m_Cells;
    QIcon m_NewIcon;
    QIcon m_EditedIcon;
    QIcon m_DeletedIcon;
    QIcon m_LockIcon;
    QIcon m_WarningIcon;
    bool m_Filled = false;          // the derived model has filled the table
    bool m_Modified = false;
    QString m_TextField1;
    QString m_TextField2;

signals:
    // Emitted by derived models when a series of theirs changed.
    void TimeSeriesDataChanged(int id);

public slots:
    void dataChangedSlot();

protected:
    int columnKind(int column) const;
};
