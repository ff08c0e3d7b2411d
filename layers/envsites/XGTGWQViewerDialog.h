#pragma once

#include "charts/XWQViewerDialogBase.h"
#include "layers/envsites/GTWellViewerBase.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class DBGTGWQData;
class GTGWQModel;
class GTGWQProxyModel;
class GTWellRecord;
class XGTGWQPlot;
class XGTWellItem;
class chartOptions;

// The water-quality viewer of one GeoTracker well collection: the results of one analyte in one unit,
// charted for the wells listed in its "Wells" table (the collection's selected wells), with the black
// preview curve of a well picked on the map without being selected and the current well's results of
// every unit in the "Data" table. Analytes and units come from remote SQL on the GeoTracker database.
//
// GTWellViewerBase holds what the level viewer does alike. XGTGWQViewerDialog.cpp holds the
// dialog, the analyte and unit lists, the data page and the picks, XGTGWQViewerDialogChart.cpp the
// curves, the axis scaling and the options, XGTGWQViewerDialogWells.cpp the well table's own
// names and fields, XGTGWQViewerDialogExport.cpp the workbook.
class XGTGWQViewerDialog : public GTWellViewerBase<XWQViewerDialogBase, GTGWQModel, GTGWQProxyModel>
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, WellNameColumn,
        LongitudeColumn, LatitudeColumn, CountyColumn, ControlColumnCount
    };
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
    void RemoveCurve(QString wellID) override;
    void RemoveCurves(QStringList wellIDs) override;
    void ClearSelectedValues();
    bool SetCurrentCurve(QString wellID) override;
    void UpdateAxisScales() override;
    void RefreshChart() override;
    void RescaleAndReplot();
    // Symbol sizes for the options' size value: of a new curve, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);
    // The points of the series' records in the unit, in record order.
    static QVector<QPointF> unitPoints(const DBGTGWQData& series, const QString& unit);

    QString m_CurrentUnit;
    XGTGWQPlot* m_GTPlot = nullptr;             // also m_Plot

signals:
    void dialogClosed();

public slots:
    // The table timer's end: the current row's well is picked on the map.
    void UpdateDataTable();
    virtual void TimePeriodChanged();
    void SetupControlTable(QWidget* parent) override;
    bool PopulateControlRow(int row, GTWellRecord* pData);
    void PopulateAnalyteList();
    void PopulateUnitList();
    void Options_Clicked() override;
    void Export_Clicked() override;
    void Analyte_Clicked(int index);
    void Unit_Clicked(int index);

private:
    XPlotCurve* drawCurve(QString id) override;
    XPlotCurve* curveOf(QString id) const override;
    void dropSeries(const QString& id) override;
    bool showWellData(const QString& id) override;
    void refreshParameterLists() override;
    void announceClosed() override;
    void InitDialog(XGTWellItem* item);
    // The chosen unit's curves drawn again with the chart's titles (Analyte_Clicked from step 3 on).
    void applyParameter();
    // Fills a combo with the rows the statement answers, keeping its current text when it is among them.
    static void fillFromStatement(QComboBox* combo, const QString& statement);
    void resetZoomBase();
};
