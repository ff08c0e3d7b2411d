#pragma once

#include <QSortFilterProxyModel>

// The sort order of the NWIS series data tables: times and values
// by number, the other columns as the proxy sorts texts.
class NWISSeriesProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit NWISSeriesProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
