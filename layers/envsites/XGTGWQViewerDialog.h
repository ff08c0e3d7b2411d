#pragma once

#include "charts/SiteRowTimer.h"
#include "charts/XWQViewerDialogBase.h"

#include <QLabel>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class DBGTGWQData;
class GTGWQModel;
class GTGWQProxyModel;
class GTWellRecord;
class QSplitter;
class XGTGWQPlot;
class XGTWellItem;
class XTabWidget;
class XTableView;
class XTableWidget;
class chartOptions;

// The water-quality viewer of one GeoTracker well collection: the results of one analyte in one unit,
// charted for the wells listed in its "Wells" table (the collection's selected wells), with the black
// preview curve of a well picked on the map without being selected and the current well's results of
// every unit in the "Data" table. Analytes and units come from remote SQL on the GeoTracker database.
//
// XGTGWQViewerDialog.cpp holds the dialog, its settings, the analyte and unit lists and the picks,
// XGTGWQViewerDialogChart.cpp the curves, the axis scaling and the options,
// XGTGWQViewerDialogWells.cpp the well table, XGTGWQViewerDialogExport.cpp the workbook.
class XGTGWQViewerDialog : public XWQViewerDialogBase
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, WellNameColumn,
        LongitudeColumn, LatitudeColumn, CountyColumn, ControlColumnCount
    };
    enum : int { HeaderStateVersion = 4 };

    // Without an item only the base and the timer exist.
    XGTGWQViewerDialog(QWidget* parent, XGTWellItem* item, Qt::WindowFlags flags);
    ~XGTGWQViewerDialog() override;

    static QString settingsGroup();
    // The remote statements of the analyte and unit lists for the listed wells (the collection's
    // selected wells, then the current one); the analyte enters the unit statement as a quoted text.
    QString analyteStatement() const;
    QString unitStatement() const;

    // The well's results of the chosen analyte (fetched on first use); null without an analyte.
    DBGTGWQData* GetWellData(const QString& wellID);

    // --- Well table (XGTGWQViewerDialogWells.cpp) ---
    bool AddWell(QString wellID);
    void AddWells(QStringList wellIDs);
    bool RemoveWell(QString wellID, bool dropCachedData);
    bool RemoveWellList(QStringList wellIDs, bool dropCachedData);
    void RemoveWells(QStringList wellIDs);
    bool InsertRow2ControlTable(GTWellRecord* record);
    // A row for the collection's well when it has none yet; whether one was added.
    bool insertWellRow(const QString& wellID);
    bool RemoveRowFromControlTable(QString wellID);
    // The data table and its caption show no well.
    void clearCurrentWell();

    // --- Curves and axes (XGTGWQViewerDialogChart.cpp) ---
    // The well's curve of the chosen unit; null (nothing drawn) without results in that unit.
    XPlotCurve* CreateCurve(QString wellID);
    void PlotSelectedWells();
    // The black curve of a well that is not selected; series null: looked up.
    void PlotPreviewCurve(QString wellID, DBGTGWQData* series);
    XPlotCurve* FindCurve(QString wellID) const;
    void RemoveCurve(QString wellID);
    void RemoveCurves(QStringList wellIDs);
    void ClearSelectedValues();
    bool SetCurrentCurve(QString wellID) override;
    void UpdateAxisScales();
    void RefreshChart();
    void RescaleAndReplot();
    // Symbol sizes for the options' size value: of a new curve, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);
    // The points of the series' records in the unit, in record order.
    static QVector<QPointF> unitPoints(const DBGTGWQData& series, const QString& unit);

    QString m_CurrentWellID;
    QString m_CurrentUnit;
    XGTGWQPlot* m_GTPlot = nullptr;             // also m_Plot
    bool m_TableEventsOn = false;
    XTableWidget* m_WellTable = nullptr;        // also m_ControlTable
    QLabel m_WellNameLabel;
    GTGWQModel* m_DataModel = nullptr;
    XTableView* m_DataTable = nullptr;
    GTGWQProxyModel* m_ProxyModel = nullptr;
    bool m_Ready = false;
    QStringList m_SymbolNames;
    SiteRowTimer m_TableTimer;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_TableTabs = nullptr;
    XTabWidget* m_ChartTabs = nullptr;
    XGTWellItem* m_Item = nullptr;
    QWidget* m_ChartPage = nullptr;
    int m_SortDescending[ControlColumnCount] = {};

signals:
    void dialogClosed();

public slots:
    // The table timer's end: the current row's well is picked on the map.
    void UpdateDataTable();
    void PopulateData(QString WellID, bool enforce);
    void PopulateData(QString WellID);
    void setPlotSize();
    virtual void TimePeriodChanged();
    void WellPickedSlot(int wellId, int CallerID);
    void ControlTableHeaderClicked(int col);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void SetupControlTable(QWidget* parent);
    void PopulateControlTable();
    bool PopulateControlRow(int row, GTWellRecord* pData);
    bool SetCurrentRowOnControlTable(QString WellID);
    bool isWellIDInControlTable(QString WellID) const;
    void PopulateAnalyteList();
    void PopulateUnitList();
    void Options_Clicked() override;
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void Export_Clicked() override;
    void Analyte_Clicked(int index);
    void Unit_Clicked(int index);
    QString getWellID(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitDialog(XGTWellItem* item);
    void buildDataPage(QWidget* page);
    void restoreSettings();
    void SaveSettings();
    chartOptions& options() const;
    GTWellRecord* well(const QString& wellID) const;
    // The chosen unit's curves drawn again with the chart's titles (Analyte_Clicked from step 3 on).
    void applyParameter();
    // Fills a combo with the rows the statement answers, keeping its current text when it is among them.
    static void fillFromStatement(QComboBox* combo, const QString& statement);
    void connectTableSignals(bool on);
    void resetZoomBase();
    // Zoom To and Pan To: flies to the current well's drawn position.
    void flyToCurrentWell(bool zoom);
};
