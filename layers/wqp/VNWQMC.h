#pragma once

#include "canvas/PublicSiteVisual.h"
#include "layers/wqp/NWQMCGlyphs.h"

#include <vtkSmartPointer.h>

class NWQMCSite;
class XNWQMCSiteItem;
class ZNWQMCData;
class vtkLookupTable;

// The map visual of a Water Quality Portal site collection: every site in
// view whose type is switched on a square of the collection's symbol shape
// tinted by its type's colour (one actor), the labels (one actor), squares
// round the selected sites, the cross on the picked site and the yellow
// hover label. Around the picked site the crowd within 15 pixels is fanned
// out on a 30-pixel ring with white leader lines once the map is zoomed in
// below the symbol size in map units per pixel. Sizes are screen pixels;
// nothing is drawn from 1500 map units per pixel on.
class VNWQMC : public PublicSiteVisual
{
public:
    VNWQMC(XNWQMCSiteItem* item, ZNWQMCData* data);
    ~VNWQMC() override;

    // Positions and displayed flags, the fan and its lines, the icons and
    // the labels at the current scale.
    void rebuildGlyphs() override;
    // The cellId-th displayed site in key order when the icon actor is
    // picked; empty otherwise.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;

    // z = -20 x layer (single precision).
    double depth() const override;
    // The text of the label field for the site, simplified.
    QString labelText(const NWQMCSite& site) const;

    XNWQMCSiteItem* m_Item;
    ZNWQMCData* m_Data;
    int m_BuildCount = 0;                   // glyph actors built since the last Rebuild
    vtkProp* m_GlyphActor = nullptr;        // the icon actor of the last build
    vtkSmartPointer<vtkLookupTable> m_LookupTable;
    vtkSmartPointer<vtkTexture> m_Textures[NWQMCGlyphs::ShapeCount];

protected:
    void resetBuild() override;
    // The site-type colours of the build.
    void prepareGlyphs() override;
    bool siteMark(const QString& featureId, SiteMark& mark) const override;
    // The selected, displayed sites.
    QList<ZPoint3D> selectionCentres() override;
    int labelDisplay() const override;

private:
    // Gathers the crowd round the picked site and fans it out; the leader
    // lines join the first collection.
    void spreadCrowd(double px);
};
