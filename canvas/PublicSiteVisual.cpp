// The shared body of the public-service site visuals: the rebuild frame,
// the selection squares, the pick cross, the hover label and the fan.
#include "canvas/PublicSiteVisual.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/ZObjectData.h"
#include "framework/labelQuads.h"

#include <algorithm>

PublicSiteVisual::PublicSiteVisual(XObjectItem* item, ZObjectData* data)
    : VObject(data)
{
    m_OwnerItem = item;
}

PublicSiteVisual::~PublicSiteVisual() = default;

double PublicSiteVisual::unitsPerPixel() const
{
    // Without application data or a canvas, one map unit per pixel is assumed.
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
}

double PublicSiteVisual::pixelScale() const
{
    // The floor keeps glyphs from vanishing when zoomed far in: at 0.02 units per pixel px is 0.1,
    // so a 16-pixel square is still 1.6 map units wide.
    return std::max(0.1, unitsPerPixel());
}

double PublicSiteVisual::opacityFraction() const
{
    // The owner's opacity is a percentage, so 80 becomes 0.8.
    return m_Owner->m_Opacity / 100.0;
}

bool PublicSiteVisual::Build()
{
    return Rebuild(false, false);
}

void PublicSiteVisual::prepareGlyphs()
{
}

bool PublicSiteVisual::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    // The family's record is emptied first, so it is also empty when the map is too far out and
    // nothing is drawn.
    resetBuild();
    // The check gets the unclamped units per pixel; when it fails, the rebuild ends with true and
    // nothing drawn.
    if (!SiteMarks::beginRebuild(this, unitsPerPixel(), HiddenUnitsPerPixel, render))
        return true;
    // The flag from beginWait is handed back to endWait, which closes the wait state it opened.
    const bool wait = SiteMarks::beginWait();
    prepareGlyphs();
    rebuildGlyphs();
    // The old highlight is cleared after the glyphs and before the squares are drawn.
    XUtility::clearHighlight(render);
    drawOverlay();
    SiteMarks::endWait(wait);
    return true;
}

void PublicSiteVisual::drawOverlay()
{
    if (!g_AppData)
        return;
    double white[3] = { 1, 1, 1 };
    // The squares are 16 pixels wide; at 2.5 map units per pixel that is 40 map units.
    addIcons(m_OverlayProps, selectionCentres(), 16.0 * pixelScale(), g_AppData->m_SelectionSquareTexture, white,
        opacityFraction());
}

void PublicSiteVisual::refreshOverlay()
{
    SiteMarks::refreshOverlay(this);
}

void PublicSiteVisual::refreshActors()
{
    refreshPointLayerActors();
}

void PublicSiteVisual::highlightFeature(const QString& featureId, bool render)
{
    SiteMark mark;
    if (!siteMark(featureId, mark))
        return;
    // The cross's depth is rounded to float precision, as the hover label's anchor is.
    double centre[3] = { mark.x, mark.y, double(float(depth())) };
    SiteMarks::highlight(centre, 16.0 * pixelScale(), render);
}

bool PublicSiteVisual::onFeaturePicked(const QString& featureId)
{
    SiteMarks::clearHoverLabel();
    // With the label display set to never, no label is drawn and false is answered.
    if (labelDisplay() == 3)
        return false;
    const double px = pixelScale();
    double anchor[3] = { 0.0, 0.0, double(float(depth())) };
    SiteMark mark;
    if (siteMark(featureId, mark)) {
        // Example: at px 2 a selected site's label sits 16 + 14 = 30 map units right and 20 up. An
        // unknown id leaves the anchor at the origin and the label empty.
        anchor[0] = mark.x + 8.0 * px + labelGap(mark.selected) * px;
        anchor[1] = mark.y + 10.0 * px;
    }
    return SiteMarks::showHoverLabel(mark.label, anchor, px, opacityFraction());
}

bool PublicSiteVisual::fansPick(double px, double limit) const
{
    return g_AppData && g_AppData->m_SelectedItem == this && px < limit;
}

QVector<int> PublicSiteVisual::fanOut(const QVector<CrowdSpread::Site>& candidates, double cx, double cy, double px)
{
    QVector<double> ends;
    // spread moves the candidates in place and fills ends, which addLines turns into the leader
    // lines.
    const QVector<int> crowd = CrowdSpread::spread(candidates, cx, cy, px, ends);
    CrowdSpread::addLines(this, m_MainProps, ends, depth(), 100.0);
    return crowd;
}

QString PublicSiteVisual::pickedSiteId()
{
    return g_AppData ? g_AppData->m_SelectedFeatureID : QString();
}

void PublicSiteVisual::addSiteLabels(const QStringList& labels, const QList<ZPoint3D>& anchors, double px)
{
    if (labels.isEmpty() || !g_AppData)
        return;
    double white[3] = { 1, 1, 1 };
    addTextLabels(m_FourthProps, labels, anchors, px, g_AppData->m_Font, g_AppData->m_FontTexture, white,
        opacityFraction());
}
