// The GeoTracker water-quality viewer's own share of its "Wells" table: the widths, the quality
// fields of the well record, the names its callers know the shared table operations by, the
// progress text of wells added and the cached quality series dropped with a well.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "charts/XTableWidget.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWQData.h"

void XGTGWQViewerDialog::SetupControlTable(QWidget* parent)
{
    setUpWellTable(parent, { 24, 70, 70, 70, 70, 70, 70, 70, 70 });
    m_ControlTable = m_WellTable;
}

XPlotCurve* XGTGWQViewerDialog::drawCurve(QString id)
{
    return CreateCurve(id);
}

XPlotCurve* XGTGWQViewerDialog::curveOf(QString id) const
{
    return FindCurve(id);
}

bool XGTGWQViewerDialog::PopulateControlRow(int row, GTWellRecord* pData)
{
    return fillWellRow(row, pData);
}

bool XGTGWQViewerDialog::InsertRow2ControlTable(GTWellRecord* record)
{
    return appendWellRow(record);
}

bool XGTGWQViewerDialog::RemoveRowFromControlTable(QString wellID)
{
    return removeWellRow(wellID);
}

// ---- Wells coming and going ----

bool XGTGWQViewerDialog::AddWell(QString wellID)
{
    return addWell(wellID);
}

void XGTGWQViewerDialog::AddWells(QStringList wellIDs)
{
    markModified();
    addWellList(wellIDs, tr("Downloading data..."));
}

bool XGTGWQViewerDialog::RemoveWell(QString wellID, bool dropCachedData)
{
    return removeWell(wellID, dropCachedData);
}

bool XGTGWQViewerDialog::RemoveWellList(QStringList wellIDs, bool dropCachedData)
{
    return removeWells(wellIDs, dropCachedData);
}

void XGTGWQViewerDialog::RemoveWells(QStringList wellIDs)
{
    markModified();
    removeWellsAndRefresh(wellIDs);
}

void XGTGWQViewerDialog::dropSeries(const QString& id)
{
    if (m_Item && m_Item->m_WellsData)
        delete m_Item->m_WellsData->m_GWQData.take(id);
}
