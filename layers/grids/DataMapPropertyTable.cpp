// The property table of a data map: the "Data" section and its clicks and column resizes.
#include "layers/grids/DataMapPropertyTable.h"

#include "layers/grids/XDataMapItem.h"
#include "layers/grids/ZDataMap.h"

#include <QHeaderView>
#include <QPixmap>

DataMapPropertyTable::DataMapPropertyTable(XDataMapItem* map, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Map(map)
{
    // Clicks and header column resizes are handed to the base class's own handlers.
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

void DataMapPropertyTable::showDataRows(const QList<DataRow>& rows)
{
    setWordWrap(false);
    // One extra row holds the "Data" title at row 0, and record row i lands at table row i + 1, so
    // three rows make a four-row table.
    setRowCount(rows.size() + 1);
    setColumnCount(2);
    const bool open = m_Map->mapData()->m_GeneralExpanded;
    setSectionItem(0, tr("Data"), open);
    // Only the caption cell gets this indicator picture; the value cell is passed none.
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int i = 0; i < rows.size(); ++i) {
        const DataRow& row = rows.at(i);
        setReadOnlyItemWithToolTip(i + 1, 0, row.label, open, row.tip, &nothing);
        setReadOnlyItemWithToolTip(i + 1, 1, row.value, open, row.tip);
    }
}

bool* DataMapPropertyTable::sectionFlag(int sectionRow) const
{
    ZDataMap* d = m_Map ? m_Map->mapData() : nullptr;
    // Only row 0 is a section, and only once the table has rows; any other row, or a missing map
    // or data object, gives nullptr.
    return d && sectionRow == 0 && rowCount() > 0 ? &d->m_GeneralExpanded : nullptr;
}

int DataMapPropertyTable::sectionEnd(int sectionRow) const
{
    Q_UNUSED(sectionRow);
    // The single section runs to the table's last row, whatever row is asked about.
    return rowCount();
}
