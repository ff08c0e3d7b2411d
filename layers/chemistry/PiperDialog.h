#pragma once

#include "layers/chemistry/ChemistryLayerDialogOf.h"
#include "layers/chemistry/ZPiper.h"

// The creation dialog of a Piper layer: groundwater, surface water or both,
// area and time span, written into the layer's data object on OK.
class PiperDialog : public ChemistryLayerDialogOf<ZPiper>
{
    Q_OBJECT
public:
    PiperDialog(QWidget* parent, Qt::WindowFlags flags);
};
