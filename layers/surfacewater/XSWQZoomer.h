#pragma once

#include "charts/XScrollZoomer.h"

class XSWStationItem;

// The zoomer of the surface-water quality chart. A right click rescales the chart to its viewer's
// axis scales; a plain click that ends no drag picks the nearest station curve.
class XSWQZoomer : public XScrollZoomer
{
    Q_OBJECT
public:
    explicit XSWQZoomer(QWidget* canvas);

    bool eventFilter(QObject* object, QEvent* event) override;
    // The bottom axis's label of x, ", " and y with two decimals.
    QwtText trackerTextF(const QPointF& pos) const override;

    XSWStationItem* m_Item = nullptr;   // set by the chart
};
