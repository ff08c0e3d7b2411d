#pragma once

#include "layers/nwis/XNWISSeriesZoomer.h"

// The zoomer of the NWIS groundwater-level chart (see XNWISSeriesZoomer).
class XNWISGWLZoomer : public XNWISSeriesZoomer
{
    Q_OBJECT
public:
    explicit XNWISGWLZoomer(QWidget* canvas);
};
