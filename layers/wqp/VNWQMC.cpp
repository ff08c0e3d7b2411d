// The Water Quality Portal sites visual: tinted icons of all displayed
// sites in one actor, the fan of the crowd round the picked site, labels,
// selection squares, the pick cross and the hover label.
#include "layers/wqp/VNWQMC.h"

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

VNWQMC::VNWQMC(XNWQMCSiteItem* item, ZNWQMCData* data)
    : PublicSiteVisual(item, data)
    , m_Item(item)
    , m_Data(data)
{
    // One texture per shape is made here once. Each build picks one of them by the clamped
    // m_SymbolType.
    for (int shape = 0; shape < NWQMCGlyphs::ShapeCount; ++shape)
        m_Textures[shape] = NWQMCGlyphs::shapeTexture(shape);
}

VNWQMC::~VNWQMC() = default;

double VNWQMC::depth() const
{
    // The round trip through float gives the single-precision value; layer 3 gives -60.
    return double(float(-20.0 * m_Data->m_Layer));
}

QString VNWQMC::labelText(const NWQMCSite& site) const
{
    // Field 0 or any unknown field gives no label text.
    switch (m_Data->m_LabelField) {
    case 1: return site.m_SiteName.simplified();
    case 2: return site.m_SiteID.simplified();
    case 3: return site.m_SiteType.simplified();
    case 4: return site.m_OrgID.simplified();
    case 5: return site.m_OrgName.simplified();
    default: return QString();
    }
}

void VNWQMC::resetBuild()
{
    // Forgetting the actor keeps pickedFeatureId from matching the icon actor of an earlier build.
    m_BuildCount = 0;
    m_GlyphActor = nullptr;
}

void VNWQMC::prepareGlyphs()
{
    // The colours are fetched once per build and indexed by site type.
    m_LookupTable = NWQMCGlyphs::siteTypeTable();
}

void VNWQMC::spreadCrowd(double px)
{
    // The drawn positions are the sites' own until the fan moves them.
    for (NWQMCSite* site : fanPickedCrowd(m_Data->m_Sites, &NWQMCSite::m_Displayed, &NWQMCSite::m_X,
             &NWQMCSite::m_Y, px, m_Data->m_SymbolSize))
        site->m_Position[2] = 1.0;
}

void VNWQMC::rebuildGlyphs()
{
    // At this zoom, the build returns before touching any site and adds no actor.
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
        // Each build starts again from the site's own position, undoing the previous fan.
        site.m_X = site.m_Position[0];
        site.m_Y = site.m_Position[1];
        site.m_Position[2] = 0.0;
        // With, say, 10,000 sites of 5 types, siteTypeIndex runs 5 times, not 10,000.
        auto known = typeIndex.constFind(site.m_SiteType);
        if (known == typeIndex.cend())
            known = typeIndex.insert(site.m_SiteType, ZNWQMCData::siteTypeIndex(site.m_SiteType));
        const int index = known.value();
        // An unknown type (index -1) or one past the visibility list stays hidden.
        const bool on = index >= 0 && index < m_Data->m_SiteTypeVisible.size() && m_Data->m_SiteTypeVisible.at(index);
        // The view test includes the extent's edges.
        site.m_Displayed = on && xmin <= site.m_X && site.m_X <= xmax && ymin <= site.m_Y && site.m_Y <= ymax;
        // Scalars follow m_Sites order, as do the centres below, so cell n of the icon actor is
        // the n-th displayed site.
        if (site.m_Displayed)
            scalars.append(float(index));
    }
    // With no site displayed, neither icons nor labels are built.
    if (scalars.isEmpty())
        return;
    spreadCrowd(px);

    const double z = depth();
    // Labels show when a field is chosen and either mode 2 is set, or mode 1 is set while px is
    // under the symbol size. With a symbol size of 20, they show at 10 map units per pixel but not
    // at 30.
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
            // The anchor sits labelGap pixels right of the centre, converted by px into map units,
            // with a selection-dependent gap.
            anchors << ZPoint3D(float(site.m_X + labelGap(site.m_Selected) * px), float(site.m_Y), float(z));
        }
    }
    // An out-of-range symbol type falls back to the nearest shape texture.
    const int shape = std::clamp(m_Data->m_SymbolType, 0, NWQMCGlyphs::ShapeCount - 1);
    // The pixel size times px gives map units, so icons keep their screen size at every zoom.
    vtkSmartPointer<vtkPolyData> icons = NWQMCGlyphs::squares(centres, scalars, m_Data->m_SymbolSize * px, z);
    addPolyDataActor(icons, m_MainProps, m_LookupTable, m_Data->m_Opacity, 0.0, 0.0, 0.0, 0.0,
        m_Textures[shape], true);
    // The actor just added is the collection's last item. It is kept so that picking can tell the
    // icon actor from the others.
    m_GlyphActor = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    // The colours run over the table's own range, one entry per site type.
    if (auto* actor = vtkActor::SafeDownCast(m_GlyphActor))
        actor->GetMapper()->UseLookupTableScalarRangeOn();
    ++m_BuildCount;
    addSiteLabels(labels, anchors, px);
}

QList<ZPoint3D> VNWQMC::selectionCentres()
{
    // Squares go on m_X and m_Y, so a fanned site is marked where it is drawn.
    const float z = float(depth());
    QList<ZPoint3D> centres;
    for (const NWQMCSite& site : qAsConst(m_Data->m_Sites)) {
        if (site.m_Selected && site.m_Displayed)
            centres << ZPoint3D(float(site.m_X), float(site.m_Y), z);
    }
    return centres;
}

int VNWQMC::labelDisplay() const
{
    return m_Data->m_LabelMode;
}

bool VNWQMC::siteMark(const QString& featureId, SiteMark& mark) const
{
    return markOf(m_Data->m_Sites, featureId, &NWQMCSite::m_X, &NWQMCSite::m_Y,
        [this](const NWQMCSite& site) { return labelText(site); }, mark);
}

QString VNWQMC::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    // Hits on other props or negative cells give no site. cellId counts displayed sites in m_Sites
    // order, matching how the cells were built.
    if (!prop || prop != m_GlyphActor || cellId < 0)
        return QString();
    return idOfCell(m_Data->m_Sites, &NWQMCSite::m_Displayed, cellId);
}

