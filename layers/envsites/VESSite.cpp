// The EnviroStor visual: one tinted glyph actor per visible class.
#include "layers/envsites/VESSite.h"

#include <vtkTexture.h>

VESSite::VESSite(XObjectItem* item, ZESSite* data)
    : VEnvSiteOf(item, data)
{
}

void VESSite::buildSymbols()
{
    // At HiddenUnitsPerPixel or coarser, no symbols are drawn.
    if (unitsPerPixel() >= HiddenUnitsPerPixel)
        return;
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    // The glyph size is the pixel scale times the symbol factor, so squares keep a steady size on
    // screen.
    const double h = pixelScale() * symbolFactor();
    const ESParameters& p = m_Family->parameters;
    static const double labelColor[3] = { 198 / 255.0, 1.0, 198 / 255.0 };
    for (int c = 0; c < ESParameters::ClassCount; ++c) {
        if (!p.classVisible.value(c))
            continue;
        const double color[3] = { p.classColor[c].redF(), p.classColor[c].greenF(), p.classColor[c].blueF() };
        buildClass(m_Family->records, extent, h, [c](const ESSiteRecord& r) { return r.classIndex == c; }, color,
            p.hazWasteTexture, labelColor);
    }
}

// k is passed by reference and runs across the classes, so pickInClass can tie the k-th actor to
// its class. This only works if the loop skips exactly the hidden classes that buildSymbols
// skipped, in the same order. The result is an empty string when no class claims the pick or there
// are no records.
QString VESSite::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    int k = 0;
    const ESParameters& p = m_Family->parameters;
    for (int c = 0; c < ESParameters::ClassCount && !m_Family->records.isEmpty(); ++c) {
        if (!p.classVisible.value(c))
            continue;
        const QString id = pickInClass(m_Family->records, extent,
            [c](const ESSiteRecord& r) { return r.classIndex == c; }, prop, cellId, k);
        if (!id.isEmpty())
            return id;
    }
    return QString();
}
