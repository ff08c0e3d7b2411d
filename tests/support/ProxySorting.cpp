// The sort rules of a viewer's table proxy, checked on a small source model of the test's values.
#include "support/ProxySorting.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

void verifyProxySorting(QSortFilterProxyModel& proxy, int columnCount, int column, const QVariantList& values,
                        const QVariantList& sorted)
{
    QStandardItemModel source(values.size(), columnCount);
    for (int row = 0; row < values.size(); ++row) {
        auto* item = new QStandardItem;
        item->setData(values.at(row), Qt::EditRole);
        source.setItem(row, column, item);
    }
    proxy.setSourceModel(&source);
    proxy.sort(column, Qt::AscendingOrder);
    for (int row = 0; row < sorted.size(); ++row)
        QCOMPARE(proxy.index(row, column).data(Qt::EditRole), sorted.at(row));
    proxy.setSourceModel(nullptr);
}
