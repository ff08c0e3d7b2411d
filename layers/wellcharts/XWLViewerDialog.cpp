// The groundwater-level viewer's dialog: layout, the control table of the collection's selected and
// displayed wells, the well operations the wells layer calls, the pick protocol, map navigation and
// closing.
#include "layers/wellcharts/XWLViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/ensureWidgetOnScreen.h"
#include "layers/wellcharts/RecordTableModel.h"
#include "layers/wellcharts/WellControlRows.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLZoomer.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>

#include <vtkCamera.h>

#include <cmath>

namespace {
constexpr int kWlPickDelayMs = 300;

void markWlProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

} // namespace

XWLViewerDialog::XWLViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XSiteViewerDialog(parent, flags)
{
    setSizeGripEnabled(true);
    m_DataTableTimer.setSingleShot(true);
    connect(&m_DataTableTimer, &QTimer::timeout, this, &XWLViewerDialog::UpdateDataTable);
    if (!item || !item->m_CollectionData)
        return;

    m_Item = item;
    m_Collection = item->m_CollectionData;
    m_CurrentWellID = item->pickedWellOfThisLayer();
    setWindowTitle(tr("Groundwater Level Time Series [%1]").arg(item->name()));

    cbShowDubiousData->setVisible(RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    cbShowEDDMarks->setVisible(RecordTableModel::userHoldsRole(RecordTableModel::EddRole));
    cbShowDynamicWL->show();
    cbShowDubiousData->setChecked(m_Collection->m_ShowDubiousData);
    cbShowEDDMarks->setChecked(m_Collection->m_LevelChartOptions.m_ShowEDDMarks);
    cbShowDynamicWL->setChecked(m_Collection->m_ShowDynamicWL);

    m_SymbolNames = symbolNames();
    buildSplitter();
    m_ChartPage->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_WLPlot = new XWLPlot(m_ChartPage, item);
    m_WLPlot->m_Viewer = this;
    // Preferred, not Maximum: the page's layout would hold the plot at its size hint (a narrow
    // strip) and undo every wider geometry that setPlotSize gives it.
    m_WLPlot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Plot = m_WLPlot;
    addPlotToChartPage(m_WLPlot);

    auto* wellsPage = new QWidget;
    SetupControlTable(wellsPage);
    PopulateControlTable();
    m_TableTabs->m_TabWidget->addTab(wellsPage, tr("Wells"));
    auto* dataPage = new QWidget;
    buildDataPage(dataPage);
    m_TableTabs->m_TabWidget->addTab(dataPage, tr("Data"));
    m_Splitter->setSizes({ DefaultChartHeight, DefaultTablesHeight });

    m_Collection->downloadGWLevelData();
    PlotCheckedWells(true);
    UpdateAxisScales();
    m_WLPlot->m_Zoomer->setZoomBase(true);

    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        SetCurrentCurve(m_CurrentWellID);
        ClearPlotItems();
        DrawWellProfile(m_CurrentWellID);
    }
    m_WLPlot->replot();

    restoreSettings();
    ensureWidgetOnScreen(this);
    m_Initialized = true;
    connect(item, &XStationItem::WellPickedSignal, this, &XWLViewerDialog::WellPickedSlot);
}

XWLViewerDialog::~XWLViewerDialog()
{
    SaveSettings();
    m_Closing = true;
    m_DataTableTimer.stop();
}

WellData* XWLViewerDialog::collectionWell(const QString& wellID) const
{
    if (!m_Collection)
        return nullptr;
    auto it = m_Collection->m_Wells.find(wellID);
    return it == m_Collection->m_Wells.end() ? nullptr : &it.value();
}

bool XWLViewerDialog::isSelectedAndDisplayed(const WellData& well) const
{
    return well.Selected && well.Displayed;
}

std::optional<double> XWLViewerDialog::lengthFactor(const QString& wellID) const
{
    return m_Collection ? m_Collection->lengthConversionFactor(wellID) : std::optional<double>(1.0);
}

// --- Control table ---

void XWLViewerDialog::SetupControlTable(QWidget* parent)
{
    buildControlTable(parent, controlTableLabels(), WellControlRows::columnWidths(), SymbolColumn);
    std::fill(std::begin(m_SortOrder), std::end(m_SortOrder), 0);

    connect(m_ControlTable, &QTableWidget::cellChanged, this, &XWLViewerDialog::ControlTableValueChanged);
    connect(m_ControlTable, &QTableWidget::currentCellChanged, this, &XWLViewerDialog::ControlTableCurrentChanged);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XWLViewerDialog::ControlTableClicked);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &XWLViewerDialog::ControlTableHeaderClicked);
}

QStringList XWLViewerDialog::controlTableLabels() const
{
    return WellControlRows::labels(m_Collection);
}

void XWLViewerDialog::SetControlTableHeaders()
{
    if (!m_ControlTable)
        return;
    const QStringList labels = controlTableLabels();
    for (int column = 0; column < ControlColumnCount; ++column) {
        if (QTableWidgetItem* header = m_ControlTable->horizontalHeaderItem(column))
            header->setText(labels.at(column));
    }
}

void XWLViewerDialog::PopulateControlTable()
{
    if (!m_ControlTable || !m_Collection)
        return;
    setTableSignalsBlocked(true);
    m_ControlTable->setRowCount(m_Collection->SelectedSiteCount());
    int row = 0;
    for (auto it = m_Collection->m_Wells.begin(); it != m_Collection->m_Wells.end(); ++it) {
        if (isSelectedAndDisplayed(it.value()) && row < m_ControlTable->rowCount())
            FillControlTableRow(row++, &it.value());
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    setTableSignalsBlocked(false);
}

bool XWLViewerDialog::FillControlTableRow(int row, WellData* well)
{
    WellControlRows::fillRow(m_ControlTable, row, *well, *m_Collection, well->GWLShown, well->GWLLineColor,
                             well->GWLSymbol, well->GWLSymbolColor);
    return true;
}

QString XWLViewerDialog::getWellID(int row) const
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* item = m_ControlTable->item(row, WellIdColumn);
    return item ? item->text() : QString();
}

bool XWLViewerDialog::isWellIDInControlTable(QString wellID) const
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (getWellID(row) == wellID)
            return true;
    }
    return false;
}

bool XWLViewerDialog::SetCurrentRowOnControlTable(QString wellID)
{
    if (!m_ControlTable)
        return false;
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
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

bool XWLViewerDialog::InsertRow2ControlTable(WellData* well)
{
    if (isWellIDInControlTable(QString::number(well->WellID)))
        return false;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    FillControlTableRow(row, well);
    m_ControlTable->blockSignals(wasBlocked);
    return true;
}

bool XWLViewerDialog::RemoveRowFromControlTable(QString wellID)
{
    return removeControlRow(wellID, [this](int row) { return getWellID(row); }, LineColorColumn, SymbolColorColumn);
}

bool XWLViewerDialog::AddWell(QString wellID)
{
    WellData* well = collectionWell(wellID);
    if (!well || isWellIDInControlTable(wellID))
        return false;
    setTableSignalsBlocked(true);
    markWlProjectModified();
    const bool added = InsertRow2ControlTable(well);
    if (added && well->GWLShown)
        PlotWell(wellID);
    setTableSignalsBlocked(false);
    return added;
}

void XWLViewerDialog::AddWells(QStringList wellIDs)
{
    addSitesWithProgress(wellIDs, tr("Downloading groundwater level data..."), [this](const QString& id) { AddWell(id); });
}

bool XWLViewerDialog::RemoveWell(QString wellID, bool dropCachedData)
{
    markWlProjectModified();
    RemoveRowFromControlTable(wellID);
    if (dropCachedData && m_Collection)
        delete m_Collection->m_LevelCache.take(wellID);
    RemoveCurve(wellID);
    return true;
}

bool XWLViewerDialog::RemoveWellList(QStringList wellIDs, bool dropCachedData)
{
    markWlProjectModified();
    for (const QString& id : qAsConst(wellIDs)) {
        RemoveRowFromControlTable(id);
        if (dropCachedData && m_Collection)
            delete m_Collection->m_LevelCache.take(id);
    }
    RemoveCurves(wellIDs);
    return true;
}

void XWLViewerDialog::RemoveWells(QStringList wellIDs)
{
    m_ControlTable->hide();
    for (const QString& id : qAsConst(wellIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(wellIDs);
    RefreshChart();
    m_ControlTable->show();
}

void XWLViewerDialog::SynchronizeWells()
{
    if (!m_Initialized)
        return;
    m_Initialized = false;
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        const QString id = QString::number(it.value().WellID);
        if (isSelectedAndDisplayed(it.value()) && !isWellIDInControlTable(id))
            AddWell(id);
    }
    for (auto it = m_Collection->m_Wells.cbegin(); it != m_Collection->m_Wells.cend(); ++it) {
        const QString id = QString::number(it.value().WellID);
        if (!isSelectedAndDisplayed(it.value()) && isWellIDInControlTable(id)) {
            RemoveRowFromControlTable(id);
            markWlProjectModified();
            RemoveCurve(id);
        }
    }
    m_Initialized = true;
    UpdateAxisScales();
    ReplotAndResetZoom();
}

void XWLViewerDialog::UpdateAliasColumn()
{
    SetControlTableHeaders();
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(m_Collection->m_AliasList.m_IDToName.value(getWellID(row)));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_ControlTable->setItem(row, AliasColumn, item);
    }
}

void XWLViewerDialog::ControlTableValueChanged(int row, int column)
{
    markWlProjectModified();
    const QString id = getWellID(row);
    WellData* well = collectionWell(id);
    if (!m_Initialized || !well)
        return;
    switch (column) {
    case CheckColumn: {
        well->GWLShown = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        if (well->GWLShown) {
            XPlotCurve* curve = PlotWell(id);
            m_WLPlot->m_Zoomer->setCurrentCurve(curve);
        } else {
            RemoveCurve(id);
        }
        if (m_WLPlot->m_Zoomer->zoomRectIndex() == 0) {
            UpdateAxisScales();
            m_WLPlot->m_Zoomer->setZoomBase(true);
        } else {
            m_WLPlot->replot();
        }
        break;
    }
    case LineColorColumn:
        well->GWLLineColor = pickerColor(m_ControlTable, row, column);
        if (well->GWLShown) {
            RemoveCurve(id);
            m_WLPlot->m_Zoomer->setCurrentCurve(PlotWell(id));
            m_WLPlot->replot();
        }
        break;
    case SymbolColumn:
    case SymbolColorColumn: {
        if (column == SymbolColumn)
            well->GWLSymbol = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        else
            well->GWLSymbolColor = pickerColor(m_ControlTable, row, column);
        XPlotCurve* curve = well->GWLShown ? findCurve(id) : nullptr;
        if (curve && curve->symbol()) {
            auto* symbol = new QwtSymbol(curve->symbol()->style(), curve->symbol()->brush(),
                                         curve->symbol()->pen(), curve->symbol()->size());
            if (column == SymbolColumn)
                symbol->setStyle(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(well->GWLSymbol)));
            else
                symbol->setBrush(QBrush(well->GWLSymbolColor, Qt::SolidPattern));
            curve->setSymbol(symbol);
        }
        m_WLPlot->replot();
        break;
    }
    default:
        break;
    }
}

void XWLViewerDialog::ControlTableHeaderClicked(int column)
{
    if (!m_Collection)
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
                well->GWLLineColor = color;
                if (well->GWLShown) {
                    RemoveCurve(id);
                    PlotWell(id);
                }
            } else {
                XPlotCurve* curve = findCurve(id);
                if (curve && curve->symbol()) {
                    auto* symbol = new QwtSymbol(curve->symbol()->style(), QBrush(color, Qt::SolidPattern),
                                                 curve->symbol()->pen(), curve->symbol()->size());
                    curve->setSymbol(symbol);
                }
                well->GWLSymbolColor = color;
            }
            const bool wasBlocked = m_ControlTable->blockSignals(true);
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
                cell->setColor(color);
            m_ControlTable->blockSignals(wasBlocked);
        }
        m_WLPlot->replot();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, tr("Curve Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (!ok || choice.isEmpty())
            return;
        const int index = m_SymbolNames.indexOf(choice);
        const bool wasBlocked = m_ControlTable->blockSignals(true);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            const QString id = getWellID(row);
            if (WellData* well = collectionWell(id))
                well->GWLSymbol = index;
            m_ControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(index));
            XPlotCurve* curve = findCurve(id);
            if (curve && curve->symbol()) {
                auto* symbol = new QwtSymbol(static_cast<QwtSymbol::Style>(toQwtSymbolStyle(index)),
                                             curve->symbol()->brush(), curve->symbol()->pen(),
                                             curve->symbol()->size());
                curve->setSymbol(symbol);
            }
        }
        m_ControlTable->blockSignals(wasBlocked);
        m_WLPlot->replot();
        return;
    }
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    m_SortOrder[column] = m_SortOrder[column] == 0 ? 1 : 0;
    const bool wasBlocked = m_ControlTable->blockSignals(true);
    m_ControlTable->sortItems(column, m_SortOrder[column] == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    renumberColorCells(LineColorColumn, SymbolColorColumn);
    m_ControlTable->setFocus();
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

void XWLViewerDialog::restartPickTimer()
{
    m_DataTableTimer.stop();
    m_DataTableTimer.start(kWlPickDelayMs);
}

void XWLViewerDialog::ControlTableClicked(int row, int)
{
    if (row == m_ControlTable->currentRow())
        return;
    m_ControlTable->clearSelection();
    m_ControlTable->selectRow(row);
    restartPickTimer();
}

void XWLViewerDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    if (currentRow != previousRow)
        restartPickTimer();
}

void XWLViewerDialog::UpdateDataTable()
{
    m_CurrentWellID = getWellID(m_ControlTable->currentRow());
    if (m_Item)
        m_Item->FeaturePicked(m_CurrentWellID, -1);
}

void XWLViewerDialog::WellPickedSlot(int wellId, int CallerID)
{
    if (CallerID == 0 || !m_WLPlot)
        return;
    setTableSignalsBlocked(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_CurrentWellID = QString::number(wellId);
    PopulateData(m_CurrentWellID, true);
    if (m_WLPlot->m_Zoomer->zoomRectIndex() == 0) {
        UpdateAxisScales();
        m_WLPlot->m_Zoomer->setZoomBase(true);
    }
    ClearPlotItems();
    DrawWellProfile(m_CurrentWellID);
    SetCurrentCurve(m_CurrentWellID);
    SetCurrentRowOnControlTable(m_CurrentWellID);
    m_WLPlot->replot();
    QApplication::restoreOverrideCursor();
    setTableSignalsBlocked(false);
}

// --- Map navigation, size, closing ---

void XWLViewerDialog::flyToCurrentWell(bool zoom)
{
    if (m_CurrentWellID.isEmpty()) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(), tr("Pick a well first!"));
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

void XWLViewerDialog::Goto_Clicked()
{
    flyToCurrentWell(true);
}

void XWLViewerDialog::Panto_Clicked()
{
    flyToCurrentWell(false);
}

void XWLViewerDialog::WellCollectionNameChanged(QString, QString newName)
{
    setWindowTitle(tr("Groundwater Level Time Series [%1]").arg(newName));
}

void XWLViewerDialog::OK_Clicked()
{
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XWLViewerDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
    emit dialogClosed();
}

bool XWLViewerDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !m_Closing && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return XSiteViewerDialog::event(event);
}
