#pragma once

#include "framework/XPropertyTableWidget.h"

class XTiledMapItem;

// The Properties dock's table of an aerial-photo layer: the section "Map
// Information" with the mosaic's description. Whether the section is open
// is kept with the layer and saved in the project.
class XTiledMapPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row { MapInformationRow, DescriptionRow, RowCount };

    XTiledMapPropertyTable(XTiledMapItem* item, QWidget* dock);

    XTiledMapItem* m_Owner;

public slots:
    // Row 0 opens or closes the section.
    void CellClicked(int row, int column) override;

private:
    void applySection();
};
