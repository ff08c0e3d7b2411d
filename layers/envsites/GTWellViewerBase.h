#pragma once

#include "charts/SiteRowTimer.h"
#include "layers/envsites/GTWellTable.h"

#include <QLabel>
#include <QString>
#include <QStringList>

class GTWellRecord;
class QCloseEvent;
class QGridLayout;
class QResizeEvent;
class QSplitter;
class XGTWellItem;
class XPlotCurve;
class XTabWidget;
class XTableView;
class XTableWidget;
class XTimeSeriesPlot;
class ZGTWells;
class chartOptions;

// What the two chart viewers of a GeoTracker well collection (levels on XDataViewerDialog, quality
// on XWQViewerDialogBase) do alike, between each one's base and the viewer: the "Wells" table of
// the collection's listed wells with its edits, header clicks, sorting and row timer, the wells
// coming and going, the "Data" page of the current well, the picks from the map, the map
// navigation, the saved window and the closing. Model and Proxy are the "Data" page's model of a
// well's series and its sorting proxy. Each viewer says what is its own: its curve settings in the
// well record, its chart options, how it draws and finds a well's curve, its series, its settings
// group and its closing signal.
template <class Base, class Model, class Proxy>
class GTWellViewerBase : public Base
{
public:
    // Whole-column restyles (header clicks): the level viewer lets every changed cell run the
    // cell-change handler; the quality viewer restyles with the cell signals off.
    struct ColumnRestyle {
        bool quiet = false;             // cell signals off; the chart replotted after a line colour too
        bool skipEmptyTable = false;    // no dialog on an empty table
        bool keepLinePen = false;       // the zoomer's kept pen of the current curve takes a line colour
    };

    // What a viewer keeps of its own: its curve settings in the well record, its chart options in
    // the collection, the settings group of its window, whether the data page's columns move, how
    // its header clicks restyle, and whether its table lists the selected wells also while the
    // collection's legend class is hidden (the level viewer lists none then).
    struct Kind {
        const GTWellTable::CurveFields* fields;
        chartOptions ZGTWells::*options;
        QString settingsGroup;
        bool movableDataColumns;
        ColumnRestyle restyle;
        bool listsWellsOfHiddenClass = false;
    };

    GTWellViewerBase(QWidget* parent, Qt::WindowFlags flags, const Kind& kind);

    // --- Wells table ---
    void PopulateControlTable();
    bool SetCurrentRowOnControlTable(QString WellID);
    bool appendWellRow(GTWellRecord* record);
    // A row for the collection's well when it has none yet; whether one was added.
    bool insertWellRow(const QString& wellID);
    bool fillWellRow(int row, GTWellRecord* record);
    bool removeWellRow(QString wellID);
    QString getWellID(int row) const;
    bool isWellIDInControlTable(QString WellID) const;
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);

    // --- Wells coming and going ---
    // A listed well (its row, and its curve when the record shows it), the project marked
    // modified; false when the collection lacks it or it is listed already.
    bool addWell(QString wellID);
    // Rows and curves go (the project marked modified); dropData also drops the cached series.
    bool removeWell(QString wellID, bool dropData);
    bool removeWells(QStringList wellIDs, bool dropData);
    void removeWellsAndRefresh(QStringList wellIDs);

    // --- Current well ---
    void PopulateData(QString WellID, bool enforce);
    void PopulateData(QString WellID);
    void WellPickedSlot(int wellId, int CallerID);
    // The well's curve made the zoomer's current one and drawn on top; whether it has one.
    bool raiseWellCurve(QString id);

    void setPlotSize();
    void Goto_Clicked();
    void Panto_Clicked();
    void OK_Clicked();

    // Curve and chart operations each viewer gives.
    virtual void UpdateAxisScales() = 0;
    virtual void RefreshChart() = 0;
    virtual void RemoveCurve(QString id) = 0;
    virtual void RemoveCurves(QStringList ids) = 0;
    virtual void SetupControlTable(QWidget* parent) = 0;

    QString m_CurrentWellID;
    XTableWidget* m_WellTable = nullptr;
    QLabel m_WellNameLabel;
    Model* m_DataModel = nullptr;
    Proxy* m_ProxyModel = nullptr;
    XTableView* m_DataTable = nullptr;
    bool m_Ready = false;                       // construction finished: edits handled, settings saved
    bool m_TableEventsOn = false;               // table handlers and picks act; off while the viewer edits
    QStringList m_SymbolNames;
    SiteRowTimer m_TableTimer;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_ChartTabs = nullptr;
    XTabWidget* m_TableTabs = nullptr;
    QWidget* m_ChartPage = nullptr;
    XGTWellItem* m_Item = nullptr;
    int m_SortDescending[GTWellTable::ColumnCount] = {};

protected:
    // The well's curve drawn (null when it has none) and found.
    virtual XPlotCurve* drawCurve(QString id) = 0;
    virtual XPlotCurve* curveOf(QString id) const = 0;
    // The collection's cached series of the well released.
    virtual void dropSeries(const QString& id) = 0;
    // The well's data on the "Data" page with the label and its black curve; false (nothing
    // changed) without a series.
    virtual bool showWellData(const QString& id) = 0;
    // Lists that follow the listed and picked wells (none here).
    virtual void refreshParameterLists() {}
    virtual void announceClosed() = 0;

    static void markModified();
    chartOptions& options() const;
    GTWellRecord* well(const QString& wellID) const;
    // The collection's item, the picked well as the current one, the symbol names.
    void takeItem(XGTWellItem* item);
    // The table on the "Wells" page with its widths; sorting and events reset, signals connected.
    void setUpWellTable(QWidget* parent, const QList<int>& widths);
    void connectTableSignals(bool on);
    // The wells added one by one under the main window's progress, then the chart refreshed.
    void addWellList(const QStringList& wellIDs, const QString& message);
    // The splitter in the form's grid row with the chart page above the table tabs; the chart's
    // grid returned for the plot.
    QGridLayout* buildPanes(int gridRow);
    // The plot on the chart page; the "Wells" and "Data" pages on the table tabs.
    void addPlotAndPages(XTimeSeriesPlot* plot, QGridLayout* chartGrid);
    void buildDataPage(QWidget* page);
    // The chart replotted, the window settings restored; from now on edits and picks act.
    void finishBuilding();
    void restoreSettings();
    void saveSettings();
    void flyToCurrentWell(bool zoom);
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Kind m_Kind;
    void restyleColours(int column);
    void restyleSymbols();
};
