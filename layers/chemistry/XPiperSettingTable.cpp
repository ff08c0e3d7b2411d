// The Piper layer's setting table: its eleven rows, the two sections and
// what each edit changes in the layer.
#include "layers/chemistry/XPiperSettingTable.h"

#include "charts/SettingTableRows.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

XPiperSettingTable::XPiperSettingTable(XPiperItem* item, QWidget* parent)
    : LayerSettingTable(item, RowCount, { NameRow, LabelRow, LegendSectionRow }, parent)
    , m_PiperItem(item)
{
    const ZPiper& d = *item->m_PiperData;
    addNameRows();
    SettingTableRows::addDisplayRows(this, LabelRow, { tr("Well/Station ID"), tr("Well/Station Name") },
        d.m_LabelContent, d.m_LabelDisplay, d.m_Opacity, d.m_Layer);
    addLegendSection();
    applySection(GeneralRow);
    applySection(LegendSectionRow);
    finishRows();
}

bool* XPiperSettingTable::sectionFlag(int sectionRow) const
{
    ZPiper* d = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionExpanded[1];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    default: return nullptr;
    }
}

void XPiperSettingTable::ValueChanged(int row, int column)
{
    // Every row of this table is a shared one.
    if (editStarts(column)) {
        ZPiper* d = m_PiperItem->m_PiperData;
        sharedRowChanged(row, d->m_LabelContent, d->m_LabelDisplay, d->m_Layer);
    }
}
