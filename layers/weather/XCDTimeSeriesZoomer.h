#pragma once

#include "charts/XScrollZoomer.h"

class XWeatherStationItem;

// The zoomer of the climate chart. A right click gives the chart its viewer's automatic scales and
// restarts the zoom stack; a left click that ends no drag picks the nearest station curve.
class XCDTimeSeriesZoomer : public XScrollZoomer
{
    Q_OBJECT
public:
    explicit XCDTimeSeriesZoomer(QWidget* canvas);

    bool eventFilter(QObject* object, QEvent* event) override;
    // The bottom axis's date label of x, ", " and y with two decimals.
    QwtText trackerTextF(const QPointF& pos) const override;

    XWeatherStationItem* m_Item = nullptr;  // set by the chart
};
