#pragma once

#include "layers/chemistry/ChemistryLayerDialogOf.h"
#include "layers/chemistry/ZStiff.h"

// The creation dialog of a Stiff pattern map: groundwater or surface water,
// area and time span, written into the layer's data object on OK.
class StiffDialog : public ChemistryLayerDialogOf<ZStiff>
{
    Q_OBJECT
public:
    StiffDialog(QWidget* parent, Qt::WindowFlags flags);
};
