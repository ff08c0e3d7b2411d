#pragma once

#include "layers/dashboards/AddChartDialog.h"

// The add-chart dialog of the groundwater dashboard: level, one quality parameter among those
// sampled at the listed wells, or production with its reporting interval.
class AddGroundwaterChart : public AddChartDialog
{
    Q_OBJECT
public:
    // sqlPrefix declares and fills the table variable @t (WellId int) with the listed wells.
    AddGroundwaterChart(QWidget* parent, const QString& sqlPrefix);
};
