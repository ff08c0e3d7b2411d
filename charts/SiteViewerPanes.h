#pragma once

#include <QList>

class QAbstractItemModel;
class QGridLayout;
class QLabel;
class QSplitter;
class QWidget;
class XTabWidget;
class XTableView;

// The panes every site viewer stacks in its dialog: a vertical splitter (no opaque resize) holding
// the chart's tab widget with its "Chart" page above the tables' tab widget, both with their tabs
// on the west side. The viewer adds its chart to the chart grid and its own table pages; the data
// page of the current site's records is built the same way in every viewer.
class SiteViewerPanes
{
public:
    SiteViewerPanes() = delete;

    // The panes in the row of the dialog's grid, handed out through the four members; the chart
    // page's grid is returned.
    static QGridLayout* build(QWidget* dialog, QGridLayout* dialogGrid, int row, QSplitter*& splitter,
                              XTabWidget*& chartTabs, XTabWidget*& tableTabs, QWidget*& chartPage);

    // The chart takes the page's width less 22 pixels when it is narrower, at x 10; nothing
    // without a chart or a page.
    static void fitPlot(QWidget* plot, const QWidget* page);
    // The data page: the label over a view of the model (set up as below), filling the page.
    static XTableView* buildDataPage(QWidget* page, QLabel* label, QAbstractItemModel* model,
                                     const QList<int>& widths, bool movableColumns, int sortColumn = 0);
    // A data view of the model: alternating rows, whole-row single selection, editing on double
    // click, no vertical header, the last column stretched, sorted ascending by sortColumn, the
    // columns this wide.
    static void setUpDataView(XTableView* view, QAbstractItemModel* model, const QList<int>& widths,
                              bool movableColumns, int sortColumn);
};
