#pragma once

#include "layers/grids/VClassedLayer.h"

#include <QList>

#include <functional>
#include <vector>

class GridCellRuns;

class XObjectItem;
class ZPoint2D;
class ZRM;

// The map visual of a gridded map: every cell flat in the colour of its class, neighbouring cells
// of one class in one row merged into one polygon, optional grid lines, the cell under a pick and
// the white outline of the picked cell. It also sums the shaded area and the two volumes of the
// drawn classes into its data object for the property table. Rebuilt after every view change.
class VRM : public VClassedLayer
{
public:
    VRM(XObjectItem* item, ZRM* data);
    ~VRM() override;

    // The cell under the interactor's last event (eventCell), as decimal text; empty outside the
    // grid and for a cell that is not pickable.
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
    // The grid's row and column lines, when shown and the grid lies in the view.
    virtual void buildGridLines();
    // The row and column lines in degrees: those of a rectangular longitude/latitude grid here.
    virtual QList<QList<ZPoint2D>> gridLinesInDegrees();

    // Sets the data object's map extent from the grid record; false when the grid lies outside
    // the view or covers less than a thousandth of it.
    virtual bool isLargeEnough();
    // One colour per class break, in break order; class k takes the colour of break k.
    void buildLookupTable();

    ZRM* m_RMData;

protected:
    // Nothing for a grid outside the view or too small in it.
    bool showsInView() override;
    // The lookup table, the cells, their outlines and the grid lines.
    void drawLayer() override;
    // A gridded map lies at m_Layer × -20; the picked cell's outline 100 above it.
    static constexpr double HeightPerLayer = -20.0;
    static constexpr double OutlineLift = 100.0;

    // Whether the box (xmin, ymin)-(xmax, ymax) lies wholly outside the view (xmin, ymin, xmax, ymax).
    static bool outsideView(double xmin, double ymin, double xmax, double ymax, const double view[4]);
    // The application's view extent, clamped to the Mercator limits or not; false without one.
    static bool viewExtent(double view[4], bool clamp);
    double layerDepth() const;
    // Whether the data object's map extent lies in the view and covers that share of it or more.
    bool extentLargeEnough(double minimumShare = 0.001) const;
    // The zero-based cell under the interactor's last event; false when there is none.
    virtual bool eventCell(int& col, int& row);
    // Whether cell i (r·ncols + c) may be picked: here one with observations over the span.
    virtual bool pickableCell(int i) const;

    // The value entry i of the per-cell lists shows under the display type; false for none. A span
    // sum needs observations unless sumWithoutCount.
    bool displayValue(int i, bool sumWithoutCount, double& value) const;

    // Families whose per-cell lists follow a list of area cells (ascending indices r·ncols + c):
    // The cell of a feature id when the list holds it, else -1.
    static int listedCell(const QString& featureId, const QList<int>& cells);
    // The class of each listed cell by the display type, shown or hidden (-1 for none): span
    // averages only for cells with observations, span sums also without.
    void classifyListedCells(int* classes, int count);
    // The four corners of a listed cell in map coordinates (lower-left, lower-right, upper-right,
    // upper-left); false when the cell has none or lies outside the view (x0, y0, x1, y1).
    using ListedCellCorners = std::function<bool(int cell, const double view[4], const ZPoint2D* corners[4])>;
    // The listed cells of the shown classes in runs of one class along a row, and the shaded area
    // and both volumes of those classes (cells outside the view included).
    void buildListedCells(const QList<int>& cells, const ListedCellCorners& cornersOf);
    // The lines (map coordinates) as one actor in the grid colour at the layer's depth.
    void addGridColourLines(const QList<QList<ZPoint2D>>& mapLines);
    // The start of a pass over the cells: null, with nothing done, when the active classification
    // has fewer than two breaks; otherwise the view (clamped), the class of every cell and the
    // shaded area and both volumes set to 0.
    const ClassificationParameters* beginCellPass(double view[4], std::vector<int>& cellClasses);
    // Cell entry i of a shown class: its area into the shaded area, its span and step sums times
    // its area into the two volumes.
    void addShadedCell(int i);
    // The runs as the layer's coloured surface; nothing without runs.
    void addCellRuns(const GridCellRuns& runs);
    // The white outline of cell i (r·ncols + c) from the grid nodes, 100 above the layer.
    void outlineCell(int i, bool render);
};
