#pragma once

#include "layers/envsites/VEnvSite.h"

class ZGTUST;

// The map visual of a GeoTracker permitted UST layer: one actor of tank
// symbols while its single class is visible, labelled with business names.
class VGTUST : public VEnvSite
{
public:
    VGTUST(XObjectItem* item, ZGTUST* data);
    ~VGTUST() override;

    void buildSymbols() override;
    // The cell-id-th record drawn by the last build, whatever prop was hit.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    double symbolFactor() const override;

    ZGTUST* m_USTData;
    vtkTexture* symbolTexture;  // owned

    int recordCount() const override;

protected:
    void recordPosition(int index, double& x, double& y) const override;
    QString labelText(int index) const override;
    // At least 16 pixels.
    double highlightHalfSize(double s) const override;
};
