// Taking wells of a GeoTracker collection off the display: one well, the
// selected wells, and the removal by id that both use. Removed wells leave
// the collection until it is fetched again.
#include "layers/envsites/XGTWellItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/envsites/GTWellViewers.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/ZGTWells.h"

// An id not held by this collection is ignored. Otherwise it becomes the current well, so
// RemoveWell, with its confirmation, acts on it.
void XGTWellItem::RemoveFeature(const QString& featureID)
{
    if (!holdsSite(featureID))
        return;
    m_CurrentFeatureId = featureID;
    RemoveWell();
}

void XGTWellItem::RemoveWell()
{
    // Nothing is removed when there is no application data, when the current well is not held, or
    // when the user declines.
    if (!g_AppData || !holdsSite(m_CurrentFeatureId)
        || !confirmSiteRemoval(tr("Do you want to remove the well from Display?")))
        return;
    bool cursor = XUtility::setWaitCursor();
    // A copy is passed because releaseRemovedWells may clear m_CurrentFeatureId, and a reference
    // to it would then go empty part-way through.
    RemoveWellByID(QString(m_CurrentFeatureId), true);
    rebuildSiteLayer();
    // After the removal the viewers drop their current well.
    viewers()->clearCurrentWell();
    XUtility::restoreCursor(cursor);
}

void XGTWellItem::RemoveSelectedWells()
{
    if (!g_AppData || !m_WellsData
        || !confirmSiteRemoval(tr("Do you want to remove the selected wells from Display?")))
        return;
    // The project is marked modified even when nothing is selected; RemoveWells then returns at
    // once on the empty list.
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // With erase set, the selected wells leave both the viewers and the collection.
    RemoveWells(wellsWhere([](const GTWellRecord& well) { return well.m_Selected; }), true, true);
    rebuildSiteLayer();
    XUtility::restoreCursor(cursor);
}

// Requires g_AppData; every caller checks it first. The pick is released only when this layer's
// visual holds it and the picked id is among those removed.
void XGTWellItem::releaseRemovedWells(const QStringList& wellIDs)
{
    // A removed pick leaves nothing in the property table.
    if (g_AppData->m_SelectedItem == m_Visual && wellIDs.contains(g_AppData->m_SelectedFeatureID)) {
        if (auto* table = qobject_cast<XPropertyTableWidget*>(m_PropertyTable))
            table->showFeature(QString());
        XUtility::releasePick(m_Visual, true);
    }
    // The current well is forgotten even when the pick lies elsewhere.
    if (wellIDs.contains(m_CurrentFeatureId))
        m_CurrentFeatureId.clear();
}

void XGTWellItem::RemoveWellByID(const QString& wellID, bool replot)
{
    if (!g_AppData || !m_WellsData || wellID.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // The pick is released and the viewers drop the well before its record leaves m_Wells.
    // Removing an id that is not held leaves the wells unchanged.
    releaseRemovedWells({ wellID });
    viewers()->removeOneFromDisplay(wellID, replot);
    m_WellsData->m_Wells.remove(wellID);
    XUtility::restoreCursor(cursor);
}

void XGTWellItem::RemoveWells(const QStringList& wellIDs, bool replot, bool erase)
{
    if (!g_AppData || !m_WellsData || wellIDs.isEmpty())
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    releaseRemovedWells(wellIDs);
    viewers()->removeListFromDisplay(wellIDs, replot, erase);
    // Without erase, the wells leave only the viewers' display and stay in the collection.
    if (erase) {
        for (const QString& id : wellIDs)
            m_WellsData->m_Wells.remove(id);
    }
    XUtility::restoreCursor(cursor);
}
