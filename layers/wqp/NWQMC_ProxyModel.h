#pragma once

#include <QSortFilterProxyModel>

// The sort order of the Water Quality Portal viewer's result table: the
// elapsed seconds and the values as numbers, the date text in time order
// (by the elapsed seconds of its row), every other column as text.
class NWQMC_ProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit NWQMC_ProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
