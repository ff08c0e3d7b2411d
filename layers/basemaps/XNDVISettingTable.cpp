// The setting table of a vegetation-index layer: its rows, the sections, the edits of its own rows
// and the classes dialog behind "Colors".
#include "layers/basemaps/XNDVISettingTable.h"

#include "app/GAppData.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

XNDVISettingTable::XNDVISettingTable(XNDVIItem* item, QWidget* parent)
    : XMapSettingTable(item, RowCount, { GeneralRow, LegendSectionRow }, LegendSectionRow, parent)
    , m_item(item)
{
    const ZNDVI& d = *item->m_ndviData;
    addNameRows();
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    addCodeCombo(DisplayTypeRow, tr("Display Type"),
        { { tr("Average (entire time span)"), ZNDVI::SpanAverage },
          { tr("Average (current time step)"), ZNDVI::StepAverage } },
        d.m_DisplayType);
    addColorsRow(ColorsRow);
    addCheckBox(PickableRow, tr("Pickable"), d.m_Pickable);
    addLegendRows();
    finishRows();
}

bool* XNDVISettingTable::sectionFlag(int sectionRow) const
{
    ZNDVI* d = m_item ? m_item->m_ndviData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionOpen[0];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    default: return nullptr;
    }
}

ClassificationParameters* XNDVISettingTable::shownClasses()
{
    return m_item->m_ndviData->currentClassification();
}

void XNDVISettingTable::familyRowChanged(int row)
{
    ZNDVI* d = m_item->m_ndviData;
    switch (row) {
    case OpacityRow:
        applyOpacity(row);
        return;
    case LayerRow:
        applyLayer(row, d->m_Layer);
        return;
    case DisplayTypeRow:
        if (!takeComboCode(row, d->m_DisplayType))
            return;
        d->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
        showNewClasses();
        return;
    case PickableRow:
        applyPickable(row);
        return;
    default:
        return;
    }
}

void XNDVISettingTable::changeColor()
{
    ZNDVI* d = m_item ? m_item->m_ndviData : nullptr;
    const ClassificationParameters* shown = d ? d->currentClassification() : nullptr;
    if (m_Closing || !shown)
        return;
    ClassificationParameters classes = *shown;
    if (runClassesDialog(classes)) {
        d->refreshClassBreaks(classes);
        d->setCurrentClassification(classes);
        showNewClasses();
        repickShownFeature();
    }
    columnWidthChanged(0);
}
