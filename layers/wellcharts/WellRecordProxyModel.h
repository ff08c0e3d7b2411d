#pragma once

#include <QHash>
#include <QSortFilterProxyModel>

// The sort order shared by the well viewers' data tables: each column compares by its value (the
// edit role as a number), by its text, as a whole number (2 before 10), or as the proxy sorts it.
// Each table's proxy names the order of its columns and the order of the columns it does not name.
class WellRecordProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum class Order { Proxy, Value, Text, Number };

    WellRecordProxyModel(QHash<int, Order> columnOrders, Order otherColumns, QObject* parent);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const QHash<int, Order> m_ColumnOrders;
    const Order m_OtherColumns;
};
