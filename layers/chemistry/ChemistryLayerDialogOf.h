#pragma once

#include "layers/chemistry/ChemistryLayerDialog.h"

// The creation dialog of one chemistry family, writing into the family's data
// object (which names its fields as the chemistry layers do).
template <class Data>
class ChemistryLayerDialogOf : public ChemistryLayerDialog
{
public:
    Data* m_Data = nullptr;   // set by the folder before initialize; not owned

protected:
    using ChemistryLayerDialog::ChemistryLayerDialog;

    ChemistryLayerChoice choice() const override
    {
        if (!m_Data)
            return ChemistryLayerChoice();
        return { &m_Data->m_DataType, &m_Data->m_AreaChoice, &m_Data->m_MinLongitude, &m_Data->m_MaxLongitude,
            &m_Data->m_MinLatitude, &m_Data->m_MaxLatitude, &m_Data->m_StartDate, &m_Data->m_EndDate,
            &m_Data->m_Area };
    }
};
