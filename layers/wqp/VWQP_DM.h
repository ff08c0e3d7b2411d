#pragma once

#include "framework/VObject.h"

#include <QString>

#include <vtkSmartPointer.h>

class XWQP_DMItem;
class ZWQP_DM;
class vtkLookupTable;
class vtkTexture;

// The map visual of a Water Quality Portal data map: one textured square
// per record in view whose value lies in a switched-on class, coloured by
// the class and sized linearly with the value between the minimum and
// maximum symbol size (never below 3 map units), with optional labels; the
// pick of a symbol, the selection cross and the hover label 1000 map units
// above the symbols. Sizes are screen pixels, so the visual is rebuilt
// after every view change; each rebuild writes the records' outside-view
// (m_OutsideView) and drawn (m_Drawn) flags.
class VWQP_DM : public VObject
{
public:
    static constexpr int SymbolCount = 10;
    // From this many map units per pixel on nothing is drawn.
    static constexpr double HiddenUnitsPerPixel = 150.0;
    // Labels "When Zoomed In" show below this many map units per pixel.
    static constexpr double ZoomedInUnitsPerPixel = 8.0;
    // The smallest half width of a symbol, in map units.
    static constexpr double MinimumHalfWidth = 3.0;

    VWQP_DM(XWQP_DMItem* item, ZWQP_DM* data);
    ~VWQP_DM() override;

    // Rebuild (false, true).
    bool Build() override;
    // Empties the props and draws anew; zoomed out too far nothing, and the
    // pick of this layer is released. Always true; the second flag is not
    // used.
    bool Rebuild(bool render, bool unused) override;
    // The index of the n-th drawn record, as decimal text; empty for none.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    // The selection cross over the record, twice the symbol's width and at
    // least 32 pixels wide.
    void highlightFeature(const QString& featureId, bool render) override;
    // The white hover label of the record (not with "Never"); true when
    // one was shown.
    bool onFeaturePicked(const QString& featureId) override;

    // The symbols and the labels of the records in view.
    void rebuildGlyphs();
    // The record's average, minimum or maximum by the map's value kind.
    double mappedValue(int index) const;
    // The record's label by the map's label kind, simplified.
    QString labelText(int index) const;
    // The half width in map units of the symbol of a value at px map units
    // per pixel; floor is the least half width of the smallest and largest
    // symbols (the symbols use 3, the hover label none).
    double halfWidth(double value, double px, double floor) const;

    XWQP_DMItem* m_Item;
    ZWQP_DM* m_Data;
    vtkSmartPointer<vtkLookupTable> m_LookupTable;
    vtkSmartPointer<vtkTexture> m_SymbolTextures[SymbolCount];

private:
    double layerDepth() const;
    double markerDepth() const;
    double unitsPerPixelAt(double z) const;
    // One entry per class break in ascending order, range 0 to count - 1.
    void buildLookupTable();
};
