#pragma once

#include <QSortFilterProxyModel>

// The sort order of the efficiency data table: dates and measured values by value, tracking and
// record ids as numbers (2 before 10), the dubious flag and the comments as the proxy sorts them.
class XWellEfficiencyProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XWellEfficiencyProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
