// The shared life of a public-site collection's tree item: building and
// restoring the layer, visibility with the viewer, activation and picks.
#include "framework/PublicSiteItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/SiteExtent.h"
#include "framework/TreeReactionPause.h"
#include "framework/XFolder.h"

#include <QDataStream>
#include <QWidget>

PublicSiteItem::PublicSiteItem(XFolder* folder, const QString& name)
    : XSiteItem(folder, name)
    , m_Folder(folder)
{
    // Creating the item already marks the project modified, before any layer is built.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void PublicSiteItem::buildNewLayer(bool noSites, const QString& warning)
{
    {
        // The pause is scoped to this block, so it ends before the warning below can be shown.
        const TreeReactionPause pause(treeWidget());
        makeNameUnique();
        bool cursor = XUtility::setWaitCursor();
        m_Data->m_ItemExpanded = true;
        m_Data->m_ItemChecked = true;
        setChecked(true, false);
        // The tables, the legend rows and the expansion follow only a visual that was built; the
        // wait cursor is restored either way.
        if (buildVisual()) {
            createTables();
            legendPixmap();
            XItem::setExpanded(true);
        }
        XUtility::restoreCursor(cursor);
    }
    // The warning needs m_Created set and the caller's report of no sites.
    if (m_Created && noSites)
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), warning, QMessageBox::Ok);
}

void PublicSiteItem::restoreLayer(const QDataStream& in)
{
    // A damaged block is no layer: left unbuilt, the folder drops it.
    if (in.status() != QDataStream::Ok)
        return;
    const TreeReactionPause pause(treeWidget());
    // This is read before setChecked and buildVisual run, so the value applied below is the one
    // the data object held at that point.
    const bool expanded = m_Data->m_ItemExpanded;
    setChecked(m_Data->m_ItemChecked, false);
    if (!buildVisual())
        return;
    createTables();
    legendPixmap();
    XItem::setExpanded(expanded);
    if (m_Data->m_Legend.m_Visible)
        CreateOnMapLegend();
}

void PublicSiteItem::Show(bool render)
{
    Q_UNUSED(render);
    // Without a visual or data there is nothing to draw. The render flag is ignored, and the base
    // class always gets true.
    if (!m_Visual || !m_Data)
        return;
    Redraw(true);
    // m_Drawn gates Hide, which does nothing for a layer never shown.
    m_Data->m_Drawn = true;
    if (QWidget* viewer = viewerWindow())
        viewer->show();
    XObjectItem::Show(true);
}

void PublicSiteItem::Hide(bool render)
{
    if (!m_Visual || !m_Data || !m_Data->m_Drawn)
        return;
    // takeOffMap is virtual, so a family can replace what leaves the map when the layer is hidden.
    takeOffMap(render);
    if (QWidget* viewer = viewerWindow())
        viewer->hide();
    XObjectItem::Hide(true);
}

void PublicSiteItem::takeOffMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void PublicSiteItem::removeFromMap(bool render)
{
    // Removal takes the site layer off the map the same way hiding does by default.
    takeSiteLayerOffMap(render);
}

void PublicSiteItem::OnClicked()
{
    activateSiteLayer(m_PickedSiteID);
}

void PublicSiteItem::FeaturePicked(const QString& siteID, int CallerID)
{
    // takeSitePick decides whether this pick is handled here; when it returns false nothing
    // changes.
    if (!takeSitePick(siteID))
        return;
    // Stored so that a later OnClicked activates the layer on this site.
    m_PickedSiteID = siteID;
    showPickedSite(siteID);
    Redraw(true);
    emit FeaturePickedSignal(siteID, CallerID);
    // The second signal carries the application state's selected feature id rather than siteID.
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

void PublicSiteItem::showAllItems()
{
    checkAllRows(true);
    Redraw(true);
    UpdateOnMapLegend();
}

void PublicSiteItem::hideAllItems()
{
    // The pick is released before the rows go off; showing all keeps it.
    XUtility::releasePick(m_Visual, true);
    checkAllRows(false);
    Redraw(true);
    UpdateOnMapLegend();
}

void PublicSiteItem::ZoomToAllLocations()
{
    zoomToSites(false);
}

void PublicSiteItem::ZoomToSelectedLocations()
{
    zoomToSites(true);
}

void PublicSiteItem::zoomToSites(bool selectedOnly)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    // The query visits every site; none is wanted as an answer.
    SiteExtent box;
    siteIDsWhere([&box, selectedOnly](const SitePoint& site) {
        // With selectedOnly a site must be both selected and displayed to widen the box; otherwise
        // every site counts.
        if (!selectedOnly || (site.selected && site.displayed))
            box.add(site.x, site.y);
        return false;
    });
    box.flyTo();
}

void PublicSiteItem::finishModify(const QStringList& before, const QStringList& kept,
    const std::function<void(const QStringList&)>& removeSites)
{
    bool cursor = XUtility::setWaitCursor();
    QStringList dropped;
    // Dropped ids are those of before missing from kept: before {A, B, C} with kept {B} gives {A,
    // C}.
    for (const QString& id : before) {
        if (!kept.contains(id))
            dropped << id;
    }
    // The removal runs first, so the legend, setting table and redraw that follow see only the
    // remaining sites.
    removeSites(dropped);
    legendPixmap();
    refreshSettingTable();
    Redraw(true);
    XUtility::restoreCursor(cursor);
}
