#pragma once

#include "charts/XScrollZoomer.h"

// The zoomer of the production chart: a right click rescales the chart to its data and makes that
// the zoom base, a plain click picks the well whose curve lies nearest; modifier clicks only pass on.
class XGWProductionZoomer : public XScrollZoomer
{
    Q_OBJECT
public:
    explicit XGWProductionZoomer(QWidget* canvas);

    bool eventFilter(QObject* object, QEvent* event) override;
    // The bottom axis's label of x, ", " and y with two decimals.
    QwtText trackerTextF(const QPointF& pos) const override;
};
