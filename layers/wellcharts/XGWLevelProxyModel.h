#pragma once

#include <QSortFilterProxyModel>

// The sort order of the level data table: dates and lengths by value, the data provider by its
// name, tracking and record ids as numbers (2 before 10), the rest as the proxy sorts them.
class XGWLevelProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XGWLevelProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
