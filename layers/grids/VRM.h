#pragma once

#include "framework/VObject.h"

class XObjectItem;
class ZRM;
class vtkLookupTable;

// The map visual of a gridded map: every cell flat in the colour of its class, neighbouring cells
// of one class in one row merged into one polygon, optional grid lines, the cell under a pick and
// the white outline of the picked cell. It also sums the shaded area and the two volumes of the
// drawn classes into its data object for the property table. Rebuilt after every view change.
class VRM : public VObject
{
public:
    VRM(XObjectItem* item, ZRM* data);
    ~VRM() override;

    // Rebuild (false, true).
    bool Build() override;
    // Empties the props and draws cells and grid lines anew; nothing for a grid outside the view
    // or too small in it. Always true; the second flag is not used.
    bool Rebuild(bool render, bool unused) override;
    // The cell under the interactor's last event, as decimal text; empty outside the grid and for
    // a cell without observations over the span.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    // The white outline of the cell, the application's first highlight actor.
    void highlightFeature(const QString& featureId, bool render) override;

    // The time-step volume of the drawn classes alone (after a new date window).
    virtual void updateStepVolume();
    // The class index of every cell (ncols·nrows entries), -1 for a cell not drawn.
    virtual void classifyCells(int* classes);
    // The coloured cell surface and the three statistics.
    virtual void buildCells();
    // Cell outlines for the families that draw them; this grid draws none.
    virtual void buildCellOutlines();
    virtual void buildGridLines();

    // Sets the data object's map extent; false when the grid lies outside the view or covers less
    // than a thousandth of it.
    bool checkExtent();
    // One colour per class break, in break order; class k takes the colour of break k.
    void buildLookupTable();

    ZRM* m_RMData;
    vtkLookupTable* m_LookupTable = nullptr;
};
