#pragma once

#include "charts/XPickingZoomer.h"

// The zoomer of the production chart: a right click rescales the chart to its data and makes that
// the zoom base, a plain click picks the well whose curve lies nearest; modifier clicks only pass on.
class XGWProductionZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XGWProductionZoomer(QWidget* canvas);

protected:
    void rescaleToData() override;
};
