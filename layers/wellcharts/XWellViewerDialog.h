#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QColor>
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
    // No current well: the data table empty, the well label cleared.
    virtual void ClearCurrentWell() = 0;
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
    static void markProjectModified();

    const WellSeriesFields m_Fields;
};
