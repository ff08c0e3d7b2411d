#pragma once

#include <QHash>
#include <QSortFilterProxyModel>

// A sort proxy for tables whose columns show numbers, or texts such as dates
// that must sort by a number: each listed column sorts by the edit-role
// number of its key column in the same row (the column itself, or another
// one, such as the seconds behind a date text). Every other column sorts as
// the proxy sorts texts.
class NumericSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // keyColumns maps a column to the column whose number sorts it.
    NumericSortProxyModel(const QHash<int, int>& keyColumns, QObject* parent);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QHash<int, int> m_KeyColumns;
};
