#pragma once

#include "layers/basemaps/BaseMapPropertyTable.h"

class XTiledMapItem;

// The Properties dock's table of an aerial-photo layer: the section "Map
// Information" with the mosaic's description, open whenever the table is made.
class XTiledMapPropertyTable : public BaseMapPropertyTable
{
    Q_OBJECT
public:
    enum Row { MapInformationRow, DescriptionRow, RowCount };

    XTiledMapPropertyTable(XTiledMapItem* item, QWidget* dock);

    XTiledMapItem* m_Owner;
};
