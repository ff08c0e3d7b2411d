#pragma once

#include "layers/wellcharts/WellRecordProxyModel.h"

// The sort order of the efficiency data table: dates and measured values by value, tracking and
// record ids as numbers (2 before 10), the dubious flag and the comments as the proxy sorts them.
class XWellEfficiencyProxyModel : public WellRecordProxyModel
{
    Q_OBJECT
public:
    explicit XWellEfficiencyProxyModel(QObject* parent = nullptr);
};
