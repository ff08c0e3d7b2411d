#pragma once

#include <QSortFilterProxyModel>

// Sorts the project library: file sizes by their number of bytes, every
// other column as text.
class XLibraryProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XLibraryProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
