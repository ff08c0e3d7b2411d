#pragma once

#include "layers/chemistry/ChemistryLayerDialog.h"

class ZStiff;

// The creation dialog of a Stiff pattern map: groundwater or surface water,
// area and time span, written into the layer's data object on OK.
class StiffDialog : public ChemistryLayerDialog
{
    Q_OBJECT
public:
    StiffDialog(QWidget* parent, Qt::WindowFlags flags);

    ZStiff* m_Data = nullptr;   // set by the folder before initialize; not owned

protected:
    ChemistryLayerChoice choice() const override;
};
