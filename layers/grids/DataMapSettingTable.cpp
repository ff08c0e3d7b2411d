// The setting table of a data map: its sections, the Symbol and Time Span rows, the symbol
// pictures of "Symbol type" and the classes dialog behind "Colors".
#include "layers/grids/DataMapSettingTable.h"

#include "charts/SettingTableRows.h"
#include "framework/ClassificationParameters.h"
#include "framework/XComboBox.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDataMapItem.h"
#include "layers/grids/ZDM.h"

#include <QIcon>

// General sits at row 0 in the list of section rows handed to the base; legendSectionRow is also
// passed on separately, as the argument before the parent.
DataMapSettingTable::DataMapSettingTable(XDataMapItem* map, int rowCount, int legendSectionRow,
                                         int symbolSectionRow, int spanSectionRow, QWidget* parent)
    : XMapSettingTable(map, rowCount, { 0, legendSectionRow, symbolSectionRow, spanSectionRow }, legendSectionRow,
                       parent)
    , m_Map(map)
    , m_LegendSectionRow(legendSectionRow)
    , m_SymbolSectionRow(symbolSectionRow)
    , m_SpanSectionRow(spanSectionRow)
{
}

void DataMapSettingTable::addSymbolItems(XComboBox* box)
{
    // A symbol's code is its index in this array, the combo item's data and the argument of
    // ZDM::symbolImage for its picture.
    static const char* const symbolNames[VDM::SymbolCount] = { "triangle", "triangle (left)", "triangle (down)",
        "triangle (right)", "diamond", "square", "pentagon", "hexagon", "circle", "star" };
    for (int code = 0; code < VDM::SymbolCount; ++code)
        box->addItem(SettingTableRows::symbolIcon(ZDM::symbolImage(code)), tr(symbolNames[code]), code);
}

void DataMapSettingTable::addSymbolRows()
{
    // "Colors" takes the row right after the Symbol title and "Symbol type" the one after that;
    // the combo is filled by addSymbolItems.
    setSectionItem(m_SymbolSectionRow, tr("Symbol"), true);
    addColorsRow(m_SymbolSectionRow + 1);
    m_SymbolCombo = addCombo(m_SymbolSectionRow + 2, tr("Symbol type"), {}, 0);
    addSymbolItems(m_SymbolCombo);
}

void DataMapSettingTable::addSpanRows(const QDate& start, const QDate& end)
{
    setSectionItem(m_SpanSectionRow, tr("Time Span"), true);
    // The start and end dates fill the two rows below the title; finishRows comes last, so the
    // span rows must be the final ones added.
    addSpanDateRows(m_SpanSectionRow + 1, m_SpanSectionRow + 2, start, end);
    finishRows();
}

bool* DataMapSettingTable::sectionFlag(int sectionRow) const
{
    ZDataMap* d = m_Map ? m_Map->mapData() : nullptr;
    if (!d)
        return nullptr;
    if (sectionRow == 0)
        return &d->m_GeneralExpanded;
    // The legend's open state is an entry of the data object's m_SectionExpanded array, while the
    // others have flags of their own; an unknown row gets nullptr.
    if (sectionRow == m_LegendSectionRow)
        return &d->m_SectionExpanded[6];
    if (sectionRow == m_SymbolSectionRow)
        return &d->m_SymbolExpanded;
    if (sectionRow == m_SpanSectionRow)
        return &d->m_TimeSpanExpanded;
    return nullptr;
}

void DataMapSettingTable::changeColor()
{
    if (m_Closing || !m_Map || !m_Map->mapData())
        return;
    ClassificationParameters* shown = shownClasses();
    // The dialog edits a copy, so cancelling leaves the shown classes untouched; only an accepted
    // result is written back, redrawn and passed to classesReplaced.
    ClassificationParameters classes = *shown;
    if (runClassesDialog(classes)) {
        *shown = classes;
        showNewClasses();
        classesReplaced();
    }
    // This runs after both accept and cancel.
    columnWidthChanged(0);
}

void DataMapSettingTable::classesReplaced()
{
}
