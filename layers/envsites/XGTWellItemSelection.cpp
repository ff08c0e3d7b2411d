// Selecting and deselecting the wells of a GeoTracker collection (one well,
// all, a rectangle, a polygon or a radius) within the application's
// selection limit, keeping the open viewers in step.
#include "layers/envsites/XGTWellItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/RadiusSearch.h"
#include "framework/SelectionLimit.h"
#include "layers/envsites/GTWellViewers.h"
#include "layers/envsites/ZGTWells.h"

#include <QCoreApplication>

namespace {
const QString GTWellsLimitOpening = QStringLiteral("The number of selected wells (");
} // namespace

GTWellViewers* XGTWellItem::viewers()
{
    if (!m_Viewers)
        m_Viewers = new GTWellViewers(this);
    return m_Viewers;
}

void XGTWellItem::setViewers(GTWellViewers* viewers)
{
    delete m_Viewers;
    m_Viewers = viewers;
    if (m_Viewers)
        m_Viewers->setParent(this);
}

bool XGTWellItem::holdsSite(const QString& wellID) const
{
    return m_WellsData && !wellID.isEmpty() && m_WellsData->m_Wells.contains(wellID);
}

// Every well held takes part in the area selections, also those out of view or in a hidden class.
QStringList XGTWellItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return wellsWhere([&condition](const GTWellRecord& well) {
        return condition({ well.m_DisplayX, well.m_DisplayY, true, well.m_Selected });
    });
}

QStringList XGTWellItem::wellsWhere(const std::function<bool(const GTWellRecord&)>& condition) const
{
    QStringList ids;
    if (!m_WellsData)
        return ids;
    for (auto well = m_WellsData->m_Wells.constBegin(); well != m_WellsData->m_Wells.constEnd(); ++well) {
        if (condition(*well))
            ids << well.key();
    }
    return ids;
}

// ---- One well ----

void XGTWellItem::selectSiteCommand(const QString& siteID)
{
    m_CurrentFeatureId = siteID;
    SelectWell();
}

void XGTWellItem::deselectSiteCommand(const QString& siteID)
{
    m_CurrentFeatureId = siteID;
    DeselectWell();
}

void XGTWellItem::SelectWell()
{
    if (!g_AppData || !holdsSite(m_CurrentFeatureId))
        return;
    selectOneSite(m_CurrentFeatureId, true, [](int selected) { SelectionLimit::warn(GTWellsLimitOpening, selected); },
        [this](const QString& id) {
            m_WellsData->SetSiteSelected(id, true);
            viewers()->selectOneWell(m_WellsData->m_Wells.value(id));
        });
}

void XGTWellItem::DeselectWell()
{
    if (!g_AppData || !m_WellsData || m_CurrentFeatureId.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    m_WellsData->SetSiteSelected(m_CurrentFeatureId, false);
    Redraw(true);
    viewers()->deselectOneWell(m_CurrentFeatureId);
    // With nothing selected the viewers fall back to this well.
    if (m_WellsData->SelectedSiteCount() == 0)
        FeaturePicked(m_CurrentFeatureId, -1);
    XUtility::clearHighlight(true);
    XUtility::restoreCursor(cursor);
}

// ---- All wells ----

void XGTWellItem::SelectAll()
{
    if (!g_AppData || !m_WellsData)
        return;
    // Every well held counts, also those out of view or in a hidden class.
    const int count = m_WellsData->m_Wells.size();
    selectAllSites(count, true,
        [count]() {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            SelectionLimit::warnDisplayed(QStringLiteral("wells"), count);
        },
        [this]() {
            // The ids first: the events processed between wells must not find the walk half-way.
            const QStringList ids = m_WellsData->m_Wells.keys();
            for (const QString& id : ids) {
                viewers()->addOneByOne(id);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                m_WellsData->SetSiteSelected(id, true);
            }
            viewers()->afterAdding();
        });
}

void XGTWellItem::DeselectAll()
{
    if (!g_AppData || !m_WellsData)
        return;
    deselectAllSites(true, [this]() {
        const QStringList ids = m_WellsData->m_Wells.keys();
        for (GTWellRecord& well : m_WellsData->m_Wells)
            well.m_Selected = false;
        viewers()->deselectAll(ids);
    });
}

// ---- Rectangle and polygon ----

void XGTWellItem::selectFoundSites(const QStringList& found, SiteArea area)
{
    const int count = m_WellsData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(area == SiteArea::Polygon ? QStringLiteral("The number of selected GeoTracker wells (")
                                                       : GTWellsLimitOpening,
            count);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_WellsData->m_Wells[id].m_Selected = true;
    if (!found.isEmpty())
        viewers()->addList(found);
    XUtility::restoreCursor(cursor);
}

void XGTWellItem::deselectFoundSites(const QStringList& found)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : found)
        m_WellsData->m_Wells[id].m_Selected = false;
    if (!found.isEmpty())
        viewers()->removeList(found);
    XUtility::restoreCursor(cursor);
}

// ---- Radius ----

bool XGTWellItem::radiusCentre(double* x, double* y) const
{
    if (g_AppData->m_FeaturePicked && holdsSite(m_CurrentFeatureId)) {
        const GTWellRecord& well = *m_WellsData->m_Wells.constFind(m_CurrentFeatureId);
        *x = well.m_DisplayX;
        *y = well.m_DisplayY;
        return true;
    }
    return RadiusSearch::eventWorldPoint(x, y);
}

void XGTWellItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_WellsData)
        return;
    double x = 0.0, y = 0.0;
    const bool haveCentre = radiusCentre(&x, &y);
    // Without a centre on the globe no well can be measured and no circle drawn.
    double latitude = 0.0, longitude = 0.0, radius = 0.0;
    if (!RadiusSearch::askCircle(haveCentre, x, y, &latitude, &longitude, &radius))
        return;
    const QStringList found = wellsWhere([&](const GTWellRecord& well) {
        return !well.m_Selected
            && XUtility::haversineDistance(latitude, longitude, well.m_Latitude, well.m_Longitude) < radius;
    });
    const int count = m_WellsData->SelectedSiteCount() + found.size();
    if (SelectionLimit::exceeded(count)) {
        SelectionLimit::warn(GTWellsLimitOpening, count);
    } else {
        for (const QString& id : found) {
            viewers()->addOneByOne(id);
            m_WellsData->m_Wells[id].m_Selected = true;
        }
        viewers()->afterAdding();
    }
    RadiusSearch::showCircleOrRedraw(latitude, longitude, radius, m_SearchCircleSeconds, [this]() { Redraw(true); });
}
