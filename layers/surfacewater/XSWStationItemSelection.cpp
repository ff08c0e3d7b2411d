// Selecting and deselecting the stations of a collection (one station, all, a rectangle, a
// polygon or a legend class) within the selection limit, and telling the open dialogs of each
// change.
#include "layers/surfacewater/XSWStationItem.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/SelectionLimit.h"
#include "framework/XObjectList.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QCoreApplication>

// The viewer set is created on first use and reused afterwards; every dialog notification in these
// files goes through it.
SWStationViewerSet* XSWStationItem::viewerSet()
{
    if (!m_Viewers)
        m_Viewers = SWStationViewerSet::make(this);
    return m_Viewers;
}

// Deletes the previous set, adopts the new one and parents it to this item; passing null only
// clears it.
void XSWStationItem::setViewerSet(SWStationViewerSet* viewers)
{
    delete m_Viewers;
    m_Viewers = viewers;
    if (m_Viewers)
        m_Viewers->setParent(this);
}

// True only with collection data, a non-blank id and a record under that id's station key.
bool XSWStationItem::holdsSite(const QString& stationID) const
{
    return m_CollectionData && !stationID.trimmed().isEmpty()
        && m_CollectionData->m_Stations.contains(ZSWStationData::stationKey(stationID));
}

// Writes the class id only on success, so callers keep their own initial 0 on failure.
bool XSWStationItem::selectedGroup(int* groupID) const
{
    auto* tree = qobject_cast<XObjectList*>(treeWidget());
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(tree ? tree->selectedXItem() : nullptr);
    if (!row || row->m_pSWStationItem != this || !m_CollectionData)
        return false;
    *groupID = row->m_ClassID;
    return true;
}

QString XSWStationItem::pickedStationOfThisLayer() const
{
    // A pick on another layer names no station of this one, even when the numbers agree.
    if (!g_AppData || !m_Visual || g_AppData->m_SelectedItem != m_Visual)
        return QString();
    return g_AppData->m_SelectedFeatureID;
}

// Turns each station into a generic point (x, y, displayed, selected) so shared site code can
// filter; the result holds station keys.
QStringList XSWStationItem::siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const
{
    return stationsWhere([&condition](const SWStationData& station) {
        return condition({ station.MapX, station.MapY, station.Displayed, station.Selected });
    });
}

// A station on a polygon's outline counts as inside.
bool XSWStationItem::outlineCountsInside() const
{
    return true;
}

// Walks the map in key order and returns the keys, not the original ids; without collection data
// the list is empty.
QStringList XSWStationItem::stationsWhere(const std::function<bool(const SWStationData&)>& condition) const
{
    QStringList ids;
    if (!m_CollectionData)
        return ids;
    const QMap<QString, SWStationData>& stations = m_CollectionData->m_Stations;
    for (auto station = stations.constBegin(); station != stations.constEnd(); ++station) {
        if (condition(*station))
            ids << station.key();
    }
    return ids;
}

// ---- One station ----

XSiteItem::SiteCommands XSWStationItem::siteCommands()
{
    // Gives shared site code a pointer to the current station member plus the select and deselect
    // actions, so it can set the station and then call either one.
    return { &m_CurrentSWStationID, [this]() { SelectSWStation(); }, [this]() { DeselectSWStation(); } };
}

// The limit is checked against the count after this selection, selected + 1. The kept pick is
// handed back once the map is redrawn and the analyte list refreshed.
void XSWStationItem::SelectSWStation()
{
    if (!g_AppData || !holdsSite(m_CurrentSWStationID))
        return;
    const int selected = m_CollectionData->SelectedSiteCount();
    if (SelectionLimit::exceeded(selected + 1)) {
        SelectionLimit::warn(QStringLiteral("The number of selected stations ("), selected);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    const KeptPick picked = keptPick();
    // The flag first: a dialog given the station reads the collection's selection.
    m_CollectionData->SetSiteSelected(m_CurrentSWStationID, true);
    viewerSet()->oneSelected(m_CurrentSWStationID,
        m_CollectionData->m_Stations.value(ZSWStationData::stationKey(m_CurrentSWStationID)));
    Redraw(true);
    viewerSet()->refreshAnalyteList();
    handBackPick(picked, false);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

// No limit applies. Unlike selecting, the map is redrawn before the dialogs are told.
void XSWStationItem::DeselectSWStation()
{
    if (!g_AppData || !holdsSite(m_CurrentSWStationID))
        return;
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    m_CollectionData->SetSiteSelected(m_CurrentSWStationID, false);
    Redraw(true);
    viewerSet()->oneDeselected(m_CurrentSWStationID);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

// ---- All stations ----

void XSWStationItem::SelectAll()
{
    // The displayed count is passed on for the limit check, the warning is shown when it is
    // exceeded, and the last callback does the work. Only displayed stations are selected, with
    // events processed after each one. The viewer set gets one bulkAddFinished at the end.
    if (!g_AppData || !m_CollectionData)
        return;
    const int displayed = m_CollectionData->DisplayedSiteCount();
    selectAllSites(displayed, true,
        [displayed]() {
            XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                QStringLiteral("Total number of displayed SWStations is ") + QString::number(displayed)
                    + QStringLiteral(". \nThe number of selected stations may not exceed ")
                    + QString::number(g_AppData->m_MaxSelectedFeatures),
                QMessageBox::Ok);
        },
        [this]() {
            // A copy: the events processed between stations must not find the walk half-way.
            const QStringList ids = m_CollectionData->m_StationIDs;
            for (const QString& id : ids) {
                auto station = m_CollectionData->m_Stations.find(ZSWStationData::stationKey(id));
                if (station == m_CollectionData->m_Stations.end() || !station->Displayed)
                    continue;
                station->Selected = true;
                viewerSet()->stationAdded(id, {});
                QCoreApplication::processEvents();
            }
            refreshSettingTable();
            viewerSet()->bulkAddFinished();
        });
}

void XSWStationItem::DeselectAll()
{
    if (!g_AppData || !m_CollectionData)
        return;
    // Only displayed stations lose their flag, so hidden stations stay selected. The dialogs still
    // receive the full id list.
    deselectAllSites(true, [this]() {
        for (const QString& id : qAsConst(m_CollectionData->m_StationIDs)) {
            auto station = m_CollectionData->m_Stations.find(ZSWStationData::stationKey(id));
            if (station != m_CollectionData->m_Stations.end() && station->Displayed)
                station->Selected = false;
        }
        viewerSet()->allDeselected(m_CollectionData->m_StationIDs);
    });
    refreshSettingTable();
}

// ---- Rectangle and polygon ----

void XSWStationItem::selectFoundSites(const QStringList& candidates, SiteArea /*area*/)
{
    // The limit adds every candidate to the current count, whether or not it is already selected.
    const int n = m_CollectionData->SelectedSiteCount() + candidates.size();
    if (SelectionLimit::exceeded(n)) {
        SelectionLimit::warn(QStringLiteral("The number of selected stations ("), n);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    // Candidates are station keys, so they index m_Stations directly.
    for (const QString& id : candidates)
        m_CollectionData->m_Stations[id].Selected = true;
    if (!candidates.isEmpty())
        viewerSet()->stationsAdded(candidates);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

void XSWStationItem::deselectFoundSites(const QStringList& stations)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : stations)
        m_CollectionData->m_Stations[id].Selected = false;
    if (!stations.isEmpty())
        viewerSet()->stationsDeselected(stations);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

// Selects or deselects every member of the legend class selected in the tree. Only selecting is
// limited: 40 selected plus 15 unselected members checks 55. Each member is flagged and passed to
// every open dialog, and the progress bar advances per dialog step.
void XSWStationItem::SetGroupSelected(bool select)
{
    int group = 0;
    if (!g_AppData || !selectedGroup(&group))
        return;
    const KeptPick picked = keptPick();
    if (select) {
        const int n = m_CollectionData->UnselectedSiteCountInGroup(group) + m_CollectionData->SelectedSiteCount();
        if (SelectionLimit::exceeded(n)) {
            SelectionLimit::warn(QStringLiteral("The number of selected SWStations ("), n);
            return;
        }
    }
    bool cursor = XUtility::setWaitCursor();
    g_AppData->m_Modified = true;
    QStringList members;
    for (const QString& id : qAsConst(m_CollectionData->m_StationIDs)) {
        if (m_CollectionData->IsStationInGroup(id.toInt(), group) && holdsSite(id))
            members << id;
    }
    SWStationViewerSet* viewers = viewerSet();
    XProgressBar* bar = g_AppData->m_ProgressBar;
    if (bar) {
        // Range: members times open dialogs, e.g. 10 stations and 3 dialogs give 30 steps, each
        // counted by advance.
        bar->setProgress(0, members.size() * viewers->openViewerCount());
        bar->setMessage(tr("Updating data..."));
        bar->show();
    }
    QCoreApplication::processEvents();
    {
        // Other code skips its redraws meanwhile.
        const LoadingScope loading;
        int done = 0;
        const auto advance = [bar, &done]() {
            if (bar)
                bar->setValue(++done);
        };
        for (const QString& id : qAsConst(members)) {
            m_CollectionData->m_Stations[ZSWStationData::stationKey(id)].Selected = select;
            if (select)
                viewers->stationAdded(id, advance);
            else
                viewers->stationDeselected(id, advance);
        }
        if (bar)
            bar->hide();
    }
    // The redraw happens after the loading scope has closed, so it is not skipped.
    Redraw(true);
    viewers->bulkAddFinished();
    handBackPick(picked, true);
    XUtility::restoreCursor(cursor);
}

void XSWStationItem::SelectGroup()
{
    // The setting table is refreshed even when SetGroupSelected returned early.
    SetGroupSelected(true);
    refreshSettingTable();
}

void XSWStationItem::UnselectGroup()
{
    SetGroupSelected(false);
    refreshSettingTable();
}
