#pragma once

#include "layers/grids/GridSettingTable.h"

class XNDVIItem;

// The Settings dock's table of a vegetation-index layer: twelve rows in two collapsible sections
// (General: name, opacity, layer, display type, colours, pickable; On-map Legend). Edits go into the
// data object at once; a new display type aggregates the time step again, and "Colors" edits the
// classes of the display type in the classes dialog.
class XNDVISettingTable : public GridSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, OpacityRow, LayerRow, DisplayTypeRow, ColorsRow, PickableRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        RowCount
    };

    XNDVISettingTable(XNDVIItem* item, QWidget* parent);

    XNDVIItem* m_item;

public slots:
    // Edits the classes of the display type; accepted, the layer is redrawn with new legend rows
    // and a pick on it is announced again.
    void changeColor() override;

protected:
    ClassificationParameters* shownClasses() override;
    void familyRowChanged(int row) override;
    bool* sectionOpen() const override;
    // The time step aggregated again.
    void aggregateDisplayType() override;
};
