#pragma once

#include "layers/grids/VClassedLayer.h"

class XObjectItem;
class ZDM;
class vtkTexture;

// The map visual of a data map: one textured square per site whose value lies in a visible class,
// coloured by the class and sized so that its area grows linearly with the value, with optional
// labels; the pick of a symbol, the selection cross over the picked site and the hover label.
// Sizes are screen pixels, so the visual is rebuilt after every view change. Each rebuild writes
// the outside-view, drawn and visible-class flags of every record.
class VDM : public VClassedLayer
{
public:
    static constexpr int SymbolCount = 10;
    // Beyond this many map units per pixel nothing is drawn.
    static constexpr double HiddenUnitsPerPixel = 150.0;
    // Labels "When Zoomed In" show below this many map units per pixel.
    static constexpr double ZoomedInUnitsPerPixel = 8.0;

    VDM(XObjectItem* item, ZDM* data);
    ~VDM() override;

    // The record index of the drawn symbol with that cell number, as decimal text; empty for none.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    // The selection cross, twice the symbol's width and at least 32 pixels wide.
    void highlightFeature(const QString& featureId, bool render) override;
    // The yellow hover label of the record; true when one was shown.
    bool onFeaturePicked(const QString& featureId) override;

    // The symbol actor and the label actor into the emptied collections.
    virtual void drawSymbols();
    // The label of a record by the map's label kind.
    QString labelText(int index) const;

    // The half-width in map units of a symbol of the value at scale s (map units per pixel), its
    // area linear in the value between the classes' lowest and highest break; both extreme
    // squares at least 2 square map units.
    double symbolHalfWidth(double value, double s) const;

    vtkTexture* m_SymbolTextures[SymbolCount] = {};
    ZDM* m_Data;

protected:
    // Nothing is drawn zoomed out too far.
    bool showsInView() override;
    // The lookup table, the symbols and the labels.
    void drawLayer() override;

private:
    double layerDepth() const;
    double markerDepth() const;
    double unitsPerPixelAt(double z) const;
    void buildLookupTable();
};
