// The Water Quality Portal sites visual: tinted icons of all displayed
// sites in one actor, the fan of the crowd round the picked site, labels,
// selection squares, the pick cross and the hover label.
#include "layers/wqp/VNWQMC.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/CrowdSpread.h"
#include "framework/SiteMarks.h"
#include "framework/labelQuads.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHash>

#include <vtkActor.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>

#include <algorithm>

namespace {

// The label's offset from the site's centre, in pixels.
double nwqmcLabelGap(const NWQMCSite& site)
{
    return site.m_Selected ? 7.0 : 1.0;
}

} // namespace

VNWQMC::VNWQMC(XNWQMCSiteItem* item, ZNWQMCData* data)
    : VObject(data)
    , m_Item(item)
    , m_Data(data)
{
    m_OwnerItem = item;
    for (int shape = 0; shape < NWQMCGlyphs::ShapeCount; ++shape)
        m_Textures[shape] = NWQMCGlyphs::shapeTexture(shape);
}

VNWQMC::~VNWQMC() = default;

double VNWQMC::depth() const
{
    return double(float(-20.0 * m_Data->m_Layer));
}

double VNWQMC::unitsPerPixel() const
{
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
}

double VNWQMC::pixelScale() const
{
    return std::max(0.1, unitsPerPixel());
}

QString VNWQMC::labelText(const NWQMCSite& site) const
{
    switch (m_Data->m_LabelField) {
    case 1: return site.m_SiteName.simplified();
    case 2: return site.m_SiteID.simplified();
    case 3: return site.m_SiteType.simplified();
    case 4: return site.m_OrgID.simplified();
    case 5: return site.m_OrgName.simplified();
    default: return QString();
    }
}

bool VNWQMC::Build()
{
    return Rebuild(false, false);
}

bool VNWQMC::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    m_BuildCount = 0;
    m_GlyphActor = nullptr;
    if (!SiteMarks::beginRebuild(this, unitsPerPixel(), HiddenUnitsPerPixel, render))
        return true;
    const bool wait = SiteMarks::beginWait();
    m_LookupTable = NWQMCGlyphs::siteTypeTable();
    rebuildGlyphs();
    XUtility::clearHighlight(render);
    drawOverlay();
    SiteMarks::endWait(wait);
    return true;
}

void VNWQMC::spreadCrowd(double px)
{
    if (!g_AppData || g_AppData->m_SelectedItem != this || px >= m_Data->m_SymbolSize)
        return;
    auto& sites = m_Data->m_Sites;
    const auto picked = sites.constFind(g_AppData->m_SelectedFeatureID);
    if (picked == sites.cend())
        return;
    QVector<CrowdSpread::Site> candidates;
    QVector<NWQMCSite*> members;
    for (NWQMCSite& site : sites) {
        if (!site.m_Displayed)
            continue;
        candidates.append(CrowdSpread::Site { &site.m_X, &site.m_Y });
        members.append(&site);
    }
    QVector<double> ends;
    const QVector<int> crowd = CrowdSpread::spread(candidates, picked->m_Position[0], picked->m_Position[1], px, ends);
    for (int i : crowd)
        members.at(i)->m_Position[2] = 1.0;
    CrowdSpread::addLines(this, m_MainProps, ends, depth(), 100.0);
}

void VNWQMC::rebuildGlyphs()
{
    if (unitsPerPixel() >= HiddenUnitsPerPixel)
        return;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    getExtent(xmin, xmax, ymin, ymax);
    const double px = pixelScale();
    // One look-up per site type, not per site: the code lists are searched by text.
    QHash<QString, int> typeIndex;
    QVector<float> scalars;
    scalars.reserve(m_Data->m_Sites.size());
    for (NWQMCSite& site : m_Data->m_Sites) {
        site.m_X = site.m_Position[0];
        site.m_Y = site.m_Position[1];
        site.m_Position[2] = 0.0;
        auto known = typeIndex.constFind(site.m_SiteType);
        if (known == typeIndex.cend())
            known = typeIndex.insert(site.m_SiteType, ZNWQMCData::siteTypeIndex(site.m_SiteType));
        const int index = known.value();
        const bool on = index >= 0 && index < m_Data->m_SiteTypeVisible.size() && m_Data->m_SiteTypeVisible.at(index);
        site.m_Displayed = on && xmin <= site.m_X && site.m_X <= xmax && ymin <= site.m_Y && site.m_Y <= ymax;
        if (site.m_Displayed)
            scalars.append(float(index));
    }
    if (scalars.isEmpty())
        return;
    spreadCrowd(px);

    const double z = depth();
    const bool labelled = m_Data->m_LabelField > 0
        && (m_Data->m_LabelMode == 2 || (m_Data->m_LabelMode == 1 && px < m_Data->m_SymbolSize));
    QVector<double> centres;
    centres.reserve(2 * scalars.size());
    QStringList labels;
    QList<ZPoint3D> anchors;
    for (const NWQMCSite& site : qAsConst(m_Data->m_Sites)) {
        if (!site.m_Displayed)
            continue;
        centres << site.m_X << site.m_Y;
        if (labelled) {
            labels << labelText(site);
            anchors << ZPoint3D(float(site.m_X + nwqmcLabelGap(site) * px), float(site.m_Y), float(z));
        }
    }
    const int shape = std::clamp(m_Data->m_SymbolType, 0, NWQMCGlyphs::ShapeCount - 1);
    vtkSmartPointer<vtkPolyData> icons = NWQMCGlyphs::squares(centres, scalars, m_Data->m_SymbolSize * px, z);
    addPolyDataActor(icons, m_MainProps, m_LookupTable, m_Data->m_Opacity, 0.0, 0.0, 0.0, 0.0,
        m_Textures[shape], true);
    m_GlyphActor = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    // The colours run over the table's own range, one entry per site type.
    if (auto* actor = vtkActor::SafeDownCast(m_GlyphActor))
        actor->GetMapper()->UseLookupTableScalarRangeOn();
    ++m_BuildCount;
    if (!labels.isEmpty() && g_AppData) {
        double white[3] = { 1, 1, 1 };
        addTextLabels(m_FourthProps, labels, anchors, px, g_AppData->m_Font, g_AppData->m_FontTexture, white,
            m_Data->m_Opacity / 100.0);
    }
}

void VNWQMC::drawOverlay()
{
    if (!g_AppData)
        return;
    const float z = float(depth());
    QList<ZPoint3D> centres;
    for (const NWQMCSite& site : qAsConst(m_Data->m_Sites)) {
        if (site.m_Selected && site.m_Displayed)
            centres << ZPoint3D(float(site.m_X), float(site.m_Y), z);
    }
    double white[3] = { 1, 1, 1 };
    addIcons(m_OverlayProps, centres, 16.0 * pixelScale(), g_AppData->m_SelectionSquareTexture, white,
        m_Data->m_Opacity / 100.0);
}

void VNWQMC::refreshOverlay()
{
    SiteMarks::refreshOverlay(this);
}

void VNWQMC::refreshActors()
{
    refreshPointLayerActors();
}

QString VNWQMC::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    if (!prop || prop != m_GlyphActor || cellId < 0)
        return QString();
    vtkIdType n = 0;
    for (const NWQMCSite& site : qAsConst(m_Data->m_Sites)) {
        if (!site.m_Displayed)
            continue;
        if (n == cellId)
            return site.m_SiteID;
        ++n;
    }
    return QString();
}

void VNWQMC::highlightFeature(const QString& featureId, bool render)
{
    const auto found = m_Data->m_Sites.constFind(featureId);
    if (found == m_Data->m_Sites.cend())
        return;
    double centre[3] = { found->m_X, found->m_Y, depth() };
    SiteMarks::highlight(centre, 16.0 * pixelScale(), render);
}

bool VNWQMC::onFeaturePicked(const QString& featureId)
{
    SiteMarks::clearHoverLabel();
    if (m_Data->m_LabelMode == 3)
        return false;
    const auto found = m_Data->m_Sites.constFind(featureId);
    const double px = pixelScale();
    double anchor[3] = { 0.0, 0.0, depth() };
    QString text;
    if (found != m_Data->m_Sites.cend()) {
        anchor[0] = found->m_X + 8.0 * px + nwqmcLabelGap(*found) * px;
        anchor[1] = found->m_Y + 10.0 * px;
        text = labelText(*found);
    }
    return SiteMarks::showHoverLabel(text, anchor, px, m_Data->m_Opacity / 100.0);
}
