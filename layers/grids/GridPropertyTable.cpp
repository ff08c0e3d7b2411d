// The shared frame of the grid layers' property tables: the columns, the picked cell by its id,
// and the three sections.
#include "layers/grids/GridPropertyTable.h"

#include <QHeaderView>

// The three rows are the title rows sectionFlag matches and the bounds sectionEnd hands out, so
// the span row comes before the step row and both come before rowTotal.
GridPropertyTable::GridPropertyTable(int spanSectionRow, int stepSectionRow, int rowTotal, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_SpanSectionRow(spanSectionRow)
    , m_StepSectionRow(stepSectionRow)
    , m_RowTotal(rowTotal)
{
    setColumnCount(2);
    setRowCount(0);
    setColumns(tr("Property"), tr("Value"));
    // Cell clicks and resized header columns go to the base table's handlers.
    connect(this, &QTableWidget::cellClicked, this, &GridPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

void GridPropertyTable::showFeature(const QString& featureId)
{
    // An id that is no decimal number gives 0, so cell 0 is shown.
    showCell(featureId.toInt(nullptr, 10));
}

void GridPropertyTable::refreshFeature()
{
    // -1 is negative, which showCell takes as "show the last cell again".
    showCell(-1);
}

bool GridPropertyTable::lengthUnit(int unit)
{
    switch (unit) {
    // Only these unit codes answer true; any other code, 0 included, answers false.
    case 85: case 86: case 92: case 93: case 94: case 96: case 97: case 105:
        return true;
    default:
        return false;
    }
}

bool* GridPropertyTable::sectionFlag(int sectionRow) const
{
    bool* open = sectionStates();
    // A title row past the current row count gets no flag, so a table not yet filled has no open
    // state.
    if (!open || sectionRow >= rowCount())
        return nullptr;
    // The three sections take flags 2, 3 and 4; flags 0 and 1 are not used here.
    if (sectionRow == 0)
        return &open[2];
    if (sectionRow == m_SpanSectionRow)
        return &open[3];
    if (sectionRow == m_StepSectionRow)
        return &open[4];
    return nullptr;
}

int GridPropertyTable::sectionEnd(int sectionRow) const
{
    // Each section runs up to the next title row. Example: span 10, step 15, total 20 gives 0→10,
    // 10→15, 15→20; any other row gets m_RowTotal.
    return sectionRow == 0 ? m_SpanSectionRow : sectionRow == m_SpanSectionRow ? m_StepSectionRow : m_RowTotal;
}
