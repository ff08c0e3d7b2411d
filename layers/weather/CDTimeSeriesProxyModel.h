#pragma once

#include <QSortFilterProxyModel>

// The sort order of the climate data table: dates and values by number (an empty value counts as
// 0), tracking ids as integers (9 before 10), the flags as the proxy sorts them.
class CDTimeSeriesProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CDTimeSeriesProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
