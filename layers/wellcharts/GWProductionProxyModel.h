#pragma once

#include "layers/wellcharts/WellRecordProxyModel.h"

// The sort order of the production data table: times, volumes and rates by value, the method and
// the data provider by their texts, tracking and record ids as numbers (2 before 10).
class GWProductionProxyModel : public WellRecordProxyModel
{
    Q_OBJECT
public:
    explicit GWProductionProxyModel(QObject* parent = nullptr);
};
