#pragma once

#include "layers/envsites/VEnvSiteOf.h"
#include "layers/envsites/ZESSite.h"

// The map visual of an EnviroStor site layer: per class 0..12 one actor of
// squares showing the hazardous-waste glyph tinted with the class colour,
// labelled with the site names.
class VESSite : public VEnvSiteOf<ZESSite, &ESSiteRecord::siteName>
{
public:
    VESSite(XObjectItem* item, ZESSite* data);

    void buildSymbols() override;
    // The record of the picked cell: the classes that drew something are
    // walked in build order, the k-th of them owning the k-th actor.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
};
