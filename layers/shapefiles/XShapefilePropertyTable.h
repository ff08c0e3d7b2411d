#pragma once

#include "framework/XPropertyTableWidget.h"

class XShapeItem;

// The Properties dock's table of a shapefile layer: the attribute values
// of the picked record under one collapsible "Feature Data" heading, one
// row per field of the layer's table.
class XShapefilePropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    XShapefilePropertyTable(XShapeItem* item, QWidget* parent);

    // Fills the table with the record's values, their blanks collapsed; a
    // record the table does not hold shows empty values.
    virtual void showRecord(int recordIndex);

    XShapeItem* m_Item;

public slots:
    // Row 0 opens or closes "Feature Data".
    void CellClicked(int row, int column) override;
};
