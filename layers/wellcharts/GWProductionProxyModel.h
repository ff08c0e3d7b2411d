#pragma once

#include <QSortFilterProxyModel>

// The sort order of the production data table: times, volumes and rates by value, the method and
// the data provider by their texts, tracking and record ids as numbers (2 before 10).
class GWProductionProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GWProductionProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
