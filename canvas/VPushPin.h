#pragma once

#include "framework/VObject.h"

class ZPushPinData;
class vtkTexture;

// Draws the push pins as pin pictures 24 x 24 pixels at the current zoom;
// the full redraw of the map rebuilds them so that they keep that size.
class VPushPin : public VObject
{
public:
    explicit VPushPin(ZPushPinData* data);
    ~VPushPin() override;

    bool Build() override;
    // Always true, also when no pin lies in the view.
    bool Rebuild(bool render, bool) override;
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    // Takes the actors off the main renderer without rendering.
    void removeActors();

    // The visible map extent widened by a tenth on each side: xmin, ymin,
    // xmax, ymax.
    static void widenedViewExtent(double* extent);

private:
    vtkTexture* m_Texture;
};
