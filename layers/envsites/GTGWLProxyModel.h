#pragma once

#include <QSortFilterProxyModel>

// The sort order of the GeoTracker groundwater-level data table: dates and lengths by number (so
// dates run chronologically across years), tracking ids as integers, texts as the proxy sorts them.
class GTGWLProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GTGWLProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
