#pragma once

#include "canvas/XOverlaySettingTable.h"

class XSliderControl;
class XTiledMapItem;

// The Settings dock's table of an aerial-photo layer: its display name and
// its stacking layer. A new layer waits for the download threads and loads
// the mosaic's tiles again at the new depth.
class XTiledMapSettingTable : public XOverlaySettingTable
{
    Q_OBJECT
public:
    enum Row { GeneralRow, NameRow, LayerRow, RowCount };

    XTiledMapSettingTable(XTiledMapItem* item, QWidget* dock);

    XTiledMapItem* m_Owner;
    XSliderControl* m_Layer;

public slots:
    void ValueChanged(int row, int column) override;
};
