// The splitter, tab widgets, chart page and data page of a site viewer, and the chart's fit to its
// page.
#include "charts/SiteViewerPanes.h"

#include "charts/XTabWidget.h"
#include "framework/XTableView.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

QGridLayout* SiteViewerPanes::build(QWidget* dialog, QGridLayout* dialogGrid, int row, QSplitter*& splitter,
    XTabWidget*& chartTabs, XTabWidget*& tableTabs, QWidget*& chartPage)
{
    // With opaque resize off, the panes take their new sizes only when the user releases the
    // splitter handle.
    splitter = new QSplitter(Qt::Vertical, dialog);
    splitter->setOpaqueResize(false);
    dialogGrid->addWidget(splitter, row, 0);
    // The chart tabs are created before the table tabs, which puts them first (on top) in the
    // vertical splitter.
    chartTabs = new XTabWidget(splitter);
    chartTabs->m_TabWidget->setTabPosition(QTabWidget::West);
    tableTabs = new XTabWidget(splitter);
    tableTabs->m_TabWidget->setTabPosition(QTabWidget::West);
    // The page is created without a parent; addTab gives it to the tab widget.
    chartPage = new QWidget;
    auto* chartGrid = new QGridLayout(chartPage);
    chartTabs->m_TabWidget->addTab(chartPage, QCoreApplication::translate("SiteViewerPanes", "Chart"));
    return chartGrid;
}

void SiteViewerPanes::fitPlot(QWidget* plot, const QWidget* page)
{
    if (!plot || !page)
        return;
    // Example: a page 500 wide gives 478; a plot 400 wide becomes 478 wide at x 10, while a plot
    // 500 wide keeps its size. The plot is never narrowed.
    const int width = page->width() - 22;
    if (plot->width() < width)
        plot->setGeometry(10, plot->y(), width, plot->height());
}

XTableView* SiteViewerPanes::buildDataPage(QWidget* page, QLabel* label, QAbstractItemModel* model,
    const QList<int>& widths, bool movableColumns, int sortColumn)
{
    auto* view = new XTableView(page);
    setUpDataView(view, model, widths, movableColumns, sortColumn);
    auto* grid = new QGridLayout(page);
    // The label is moved onto the page and placed in grid row 0, above the view in row 1.
    label->setParent(page);
    grid->addWidget(label, 0, 0);
    grid->addWidget(view, 1, 0);
    return view;
}

void SiteViewerPanes::setUpDataView(XTableView* view, QAbstractItemModel* model, const QList<int>& widths,
    bool movableColumns, int sortColumn)
{
    view->setModel(model);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked);
    view->verticalHeader()->setFixedWidth(24);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionsMovable(movableColumns);
    // Sorting is switched on before sortByColumn so that the initial ascending order is applied to
    // the model.
    view->setSortingEnabled(true);
    view->sortByColumn(sortColumn, Qt::AscendingOrder);
    for (int column = 0; column < widths.size(); ++column)
        view->setColumnWidth(column, widths.at(column));
}
