// The shared frame of the site viewers: splitter and tabs, the control and data tables' common
// set-up, colour cells, saved geometry and the chart's fit to its page.
#include "charts/XSiteViewerDialog.h"

#include "app/CacheWriteBatch.h"
#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "charts/ControlTableFrame.h"
#include "charts/SiteTableRows.h"
#include "charts/SiteViewerPanes.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "charts/XTimeSeriesPlot.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "platform/QtColorPicker.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>

XSiteViewerDialog::XSiteViewerDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDataViewerDialog(parent, flags)
{
}

QStringList XSiteViewerDialog::symbolNames()
{
    // The list index is the symbol choice stored by the symbol column, so the order matters; the
    // names are translated on each call.
    return QStringList{ tr("None"), tr("Circle"), tr("Square"), tr("Diamond"), tr("Star"),
                        tr("Hexagon"), tr("Triangle"), tr("Downward Triangle"), tr("Cross") };
}

QColor XSiteViewerDialog::pickerColor(QTableWidget* table, int row, int column)
{
    // A missing cell widget, or one of another class, gives the invalid QColor.
    auto* cell = qobject_cast<XColorPicker*>(table->cellWidget(row, column));
    return cell ? cell->m_Picker->currentColor() : QColor();
}

void XSiteViewerDialog::buildSplitter()
{
    SiteViewerPanes::build(this, gridLayout, 0, m_Splitter, m_ChartTabs, m_TableTabs, m_ChartPage);
    // Each splitter move fits the chart to its page again.
    connect(m_Splitter, &QSplitter::splitterMoved, this, &XSiteViewerDialog::setPlotSize);
}

void XSiteViewerDialog::addPlotToChartPage(QWidget* plot)
{
    // The plot is added only when the chart page's layout is a grid.
    if (auto* grid = qobject_cast<QGridLayout*>(m_ChartPage->layout()))
        grid->addWidget(plot, 0, 0);
}

void XSiteViewerDialog::buildControlTable(QWidget* page, const QStringList& labels, const QList<int>& widths,
                                          int symbolColumn)
{
    m_ControlTable = ControlTableFrame::build(
        page, { labels, widths, 70, 22, QAbstractItemView::SingleSelection, m_SymbolNames, symbolColumn });
    // Column 0's header shows the on/off icon with empty text.
    m_ControlTable->setHorizontalHeaderItem(0, new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString()));
    m_ControlTable->horizontalHeader()->setSectionsMovable(true);
    m_ControlTable->horizontalHeader()->setHighlightSections(false);
}

void XSiteViewerDialog::buildDataTable(QWidget* page, QAbstractItemModel* model, int sortColumn,
                                       const QList<int>& widths, bool movableSections)
{
    m_DataLabel = new QLabel(page);
    m_DataTable = SiteViewerPanes::buildDataPage(page, m_DataLabel, model, widths, movableSections, sortColumn);
}

void XSiteViewerDialog::renumberColorCells(int lineColorColumn, int symbolColorColumn)
{
    SiteTableRows::renumberColorCells(m_ControlTable, lineColorColumn, symbolColorColumn);
}

bool XSiteViewerDialog::removeControlRow(const QString& id, const std::function<QString(int)>& idAtRow,
                                         int lineColorColumn, int symbolColorColumn)
{
    // A null table returns false; only the first row with the id is removed.
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (idAtRow(row) == id) {
            // blockSignals returns the earlier state, which is put back so that a block set by
            // setTableSignalsBlocked outlasts this call.
            const bool wasBlocked = m_ControlTable->blockSignals(true);
            m_ControlTable->removeRow(row);
            m_ControlTable->blockSignals(wasBlocked);
            // Rows below the removed one moved up, so their colour cells are renumbered.
            renumberColorCells(lineColorColumn, symbolColorColumn);
            return true;
        }
    }
    return false;
}

QString XSiteViewerDialog::siteIdAtRow(int row, int idColumn) const
{
    return SiteTableRows::idAt(m_ControlTable, row, idColumn);
}

bool XSiteViewerDialog::isSiteListed(const QString& id, int idColumn) const
{
    return SiteTableRows::rowOf(m_ControlTable, id, idColumn) >= 0;
}

bool XSiteViewerDialog::makeSiteRowCurrent(const QString& id, int idColumn)
{
    return SiteTableRows::makeCurrent(m_ControlTable, id, idColumn);
}

void XSiteViewerDialog::setTableSignalsBlocked(bool blocked)
{
    if (m_ControlTable)
        m_ControlTable->blockSignals(blocked);
}

void XSiteViewerDialog::addSitesWithProgress(const QStringList& ids, const QString& message,
                                             const std::function<void(const QString&)>& add)
{
    // Both the progress widget and the application data are optional; without the latter there is
    // no loading flag and the batch gets a null cache.
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (progress) {
        progress->setProgress(0, ids.size());
        progress->setMessage(message);
        progress->show();
        // With fewer than two ids the first bar is hidden; it is shown again at the end.
        if (ids.size() < 2)
            progress->m_FirstBar->hide();
    }
    if (g_AppData)
        g_AppData->m_Loading = true;
    // The hidden table is not redrawn while rows are added.
    m_ControlTable->hide();
    {
        // The series the sites bring reach the cache file in one commit.
        CacheWriteBatch batch(g_AppData ? g_AppData->m_Cache : nullptr);
        for (const QString& id : ids) {
            add(id);
            if (progress)
                progress->stepBy(1);
        }
    }
    RefreshChart();
    m_ControlTable->show();
    if (progress) {
        progress->hide();
        progress->m_FirstBar->show();
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
}

void XSiteViewerDialog::setPlotSize()
{
    SiteViewerPanes::fitPlot(m_Plot, m_ChartPage);
}

void XSiteViewerDialog::resizeEvent(QResizeEvent* event)
{
    // The chart is fitted before the base class handles the resize.
    setPlotSize();
    XDataViewerDialog::resizeEvent(event);
}

XDialogSettings::ViewerLayout XSiteViewerDialog::viewerLayout(bool headerStates) const
{
    XDialogSettings::ViewerLayout layout;
    layout.splitter = m_Splitter;
    // Without headerStates the header pointers stay null, so only the splitter and window geometry
    // are saved or restored.
    if (headerStates) {
        layout.controlHeader = m_ControlTable->horizontalHeader();
        layout.dataHeader = m_DataTable->horizontalHeader();
    }
    layout.chartHeight = DefaultChartHeight;
    layout.tablesHeight = DefaultTablesHeight;
    layout.headerStateVersion = HeaderStateVersion;
    return layout;
}

void XSiteViewerDialog::restoreViewerGeometry(const QString& group, bool headerStates)
{
    XDialogSettings::restoreViewerLayout(this, group, viewerLayout(headerStates));
    // Every stored rule is applied again after the restore, since a restored header state can show
    // or hide any column.
    for (auto rule = m_DataColumnRules.cbegin(); rule != m_DataColumnRules.cend(); ++rule)
        m_DataTable->setColumnHidden(rule.key(), rule.value());
}

void XSiteViewerDialog::setDataColumnHidden(int column, bool hidden)
{
    // The rule is kept for later restores; insert replaces an earlier rule for the same column.
    m_DataColumnRules.insert(column, hidden);
    m_DataTable->setColumnHidden(column, hidden);
}

void XSiteViewerDialog::saveViewerGeometry(const QString& group, bool headerStates)
{
    XDialogSettings::saveViewerLayout(this, group, viewerLayout(headerStates));
    // Saving the layout marks the application data as modified.
    if (g_AppData)
        g_AppData->m_Modified = true;
}
