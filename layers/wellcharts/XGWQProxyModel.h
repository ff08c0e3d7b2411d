#pragma once

#include "layers/wellcharts/WellRecordProxyModel.h"

// The sort order of the quality data table: times, results and detection limits by value (a result
// without a value, -999999, first), the data provider by its text, tracking and record ids as
// numbers (2 before 10).
class XGWQProxyModel : public WellRecordProxyModel
{
    Q_OBJECT
public:
    explicit XGWQProxyModel(QObject* parent = nullptr);
};
