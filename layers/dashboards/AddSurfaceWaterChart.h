#pragma once

#include "layers/dashboards/AddChartDialog.h"

// The add-chart dialog of the surface-water dashboard: discharge, effluent or one quality
// parameter among those sampled at the listed stations.
class AddSurfaceWaterChart : public AddChartDialog
{
    Q_OBJECT
public:
    // sqlPrefix declares and fills the table variable @t (StationID int) with the listed stations.
    AddSurfaceWaterChart(QWidget* parent, const QString& sqlPrefix);
};
