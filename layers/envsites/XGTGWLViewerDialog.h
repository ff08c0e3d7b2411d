#pragma once

#include "charts/XDataViewerDialog.h"
#include "layers/envsites/GTWellViewerBase.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DBGTGWLElevationData;
class GTGWLModel;
class GTGWLProxyModel;
class GTWellRecord;
class XGTGWLPlot;
class XGTWellItem;
class chartOptions;

// The groundwater-level viewer of one GeoTracker well collection: one curve per well listed in its
// "Wells" table (the collection's selected wells) whose "On" box is checked, the black curve of a
// well picked on the map without being listed, the selected levels of the current time period, and
// the current well's levels in the "Data" table. Rows chosen in the table become picks on the map;
// picks on the map or the chart make a well current here.
//
// GTWellViewerBase holds what the quality viewer does alike. XGTGWLViewerDialog.cpp holds the
// dialog, its data page and the picks, XGTGWLViewerDialogChart.cpp the curves, the axis scaling,
// the options and the time period, XGTGWLViewerDialogWells.cpp what the well table keeps of its own,
// XGTGWLViewerDialogExport.cpp the workbook.
class XGTGWLViewerDialog : public GTWellViewerBase<XDataViewerDialog, GTGWLModel, GTGWLProxyModel>
{
    Q_OBJECT
public:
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
    void addWells(QStringList wellIDs);
    // The data table and its caption show no well.
    void clearCurrentWell();

    virtual bool raiseCurve(QString id);

    XGTGWLPlot* m_GTPlot = nullptr;             // also m_Plot

signals:
    void dialogClosed();

public slots:
    // The table timer's end: the current row's well is picked on the map.
    void UpdateDataTable();
    void WellCollectionNameChanged(QString oldName, QString newName);
    virtual void TimePeriodChanged();
    void setControlTableHeaders();
    void Options_Clicked() override;
    void Export_Clicked() override;

protected:
    bool event(QEvent* event) override;

private:
    XPlotCurve* drawCurve(QString id) override;
    XPlotCurve* curveOf(QString id) const override;
    void dropSeries(const QString& id) override;
    bool showWellData(const QString& id) override;
    void announceClosed() override;
    void buildDialog(XGTWellItem* item);
    void resetZoomBase();
    // Curve samples of a series: seconds against the factor times the elevation (the no-data mark
    // as stored).
    static QVector<QPointF> levelPoints(const DBGTGWLElevationData& series, double factor);
};
