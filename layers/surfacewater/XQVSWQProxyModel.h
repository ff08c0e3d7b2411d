#pragma once

#include <QSortFilterProxyModel>

// The sort order of the surface-water quality data table: dates, results and detection limits by
// value, document numbers, tracking ids and result ids as numbers (9 before 10, text that is no
// number as 0), the rest as the proxy sorts.
class XQVSWQProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XQVSWQProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
