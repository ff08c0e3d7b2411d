#pragma once

#include <QSortFilterProxyModel>

// The sort proxy of the attribute table: sorts by the stored values, keeps
// sorting as the rows change, filters nothing.
class XAttributeTableProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XAttributeTableProxyModel(QObject* parent = nullptr);
};
