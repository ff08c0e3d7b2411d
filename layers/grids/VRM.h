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

    // The time-step volume of the classified cells, shown or hidden (after a new date window).
    virtual void updateStepVolume();
    // The number of entries classifyCells fills: ncols·nrows here.
    virtual int classifiedCellCount() const;
    // The class index of every cell, -1 for a cell not drawn.
    virtual void classifyCells(int* classes);
    // The coloured cell surface and the three statistics.
    virtual void buildCells();
    // Cell-edge lines for the families that draw them along their cells; this grid draws none.
    virtual void buildCellOutlines();
    // The row and column lines of a rectangular grid.
    virtual void buildGridLines();

    // Sets the data object's map extent from the grid record; false when the grid lies outside
    // the view or covers less than a thousandth of it.
    virtual bool isLargeEnough();
    // One colour per class break, in break order; class k takes the colour of break k.
    void buildLookupTable();

    ZRM* m_RMData;
    vtkLookupTable* m_LookupTable = nullptr;

protected:
    // A gridded map lies at m_Layer × -20; the picked cell's outline 100 above it.
    static constexpr double HeightPerLayer = -20.0;
    static constexpr double OutlineLift = 100.0;

    // Whether the box (xmin, ymin)-(xmax, ymax) lies wholly outside the view (xmin, ymin, xmax, ymax).
    static bool outsideView(double xmin, double ymin, double xmax, double ymax, const double view[4]);
    // The application's view extent, clamped to the Mercator limits or not; false without one.
    static bool viewExtent(double view[4], bool clamp);
    double layerDepth() const;
    // Whether the data object's map extent lies in the view and covers a thousandth of it or more.
    bool extentLargeEnough() const;
    // The zero-based cell under the interactor's last event; false when there is none.
    bool pickedCell(int& col, int& row) const;
    // The white outline of cell i (r·ncols + c) from the grid nodes, 100 above the layer.
    void outlineCell(int i, bool render);
};
