#pragma once

#include "layers/chemistry/ChemistryLayerDialog.h"

class ZPiper;

// The creation dialog of a Piper layer: groundwater, surface water or both,
// area and time span, written into the layer's data object on OK.
class PiperDialog : public ChemistryLayerDialog
{
    Q_OBJECT
public:
    PiperDialog(QWidget* parent, Qt::WindowFlags flags);

    ZPiper* m_Data = nullptr;   // set by the folder before initialize; not owned

protected:
    ChemistryLayerChoice choice() const override;
};
