// The named viewer updates of a well collection, applied by each open
// viewer of the owning item in its own way.
#include "layers/wells/WellViewerSet.h"

#include "layers/crosssection/CrossSectionBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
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

// The open quality viewer of the item, null when none is open.
XWQViewerDialog* openQualityViewer(const XStationItem* item)
{
    return item ? item->m_WQViewer : nullptr;
}

// The open well viewers of the item, the level viewer first.
QList<XWellViewerDialog*> openWellViewers(const XStationItem* item)
{
    QList<XWellViewerDialog*> viewers;
    if (!item)
        return viewers;
    if (item->m_WLViewer)
        viewers << item->m_WLViewer.data();
    if (item->m_WPViewer)
        viewers << item->m_WPViewer.data();
    if (item->m_WQViewer)
        viewers << item->m_WQViewer.data();
    if (item->m_WEViewer)
        viewers << item->m_WEViewer.data();
    return viewers;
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
    return openWellViewers(item()).size();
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
    // A well without a series gets no curve from PlotWell.
    for (XWellViewerDialog* viewer : openWellViewers(owner)) {
        if (viewer->InsertRow2ControlTable(&*well) && viewer->showsWell(*well)) {
            viewer->plotAddedWell(wellID);
            viewer->UpdateChart();
        }
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(owner))
        quality->PopulateAnalyteList();
}

void WellViewerSet::deselectOneWell(const QString& wellID)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveRowFromControlTable(wellID);
        viewer->RemoveCurve(wellID);
        viewer->UpdateAxisScales();
        viewer->UpdateRightAxisScale();
        viewer->ReplotAndResetZoom();
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->PopulateAnalyteList();
}

void WellViewerSet::addOneByOne(const QString& wellID)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->AddWell(wellID);
}

void WellViewerSet::afterAdding(bool)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->RefreshChart();
}

void WellViewerSet::addList(const QStringList& wellIDs)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->AddWells(wellIDs);
}

void WellViewerSet::removeList(const QStringList& wellIDs)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->RemoveWells(wellIDs);
}

void WellViewerSet::deselectAll(const QStringList& wellIDs)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveWellList(wellIDs, false);
        viewer->ReplotAndResetZoom();
        viewer->repaint();
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->PopulateAnalyteList();
}

void WellViewerSet::removeOneFromDisplay(const QString& wellID, bool replot)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        // The well's series goes: a data table showing it must let go first.
        if (viewerShowsOneOf(viewer->m_CurrentWellID, { wellID }))
            viewer->ClearCurrentWell();
        viewer->RemoveWell(wellID, true);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->PopulateAnalyteList();
}

void WellViewerSet::removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        if (viewerShowsOneOf(viewer->m_CurrentWellID, wellIDs))
            viewer->ClearCurrentWell();
        viewer->RemoveWellList(wellIDs, dropData);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->PopulateAnalyteList();
}

void WellViewerSet::addListBack(const QStringList& wellIDs, bool replot)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        for (const QString& id : wellIDs)
            viewer->AddWell(id);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    // The analytes of the listed wells changed.
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->PopulateAnalyteList();
}

void WellViewerSet::clearCurrentWell()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->ClearCurrentWell();
}

void WellViewerSet::addToEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->AddWell(wellID);
        advance();
    }
}

void WellViewerSet::removeFromEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveWell(wellID, false);
        advance();
    }
}

void WellViewerSet::timePeriodChanged()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->TimePeriodChanged();
}

void WellViewerSet::collectionRenamed(const QString& name)
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->setWindowTitle(tr("Groundwater Level Elevation Time Series [") + name + QStringLiteral("]"));
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->setWindowTitle(tr("GW Quality/Subsurface Parameter Time Series [") + name + QStringLiteral("]"));
}

void WellViewerSet::synchronizeWells()
{
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->SynchronizeWells();
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->SynchronizeWells();
}

void WellViewerSet::updateAliasColumn()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->UpdateAliasColumn();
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
