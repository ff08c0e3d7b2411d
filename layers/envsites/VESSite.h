#pragma once

#include "layers/envsites/VEnvSite.h"

class ZESSite;

// The map visual of an EnviroStor site layer: per class 0..12 one actor of
// squares showing the hazardous-waste glyph tinted with the class colour,
// labelled with the site names.
class VESSite : public VEnvSite
{
public:
    VESSite(XObjectItem* item, ZESSite* data);
    ~VESSite() override;

    void buildSymbols() override;
    // The record of the picked cell: the classes that drew something are
    // walked in build order, the k-th of them owning the k-th actor.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    double symbolFactor() const override;

    ZESSite* m_ESData;

    int recordCount() const override;

protected:
    void recordPosition(int index, double& x, double& y) const override;
    // The site name with its white space simplified when labelled by name.
    QString labelText(int index) const override;
};
