// The GeoTracker water-quality viewer's "Wells" table: one row per selected well with its curve
// settings and identifiers, edits of a row or a whole column, sorting, wells coming and going, and
// the pick of the current row's well on the map.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SiteTableRows.h"
#include "charts/XColorPicker.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWQPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWQData.h"

#include <QCoreApplication>
#include <QHeaderView>



namespace {
void markGTWQTableModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

void XGTGWQViewerDialog::SetupControlTable(QWidget* parent)
{
    m_WellTable = GTWellTable::create(parent, { 24, 70, 70, 70, 70, 70, 70, 70, 70 });
    m_ControlTable = m_WellTable;
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);
    m_TableEventsOn = false;
    connectTableSignals(true);
    connect(m_WellTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XGTGWQViewerDialog::ControlTableHeaderClicked);
}

void XGTGWQViewerDialog::connectTableSignals(bool on)
{
    SiteRowTimer::followTable(m_WellTable, this, on);
}

void XGTGWQViewerDialog::PopulateControlTable()
{
    if (!m_WellTable || !m_Item || !m_Item->m_WellsData)
        return;
    connectTableSignals(false);
    m_WellTable->setRowCount(0);
    int row = 0;
    for (GTWellRecord& record : m_Item->m_WellsData->m_Wells) {
        if (!record.m_Selected)
            continue;
        m_WellTable->insertRow(row);
        PopulateControlRow(row++, &record);
    }
    m_WellTable->repaint();
    connectTableSignals(true);
}

bool XGTGWQViewerDialog::InsertRow2ControlTable(GTWellRecord* record)
{
    if (!m_WellTable || !record)
        return false;
    connectTableSignals(false);
    const int row = m_WellTable->rowCount();
    m_WellTable->insertRow(row);
    const bool filled = PopulateControlRow(row, record);
    connectTableSignals(true);
    return filled;
}

bool XGTGWQViewerDialog::insertWellRow(const QString& wellID)
{
    GTWellRecord* record = well(wellID);
    return record && !isWellIDInControlTable(wellID) && InsertRow2ControlTable(record);
}

bool XGTGWQViewerDialog::PopulateControlRow(int row, GTWellRecord* pData)
{
    GTWellTable::fillRow(m_WellTable, row, *pData, GTWellTable::QualityFields);
    return true;
}

QString XGTGWQViewerDialog::getWellID(int row) const
{
    return GTWellTable::wellID(m_WellTable, row);
}

bool XGTGWQViewerDialog::isWellIDInControlTable(QString WellID) const
{
    return GTWellTable::rowOf(m_WellTable, WellID) >= 0;
}

bool XGTGWQViewerDialog::SetCurrentRowOnControlTable(QString WellID)
{
    return SiteTableRows::makeCurrent(m_WellTable, WellID, GTWellTable::WellIdColumn);
}

// ---- Wells coming and going ----

bool XGTGWQViewerDialog::AddWell(QString wellID)
{
    markGTWQTableModified();
    GTWellRecord* record = well(wellID);
    if (!record || isWellIDInControlTable(wellID))
        return false;
    m_TableEventsOn = false;
    const bool added = InsertRow2ControlTable(record);
    if (added && record->m_GWQCurveShown) {
        GetWellData(wellID);
        CreateCurve(wellID);
    }
    m_TableEventsOn = true;
    return added;
}

void XGTGWQViewerDialog::AddWells(QStringList wellIDs)
{
    markGTWQTableModified();
    GTViewerWindow::AddingProgress progress(wellIDs.size(), tr("Downloading data..."));
    m_WellTable->hide();
    for (const QString& id : qAsConst(wellIDs)) {
        AddWell(id);
        progress.step();
    }
    PopulateAnalyteList();
    PopulateUnitList();
    RefreshChart();
    m_WellTable->show();
}

bool XGTGWQViewerDialog::RemoveRowFromControlTable(QString wellID)
{
    const int row = GTWellTable::rowOf(m_WellTable, wellID);
    if (row < 0)
        return false;
    // Removing a row moves the current row without the user choosing a well: no pick.
    connectTableSignals(false);
    m_WellTable->removeRow(row);
    connectTableSignals(true);
    GTWellTable::renumberPickers(m_WellTable);
    return true;
}

namespace {
void dropGTWQSeries(ZGTWells* wells, const QString& wellID)
{
    if (wells)
        delete wells->m_GWQData.take(wellID);
}
} // namespace

bool XGTGWQViewerDialog::RemoveWell(QString wellID, bool dropCachedData)
{
    markGTWQTableModified();
    RemoveRowFromControlTable(wellID);
    if (dropCachedData && m_Item)
        dropGTWQSeries(m_Item->m_WellsData, wellID);
    RemoveCurve(wellID);
    return true;
}

bool XGTGWQViewerDialog::RemoveWellList(QStringList wellIDs, bool dropCachedData)
{
    markGTWQTableModified();
    for (const QString& id : qAsConst(wellIDs)) {
        RemoveRowFromControlTable(id);
        if (dropCachedData && m_Item)
            dropGTWQSeries(m_Item->m_WellsData, id);
    }
    RemoveCurves(wellIDs);
    return true;
}

void XGTGWQViewerDialog::RemoveWells(QStringList wellIDs)
{
    markGTWQTableModified();
    m_WellTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    m_WellTable->show();
}

// ---- Edits ----

void XGTGWQViewerDialog::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    m_TableTimer.rowChanged(m_TableEventsOn, currentRow, previousRow);
}

void XGTGWQViewerDialog::ControlTableValueChanged(int row, int column)
{
    markGTWQTableModified();
    if (!m_Ready || !m_GTPlot)
        return;
    GTWellRecord* record = well(getWellID(row));
    if (!record)
        return;
    GTWellTable::CurveActions chart;
    chart.plot = m_GTPlot;
    chart.draw = [this](const QString& id) { return CreateCurve(id); };
    chart.remove = [this](const QString& id) { RemoveCurve(id); };
    chart.find = [this](const QString& id) { return FindCurve(id); };
    chart.rescale = [this]() { UpdateAxisScales(); };
    GTWellTable::applyCellChange(m_WellTable, row, column, *record, GTWellTable::QualityFields, chart);
}

void XGTGWQViewerDialog::ControlTableHeaderClicked(int col)
{
    if (!m_WellTable || !m_GTPlot || m_WellTable->rowCount() == 0)
        return;
    if (col == LineColorColumn || col == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
        if (!color.isValid())
            return;
        if (col == LineColorColumn)
            m_GTPlot->m_Zoomer->m_SavedPen = QPen(QBrush(color, Qt::SolidPattern), 1.0);
        connectTableSignals(false);
        for (int row = 0; row < m_WellTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            GTWellRecord* record = well(id);
            if (col == LineColorColumn) {
                if (record)
                    record->m_GWQColor = color;
                // Only the curves of wells that are on are built again.
                if (record && record->m_GWQCurveShown) {
                    RemoveCurve(id);
                    CreateCurve(id);
                }
            } else {
                GTWellTable::restyleSymbol(FindCurve(id), -1, color);
                if (record)
                    record->m_GWQSymbolColor = color;
            }
            if (auto* cell = qobject_cast<XColorPicker*>(m_WellTable->cellWidget(row, col)))
                cell->setColor(color);
        }
        connectTableSignals(true);
        m_GTPlot->replot();
        return;
    }
    if (col == SymbolColumn) {
        bool ok = false;
        const QString choice = XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (ok && !choice.isEmpty()) {
            const int index = m_SymbolNames.indexOf(choice);
            connectTableSignals(false);
            for (int row = 0; row < m_WellTable->rowCount(); ++row) {
                const QString id = getWellID(row);
                if (GTWellRecord* record = well(id))
                    record->m_GWQSymbol = index;
                m_WellTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
                GTWellTable::restyleSymbol(FindCurve(id), XDataViewerDialog::toQwtSymbolStyle(index), QColor());
            }
            connectTableSignals(true);
        }
        m_GTPlot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentWellID = getWellID(m_WellTable->currentRow());
    m_SortDescending[col] = m_SortDescending[col] ? 0 : 1;
    connectTableSignals(false);
    GTWellTable::sortKeepingWell(m_WellTable, col, m_SortDescending[col], m_CurrentWellID);
    connectTableSignals(true);
}
