#pragma once

#include <QSortFilterProxyModel>

// The sort order of the GeoTracker water-quality data table: sample times and results by number
// (10 after 9), the text columns as the proxy sorts them.
class GTGWQProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GTGWQProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
