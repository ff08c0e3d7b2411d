#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QTimer>

#include <functional>

class WellData;
class chartOptions;
class XStationItem;
class ZStationData;

// The display set a well viewer keeps in each well: whether its curve is shown, its line colour,
// symbol and symbol colour (the level, production or quality members of WellData).
struct WellSeriesFields
{
    int WellData::*shown;
    QColor WellData::*lineColor;
    int WellData::*symbol;
    QColor WellData::*symbolColor;
};

// Base of the viewers that chart one well collection's series (levels, production, quality): the
// control table of the collection's selected and displayed wells with its edits and header
// actions, adding and removing wells, the pick protocol between the table, the chart and the
// wells layer, map navigation and closing. Each viewer supplies its display set, its curves and
// the way it holds back its own table handling while it changes the table.
class XWellViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        CheckColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, AliasColumn,
        WellNameColumn, LongitudeColumn, LatitudeColumn, FrequencyColumn, OwnerColumn, GroundSurfaceColumn,
        ReferencePointColumn, WellDepthColumn, MinPerforatedColumn, MaxPerforatedColumn, ControlColumnCount
    };

    XWellViewerDialog(QWidget* parent, const WellSeriesFields& fields, Qt::WindowFlags flags);

    // --- Wells of the control table ---
    // Lists (and, when its display flag is on, draws) a well of the collection; false when it has
    // no such well or the well is listed.
    bool AddWell(QString wellID);
    void AddWells(QStringList wellIDs);
    bool RemoveWell(QString wellID, bool dropCachedData);
    bool RemoveWellList(QStringList wellIDs, bool dropCachedData);
    void RemoveWells(QStringList wellIDs);
    // Table and curves follow the collection's selected and displayed flags; nothing before the
    // viewer is ready.
    void SynchronizeWells();
    bool InsertRow2ControlTable(WellData* well);
    bool RemoveRowFromControlTable(QString wellID);
    void UpdateAliasColumn();
    QString getWellID(int row) const;
    bool isWellIDInControlTable(QString wellID) const;
    bool SetCurrentRowOnControlTable(QString wellID) override;
    void SetupControlTable(QWidget* parent) override;
    void PopulateControlTable() override;
    void SetControlTableHeaders();
    // The control table's column labels in the user's length unit and the collection's alias source.
    QStringList controlTableLabels() const;
    bool FillControlTableRow(int row, WellData* well);

    // Whether the well's display flag of this viewer is on.
    bool showsWell(const WellData& well) const;

    // --- What each viewer supplies ---
    virtual void PopulateData(QString wellID, bool enforce) = 0;
    virtual bool SetCurrentCurve(QString wellID) = 0;
    virtual void DrawWellProfile(QString wellID) = 0;
    // The window's geometry saved under the viewer's settings group once the viewer is ready.
    void SaveSettings();
    // No current well: the data table empty (releaseTableData), the well label cleared.
    virtual void ClearCurrentWell();
    virtual void TimePeriodChanged() = 0;
    // The curves of a well just added to the table (its display flag on).
    virtual void plotAddedWell(const QString& wellID);
    // The curves of a well whose display flag or line colour changed; the curve the zoomer follows.
    virtual XPlotCurve* replotWellCurves(const QString& wellID);
    // The well's curves drawn again after a line colour was set for every row.
    virtual void redrawWellCurves(const QString& wellID);
    // The curve whose symbol the symbol columns restyle; null when none.
    virtual XPlotCurve* symbolCurve(const QString& wellID) const = 0;
    // The right axis scaled to what the viewer draws on it; nothing for a viewer that scales it
    // with its left one.
    virtual void UpdateRightAxisScale();

    // The collection's chart options of this viewer's chart kind.
    virtual chartOptions& options() const = 0;
    // Whether the " Dubious Data" box asks for dubious records.
    virtual bool showsDubious() const;

    // --- Level curves on the right axis (XWellViewerDialogCurves.cpp) ---
    // The well's levels dotted on the right axis in its line colour, fitted; null when the options'
    // right-axis choice is 0 or the well has no drawable level.
    XPlotCurve* addLevelCurve(const QString& wellID);
    // The black level curve of a current well that is not selected, width 2, not pickable.
    void addCurrentLevelCurve(const QString& wellID, bool fitted);
    // The well's first curve; primaryOnly leaves its level curve out.
    XPlotCurve* findWellCurve(const QString& wellID, bool primaryOnly) const;
    XPlotCurve* findLevelCurve(const QString& wellID) const;
    // The well's curves drawn on top, as the zoomer's current and current secondary curve; whether
    // it has a curve of its own.
    bool makeCurvesCurrent(const QString& wellID);
    // Every curve of the well, with its markers and the zoomer's references to it.
    void removeWellCurves(const QString& wellID);
    // The right axis over the checked wells' construction and, when it carries them, their levels.
    void scaleLevelAxis();
    // The options dialog of a chart that may carry levels on its right axis. Once accepted: the
    // chart's look, both axes and the zoom base, the checked wells' curves (drawn by plotChecked),
    // the scroll bars, the profile and the right axis follow the options, and the data table is
    // filled again for the current well. Nothing without a collection or a chart.
    void editLevelChartOptions(const std::function<void()>& plotChecked);

    // --- Chart steps the viewers share (XWellViewerDialogCharting.cpp) ---
    // The axes scaled, the chart replotted and its zoom base reset, the scroll bars following
    // where the viewer updates them; nothing after the scaling without a chart.
    void UpdateChart() override;
    // The curves of every selected and displayed well whose display flag is on (plotAddedWell), in
    // the collection's order; with waitCursor under the wait cursor, with replot then replotted.
    // Nothing without a collection.
    void plotCheckedWells(bool replot, bool waitCursor);
    // A well whose records were edited in the data table: a selected well's curves drawn again
    // (replotEditedCurves), another well's black curves (plotCurrentCurves); then its curves made
    // current and the chart replotted.
    void replotEditedWell(int wellID);
    // After a data switch: every curve drawn again, the current well's made current.
    void redrawAfterSwitch();
    // For a new time period or unit: the control table's headers and rows again, every curve anew.
    void relistForPeriod();
    // Then both y axes scaled, the zoom base reset and the current well's profile drawn again.
    void rescaleForPeriod();
    // The chart rescaled (UpdateChart) for the current well's black curve when no other curve is
    // drawn or the curve outgrows the left axis; eitherDirection reads a reversed axis from its
    // low end.
    void fitCurrentCurve(const XPlotCurve* curve, bool eitherDirection);
    // For a viewer with one curve per well: the well's listed curve, else the current well's black
    // one; null when it has neither.
    XPlotCurve* findOwnCurve(const QString& wellID) const;
    // That curve drawn on top as the zoomer's current curve; without one the zoomer has none (false).
    bool makeOwnCurveCurrent(const QString& wellID);
    // Whether a curve's bounds outgrow the axis from lower to upper: more than ten times its span
    // high, or wholly above or below it (bounds.top() is the least y, as in a curve's bounds).
    static bool outgrowsAxis(const QRectF& bounds, double lower, double upper);
    // A y range rounded outward to multiples of 10.
    static void roundToTens(double low, double high, double* lo, double* hi);
    // A y range rounded out to even numbers and padded by a twentieth (the level and quality charts).
    static void padByTwentieth(double low, double high, double* lo, double* hi);

    // How a viewer turns its data ranges into the left axis.
    struct LeftAxisRule
    {
        // The data range rounded outward.
        void (*round)(double low, double high, double* lo, double* hi);
        // An empty range over all data takes the period's; a flat one runs from 0 to twice its value.
        bool fallBack;
        // A defined range of no height is stored one higher in the options, not only drawn so.
        bool storesRaisedTop;
    };
    // The period's and all data's ranges rounded by the rule and kept in the options, the time
    // axis scaled, and the left axis set to the options' defined range when they define one
    // (true). Otherwise lo and hi (when given) take the range the options' x-range mode chooses.
    bool scaleAxesFromOptions(const LeftAxisRule& rule, double* lo, double* hi);
    // The left axis from lower to upper (upside down when reversed), the scale kept in the options.
    void applyLeftScale(double lower, double upper, double step, bool reversed);

    void RefreshWellProfile(QString wellID);
    void RefreshChart() override;
    void ReplotAndResetZoom() override;

    XStationItem* m_Item = nullptr;
    ZStationData* m_Collection = nullptr;
    QString m_CurrentWellID;
    int m_SortOrder[ControlColumnCount] = {};
    QTimer m_DataTableTimer;            // single shot, 300 ms: a row choice becomes one pick
    bool m_TableHandling = false;       // row changes and picks are handled (set once the viewer is built)

signals:
    void dialogClosed();

public slots:
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void UpdateDataTable();
    void WellPickedSlot(int wellId, int CallerID);
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void OK_Clicked() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    // Whether construction has finished, so that edits of the table count.
    virtual bool viewerReady() const = 0;
    virtual void setViewerReady(bool ready) = 0;
    // After AddWells added its wells and refreshed the chart; nothing by default.
    virtual void wellsAdded();
    // Holds back the viewer's own handling of table changes while it changes the table itself;
    // the answer goes back to resumeTableHandling. By default m_TableHandling is cleared and then
    // set back to the state found.
    virtual bool suspendTableHandling();
    virtual void resumeTableHandling(bool token);
    // Whether the viewer handles row changes and picks now: m_TableHandling by default.
    virtual bool handlesTableChanges() const;
    // The CallerID of the picks that the viewer ignores (0: its own row choices come back as -1).
    virtual int ignoredPickCaller() const;
    // A pick made the well current, before its data is loaded; nothing by default.
    virtual void currentWellPicked();
    // Deletes the collection's cached series of the well, which the viewer draws.
    virtual void dropCachedSeries(const QString& wellID) = 0;
    // The message of the progress widget while wells are added.
    virtual QString addingWellsMessage() const = 0;
    // The settings group of the viewer's window geometry, and whether the tables' header states
    // are kept with it (true by default).
    virtual QString settingsGroup() const = 0;
    virtual bool keepsHeaderStates() const;

    // The data table of the viewer's records on its page.
    virtual void buildDataPage(QWidget* page) = 0;
    // The data table lets go of the current well's series.
    virtual void releaseTableData() = 0;
    // What the viewer's PlotCheckedWells does, for the shared redraws.
    virtual void plotCheckedCurves() = 0;
    // The black curves of a current well that is not selected, its series fetched.
    virtual void plotCurrentCurves(const QString& wellID) = 0;
    // The curves of a selected well whose records were edited: by default removed, drawn again
    // (replotWellCurves) and made current.
    virtual void replotEditedCurves(const QString& wellID);
    // Whether the chart's scroll bars follow a new zoom base (true by default).
    virtual bool updatesScrollBars() const;

    void restoreSettings();
    // The start of a set-up from the item: its collection, the application's selected well as the
    // current one, the " Dubious Data" box shown and checked from the options only for a user who
    // may see dubious records (before any curve), the level-only boxes hidden, and the splitter.
    void beginSetup(XStationItem* item);
    // As the viewer is destroyed: no more picks, and every curve and plot item gone.
    void releaseChart();
    // As the viewer opens with a current well: its data, its curve made current and its profile.
    void showOpeningWell();

    // The well of the collection, null when it holds none.
    WellData* collectionWell(const QString& wellID) const;
    void restartPickTimer();
    // Zoom To and Pan To: flies to the current well at the scale.
    void flyToCurrentWell(bool zoom);
    // "Well ID = [...]" with the alias and the well name of the data page's label.
    QString wellLabelText(const QString& wellID) const;
    // Whether a curve is drawn to export; warns "No data to be exported!" when none is.
    bool hasDataToExport();
    // The viewer's export dialog over its item, run modally; only when a curve is drawn.
    template <class Report>
    void exportWithReport()
    {
        if (!hasDataToExport())
            return;
        Report dialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        dialog.m_StationItem = m_Item;
        dialog.initialize();
        dialog.exec();
    }
    // PopulateData's frame: nothing for an empty or unchanged well unless enforced; under the wait
    // cursor fetch gets the well's series (false: none, nothing changes), then the label names the
    // well, show fills the data table and draws the current well's curves, and the chart is replotted.
    void populateCurrentWell(const QString& wellID, bool enforce, const std::function<bool()>& fetch,
                             const std::function<void()>& show);
    // The "Wells" tab with the control table (SetupControlTable), filled when populate says so.
    void addWellsPage(bool populate);
    // The "Data" tab (buildDataPage), then the splitter at its default sizes.
    void addDataPage();
    static void markProjectModified();

    const WellSeriesFields m_Fields;
};
