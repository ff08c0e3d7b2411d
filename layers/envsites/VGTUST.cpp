// The permitted UST visual: one class of tank symbols.
#include "layers/envsites/VGTUST.h"

#include "app/XUtility.h"

#include <vtkTexture.h>

#include <algorithm>

// The texture is loaded once here and released in the destructor.
VGTUST::VGTUST(XObjectItem* item, ZGTUST* data)
    : VEnvSiteOf(item, data)
    , symbolTexture(XUtility::loadTexture(QStringLiteral(":/images/GeoTracker/ust.png")))
{
}

VGTUST::~VGTUST()
{
    if (symbolTexture)
        symbolTexture->Delete();
}

double VGTUST::highlightHalfSize(double s) const
{
    // At least 16 pixels at scale s; e.g. s = 2 gives 32 map units unless the base size is larger.
    return std::max(16.0 * s, VEnvSite::highlightHalfSize(s));
}

void VGTUST::buildSymbols()
{
    // Nothing is built while zoomed out past the hidden scale or while class 0 is hidden; the
    // records' drawn flags are then left as they were.
    if (unitsPerPixel() >= HiddenUnitsPerPixel || !m_Family->parameters.classVisible.value(0))
        return;
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    static const double white[3] = { 1.0, 1.0, 1.0 };
    static const double labelColor[3] = { 207 / 255.0, 229 / 255.0, 1.0 };
    buildClass(m_Family->records, extent, pixelScale() * symbolFactor(), [](const GTUSTRecord&) { return true; },
        white, symbolTexture, labelColor);
}

QString VGTUST::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    // The prop is not checked: buildClass appends the drawn records in list order, so the n-th
    // cell is the n-th record whose drawn flag is set.
    vtkIdType n = 0;
    for (int i = 0; i < m_Family->records.size(); ++i) {
        if (!m_Family->records.at(i).drawn)
            continue;
        if (n == cellId)
            return QString::number(i);
        ++n;
    }
    return QString();
}
