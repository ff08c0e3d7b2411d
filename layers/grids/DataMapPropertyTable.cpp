// The property table of a data map: the "Data" section and its clicks and column resizes.
#include "layers/grids/DataMapPropertyTable.h"

#include "layers/grids/XDataMapItem.h"
#include "layers/grids/ZDataMap.h"

#include <QHeaderView>

DataMapPropertyTable::DataMapPropertyTable(XDataMapItem* map, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Map(map)
{
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

bool* DataMapPropertyTable::sectionFlag(int sectionRow) const
{
    ZDataMap* d = m_Map ? m_Map->mapData() : nullptr;
    return d && sectionRow == 0 && rowCount() > 0 ? &d->m_GeneralExpanded : nullptr;
}

int DataMapPropertyTable::sectionEnd(int sectionRow) const
{
    Q_UNUSED(sectionRow);
    return rowCount();
}
