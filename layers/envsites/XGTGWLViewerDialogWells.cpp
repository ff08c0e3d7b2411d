// The GeoTracker groundwater-level viewer's "Wells" table: one row per selected well with its curve
// settings and identifiers, edits of a row or a whole column, sorting, the row timer that picks the
// current row's well on the map, and the wells that the collection adds and removes.
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SiteTableRows.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/GTViewerWindow.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWLElevationData.h"

#include <QHeaderView>

namespace {
void markGTWLTableModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

void XGTGWLViewerDialog::SetupControlTable(QWidget* parent)
{
    m_ControlTable = GTWellTable::create(parent, { 24, 80, 80, 80, 80, 150, 80, 80, 120 });
    // At first the "On" header shows only its icon.
    m_ControlTable->setHorizontalHeaderItem(GTWellTable::OnColumn,
        new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString()));
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), false);
    m_TableLive = false;
    connectTableSignals(true);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XGTGWLViewerDialog::ControlTableHeaderClicked);
}

void XGTGWLViewerDialog::setControlTableHeaders()
{
    if (!m_ControlTable)
        return;
    const QStringList texts = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Well ID"),
        tr("Well Name"), tr("Longitude"), tr("Latitude"), tr("County") };
    for (int column = 0; column < texts.size(); ++column) {
        if (QTableWidgetItem* header = m_ControlTable->horizontalHeaderItem(column))
            header->setText(texts.at(column));
        else
            m_ControlTable->setHorizontalHeaderItem(column, new QTableWidgetItem(texts.at(column)));
    }
}

void XGTGWLViewerDialog::connectTableSignals(bool on)
{
    SiteRowTimer::followTable(m_ControlTable, this, on);
}

void XGTGWLViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Item || !m_Item->m_WellsData)
        return;
    connectTableSignals(false);
    const int count = m_Item->m_WellsData->SelectedSiteCount();
    m_ControlTable->setRowCount(count);
    int row = 0;
    for (GTWellRecord& record : m_Item->m_WellsData->m_Wells) {
        if (!record.m_Selected)
            continue;
        if (row >= count)
            break;
        fillWellRow(row++, &record);
    }
    m_ControlTable->repaint();
    connectTableSignals(true);
}

bool XGTGWLViewerDialog::appendWellRow(GTWellRecord* record)
{
    if (!m_ControlTable || !record)
        return false;
    connectTableSignals(false);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    const bool filled = fillWellRow(row, record);
    connectTableSignals(true);
    return filled;
}

bool XGTGWLViewerDialog::insertWellRow(const QString& wellID)
{
    GTWellRecord* record = well(wellID);
    return record && !isWellIDInControlTable(wellID) && appendWellRow(record);
}

bool XGTGWLViewerDialog::fillWellRow(int row, GTWellRecord* record)
{
    if (!m_ControlTable || !record)
        return false;
    GTWellTable::fillRow(m_ControlTable, row, *record, GTWellTable::LevelFields);
    return true;
}

QString XGTGWLViewerDialog::getWellID(int row) const
{
    return GTWellTable::wellID(m_ControlTable, row);
}

bool XGTGWLViewerDialog::isWellIDInControlTable(QString WellID) const
{
    return GTWellTable::rowOf(m_ControlTable, WellID) >= 0;
}

bool XGTGWLViewerDialog::SetCurrentRowOnControlTable(QString WellID)
{
    return SiteTableRows::makeCurrent(m_ControlTable, WellID, GTWellTable::WellIdColumn);
}

// ---- Wells coming and going ----

bool XGTGWLViewerDialog::addWell(QString wellID)
{
    GTWellRecord* record = well(wellID);
    if (!record || isWellIDInControlTable(wellID))
        return false;
    m_TableLive = false;
    markGTWLTableModified();
    if (appendWellRow(record) && record->m_GWLCurveShown)
        PlotWell(wellID);
    m_TableLive = true;
    return true;
}

void XGTGWLViewerDialog::addWells(QStringList wellIDs)
{
    GTViewerWindow::AddingProgress progress(wellIDs.size(), tr("Downloading groundwater level data..."));
    if (m_ControlTable)
        m_ControlTable->hide();
    for (const QString& id : qAsConst(wellIDs)) {
        addWell(id);
        progress.step();
    }
    RefreshChart();
    if (m_ControlTable)
        m_ControlTable->show();
}

bool XGTGWLViewerDialog::removeWellRow(QString wellID)
{
    const int row = GTWellTable::rowOf(m_ControlTable, wellID);
    if (row < 0)
        return false;
    // Removing a row moves the current row without the user choosing a well: no pick.
    connectTableSignals(false);
    m_ControlTable->removeRow(row);
    connectTableSignals(true);
    GTWellTable::renumberPickers(m_ControlTable);
    return true;
}

namespace {
void dropGTWLSeries(XGTWellItem* item, const QString& wellID)
{
    if (item && item->m_WellsData)
        delete item->m_WellsData->m_GWLData.take(wellID);
}
} // namespace

bool XGTGWLViewerDialog::removeWell(QString wellID, bool dropData)
{
    markGTWLTableModified();
    removeWellRow(wellID);
    if (dropData)
        dropGTWLSeries(m_Item, wellID);
    RemoveCurve(wellID);
    return true;
}

bool XGTGWLViewerDialog::removeWells(QStringList wellIDs, bool dropData)
{
    markGTWLTableModified();
    for (const QString& id : qAsConst(wellIDs)) {
        removeWellRow(id);
        if (dropData)
            dropGTWLSeries(m_Item, id);
    }
    RemoveCurves(wellIDs);
    return true;
}

void XGTGWLViewerDialog::removeWellsAndRefresh(QStringList wellIDs)
{
    if (m_ControlTable)
        m_ControlTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        removeWellRow(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    if (m_ControlTable)
        m_ControlTable->show();
}

// ---- Edits ----

void XGTGWLViewerDialog::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    m_TableTimer.rowChanged(m_TableLive, currentRow, previousRow);
}

void XGTGWLViewerDialog::ControlTableValueChanged(int row, int column)
{
    markGTWLTableModified();
    if (!m_SettingsLoaded || !m_GTPlot)
        return;
    GTWellRecord* record = well(getWellID(row));
    if (!record)
        return;
    GTWellTable::CurveActions chart;
    chart.plot = m_GTPlot;
    chart.draw = [this](const QString& id) { return PlotWell(id); };
    chart.remove = [this](const QString& id) { RemoveCurve(id); };
    chart.find = [this](const QString& id) { return findCurve(id); };
    chart.rescale = [this]() { UpdateAxisScales(); };
    GTWellTable::applyCellChange(m_ControlTable, row, column, *record, GTWellTable::LevelFields, chart);
}

void XGTGWLViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_ControlTable || !m_GTPlot)
        return;
    if (column == GTWellTable::LineColorColumn || column == GTWellTable::SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
        if (!color.isValid())
            return;
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            GTWellRecord* record = well(id);
            if (column == GTWellTable::LineColorColumn) {
                if (record) {
                    record->m_GWLColor = color;
                    if (record->m_GWLCurveShown) {
                        RemoveCurve(id);
                        PlotWell(id);
                    }
                }
            } else {
                GTWellTable::restyleSymbol(findCurve(id), -1, color);
                if (record)
                    record->m_GWLSymbolColor = color;
            }
            // A picker whose colour changes reports it as its cell's change.
            if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
                picker->setColor(color);
        }
        if (column == GTWellTable::SymbolColorColumn)
            m_GTPlot->replot();
        return;
    }
    if (column == GTWellTable::SymbolColumn) {
        if (const std::optional<int> chosen = GTWellTable::chooseSymbol(this, m_SymbolNames)) {
            const int index = *chosen;
            for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
                const QString id = getWellID(row);
                if (GTWellRecord* record = well(id))
                    record->m_GWLSymbol = index;
                m_ControlTable->item(row, GTWellTable::SymbolColumn)->setData(Qt::EditRole, QString::number(index));
                GTWellTable::restyleSymbol(findCurve(id), toQwtSymbolStyle(index), QColor());
            }
        }
        m_GTPlot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    m_SortDescending[column] = !m_SortDescending[column];
    connectTableSignals(false);
    GTWellTable::sortKeepingWell(m_ControlTable, column, m_SortDescending[column], m_CurrentWellID);
    connectTableSignals(true);
}
