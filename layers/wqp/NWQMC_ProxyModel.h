#pragma once

#include "framework/NumericSortProxyModel.h"

// The sort order of the Water Quality Portal viewer's result table: the
// elapsed seconds and the values as numbers, the date text in time order
// (by the elapsed seconds of its row), every other column as text.
class NWQMC_ProxyModel : public NumericSortProxyModel
{
    Q_OBJECT
public:
    explicit NWQMC_ProxyModel(QObject* parent = nullptr);
};
