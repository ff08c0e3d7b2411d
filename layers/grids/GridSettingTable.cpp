// The setting table of a classed grid layer: its first General rows, their edits and the sections.
#include "layers/grids/GridSettingTable.h"

#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

namespace {

// Example: legend 7 and span -1 give {0, 7}; a span row of 0 or more is appended as the third
// title row.
QVector<int> gridSectionRows(int legendSectionRow, int spanSectionRow)
{
    QVector<int> rows { 0, legendSectionRow };
    if (spanSectionRow >= 0)
        rows.append(spanSectionRow);
    return rows;
}

} // namespace

GridSettingTable::GridSettingTable(XObjectItem* item, int rowCount, int legendSectionRow, int spanSectionRow,
                                   int pickableRow, QWidget* parent)
    : XMapSettingTable(item, rowCount, gridSectionRows(legendSectionRow, spanSectionRow), legendSectionRow, parent)
    , m_Grid(item)
    , m_LegendSectionRow(legendSectionRow)
    , m_SpanSectionRow(spanSectionRow)
    , m_PickableRow(pickableRow)
{
}

void GridSettingTable::addGridRows(int layer, const QVector<QPair<QString, int>>& displayTypes, int displayType)
{
    addNameRows();
    // Opacity is a 0 to 100 slider taken from the data object; Layer is a slider from 1000 to
    // 2000.
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(m_Grid->m_Data->m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, layer);
    addCodeCombo(DisplayTypeRow, tr("Display Type"), displayTypes, displayType);
    addColorsRow(ColorsRow);
}

bool GridSettingTable::applyGridRow(int row, int& layer, qint32& displayType)
{
    if (row == OpacityRow) {
        applyOpacity(row);
    } else if (row == LayerRow) {
        applyLayer(row, layer);
    } else if (row == m_PickableRow) {
        applyPickable(row);
    } else if (row == DisplayTypeRow) {
        // The layer is aggregated again only when takeComboCode reports a code taken, and that
        // happens before the new classes are shown.
        if (takeComboCode(row, displayType)) {
            aggregateDisplayType();
            showNewClasses();
        }
    } else {
        // Any other row is left to the caller, which sees false.
        return false;
    }
    return true;
}

bool* GridSettingTable::sectionFlag(int sectionRow) const
{
    bool* open = sectionOpen();
    // Without a data object no section has a flag, the legend's included.
    if (!open)
        return nullptr;
    if (sectionRow == 0)
        return &open[0];
    // The legend's flag is index 6 of the item's own data object, not part of the sectionOpen
    // array.
    if (sectionRow == m_LegendSectionRow)
        return &m_Grid->m_Data->m_SectionExpanded[6];
    // The sectionRow >= 0 test keeps a row of -1 from matching when the table has no span section
    // (m_SpanSectionRow -1).
    if (sectionRow >= 0 && sectionRow == m_SpanSectionRow)
        return &open[1];
    return nullptr;
}
