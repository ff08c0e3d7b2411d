#pragma once

#include <QSortFilterProxyModel>

// The sort order of the NWIS groundwater-level data table: times and values
// by number, the other columns as the proxy sorts texts.
class NWISGWLProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit NWISGWLProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
