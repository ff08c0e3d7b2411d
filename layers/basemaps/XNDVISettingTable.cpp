// The setting table of a vegetation-index layer: its rows, the sections, the edits of its own rows
// and the classes dialog behind "Colors".
#include "layers/basemaps/XNDVISettingTable.h"

#include "app/GAppData.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

// The two display-type choices are the averages over the whole time span and over the current time
// step, and the one that starts shown is read from the data's m_DisplayType.
XNDVISettingTable::XNDVISettingTable(XNDVIItem* item, QWidget* parent)
    : GridSettingTable(item, RowCount, LegendSectionRow, -1, PickableRow, parent)
    , m_item(item)
{
    const ZNDVI& d = *item->m_ndviData;
    addGridRows(d.m_Layer,
        { { tr("Average (entire time span)"), ZNDVI::SpanAverage },
          { tr("Average (current time step)"), ZNDVI::StepAverage } },
        d.m_DisplayType);
    addCheckBox(PickableRow, tr("Pickable"), d.m_Pickable);
    addLegendRows();
    finishRows();
}

bool* XNDVISettingTable::sectionOpen() const
{
    // Gives null while the item or its data is gone, so the base table then has no open-state
    // flags to read or write.
    return m_item && m_item->m_ndviData ? m_item->m_ndviData->m_SectionOpen : nullptr;
}

ClassificationParameters* XNDVISettingTable::shownClasses()
{
    return m_item->m_ndviData->currentClassification();
}

void XNDVISettingTable::familyRowChanged(int row)
{
    ZNDVI* d = m_item->m_ndviData;
    applyGridRow(row, d->m_Layer, d->m_DisplayType);
}

void XNDVISettingTable::aggregateDisplayType()
{
    // Aggregation takes the application-wide start and end dates, so a new display type is
    // computed for the current time step.
    m_item->m_ndviData->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
}

void XNDVISettingTable::changeColor()
{
    ZNDVI* d = m_item ? m_item->m_ndviData : nullptr;
    // The dialog edits a copy of the shown classes, so a cancelled dialog leaves the data
    // untouched; a closing table or missing data ends the call early.
    const ClassificationParameters* shown = d ? d->currentClassification() : nullptr;
    if (m_Closing || !shown)
        return;
    ClassificationParameters classes = *shown;
    if (runClassesDialog(classes)) {
        // Accepted classes get their breaks refreshed before they are stored as current, then the
        // legend rows and the pick follow.
        d->refreshClassBreaks(classes);
        d->setCurrentClassification(classes);
        showNewClasses();
        repickShownFeature();
    }
    // Column widths are recomputed after the dialog whether or not it was accepted.
    columnWidthChanged(0);
}
