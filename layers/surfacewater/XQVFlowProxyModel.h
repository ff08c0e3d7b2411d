#pragma once

#include <QSortFilterProxyModel>

// The sort order of the flow data table: dates and rates by value, document numbers, tracking ids
// and flow ids as numbers (9 before 10, text that is no number as 0), the rest as the proxy sorts.
class XQVFlowProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XQVFlowProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
