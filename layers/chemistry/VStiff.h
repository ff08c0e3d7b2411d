#pragma once

#include "framework/VObject.h"

#include <QString>

class XObjectItem;
class ZStiff;
class vtkPolyDataMapper;

// The map visual of a Stiff pattern map: for every station the pattern of
// its first acceptable sample inside the view (all patterns in one grid and
// one actor), the centre axes, fixed labels, the dark outline of the picked
// pattern and the yellow hover label. Sizes are screen pixels turned into
// map units at every rebuild; nothing is drawn beyond 150 units per pixel.
class VStiff : public VObject
{
public:
    VStiff(XObjectItem* item, ZStiff* data);
    ~VStiff() override;

    bool Build() override;
    bool Rebuild(bool render, bool unused) override;
    // The index in m_Samples of the picked pattern, as decimal text.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    void highlightFeature(const QString& featureId, bool render) override;
    bool onFeaturePicked(const QString& featureId) override;
    virtual void buildCenterAxes();

    void buildPatterns();
    // Main part, " - ", secondary part (either alone when the other is empty).
    QString labelText(int sampleIndex) const;

    // Map units per screen pixel at a depth, at least 0.1.
    static double pixelAt(double z);

    ZStiff* m_StiffData;
    vtkPolyDataMapper* m_PatternMapper = nullptr;   // the pattern actor's mapper, for picking (owned)

private:
    // The six corners of a sample's pattern (upper right, clockwise).
    void corners(int sampleIndex, double pixel, double z, double out[6][3]) const;
    // The index of featureId in m_Samples, -1 when it names none.
    int sampleIndexOf(const QString& featureId) const;
};
