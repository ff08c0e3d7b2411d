// The EnviroStor visual: one tinted glyph actor per visible class.
#include "layers/envsites/VESSite.h"

#include "layers/envsites/ZESSite.h"

#include <vtkTexture.h>

VESSite::VESSite(XObjectItem* item, ZESSite* data)
    : VEnvSite(item, data)
    , m_ESData(data)
{
}

VESSite::~VESSite() = default;

double VESSite::symbolFactor() const
{
    return m_ESData->parameters.sizeTable[m_ESData->parameters.symbolSize];
}

int VESSite::recordCount() const
{
    return m_ESData->records.size();
}

void VESSite::recordPosition(int index, double& x, double& y) const
{
    x = m_ESData->records.at(index).mapX;
    y = m_ESData->records.at(index).mapY;
}

QString VESSite::labelText(int index) const
{
    return m_ESData->labelField == 1 ? m_ESData->records.at(index).siteName.simplified() : QString();
}

void VESSite::buildSymbols()
{
    if (unitsPerPixel() >= HiddenUnitsPerPixel)
        return;
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double h = pixelScale() * symbolFactor();
    const ESParameters& p = m_ESData->parameters;
    static const double labelColor[3] = { 198 / 255.0, 1.0, 198 / 255.0 };
    for (int c = 0; c < ESParameters::ClassCount; ++c) {
        if (!p.classVisible.value(c))
            continue;
        const double color[3] = { p.classColor[c].redF(), p.classColor[c].greenF(), p.classColor[c].blueF() };
        buildClass(m_ESData->records, extent, h, [c](const ESSiteRecord& r) { return r.classIndex == c; }, color,
            p.hazWasteTexture, labelColor);
    }
}

QString VESSite::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    int k = 0;
    const ESParameters& p = m_ESData->parameters;
    for (int c = 0; c < ESParameters::ClassCount && !m_ESData->records.isEmpty(); ++c) {
        if (!p.classVisible.value(c))
            continue;
        const QString id = pickInClass(m_ESData->records, extent,
            [c](const ESSiteRecord& r) { return r.classIndex == c; }, prop, cellId, k);
        if (!id.isEmpty())
            return id;
    }
    return QString();
}
