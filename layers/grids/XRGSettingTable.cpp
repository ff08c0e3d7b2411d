// The setting table of a rectilinear grid layer: the gridded map's rows without the observation
// span of an imported grid.
#include "layers/grids/XRGSettingTable.h"

#include "layers/grids/XRGItem.h"
#include "layers/grids/ZRG.h"

XRGSettingTable::XRGSettingTable(XRGItem* item, QWidget* parent)
    : XRMSettingTable(item, parent)
{
    if (!spanRefetches()) {
        for (int row = SpanSectionRow; row <= EndRow; ++row)
            setRowHidden(row, true);
    }
}

bool XRGSettingTable::spanRefetches() const
{
    return m_Item && m_Item->m_RMData && m_Item->m_RMData->m_GridTypeID != -1;
}
