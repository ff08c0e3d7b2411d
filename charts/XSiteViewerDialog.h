#pragma once

#include "charts/XDataViewerDialog.h"
#include "framework/XDialogSettings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QColor;
class QLabel;
class QSplitter;
class QTableWidget;
class XTabWidget;
class XTableView;
class XTableWidget;

// Base of the viewers that chart a collection's sites (wells, stations) beside a control table of
// the listed sites and a data table of the current site's records: the splitter with the chart and
// the tables' tabs, the common set-up of the two tables, the colour cells, the saved window geometry
// and the chart's fit to its page. Each viewer adds its own rows, curves and handlers.
class XSiteViewerDialog : public XDataViewerDialog
{
    Q_OBJECT
public:
    enum : int { DefaultChartHeight = 480, DefaultTablesHeight = 140, HeaderStateVersion = 4 };

    XSiteViewerDialog(QWidget* parent, Qt::WindowFlags flags);

    // The names of the symbol choices 0 to 8, as the symbol column offers them.
    static QStringList symbolNames();
    // The colour of a control table's colour cell; invalid without one.
    static QColor pickerColor(QTableWidget* table, int row, int column);

    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_ChartTabs = nullptr;
    XTabWidget* m_TableTabs = nullptr;
    QWidget* m_ChartPage = nullptr;
    XTableWidget* m_ControlTable = nullptr;
    XTableView* m_DataTable = nullptr;
    QLabel* m_DataLabel = nullptr;
    QStringList m_SymbolNames;

public slots:
    // The chart takes the chart page's width (less a margin) when it is narrower.
    void setPlotSize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

    // Row 0 of the dialog: a vertical splitter with the "Chart" tab (an empty m_ChartPage) above the
    // tables' tab widget; moving the splitter fits the chart.
    void buildSplitter();
    // The chart into the chart page's grid.
    void addPlotToChartPage(QWidget* plot);
    // The control table filling its page: the column labels and widths, single whole-row selection,
    // every edit trigger, the symbol choices in symbolColumn, the on/off icon over column 0 and
    // movable header sections.
    void buildControlTable(QWidget* page, const QStringList& labels, const QList<int>& widths, int symbolColumn);
    // The data table behind its label on its page: alternating rows, whole-row single selection,
    // editing on double click, no vertical header, the last section stretched, sorted ascending by
    // sortColumn, the model's widths.
    void buildDataTable(QWidget* page, QAbstractItemModel* model, int sortColumn, const QList<int>& widths,
                        bool movableSections);
    // The colour cells of the two columns take their rows again after rows moved.
    void renumberColorCells(int lineColorColumn, int symbolColorColumn);
    // Removes the row whose site id (read by idAtRow) is id and renumbers the colour cells. Removing
    // a row moves the current row without the user choosing a site, so the table's signals are held
    // meanwhile: the move must not start the pick that a change of the current row starts.
    bool removeControlRow(const QString& id, const std::function<QString(int)>& idAtRow, int lineColorColumn,
                          int symbolColorColumn);
    void setTableSignalsBlocked(bool blocked);
    // The control table's site ids in idColumn: the id of a row (empty outside the table or without
    // an item), whether a site is listed, and the site's row made current and selected (false when
    // the site is not listed or its row is current already).
    QString siteIdAtRow(int row, int idColumn) const;
    bool isSiteListed(const QString& id, int idColumn) const;
    bool makeSiteRowCurrent(const QString& id, int idColumn);
    // Adds the sites one by one under the progress widget (its bar hidden for a single site) and the
    // application's loading flag, the control table hidden meanwhile; the chart is refreshed once.
    void addSitesWithProgress(const QStringList& ids, const QString& message,
                              const std::function<void(const QString&)>& add);
    // The window geometry and splitter sizes in the settings group (under the program version): the
    // position and size only when all four keys exist; with headerStates also the two tables'
    // header states, restored only from the current header-state version.
    void restoreViewerGeometry(const QString& group, bool headerStates);
    void saveViewerGeometry(const QString& group, bool headerStates);
    // Hides or shows a data-table column by a rule of the viewer (the record id, the columns of a
    // role the user holds or lacks). A restored header state may come from another login of the
    // same system user, so the rules are applied again after every restore.
    void setDataColumnHidden(int column, bool hidden);

private:
    XDialogSettings::ViewerLayout viewerLayout(bool headerStates) const;

    QMap<int, bool> m_DataColumnRules;   // column -> hidden
};
