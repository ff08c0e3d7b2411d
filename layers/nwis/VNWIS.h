#pragma once

#include "canvas/PublicSiteVisual.h"


#include <vtkSmartPointer.h>

class ZNWISData;
class NWISSite;

// The map visual of an NWIS layer: every site in view a 16-pixel textured
// icon (a well or a stream gauge by the layer's kind) in one actor, the
// labels in one actor, white squares around the selected sites in one
// actor, the cross on the picked site and the yellow hover label. Around
// the picked site the crowd closer than 15 pixels is fanned out on a
// 30-pixel ring with white leader lines. Sizes are screen pixels; nothing is
// drawn from 1500 map units per pixel on. A feature id is a site number.
class VNWIS : public PublicSiteVisual
{
public:
    static constexpr int MaxActors = 100;
    static constexpr double ZoomedInScale = 7.0;    // labels "When Zoomed In" and the fan below this

    VNWIS(XObjectItem* item, ZNWISData* data);
    ~VNWIS() override;

    // The icons, the fan and its lines, and the labels.
    void rebuildGlyphs() override;
    // The cellId-th site in view in site-number order when the icon actor
    // is picked; empty otherwise or with no site in view.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;

    // z = -20 x layer.
    double depth() const override;
    // The text of the "Label" choice for the site, simplified.
    QString labelText(const NWISSite& site) const;

    ZNWISData* m_Data;
    int m_ActorCount = 0;
    vtkProp* m_Actors[MaxActors] = {};
    vtkSmartPointer<vtkTexture> m_WellTexture;
    vtkSmartPointer<vtkTexture> m_FlowTexture;

protected:
    void resetBuild() override;
    bool siteMark(const QString& featureId, SiteMark& mark) const override;
    // The selected, displayed sites in the extent.
    QList<ZPoint3D> selectionCentres() override;
    int labelDisplay() const override;

private:
    // Fans the crowd around the picked site out (only for this layer's
    // pick, below 7 map units per pixel).
    void spreadCrowd(double px);
    // Sets m_InView of every site from its display position and the
    // extent; the number in view.
    int markInView(const double extent[4]);
};
