#pragma once

#include "layers/wellcharts/WellRecordProxyModel.h"

// The sort order of the level data table: dates and lengths by value, the data provider by its
// name, tracking and record ids as numbers (2 before 10), the rest as the proxy sorts them.
class XGWLevelProxyModel : public WellRecordProxyModel
{
    Q_OBJECT
public:
    explicit XGWLevelProxyModel(QObject* parent = nullptr);
};
