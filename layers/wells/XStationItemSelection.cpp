// Selecting and deselecting the wells of a collection (one well, all, a
// legend class, a rectangle, a polygon or a radius), removing wells from
// display, and keeping the open viewers in step with both.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "canvas/SiteRadiusSelection.h"
#include "framework/SelectionLimit.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/ZStationData.h"

#include <QCoreApplication>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>

namespace {
// Compares by ZStationData::wellKey, so two spellings of one well's ID match. An empty ID on
// either side never matches, not even another empty one.
bool sameWell(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && ZStationData::wellKey(a) == ZStationData::wellKey(b);
}

bool listHoldsWell(const QStringList& ids, const QString& wellID)
{
    for (const QString& id : ids) {
        if (sameWell(id, wellID))
            return true;
    }
    return false;
}
} // namespace

// Creates the viewer set on first use. Code here goes through this accessor rather than reading
// m_Viewers, so it never sees null.
WellViewerSet* XStationItem::viewerSet()
{
    if (!m_Viewers)
        m_Viewers = WellViewerSet::make(this);
    return m_Viewers;
}

// Deletes the current set and takes ownership of the new one by parenting it to this item. With
// null, the next viewerSet() call creates a fresh set.
void XStationItem::setViewerSet(WellViewerSet* viewers)
{
    delete m_Viewers;
    m_Viewers = viewers;
    if (m_Viewers)
        m_Viewers->setParent(this);
}

bool XStationItem::holdsSite(const QString& wellID) const
{
    // A whitespace-only ID is never held. Lookup is by wellKey, the form that m_Wells is keyed by.
    return m_CollectionData && !wellID.trimmed().isEmpty()
        && m_CollectionData->m_Wells.contains(ZStationData::wellKey(wellID));
}

void XStationItem::warnSelectionLimit(int n)
{
    SelectionLimit::warn(QStringLiteral("The number of selected wells ("), n);
}

int XStationItem::selectedGroupCode() const
{
    QTreeWidget* tree = treeWidget();
    const QList<QTreeWidgetItem*> selected = tree ? tree->selectedItems() : QList<QTreeWidgetItem*>();
    // Only a legend row of this collection names a class.
    if (selected.isEmpty() || selected.first()->parent() != this || !m_CollectionData)
        return -1;
    // The class code is looked up from the legend row's text under the collection's current legend
    // category. -1 from above means there is no class to act on.
    return ZStationData::attributeCode(selected.first()->text(0), m_CollectionData->m_LegendCategory);
}

void XStationItem::refreshBaselines()
{
    // Called after wells leave the display. It needs m_CollectionData set, which each caller here
    // has already checked.
    m_CollectionData->updateBaselines();
    viewerSet()->refreshCrossSection();
}

// ---- One well ----

void XStationItem::SelectWell()
{
    // The limit is tested against the count the selection would reach, one more than now. The
    // warning reports the present count.
    if (!g_AppData || !holdsSite(m_MenuWellID))
        return;
    const int selected = m_CollectionData->SelectedSiteCount();
    if (SelectionLimit::exceeded(selected + 1)) {
        warnSelectionLimit(selected);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    // The pick is taken before the selection changes and the redraw, and handed back afterwards.
    const KeptPick picked = keptPick();
    m_CollectionData->SetSiteSelected(m_MenuWellID, true);
    g_AppData->m_Modified = true;
    viewerSet()->selectOneWell(m_MenuWellID, m_CollectionData->m_Wells.value(ZStationData::wellKey(m_MenuWellID)));
    Redraw(false);
    handBackPick(picked, false);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

void XStationItem::UnselectWell()
{
    if (!g_AppData || !holdsSite(m_MenuWellID))
        return;
    // With nothing selected the viewers fall back to the menu's well.
    deselectOneSite(m_MenuWellID, PickBack::WhenNoneSelected, [this](const QString& id) {
        // Runs inside deselectOneSite. The flag is cleared before the redraw so the map no longer
        // draws the well as selected.
        m_CollectionData->SetSiteSelected(id, false);
        Redraw(false);
        viewerSet()->deselectOneWell(id);
        refreshSettingTable();
    });
}

XSiteItem::SiteCommands XStationItem::siteCommands()
{
    // Hands out the address of m_MenuWellID, so the caller can set the well before invoking either
    // command.
    return { &m_MenuWellID, [this]() { SelectWell(); }, [this]() { UnselectWell(); } };
}

void XStationItem::RemoveFeature(const QString& featureID)
{
    if (!holdsSite(featureID))
        return;
    // Routed through the menu's well, so RemoveWell's confirmation and clean-up apply to this well
    // too.
    m_MenuWellID = featureID;
    RemoveWell();
}

// ---- All wells ----

void XStationItem::SelectAll()
{
    if (!g_AppData || !m_CollectionData)
        return;
    const int displayed = m_CollectionData->DisplayedSiteCount();
    // The displayed count is passed to selectAllSites. The first lambda is its warning path, and
    // the second does the selecting.
    selectAllSites(displayed, false,
        [displayed]() {
            QCoreApplication::processEvents();
            SelectionLimit::warnDisplayed(QStringLiteral("wells"), displayed);
        },
        [this]() {
            // A copy: the events processed between wells must not find the walk half-way.
            const QStringList ids = m_CollectionData->m_WellIDs;
            // Only displayed wells are selected. IDs whose key is missing from m_Wells are
            // skipped.
            for (const QString& id : ids) {
                auto well = m_CollectionData->m_Wells.find(ZStationData::wellKey(id));
                if (well == m_CollectionData->m_Wells.end() || !well->Displayed)
                    continue;
                well->Selected = true;
                // Each well reaches the viewers one at a time, with events processed in between.
                // afterAdding(false) then finishes the batch once.
                viewerSet()->addOneByOne(id);
                QCoreApplication::processEvents();
            }
            refreshSettingTable();
            viewerSet()->afterAdding(false);
        });
}

void XStationItem::DeselectAll()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // Only displayed wells lose the flag. The viewers are still given the full ID list.
    deselectAllSites(false, [this]() {
        for (const QString& id : qAsConst(m_CollectionData->m_WellIDs)) {
            auto well = m_CollectionData->m_Wells.find(ZStationData::wellKey(id));
            if (well != m_CollectionData->m_Wells.end() && well->Displayed)
                well->Selected = false;
        }
        viewerSet()->deselectAll(m_CollectionData->m_WellIDs);
    });
    refreshSettingTable();
}

// ---- Rectangle and polygon ----

QStringList XStationItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    // Adapts each WellData to a SitePoint for the shared rectangle and polygon search.
    return wellsWhere([&condition](const WellData& well) {
        return condition({ well.MapX, well.MapY, well.Displayed, well.Selected });
    });
}

QStringList XStationItem::wellsWhere(const std::function<bool(const WellData&)>& condition) const
{
    QStringList ids;
    if (!m_CollectionData)
        return ids;
    for (auto well = m_CollectionData->m_Wells.constBegin(); well != m_CollectionData->m_Wells.constEnd(); ++well) {
        // The IDs collected are m_Wells keys in the hash's order, not entries of m_WellIDs.
        if (condition(*well))
            ids << well.key();
    }
    return ids;
}

// A radius search goes to selectWellsInRadius, which has its own limit check and no wait cursor.
void XStationItem::selectFoundSites(const QStringList& candidates, SiteArea area)
{
    if (area == SiteArea::Radius) {
        selectWellsInRadius(candidates);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    // The whole set of candidates is accepted or refused together. For example, 40 selected plus
    // 15 candidates tests 55, and a refusal still refreshes the setting table.
    const int n = m_CollectionData->SelectedSiteCount() + candidates.size();
    if (SelectionLimit::exceeded(n)) {
        warnSelectionLimit(n);
    } else {
        for (const QString& id : candidates)
            m_CollectionData->SetSiteSelected(id, true);
        if (!candidates.isEmpty())
            viewerSet()->addList(candidates);
    }
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

// Deselection has no limit. Viewers are told only when the list is non-empty.
void XStationItem::deselectFoundSites(const QStringList& wells)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : wells)
        m_CollectionData->SetSiteSelected(id, false);
    if (!wells.isEmpty())
        viewerSet()->removeList(wells);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

// ---- Radius (canvas/SiteRadiusSelection runs the search) ----

bool XStationItem::pickedSitePosition(double* x, double* y) const
{
    // Gives the centre for a radius search when the application's picked feature is a well of this
    // collection. Otherwise it returns false and leaves x and y untouched.
    if (!g_AppData->m_FeaturePicked || !holdsSite(m_PickedWellID))
        return false;
    const WellData well = m_CollectionData->m_Wells.value(ZStationData::wellKey(m_PickedWellID));
    *x = well.MapX;
    *y = well.MapY;
    return true;
}

void XStationItem::SelectWellswithinRadius()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // SiteRadiusSelection::run performs the search and brings the result back through
    // selectFoundSites.
    SiteRadiusSelection::run(this, m_SearchCircleSeconds, false);
}

// The radius result is also all or nothing. Unlike the other batch paths it ends with
// afterAdding(true).
void XStationItem::selectWellsInRadius(const QStringList& inside)
{
    const int n = m_CollectionData->SelectedSiteCount() + inside.size();
    if (SelectionLimit::exceeded(n)) {
        warnSelectionLimit(n);
        return;
    }
    // The flag first: a viewer that is given the well reads the
    // collection's selection.
    for (const QString& id : inside) {
        m_CollectionData->SetSiteSelected(id, true);
        viewerSet()->addOneByOne(id);
    }
    viewerSet()->afterAdding(true);
    refreshSettingTable();
}

// ---- Legend class ----

void XStationItem::setGroupSelected(bool select)
{
    // Acts on the legend class chosen in the tree. Without one, it returns before anything
    // changes.
    if (!g_AppData || !m_CollectionData)
        return;
    const int code = selectedGroupCode();
    if (code < 0)
        return;
    const KeptPick picked = keptPick();
    if (select) {
        // Only selecting is limited. The test adds the class size to the current selected count.
        const int n = m_CollectionData->SiteCountByFilter(code) + m_CollectionData->SelectedSiteCount();
        if (SelectionLimit::exceeded(n)) {
            warnSelectionLimit(n);
            return;
        }
    }
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    QStringList wells;
    for (const QString& id : qAsConst(m_CollectionData->m_WellIDs)) {
        // Class membership is looked up with the numeric form of the ID.
        if (holdsSite(id) && m_CollectionData->isWellInClass(id.toInt(), code))
            wells << id;
    }
    WellViewerSet* viewers = viewerSet();
    XProgressBar* bar = g_AppData->m_ProgressBar;
    if (bar) {
        // One progress step per well and open viewer. For example, 20 wells and 3 open viewers
        // give a range of 60, and advance is called once per viewer update.
        bar->setProgress(0, wells.size() * viewers->openViewerCount());
        bar->setMessage(tr("Updating groundwater level data..."));
        bar->show();
    }
    QCoreApplication::processEvents();
    // Set around the loop only, and cleared before the redraw and afterAdding.
    g_AppData->m_Loading = true;
    int done = 0;
    const auto advance = [bar, &done]() {
        if (bar)
            bar->setValue(++done);
    };
    for (const QString& id : qAsConst(wells)) {
        m_CollectionData->SetSiteSelected(id, select);
        if (select)
            viewers->addToEachViewer(id, advance);
        else
            viewers->removeFromEachViewer(id, advance);
    }
    if (bar)
        bar->hide();
    g_AppData->m_Loading = false;
    Redraw(false);
    viewers->afterAdding(false);
    handBackPick(picked, true);
    XUtility::restoreCursor(cursor);
}

// The setting table is refreshed even when setGroupSelected returned early.
void XStationItem::SelectGroup()
{
    setGroupSelected(true);
    refreshSettingTable();
}

void XStationItem::UnselectGroup()
{
    setGroupSelected(false);
    refreshSettingTable();
}

// ---- Removal from display ----

void XStationItem::RemoveSelectedStations()
{
    // Confirmation comes first, so a cancel leaves every well in place.
    if (!g_AppData || !m_CollectionData || !confirmSiteRemoval(tr("Do you want to remove the selected wells from Display?")))
        return;
    removeFromDisplayAndRebuild(wellsWhere([](const WellData& well) { return well.Selected; }));
}

void XStationItem::RemoveUnselectedStations()
{
    if (!g_AppData || !m_CollectionData
        || !confirmSiteRemoval(tr("Do you want to remove the unselected wells from Display?")))
        return;
    // wellsWhere walks all of m_Wells, so this collects every unselected entry.
    removeFromDisplayAndRebuild(wellsWhere([](const WellData& well) { return !well.Selected; }));
}

void XStationItem::RemoveGroup()
{
    if (!g_AppData || !m_CollectionData
        || !confirmSiteRemoval(tr("Do you want to remove the selected group of wells from Display?")))
        return;
    // The confirmation is asked before the class is checked. Without a legend row selected,
    // nothing is removed after the user agrees.
    const int code = selectedGroupCode();
    if (code < 0)
        return;
    ZStationData* data = m_CollectionData;
    // Captures the data pointer and code by value rather than this.
    removeFromDisplayAndRebuild(wellsWhere([data, code](const WellData& well) {
        return data->isWellInClass(well.WellID, code);
    }));
}

// Drops the wells from viewers and data. The site layer is rebuilt next, then the table, legend
// and baselines are refreshed again.
void XStationItem::removeFromDisplayAndRebuild(const QStringList& wellIDs)
{
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    removeWellsFromDisplay(wellIDs, true, true);
    rebuildSiteLayer();
    refreshSettingTable();
    UpdateOnMapLegend();
    refreshBaselines();
    XUtility::restoreCursor(cursor);
}

// Removes the menu's well after confirmation. The viewers' current well is cleared once it is
// gone.
void XStationItem::RemoveWell()
{
    if (!g_AppData || !holdsSite(m_MenuWellID) || !confirmSiteRemoval(tr("Do you want to remove the well from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    removeWellFromDisplay(m_MenuWellID, true);
    rebuildSiteLayer();
    viewerSet()->clearCurrentWell();
    refreshSettingTable();
    refreshBaselines();
    XUtility::restoreCursor(cursor);
}

void XStationItem::removeWellFromDisplay(const QString& wellID, bool replot)
{
    if (!g_AppData || !m_CollectionData || wellID.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // A removed well that is the application's selected feature clears the properties panel and
    // releases the pick.
    if (sameWell(g_AppData->m_SelectedFeatureID, wellID)) {
        if (m_CollectionVisual)
            m_CollectionVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_CollectionVisual, true);
    }
    // Clearing m_PickedWellID stops a later radius search from centring on a well that no longer
    // exists.
    if (sameWell(m_PickedWellID, wellID))
        m_PickedWellID.clear();
    // Viewers are told before the data goes, while the well is still in the collection.
    viewerSet()->removeOneFromDisplay(wellID, replot);
    const QString key = ZStationData::wellKey(wellID);
    // Every m_WellIDs entry with the same key goes, not only the first.
    m_CollectionData->m_WellIDs.erase(std::remove_if(m_CollectionData->m_WellIDs.begin(),
                                          m_CollectionData->m_WellIDs.end(),
                                          [&key](const QString& id) { return ZStationData::wellKey(id) == key; }),
        m_CollectionData->m_WellIDs.end());
    m_CollectionData->m_Wells.remove(key);
    refreshSettingTable();
    UpdateOnMapLegend();
    refreshBaselines();
    XUtility::restoreCursor(cursor);
}

// With dropData false, only the viewers are told. The collection keeps the wells and their data.
void XStationItem::removeWellsFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    if (!g_AppData || !m_CollectionData || wellIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (listHoldsWell(wellIDs, g_AppData->m_SelectedFeatureID)) {
        if (m_CollectionVisual)
            m_CollectionVisual->showFeatureProperties(QString());
        XUtility::releasePick(m_CollectionVisual, true);
    }
    if (listHoldsWell(wellIDs, m_PickedWellID))
        m_PickedWellID.clear();
    viewerSet()->removeListFromDisplay(wellIDs, replot, dropData);
    if (dropData) {
        // Keys are gathered into a set, so each well is matched once however its ID is written.
        QSet<QString> keys;
        for (const QString& id : wellIDs)
            keys.insert(ZStationData::wellKey(id));
        QStringList& ids = m_CollectionData->m_WellIDs;
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                      [&keys](const QString& id) { return keys.contains(ZStationData::wellKey(id)); }),
            ids.end());
        for (const QString& key : qAsConst(keys))
            m_CollectionData->m_Wells.remove(key);
    }
    refreshSettingTable();
    refreshBaselines();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}

void XStationItem::addWellsToViewers(const QStringList& wellIDs, bool replot)
{
    if (!g_AppData || wellIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // Hands the wells back to the viewers. It leaves the collection's data unchanged.
    viewerSet()->addListBack(wellIDs, replot);
    refreshSettingTable();
    UpdateOnMapLegend();
    XUtility::restoreCursor(cursor);
}
