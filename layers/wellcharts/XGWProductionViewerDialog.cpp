// The production viewer's dialog: set-up, the control table of the collection's selected and
// displayed wells, the well operations the wells layer calls, the pick protocol, map navigation and
// closing.
#include "layers/wellcharts/XGWProductionViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/ensureWidgetOnScreen.h"
#include "layers/envsites/chartOptions.h"
#include "layers/wellcharts/RecordTableModel.h"
#include "layers/wellcharts/WellControlRows.h"
#include "layers/wellcharts/XGWProductionPlot.h"
#include "layers/wellcharts/XGWProductionZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWProductionData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>

#include <qwt_symbol.h>
#include <vtkCamera.h>

#include <cmath>

namespace {
constexpr int kWpPickDelayMs = 300;

void markWpProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// The curve's symbol with another style or fill; nothing for a curve without a symbol.
void restyleWpSymbol(XPlotCurve* curve, const int* style, const QColor* fill)
{
    if (!curve || !curve->symbol())
        return;
    const QwtSymbol* old = curve->symbol();
    curve->setSymbol(new QwtSymbol(style ? static_cast<QwtSymbol::Style>(*style) : old->style(),
                                   fill ? QBrush(*fill, Qt::SolidPattern) : old->brush(), old->pen(), old->size()));
}
} // namespace

XGWProductionViewerDialog::XGWProductionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
{
    setSizeGripEnabled(true);
    m_DataTableTimer.setSingleShot(true);
    connect(&m_DataTableTimer, &QTimer::timeout, this, &XGWProductionViewerDialog::UpdateDataTable);
    if (!item || !item->m_CollectionData)
        return;
    Setup(item);
    connect(item, &XStationItem::WellPickedSignal, this, &XGWProductionViewerDialog::WellPickedSlot);
}

XGWProductionViewerDialog::~XGWProductionViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_DataTableTimer.stop();
    RemoveAllCurves();
    RemoveCurrentCurves();
    ClearPlotItems();
}

void XGWProductionViewerDialog::Setup(XStationItem* item)
{
    if (m_Ready || !item || !item->m_CollectionData)
        return;
    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = g_AppData ? g_AppData->m_SelectedFeatureID : QString();

    // Dubious records are drawn only for a user who may see them.
    const bool mayFlag = RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole);
    cbShowDubiousData->setVisible(mayFlag);
    cbShowDubiousData->setChecked(mayFlag && options().m_ShowDubiousData);
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();

    m_SymbolNames = symbolNames();
    buildSplitter();
    m_ProductionPlot = new XGWProductionPlot(m_ChartPage, item);
    m_ProductionPlot->m_Viewer = this;
    m_Plot = m_ProductionPlot;
    addPlotToChartPage(m_ProductionPlot);

    auto* wellsPage = new QWidget;
    SetupControlTable(wellsPage);
    m_TableTabs->m_TabWidget->addTab(wellsPage, tr("Wells"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });

    if (options().m_AuxCurve == 1)
        m_Collection->downloadGWLevelData();
    m_Collection->downloadGWProductionData();

    PopulateControlTable();
    PlotCheckedWells(true);
    UpdateAxisScales();
    UpdateRightAxisScale();
    m_ProductionPlot->m_Zoomer->setZoomBase(true);
    m_ProductionPlot->replot();

    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        SetCurrentCurve(m_CurrentWellID);
        ClearPlotItems();
        DrawWellProfile(m_CurrentWellID);
    }
    restoreSettings();
    ensureWidgetOnScreen(this);
    m_TableHandling = true;
    m_Ready = true;
}

chartOptions& XGWProductionViewerDialog::options() const
{
    return m_Collection->m_ProductionChartOptions;
}

bool XGWProductionViewerDialog::showsDubious() const
{
    return cbShowDubiousData->isChecked();
}

WellData* XGWProductionViewerDialog::collectionWell(const QString& wellID) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Wells.find(wellID);
    return it == m_Collection->m_Wells.end() ? nullptr : &it.value();
}

// --- Control table ---

void XGWProductionViewerDialog::SetupControlTable(QWidget* parent)
{
    m_TableHandling = false;
    buildControlTable(parent, WellControlRows::labels(m_Collection), WellControlRows::columnWidths(), SymbolColumn);
    std::fill(std::begin(m_SortOrder), std::end(m_SortOrder), 0);

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XGWProductionViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this,
            &XGWProductionViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XGWProductionViewerDialog::ControlTableHeaderClicked);
}

void XGWProductionViewerDialog::SetControlTableHeaders()
{
    if (!m_ControlTable)
        return;
    const QStringList labels = WellControlRows::labels(m_Collection);
    for (int column = 0; column < ControlColumnCount; ++column) {
        if (QTableWidgetItem* header = m_ControlTable->horizontalHeaderItem(column))
            header->setText(labels.at(column));
    }
}

void XGWProductionViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    setTableSignalsBlocked(true);
    m_ControlTable->setRowCount(m_Collection->SelectedSiteCount());
    int row = 0;
    for (auto it = m_Collection->m_Wells.begin(); it != m_Collection->m_Wells.end(); ++it) {
        if (it->Selected && it->Displayed && row < m_ControlTable->rowCount())
            FillControlTableRow(row++, &it.value());
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    setTableSignalsBlocked(false);
}

bool XGWProductionViewerDialog::FillControlTableRow(int row, WellData* well)
{
    WellControlRows::fillRow(m_ControlTable, row, *well, *m_Collection, well->GWPShown, well->GWPLineColor,
                             well->GWPSymbol, well->GWPSymbolColor);
    return true;
}

QString XGWProductionViewerDialog::getWellID(int row) const
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* item = m_ControlTable->item(row, WellIdColumn);
    return item ? item->text() : QString();
}

bool XGWProductionViewerDialog::isWellIDInControlTable(QString wellID) const
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (getWellID(row) == wellID)
            return true;
    }
    return false;
}

bool XGWProductionViewerDialog::SetCurrentRowOnControlTable(QString wellID)
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (getWellID(row) != wellID)
            continue;
        if (row == m_ControlTable->currentRow())
            return false;
        m_ControlTable->setCurrentCell(row, CheckColumn);
        m_ControlTable->selectRow(row);
        return true;
    }
    return false;
}

bool XGWProductionViewerDialog::InsertRow2ControlTable(WellData* well)
{
    if (!m_ControlTable || isWellIDInControlTable(QString::number(well->WellID)))
        return false;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    FillControlTableRow(row, well);
    m_ControlTable->blockSignals(wasBlocked);
    return true;
}

bool XGWProductionViewerDialog::RemoveRowFromControlTable(QString wellID)
{
    return removeControlRow(wellID, [this](int row) { return getWellID(row); }, LineColorColumn, SymbolColorColumn);
}

void XGWProductionViewerDialog::UpdateAliasColumn()
{
    SetControlTableHeaders();
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(m_Collection->m_AliasList.m_IDToName.value(getWellID(row)));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_ControlTable->setItem(row, AliasColumn, item);
    }
}

bool XGWProductionViewerDialog::AddWell(QString wellID)
{
    WellData* well = collectionWell(wellID);
    if (!well || isWellIDInControlTable(wellID))
        return false;
    const bool handling = m_TableHandling;
    m_TableHandling = false;
    markWpProjectModified();
    const bool added = InsertRow2ControlTable(well);
    if (added && well->GWPShown) {
        PlotWell(wellID);
        CreateGWLCurve(wellID);
    }
    m_TableHandling = handling;
    return added;
}

void XGWProductionViewerDialog::AddWells(QStringList wellIDs)
{
    addSitesWithProgress(wellIDs, tr("Downloading groundwater production data..."), [this](const QString& id) { AddWell(id); });
}

bool XGWProductionViewerDialog::RemoveWell(QString wellID, bool dropCachedData)
{
    markWpProjectModified();
    RemoveRowFromControlTable(wellID);
    RemoveCurve(wellID);
    if (dropCachedData && m_Collection)
        delete m_Collection->m_ProductionCache.take(wellID);
    return true;
}

bool XGWProductionViewerDialog::RemoveWellList(QStringList wellIDs, bool dropCachedData)
{
    markWpProjectModified();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(wellIDs);
    for (const QString& id : qAsConst(wellIDs)) {
        if (dropCachedData && m_Collection)
            delete m_Collection->m_ProductionCache.take(id);
    }
    return true;
}

void XGWProductionViewerDialog::RemoveWells(QStringList wellIDs)
{
    m_ControlTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    m_ControlTable->show();
}

void XGWProductionViewerDialog::rebuildWellCurves(const QString& wellID)
{
    RemoveCurve(wellID);
    CreateGWLCurve(wellID);
    m_ProductionPlot->m_Zoomer->setCurrentCurve(PlotWell(wellID));
}

void XGWProductionViewerDialog::ControlTableValueChanged(int row, int column)
{
    const QString id = getWellID(row);
    WellData* well = collectionWell(id);
    if (!m_Ready || !well)
        return;
    markWpProjectModified();
    switch (column) {
    case CheckColumn:
        well->GWPShown = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        if (well->GWPShown) {
            CreateGWLCurve(id);
            m_ProductionPlot->m_Zoomer->setCurrentCurve(PlotWell(id));
        } else {
            RemoveCurve(id);
        }
        if (m_ProductionPlot->m_Zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            UpdateRightAxisScale();
            m_ProductionPlot->m_Zoomer->setZoomBase(true);
        } else {
            m_ProductionPlot->replot();
        }
        break;
    case LineColorColumn:
        well->GWPLineColor = pickerColor(m_ControlTable, row, column);
        if (well->GWPShown) {
            rebuildWellCurves(id);
            m_ProductionPlot->replot();
        }
        break;
    case SymbolColumn:
    case SymbolColorColumn: {
        if (column == SymbolColumn) {
            well->GWPSymbol = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
            const int style = toQwtSymbolStyle(well->GWPSymbol);
            restyleWpSymbol(well->GWPShown ? findCurve(id, true) : nullptr, &style, nullptr);
        } else {
            well->GWPSymbolColor = pickerColor(m_ControlTable, row, column);
            restyleWpSymbol(well->GWPShown ? findCurve(id, true) : nullptr, nullptr, &well->GWPSymbolColor);
        }
        m_ProductionPlot->replot();
        break;
    }
    default:
        break;
    }
}

void XGWProductionViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_Collection || !m_ControlTable || m_ControlTable->rowCount() == 0)
        return;
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        if (!color.isValid())
            return;
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            WellData* well = collectionWell(id);
            if (!well)
                continue;
            if (column == LineColorColumn) {
                well->GWPLineColor = color;
                if (well->GWPShown)
                    rebuildWellCurves(id);
            } else {
                well->GWPSymbolColor = color;
                restyleWpSymbol(findCurve(id, true), nullptr, &color);
            }
            const bool wasBlocked = m_ControlTable->blockSignals(true);
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
                cell->setColor(color);
            m_ControlTable->blockSignals(wasBlocked);
        }
        m_ProductionPlot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (!ok || choice.isEmpty())
            return;
        const int index = m_SymbolNames.indexOf(choice);
        const int style = toQwtSymbolStyle(index);
        const bool wasBlocked = m_ControlTable->blockSignals(true);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            if (WellData* well = collectionWell(id))
                well->GWPSymbol = index;
            m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            restyleWpSymbol(findCurve(id, true), &style, nullptr);
        }
        m_ControlTable->blockSignals(wasBlocked);
        m_ProductionPlot->replot();
        return;
    }
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    m_SortOrder[column] = m_SortOrder[column] == 0 ? 1 : 0;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    m_ControlTable->sortItems(column, m_SortOrder[column] == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    renumberColorCells(LineColorColumn, SymbolColorColumn);
    for (int row = 0; !m_CurrentWellID.isEmpty() && row < m_ControlTable->rowCount(); ++row) {
        if (getWellID(row) == m_CurrentWellID) {
            m_ControlTable->setCurrentCell(row, CheckColumn);
            m_ControlTable->selectRow(row);
            break;
        }
    }
    m_ControlTable->blockSignals(wasBlocked);
}

// --- Picks ---

void XGWProductionViewerDialog::restartPickTimer()
{
    m_DataTableTimer.stop();
    m_DataTableTimer.start(kWpPickDelayMs);
}

void XGWProductionViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    if (m_TableHandling && currentRow != previousRow)
        restartPickTimer();
}

void XGWProductionViewerDialog::UpdateDataTable()
{
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    if (m_Item)
        m_Item->FeaturePicked(m_CurrentWellID, -1);
}

void XGWProductionViewerDialog::WellPickedSlot(int wellId, int CallerID)
{
    if (CallerID == 0 || !m_TableHandling || !m_ProductionPlot)
        return;
    m_TableHandling = false;
    bool cursor = XUtility::setWaitCursor();
    m_CurrentWellID = QString::number(wellId);
    PopulateData(m_CurrentWellID, true);
    if (m_ProductionPlot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        m_ProductionPlot->m_Zoomer->setZoomBase(true);
    }
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    UpdateRightAxisScale();
    SetCurrentCurve(m_CurrentWellID);
    SetCurrentRowOnControlTable(m_CurrentWellID);
    m_ProductionPlot->replot();
    XUtility::restoreCursor(cursor);
    m_TableHandling = true;
}

// --- Map navigation, closing ---

void XGWProductionViewerDialog::flyToCurrentWell(bool zoom)
{
    if (m_CurrentWellID.isEmpty()) {
        XPrompt::warning(this, GAppData::applicationName(), tr("Pick a well first!"));
        return;
    }
    const WellData* well = collectionWell(m_CurrentWellID);
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!well || !canvas)
        return;
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(well->MapX, well->MapY, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XGWProductionViewerDialog::Goto_Clicked()
{
    flyToCurrentWell(true);
}

void XGWProductionViewerDialog::Panto_Clicked()
{
    flyToCurrentWell(false);
}

void XGWProductionViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XGWProductionViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}

bool XGWProductionViewerDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !m_Closing && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XSiteViewerDialog::event(event);
}
