#pragma once

#include "framework/NumericSortProxyModel.h"

// The sort order of the NWIS series data tables: times and values
// by number, the other columns as the proxy sorts texts.
class NWISSeriesProxyModel : public NumericSortProxyModel
{
    Q_OBJECT
public:
    explicit NWISSeriesProxyModel(QObject* parent = nullptr);
};
