// The GeoTracker cleanup-site visual: a closed and an open pass of site-type
// actors with their images.
#include "layers/envsites/VGTSite.h"

#include <algorithm>

#include <vtkTexture.h>

namespace {
// The number of site types; the closed images sit in the texture table after the open ones, at
// index type + this count.
const int GTSiteTypeCount = 6;
} // namespace

VGTSite::VGTSite(XObjectItem* item, ZGTSite* data)
    : VEnvSiteOf(item, data)
{
}

double VGTSite::hoverOffset(double s) const
{
    Q_UNUSED(s);
    // The argument is ignored: the offset is the unclamped map units per pixel times the size
    // factor, at least 3; e.g. 0.05 units per pixel and factor 8 give 0.4, so 3.0.
    return std::max(3.0, unitsPerPixel() * symbolFactor());
}

bool VGTSite::closedPassDrawn() const
{
    // Display type 0 draws both passes, 1 only the closed sites, 2 only the open ones.
    return m_Family->displayType == 0 || m_Family->displayType == 1;
}

bool VGTSite::openPassDrawn() const
{
    return m_Family->displayType == 0 || m_Family->displayType == 2;
}

void VGTSite::buildSymbols()
{
    // Closed sites go first, so their actors come before the open ones; pickedFeatureId walks in
    // the same order.
    if (closedPassDrawn())
        buildSymbols(true);
    if (openPassDrawn())
        buildSymbols(false);
}

void VGTSite::buildSymbols(bool closedPass)
{
    if (unitsPerPixel() >= HiddenUnitsPerPixel)
        return;
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double h = pixelScale() * symbolFactor();
    const GTParameters& p = m_Family->parameters;
    static const double white[3] = { 1.0, 1.0, 1.0 };
    static const double labelColor[3] = { 198 / 255.0, 1.0, 198 / 255.0 };
    const int state = closedPass ? 1 : 0;
    for (int c = 0; c < GTSiteTypeCount; ++c) {
        if (!p.classVisible.value(c))
            continue;
        // Each visible type is one class of the pass; a closed pass uses the texture at index type
        // + 6, e.g. closed type 2 uses entry 8.
        buildClass(m_Family->records, extent, h,
            [c, state](const GTSiteRecord& r) { return r.siteTypeCode == c && r.caseClosed == state; }, white,
            p.siteTextures[closedPass ? c + GTSiteTypeCount : c], labelColor);
    }
}

QString VGTSite::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    double extent[4];
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    int k = 0;
    const GTParameters& p = m_Family->parameters;
    // k counts the actors of the classes that drew a site, so passes and types must be walked
    // exactly as buildSymbols built them; an empty record list returns empty at once.
    for (int pass = 0; pass < 2 && !m_Family->records.isEmpty(); ++pass) {
        const bool closedPass = pass == 0;
        if (!(closedPass ? closedPassDrawn() : openPassDrawn()))
            continue;
        const int state = closedPass ? 1 : 0;
        for (int c = 0; c < GTSiteTypeCount; ++c) {
            if (!p.classVisible.value(c))
                continue;
            const QString id = pickInClass(m_Family->records, extent,
                [c, state](const GTSiteRecord& r) { return r.siteTypeCode == c && r.caseClosed == state; }, prop,
                cellId, k);
            if (!id.isEmpty())
                return id;
        }
    }
    return QString();
}
