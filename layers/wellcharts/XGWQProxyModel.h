#pragma once

#include <QSortFilterProxyModel>

// The sort order of the quality data table: times, results and detection limits by value (a result
// without a value, -999999, first), the data provider by its text, tracking and record ids as
// numbers (2 before 10).
class XGWQProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XGWQProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
