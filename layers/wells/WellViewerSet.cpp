// The named viewer updates of a well collection, applied by each open
// viewer of the owning item in its own way.
#include "layers/wells/WellViewerSet.h"

#include "layers/crosssection/CrossSectionBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

WellViewerSet::WellViewerSet(QObject* parent)
    : QObject(parent)
{
}

WellViewerSet::~WellViewerSet() = default;

XStationItem* WellViewerSet::item() const
{
    return qobject_cast<XStationItem*>(parent());
}

namespace {
// The open groundwater-level viewer of the item, null when none is open.
XWLViewerDialog* openLevelViewer(const XStationItem* item)
{
    return item ? item->m_WLViewer : nullptr;
}

// The open production viewer of the item, null when none is open.
XGWProductionViewerDialog* openProductionViewer(const XStationItem* item)
{
    return item ? item->m_WPViewer : nullptr;
}

// Whether the viewer's current well is one of the wells.
bool viewerShowsOneOf(const QString& currentWellID, const QStringList& wellIDs)
{
    if (currentWellID.isEmpty())
        return false;
    const QString key = ZStationData::wellKey(currentWellID);
    for (const QString& id : wellIDs) {
        if (ZStationData::wellKey(id) == key)
            return true;
    }
    return false;
}
} // namespace

int WellViewerSet::openViewerCount() const
{
    return (openLevelViewer(item()) ? 1 : 0) + (openProductionViewer(item()) ? 1 : 0);
}

void WellViewerSet::selectOneWell(const QString& wellID, const WellData&)
{
    XStationItem* owner = item();
    if (!owner || !owner->m_CollectionData)
        return;
    // The viewers list the collection's own record.
    auto well = owner->m_CollectionData->m_Wells.find(ZStationData::wellKey(wellID));
    if (well == owner->m_CollectionData->m_Wells.end())
        return;
    // A well without levels gets no curve from PlotWell.
    XWLViewerDialog* level = openLevelViewer(owner);
    if (level && level->InsertRow2ControlTable(&*well) && well->GWLShown) {
        level->PlotWell(wellID);
        level->UpdateChart();
    }
    XGWProductionViewerDialog* production = openProductionViewer(owner);
    if (production && production->InsertRow2ControlTable(&*well) && well->GWPShown) {
        production->PlotWell(wellID);
        production->CreateGWLCurve(wellID);
        production->UpdateChart();
    }
}

void WellViewerSet::deselectOneWell(const QString& wellID)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        level->RemoveRowFromControlTable(wellID);
        level->RemoveCurve(wellID);
        level->UpdateAxisScales();
        level->ReplotAndResetZoom();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        production->RemoveRowFromControlTable(wellID);
        production->RemoveCurve(wellID);
        production->UpdateAxisScales();
        production->UpdateRightAxisScale();
        production->ReplotAndResetZoom();
    }
}

void WellViewerSet::addOneByOne(const QString& wellID)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->AddWell(wellID);
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->AddWell(wellID);
}

void WellViewerSet::afterAdding(bool)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->RefreshChart();
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->RefreshChart();
}

void WellViewerSet::addList(const QStringList& wellIDs)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->AddWells(wellIDs);
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->AddWells(wellIDs);
}

void WellViewerSet::removeList(const QStringList& wellIDs)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->RemoveWells(wellIDs);
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->RemoveWells(wellIDs);
}

void WellViewerSet::deselectAll(const QStringList& wellIDs)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        level->RemoveWellList(wellIDs, false);
        level->ReplotAndResetZoom();
        level->repaint();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        production->RemoveWellList(wellIDs, false);
        production->ReplotAndResetZoom();
        production->repaint();
    }
}

void WellViewerSet::removeOneFromDisplay(const QString& wellID, bool replot)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        // The well's series goes: a data table showing it must let go first.
        if (viewerShowsOneOf(level->m_CurrentWellID, { wellID }))
            level->ClearCurrentWell();
        level->RemoveWell(wellID, true);
        level->UpdateAxisScales();
        if (replot)
            level->ReplotAndResetZoom();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        if (viewerShowsOneOf(production->m_CurrentWellID, { wellID }))
            production->ClearCurrentWell();
        production->RemoveWell(wellID, true);
        production->UpdateAxisScales();
        if (replot)
            production->ReplotAndResetZoom();
    }
}

void WellViewerSet::removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        if (viewerShowsOneOf(level->m_CurrentWellID, wellIDs))
            level->ClearCurrentWell();
        level->RemoveWellList(wellIDs, dropData);
        level->UpdateAxisScales();
        if (replot)
            level->ReplotAndResetZoom();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        if (viewerShowsOneOf(production->m_CurrentWellID, wellIDs))
            production->ClearCurrentWell();
        production->RemoveWellList(wellIDs, dropData);
        production->UpdateAxisScales();
        if (replot)
            production->ReplotAndResetZoom();
    }
}

void WellViewerSet::addListBack(const QStringList& wellIDs, bool replot)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        for (const QString& id : wellIDs)
            level->AddWell(id);
        level->UpdateAxisScales();
        if (replot)
            level->ReplotAndResetZoom();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        for (const QString& id : wellIDs)
            production->AddWell(id);
        production->UpdateAxisScales();
        if (replot)
            production->ReplotAndResetZoom();
    }
}

void WellViewerSet::clearCurrentWell()
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->ClearCurrentWell();
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->ClearCurrentWell();
}

void WellViewerSet::addToEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        level->AddWell(wellID);
        advance();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        production->AddWell(wellID);
        advance();
    }
}

void WellViewerSet::removeFromEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    if (XWLViewerDialog* level = openLevelViewer(item())) {
        level->RemoveWell(wellID, false);
        advance();
    }
    if (XGWProductionViewerDialog* production = openProductionViewer(item())) {
        production->RemoveWell(wellID, false);
        advance();
    }
}

void WellViewerSet::timePeriodChanged()
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->TimePeriodChanged();
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->TimePeriodChanged();
}

void WellViewerSet::collectionRenamed(const QString& name)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->setWindowTitle(tr("Groundwater Level Elevation Time Series [") + name + QStringLiteral("]"));
}

void WellViewerSet::synchronizeWells()
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->SynchronizeWells();
}

void WellViewerSet::updateAliasColumn()
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->UpdateAliasColumn();
    if (XGWProductionViewerDialog* production = openProductionViewer(item()))
        production->UpdateAliasColumn();
}

void WellViewerSet::refreshCrossSection()
{
    auto* item = qobject_cast<XStationItem*>(parent());
    if (!item || !item->m_CrossSectionDialog)
        return;
    if (item->m_CurrentBaseline && item->m_CollectionData
        && item->m_CollectionData->m_Baselines.contains(item->m_CurrentBaseline))
        item->m_CurrentBaseline->LoadData();
    item->m_CrossSectionDialog->UpdateCrossSection();
}
