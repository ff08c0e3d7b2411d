#pragma once

#include "layers/grids/VClassedLayer.h"

class XNDVIItem;
class ZNDVI;

// The map visual of a vegetation-index layer: every region cell whose mean falls into a shown class
// as a flat quad in its class's colour (one actor for the whole layer, only the cells that touch the
// view), the white outline of the picked cell, and the cell under a pick. It keeps no data of its
// own: every build reads the layer's data object and the cell corners it computed once.
class VNDVI : public VClassedLayer
{
public:
    VNDVI(XNDVIItem* item, ZNDVI* data);
    ~VNDVI() override;

    // The grid cell under the interactor's last event as row × ncols + column; empty outside the grid.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    // The white outline of the cell, 100 above the layer, as the application's first highlight actor.
    void highlightFeature(const QString& featureId, bool render) override;
    // The cell actor leaves the main renderer and comes back; the map renders.
    void refreshActors() override;

    // The quads of the cells of the shown classes that touch the view, and the shaded area of every
    // classified cell of a shown class (in view or not).
    virtual void buildCells();
    // Whether the layer's extent lies in the view and covers at least a thousandth of it.
    bool isInView() const;
    // One colour per class break in ascending order: class k takes its lower break's colour.
    void buildLookupTable();

    XNDVIItem* m_Item;
    ZNDVI* m_NDVIData;

protected:
    // A layer out of view, or under a thousandth of the view's area, is not drawn.
    bool showsInView() override;
    // The lookup table and the cells.
    void drawLayer() override;

private:
    // Cells lie at layer × -20, the picked cell's outline 100 above them.
    static constexpr double HeightPerLayer = -20.0;
    static constexpr double OutlineLift = 100.0;
    double layerDepth() const;
};
