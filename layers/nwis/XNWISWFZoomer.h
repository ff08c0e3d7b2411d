#pragma once

#include "layers/nwis/XNWISSeriesZoomer.h"

// The zoomer of the NWIS stream-flow chart (see XNWISSeriesZoomer).
class XNWISWFZoomer : public XNWISSeriesZoomer
{
    Q_OBJECT
public:
    explicit XNWISWFZoomer(QWidget* canvas);
};
