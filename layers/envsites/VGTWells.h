#pragma once

#include "layers/envsites/VEnvSite.h"

#include "layers/envsites/GTWellRecord.h"

#include <QMap>
#include <QVector>

class ZGTWells;

// The map visual of a GeoTracker monitoring-well collection: every displayed
// well one textured square in a single actor, the labels in one actor, the
// selection squares in one actor, the pick cross and the hover label. Around
// the picked well a crowd of wells closer than 15 pixels is spread on a
// 30-pixel ring, each joined to its true position by a white line. A feature
// id is the well id's decimal text, the key of the collection's well map.
class VGTWells : public VEnvSite
{
public:
    static constexpr double SpreadScale = 7.0;     // crowds spread below this many map units per pixel

    VGTWells(XObjectItem* item, ZGTWells* data);
    ~VGTWells() override;

    bool Build() override;
    // Empties all four collections; below 300 map units per pixel the
    // symbols, spread, labels and selection squares, else nothing and the
    // pick is released. Always true.
    bool Rebuild(bool option, bool render) override;
    // The symbols, the spread crowd and its lines, and the labels.
    void rebuildGlyphs();
    void buildSymbols() override;
    // Squares around the selected, displayed wells.
    void drawOverlay() override;
    void refreshOverlay() override;
    // The cellId-th displayed well in map order; empty when there is none.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void highlightFeature(const QString& featureId, bool render) override;
    bool onFeaturePicked(const QString& featureId) override;
    double symbolFactor() const override;
    int recordCount() const override;

    // The text of the "Label" choice for the well, simplified.
    QString labelText(const GTWellRecord& well) const;

    ZGTWells* m_WellsData;

protected:
    // The index runs over the wells in map order; the display position.
    void recordPosition(int index, double& x, double& y) const override;
    QString labelText(int index) const override;

private:
    // Gathers the crowd around the picked well and moves it onto the ring.
    void spreadCrowd(double px);
    // The right offset of a label from the symbol edge, in pixels.
    static double labelGap(const GTWellRecord& well);

    vtkSmartPointer<vtkTexture> m_Texture;
    // A walk over the map for recordPosition: loops from index 0 upward
    // step one node at a time.
    mutable int m_CursorIndex = -1;
    mutable QMap<QString, GTWellRecord>::const_iterator m_Cursor;
};
