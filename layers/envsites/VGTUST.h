#pragma once

#include "layers/envsites/VEnvSiteOf.h"
#include "layers/envsites/ZGTUST.h"

// The map visual of a GeoTracker permitted UST layer: one actor of tank
// symbols while its single class is visible, labelled with business names.
class VGTUST : public VEnvSiteOf<ZGTUST, &GTUSTRecord::businessName>
{
public:
    VGTUST(XObjectItem* item, ZGTUST* data);
    ~VGTUST() override;

    void buildSymbols() override;
    // The cell-id-th record drawn by the last build, whatever prop was hit.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;

    vtkTexture* symbolTexture;  // owned

protected:
    // At least 16 pixels.
    double highlightHalfSize(double s) const override;
};
