#pragma once

#include "charts/XPickingZoomer.h"

// The zoomer of the efficiency chart: a right click rescales the chart to its data with the well
// profile switched off meanwhile, then draws the profile at the new right edge; a plain click picks
// the well whose curve lies nearest; modifier clicks only pass on.
class XWEZoomer : public XPickingZoomer
{
    Q_OBJECT
public:
    explicit XWEZoomer(QWidget* canvas);

protected:
    void rescaleToData() override;
    void rightClickRescaled() override;

private:
    bool m_ProfileWas = true;   // the viewer's profile flag before the reset
};
