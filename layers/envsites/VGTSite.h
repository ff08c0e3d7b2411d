#pragma once

#include "layers/envsites/VEnvSiteOf.h"
#include "layers/envsites/ZGTSite.h"

// The map visual of a GeoTracker cleanup-site layer: the closed sites first
// (the closed images), then the open ones, each pass one actor per visible
// site type, as the display type asks; labelled with business names.
class VGTSite : public VEnvSiteOf<ZGTSite, &GTSiteRecord::businessName>
{
public:
    VGTSite(XObjectItem* item, ZGTSite* data);

    // Both passes that the display type asks for.
    void buildSymbols() override;
    // One pass: closed (case state 1) or open (case state 0) sites.
    void buildSymbols(bool closedPass);
    // Walks the closed and then the open pass as the build does.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;

protected:
    // At least three map units, from the unclamped map units per pixel.
    double hoverOffset(double s) const override;

private:
    bool closedPassDrawn() const;
    bool openPassDrawn() const;
};
