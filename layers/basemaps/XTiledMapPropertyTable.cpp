// The property table of an aerial-photo layer: the mosaic's description
// under a collapsible "Map Information" section.
#include "layers/basemaps/XTiledMapPropertyTable.h"

#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

#include <QHeaderView>
#include <QPixmap>

namespace {
// The layer keeps the section's state as its first section flag, which the
// project stream's base block carries.
bool& mapInformationOpen(ZTiledMapData& data)
{
    return data.m_SectionExpanded[0];
}
}

XTiledMapPropertyTable::XTiledMapPropertyTable(XTiledMapItem* item, QWidget* dock)
    : XPropertyTableWidget(dock)
    , m_Owner(item)
{
    ZTiledMapData& data = *item->Data;
    setColumns(tr("Property"), tr("Value"));
    setRowCount(RowCount);
    setSectionItem(MapInformationRow, tr("Map Information"), true);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    setReadOnlyItem(DescriptionRow, 0, tr("Description"), true, &nothing);
    setReadOnlyItem(DescriptionRow, 1, data.Photo->Description, true);
    mapInformationOpen(data) = true;
    applySection();
    connect(this, &QTableWidget::cellClicked, this, &XTiledMapPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

void XTiledMapPropertyTable::applySection()
{
    const bool open = mapInformationOpen(*m_Owner->Data);
    setSectionIndicator(MapInformationRow, open);
    setRowHidden(DescriptionRow, !open);
}

void XTiledMapPropertyTable::CellClicked(int row, int column)
{
    if (row != MapInformationRow || column != 0 || !m_Owner->Data)
        return;
    bool& open = mapInformationOpen(*m_Owner->Data);
    open = !open;
    applySection();
}
