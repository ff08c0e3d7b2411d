// The open-viewer requests of a GeoTracker well collection, as the open
// groundwater-level and water-quality viewers carry them out.
#include "layers/envsites/GTWellViewers.h"

#include "layers/envsites/GTWellRecord.h"
#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTGWQViewerDialog.h"

GTWellViewers::GTWellViewers(QObject* parent)
    : QObject(parent)
{
}

GTWellViewers::~GTWellViewers() = default;

// The id is the record's numeric well id as text. The level viewer plots only when insertWellRow
// really added a row and the record's level-curve flag is set, so a well already listed is not
// plotted again. The quality viewer rebuilds its analyte and unit lists before the row is tried,
// whether or not a row gets added. A viewer that has been destroyed reads as null through its
// QPointer and is skipped.
void GTWellViewers::selectOneWell(const GTWellRecord& well)
{
    const QString id = QString::number(well.m_WellID);
    if (m_Level && m_Level->insertWellRow(id) && well.m_GWLCurveShown) {
        m_Level->PlotWell(id);
        m_Level->UpdateChart();
    }
    if (!m_Quality)
        return;
    m_Quality->PopulateAnalyteList();
    m_Quality->PopulateUnitList();
    if (m_Quality->insertWellRow(id) && well.m_GWQCurveShown) {
        m_Quality->CreateCurve(id);
        m_Quality->RescaleAndReplot();
    }
}

// The order matters: row, then curve, then axis scales, so the closing replot scales to the curves
// that remain.
void GTWellViewers::deselectOneWell(const QString& wellID)
{
    if (m_Level) {
        m_Level->removeWellRow(wellID);
        m_Level->RemoveCurve(wellID);
        m_Level->UpdateAxisScales();
        m_Level->ReplotAndResetZoom();
    }
    if (!m_Quality)
        return;
    m_Quality->PopulateAnalyteList();
    m_Quality->PopulateUnitList();
    m_Quality->RemoveRowFromControlTable(wellID);
    m_Quality->RemoveCurve(wellID);
    m_Quality->UpdateAxisScales();
    m_Quality->Replot();
}

// No chart refresh here. The caller runs afterAdding once at the end, so adding N wells costs one
// refresh per viewer instead of N.
void GTWellViewers::addOneByOne(const QString& wellID)
{
    if (m_Level)
        m_Level->addWell(wellID);
    if (m_Quality)
        m_Quality->AddWell(wellID);
}

void GTWellViewers::afterAdding()
{
    if (m_Level)
        m_Level->RefreshChart();
    if (!m_Quality)
        return;
    // The lists are rebuilt before the refresh so that they take in the wells just added.
    m_Quality->PopulateAnalyteList();
    m_Quality->PopulateUnitList();
    m_Quality->RefreshChart();
}

void GTWellViewers::addList(const QStringList& wellIDs)
{
    if (m_Level)
        m_Level->addWells(wellIDs);
    if (m_Quality)
        m_Quality->AddWells(wellIDs);
}

void GTWellViewers::removeList(const QStringList& wellIDs)
{
    if (m_Level)
        m_Level->removeWellsAndRefresh(wellIDs);
    if (m_Quality)
        m_Quality->RemoveWells(wellIDs);
}

// dropData is false, so each viewer keeps its cached series. repaint draws the widget at once
// instead of waiting for a queued update.
void GTWellViewers::deselectAll(const QStringList& wellIDs)
{
    if (m_Level) {
        m_Level->removeWells(wellIDs, false);
        m_Level->ReplotAndResetZoom();
        m_Level->repaint();
    }
    if (!m_Quality)
        return;
    m_Quality->RemoveWellList(wellIDs, false);
    m_Quality->Replot();
    m_Quality->repaint();
}

// dropData is true because the well leaves the collection. Axis scales are always updated, but the
// replot is left to the caller, so a run of removals can replot once.
void GTWellViewers::removeOneFromDisplay(const QString& wellID, bool replot)
{
    if (m_Level) {
        m_Level->removeWell(wellID, true);
        m_Level->UpdateAxisScales();
        if (replot)
            m_Level->ReplotAndResetZoom();
    }
    if (!m_Quality)
        return;
    m_Quality->RemoveWell(wellID, true);
    m_Quality->UpdateAxisScales();
    if (replot)
        m_Quality->Replot();
}

void GTWellViewers::removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    if (m_Level) {
        m_Level->removeWells(wellIDs, dropData);
        m_Level->UpdateAxisScales();
        // The current well is cleared only when it is among the removed ones, so its data page and
        // label stop showing a well that is gone.
        if (wellIDs.contains(m_Level->m_CurrentWellID))
            m_Level->clearCurrentWell();
        if (replot)
            m_Level->ReplotAndResetZoom();
    }
    if (!m_Quality)
        return;
    m_Quality->RemoveWellList(wellIDs, dropData);
    m_Quality->UpdateAxisScales();
    if (wellIDs.contains(m_Quality->m_CurrentWellID))
        m_Quality->clearCurrentWell();
    if (replot)
        m_Quality->Replot();
}

void GTWellViewers::clearCurrentWell()
{
    if (m_Level)
        m_Level->clearCurrentWell();
    if (m_Quality)
        m_Quality->clearCurrentWell();
}
