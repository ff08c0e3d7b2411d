// Selecting and deselecting the sites of a Piper layer (one site, all, a
// rectangle, a saved view's outline or a radius) under the selection limit,
// and removing sites from the layer.
#include "layers/chemistry/XPiperItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
#include "framework/SelectionLimit.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/ZPiper.h"

namespace {

// The shared start of the limit warning for sites; SelectionLimit::warn receives it together with
// the count.
const QString PiperSitesLimitStart = QStringLiteral("The number of selected sites (");

} // namespace

bool XPiperItem::holdsSite(const QString& id) const
{
    // The id is used as the map key exactly as given; it is trimmed only to test for blankness.
    return m_PiperData && !id.trimmed().isEmpty() && m_PiperData->m_Sites.contains(id);
}

QStringList XPiperItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return sitesWhere([&condition](const PiperSite& site) {
        // The base class's condition sees each Piper site only as a SitePoint of position and
        // flags, which lets the rectangle and outline search in XSiteItem run over these sites.
        return condition({ site.m_X, site.m_Y, site.m_Displayed, site.m_Selected });
    });
}

QStringList XPiperItem::sitesWhere(const std::function<bool(const PiperSite&)>& condition) const
{
    QStringList ids;
    if (!m_PiperData)
        return ids;
    for (const PiperSite& site : qAsConst(m_PiperData->m_Sites)) {
        // Each match adds the site's m_ID.
        if (condition(site))
            ids << site.m_ID;
    }
    return ids;
}

// ---- Rectangle and outline (XSiteItem finds the sites) ----

void XPiperItem::selectFoundSites(const QStringList& candidates, SiteArea area)
{
    // Every candidate is counted, including any already selected. For example, 40 selected plus 15
    // candidates counts as 55 whether or not the two sets overlap.
    const int count = m_PiperData->SelectedSiteCount() + candidates.size();
    if (SelectionLimit::exceeded(count)) {
        // The radius's warning names wells.
        SelectionLimit::warn(area == SiteArea::Radius ? QStringLiteral("The number of selected wells (")
                                                      : PiperSitesLimitStart,
            count);
        // Over the limit nothing is selected at all, not even some of the candidates.
        return;
    }
    // The radius search shows its own wait cursor with the circle.
    bool cursor = area != SiteArea::Radius && XUtility::setWaitCursor();
    for (const QString& id : candidates)
        m_PiperData->SetSiteSelected(id, true);
    // An empty candidate list passes the limit check but sends nothing to the diagram.
    if (!candidates.isEmpty())
        addSitesToViewer(candidates, true);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::deselectFoundSites(const QStringList& ids)
{
    // The flags are cleared whether or not the dialog is open; the dialog gets the ids only when
    // it is open.
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : ids)
        m_PiperData->SetSiteSelected(id, false);
    if (!ids.isEmpty() && m_PiperDialog)
        m_PiperDialog->RemoveSites(ids, true);
    XUtility::restoreCursor(cursor);
}

// ---- One site ----

void XPiperItem::SelectSite()
{
    if (!g_AppData || !holdsSite(m_MenuSiteID))
        return;
    // selectOneSite is given the limit warning and the action to run when the selection is
    // allowed. The action adds the site to an open diagram, makes it the current row, repaints the
    // plot, and then sets the site's flag.
    selectOneSite(m_MenuSiteID, true, [](int selected) { SelectionLimit::warn(PiperSitesLimitStart, selected); },
        [this](const QString& id) {
            if (m_PiperDialog) {
                m_PiperDialog->AddSite(id);
                m_PiperDialog->SetCurrentRowOnControlTable(id);
                if (m_PiperDialog->m_Plot)
                    m_PiperDialog->m_Plot->update();
            }
            m_PiperData->SetSiteSelected(id, true);
        });
}

void XPiperItem::UnselectSite()
{
    if (!g_AppData || !holdsSite(m_MenuSiteID))
        return;
    // deselectOneSite is given PickBack::Always and the clearing action. The action clears the
    // flag, redraws, and then drops the site from an open diagram with false as the second
    // argument.
    deselectOneSite(m_MenuSiteID, PickBack::Always, [this](const QString& id) {
        m_PiperData->SetSiteSelected(id, false);
        Redraw(true);
        if (m_PiperDialog)
            m_PiperDialog->RemoveSite(id, false);
    });
}

XSiteItem::SiteCommands XPiperItem::siteCommands()
{
    // The base class gets the address of m_MenuSiteID, so it can write the site id that the two
    // commands then read.
    return { &m_MenuSiteID, [this]() { SelectSite(); }, [this]() { UnselectSite(); } };
}

void XPiperItem::RemoveFeature(const QString& featureID)
{
    if (!holdsSite(featureID))
        return;
    // The id becomes the menu site, so RemoveSite's question and removal apply to it.
    m_MenuSiteID = featureID;
    RemoveSite();
}

// ---- All sites ----

void XPiperItem::SelectAll()
{
    if (!g_AppData || !m_PiperData)
        return;
    // The word wells goes into the base class's messages. The action flags each displayed id and
    // passes all of them to addSitesToViewer.
    selectAllDisplayedSites(QStringLiteral("wells"), true, [this](const QStringList& displayed) {
        for (const QString& id : displayed)
            m_PiperData->SetSiteSelected(id, true);
        addSitesToViewer(displayed, true);
    });
}

void XPiperItem::DeselectAll()
{
    if (!g_AppData || !m_PiperData)
        return;
    deselectAllSites(true, [this]() {
        QStringList ids;
        // Every site is cleared, displayed or not, and all ids, not only the selected ones, are
        // handed to the dialog's removal.
        for (PiperSite& site : m_PiperData->m_Sites) {
            site.m_Selected = false;
            ids << site.m_ID;
        }
        if (m_PiperDialog) {
            m_PiperDialog->RemoveSites(ids, true);
            m_PiperDialog->update();
        }
    });
}

// ---- Radius ----

bool XPiperItem::pickedSitePosition(double* x, double* y) const
{
    // m_PickedSiteID must still be held by the layer, so a pick on a site that has since been
    // removed gives no centre.
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_PickedSiteID))
        return false;
    // holdsSite has just confirmed the key, so operator[] finds the existing site.
    const PiperSite& site = m_PiperData->m_Sites[m_PickedSiteID];
    *x = site.m_X;
    *y = site.m_Y;
    return true;
}

void XPiperItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_PiperData)
        return;
    // SiteRadiusSelection receives the circle's fade-in and fade-out times along with the item.
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, true);
}

// ---- Removal ----

void XPiperItem::addSitesToViewer(const QStringList& ids, bool refreshViewer)
{
    // refreshViewer is ignored; an open dialog always receives the ids.
    Q_UNUSED(refreshViewer);
    if (ids.isEmpty() || !g_AppData)
        return;
    // The project is marked modified even when no dialog is open.
    g_AppData->m_Modified = true;
    if (!m_PiperDialog)
        return;
    bool cursor = XUtility::setWaitCursor();
    m_PiperDialog->AddSites(ids);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::removeSiteById(const QString& id, bool refreshViewer)
{
    Q_UNUSED(refreshViewer);
    if (!g_AppData || !holdsSite(id))
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    // When the removed site is the application's current feature, the property table is emptied
    // and the pick released before the site is removed.
    if (id == g_AppData->m_SelectedFeatureID) {
        if (m_PiperVisual)
            m_PiperVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_PiperVisual, true);
    }
    // Clearing the stored pick keeps OnClicked and the radius centre from naming a site that no
    // longer exists.
    if (id == m_PickedSiteID)
        m_PickedSiteID.clear();
    if (m_PiperDialog)
        m_PiperDialog->RemoveSite(id, false);
    // The site leaves the data last, after the dialog has dropped it.
    m_PiperData->m_Sites.remove(id);
    XUtility::restoreCursor(cursor);
}

void XPiperItem::removeSites(const QStringList& ids, bool refreshViewer, bool removeFromData)
{
    Q_UNUSED(refreshViewer);
    if (!g_AppData || !m_PiperData || ids.isEmpty())
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    // The property table is emptied and the pick released when any of the ids is the application's
    // current feature.
    if (ids.contains(g_AppData->m_SelectedFeatureID)) {
        if (m_PiperVisual)
            m_PiperVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_PiperVisual, true);
    }
    if (ids.contains(m_PickedSiteID))
        m_PickedSiteID.clear();
    // removeFromData is passed on to the dialog unchanged.
    if (m_PiperDialog)
        m_PiperDialog->RemoveSites(ids, removeFromData);
    // Without removeFromData the sites stay in m_Sites; only the dialog, the pick and the property
    // table are affected.
    if (removeFromData) {
        for (const QString& id : ids)
            m_PiperData->m_Sites.remove(id);
    }
    XUtility::restoreCursor(cursor);
}

void XPiperItem::RemoveSite()
{
    // Nothing happens unless the menu site belongs to the layer and the user confirms the removal.
    if (!g_AppData || !holdsSite(m_MenuSiteID)
        || !confirmSiteRemoval(tr("Do you want to remove the site from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    removeSiteById(m_MenuSiteID, true);
    // The layer is rebuilt after the site has left the data, so the map no longer shows it.
    rebuildSiteLayer();
    if (m_PiperDialog)
        m_PiperDialog->ClearDataTab();
    XUtility::restoreCursor(cursor);
}

void XPiperItem::RemoveDisplayedSites()
{
    if (!g_AppData || !m_PiperData
        || !confirmSiteRemoval(tr("Do you want to remove the selected sites from Display?")))
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // The selected ids are gathered before anything is removed, and are then removed from both the
    // diagram and the data.
    removeSites(sitesWhere([](const PiperSite& site) { return site.m_Selected; }), true, true);
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}
