#include "layers/basemaps/XOSMPropertyTable.h"

#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/ZOSM.h"

#include <QHeaderView>
#include <QPixmap>

namespace {
// The map keeps the section's state as its first section flag, which the
// project stream's base block carries.
bool& mapDataOpen(ZOSM& map)
{
    return map.m_SectionExpanded[0];
}
}

XOSMPropertyTable::XOSMPropertyTable(XOSMItem* item, QWidget* dock)
    : XPropertyTableWidget(dock)
    , m_Owner(item)
{
    ZOSM& map = *item->m_Map;
    setColumns(tr("Property"), tr("Value"));
    setRowCount(RowCount);
    setSectionItem(MapDataRow, tr("Map Data"), mapDataOpen(map));
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    setReadOnlyItem(UrlRow, 0, tr("Server URL Schema"), true, &nothing);
    setReadOnlyItem(UrlRow, 1, map.m_UrlTemplate.simplified(), true);
    setReadOnlyItem(CreditsRow, 0, tr("Credits"), true, &nothing);
    setReadOnlyItem(CreditsRow, 1, map.m_Comments.simplified(), true);
    applySection();
    connect(this, &QTableWidget::cellClicked, this, &XOSMPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

void XOSMPropertyTable::applySection()
{
    const bool open = mapDataOpen(*m_Owner->m_Map);
    setSectionIndicator(MapDataRow, open);
    for (int row = MapDataRow + 1; row < RowCount; ++row)
        setRowHidden(row, !open);
}

void XOSMPropertyTable::CellClicked(int row, int column)
{
    if (row != MapDataRow || column != 0 || !m_Owner->m_Map)
        return;
    bool& open = mapDataOpen(*m_Owner->m_Map);
    open = !open;
    applySection();
}
