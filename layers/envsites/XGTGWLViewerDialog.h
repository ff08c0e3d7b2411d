#pragma once

#include "charts/SiteRowTimer.h"
#include "charts/XDataViewerDialog.h"

#include <QLabel>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DBGTGWLElevationData;
class GTGWLModel;
class GTGWLProxyModel;
class GTWellRecord;
class QSplitter;
class XGTGWLPlot;
class XGTWellItem;
class XTabWidget;
class XTableView;
class XTableWidget;
class chartOptions;

// The groundwater-level viewer of one GeoTracker well collection: one curve per well listed in its
// "Wells" table (the collection's selected wells) whose "On" box is checked, the black curve of a
// well picked on the map without being listed, the selected levels of the current time period, and
// the current well's levels in the "Data" table. Rows chosen in the table become picks on the map;
// picks on the map or the chart make a well current here.
//
// XGTGWLViewerDialog.cpp holds the dialog, its settings, the picks and the map navigation,
// XGTGWLViewerDialogChart.cpp the curves, the axis scaling, the options and the time period,
// XGTGWLViewerDialogWells.cpp the well table and the wells coming and going,
// XGTGWLViewerDialogExport.cpp the workbook.
class XGTGWLViewerDialog : public XDataViewerDialog
{
    Q_OBJECT
public:
    enum : int { HeaderStateVersion = 4 };

    // Without an item only the base and the timer exist.
    XGTGWLViewerDialog(QWidget* parent, XGTWellItem* item, Qt::WindowFlags flags);
    ~XGTGWLViewerDialog() override;

    static QString settingsGroup();

    // --- Curves and axes (XGTGWLViewerDialogChart.cpp) ---
    void UpdateAxisScales() override;
    void ReplotAndResetZoom() override;
    void UpdateChart() override;
    void RefreshChart() override;
    // The listed well's curve; null when it has no levels (or no unit factor).
    XPlotCurve* PlotWell(QString id) override;
    void RemoveCurves(QStringList ids) override;
    void RemoveCurve(QString id) override;
    // The curves of the selected wells whose "On" box is checked, in map order.
    void plotShownWells(bool replot);
    // The selected levels of the current time period on the listed curves.
    void showSelectedLevels();
    // The black curve of a well that is not listed; series null: looked up.
    void plotCurrentWell(QString id, DBGTGWLElevationData* series);
    XPlotCurve* findCurve(QString id) const;
    // The well's level series (fetched on first use); null without an item.
    DBGTGWLElevationData* levelDataFor(const QString& id) const;
    // From the well's length unit into the user's; 1 for a well the collection lacks, none for a
    // unit pair the conversion table lacks.
    static std::optional<double> wellUnitFactor(const GTWellRecord* well);
    // Symbol sizes for the options' size value: of a new curve, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    // --- Wells (XGTGWLViewerDialogWells.cpp) ---
    void SetupControlTable(QWidget* parent) override;
    void PopulateControlTable() override;
    bool SetCurrentRowOnControlTable(QString WellID) override;
    bool addWell(QString wellID);
    void addWells(QStringList wellIDs);
    bool appendWellRow(GTWellRecord* record);
    // A row for the collection's well when it has none yet; whether one was added.
    bool insertWellRow(const QString& wellID);
    bool fillWellRow(int row, GTWellRecord* record);
    bool removeWellRow(QString wellID);
    bool removeWell(QString wellID, bool dropData);
    bool removeWells(QStringList wellIDs, bool dropData);
    void removeWellsAndRefresh(QStringList wellIDs);
    // The data table and its caption show no well.
    void clearCurrentWell();

    virtual bool raiseCurve(QString id);

    QString m_CurrentWellID;
    XGTGWLPlot* m_GTPlot = nullptr;             // also m_Plot
    XTableWidget* m_ControlTable = nullptr;
    QLabel m_WellNameLabel;
    GTGWLModel* m_DataModel = nullptr;
    GTGWLProxyModel* m_ProxyModel = nullptr;
    XTableView* m_DataTable = nullptr;
    bool m_SettingsLoaded = false;
    bool m_TableLive = false;
    QStringList m_SymbolNames;
    SiteRowTimer m_TableTimer;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_ChartTabs = nullptr;
    XTabWidget* m_TableTabs = nullptr;
    QWidget* m_ChartPage = nullptr;
    XGTWellItem* m_Item = nullptr;
    bool m_SortDescending[9] = {};

signals:
    void dialogClosed();

public slots:
    // The table timer's end: the current row's well is picked on the map.
    void UpdateDataTable();
    void WellCollectionNameChanged(QString oldName, QString newName);
    void setPlotSize() override;
    virtual void TimePeriodChanged();
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void setControlTableHeaders();
    void PopulateData(QString WellID, bool enforce);
    void PopulateData(QString WellID);
    bool isWellIDInControlTable(QString WellID) const;
    QString getWellID(int row) const;
    void WellPickedSlot(int wellId, int CallerID);
    void Options_Clicked() override;
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void Export_Clicked() override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildDialog(XGTWellItem* item);
    void buildDataPage(QWidget* page);
    void restoreSettings();
    void saveSettings();
    chartOptions& options() const;
    GTWellRecord* well(const QString& wellID) const;
    void connectTableSignals(bool on);
    void resetZoomBase();
    void flyToCurrentWell(bool zoom);
    // Curve samples of a series: seconds against the factor times the elevation.
    static QVector<QPointF> levelPoints(const DBGTGWLElevationData& series, double factor);
};
