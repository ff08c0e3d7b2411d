// Selecting and deselecting the wells of a GeoTracker collection (one well,
// all, a rectangle, a polygon or a radius) within the application's
// selection limit, keeping the open viewers in step.
#include "layers/envsites/XGTWellItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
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
        return condition({ well.m_DisplayX, well.m_DisplayY, true, well.m_Selected, true, well.m_Latitude,
            well.m_Longitude });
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

XSiteItem::SiteCommands XGTWellItem::siteCommands()
{
    return { &m_CurrentFeatureId, [this]() { SelectWell(); }, [this]() { DeselectWell(); } };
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
    // With nothing selected the viewers fall back to this well.
    deselectOneSite(m_CurrentFeatureId, PickBack::WhenNoneSelected, [this](const QString& id) {
        m_WellsData->SetSiteSelected(id, false);
        Redraw(true);
        viewers()->deselectOneWell(id);
    });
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
    if (area == SiteArea::Radius) {
        // One by one into the viewers, each before its flag.
        for (const QString& id : found) {
            viewers()->addOneByOne(id);
            m_WellsData->m_Wells[id].m_Selected = true;
        }
        viewers()->afterAdding();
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

bool XGTWellItem::pickedSitePosition(double* x, double* y) const
{
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_CurrentFeatureId))
        return false;
    const GTWellRecord& well = *m_WellsData->m_Wells.constFind(m_CurrentFeatureId);
    *x = well.m_DisplayX;
    *y = well.m_DisplayY;
    return true;
}

void XGTWellItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_WellsData)
        return;
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, true);
}
