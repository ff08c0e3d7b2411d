#pragma once

#include "layers/nwis/XNWISViewer.h"

#include <QString>
#include <QStringList>

class NWISGWLModel;
class NWISGWLProxyModel;
class NWISSite;
class NWISTimeSeries;
class QCloseEvent;
class QEvent;
class QTimer;
class XNWISGWLPlot;
class chartOptions;

// The groundwater-level viewer of one NWIS well layer: for each selected,
// displayed site switched on in the "Sites" table one curve per downloaded
// series in the site's colours (the daily values of the highest statistic
// with the site's symbol), black curves for a site picked on the map that is
// not selected, and the current site's values inside the chart's time range
// in the "Data" table. Series are downloaded per site by the layer's
// retriever for the parameter chosen above the chart; changing it or the
// manual-values box downloads everything again.
//
// XNWISGWLViewerDialog.cpp holds the construction, settings, picks, the
// parameter and the map navigation; XNWISGWLViewerDialogChart.cpp the curves,
// the axis scaling, the options and the time period;
// XNWISGWLViewerDialogSites.cpp the site table, the downloads and the data table.
class XNWISGWLViewerDialog : public XNWISViewer
{
    Q_OBJECT
public:
    enum : int { RowTimerMs = 300, ControlColumnCount = 8 };
    enum ControlColumn : int { OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn };

    XNWISGWLViewerDialog(XNWISItem* item, QWidget* parent);
    ~XNWISGWLViewerDialog() override;

    // "XNWISWLViewerDialogGeometry".
    static QString settingsGroup();
    // Symbol sizes for the options' size value: of a curve drawn by PlotWell,
    // and after the options dialog was accepted.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    bool RemoveSite(QString siteID) override;
    bool RemoveSites(QStringList siteIDs) override;
    // The automatic (or defined) ranges of both axes into the chart options and
    // the chart; depth below land surface ("72019") runs downwards.
    void UpdateAxisScales() override;
    void RemoveCurves(QStringList siteIDs) override;
    // Every curve of the site, the black daily one too (not the black field one).
    void RemoveCurve(QString siteID) override;
    void ReplotAndResetZoom() override;
    bool SetCurrentSiteCurves(QString siteID) override;
    void AddSites(QStringList siteIDs) override;
    // A curve per series of the site not yet drawn (values without the no-data
    // value); the daily values of the highest statistic above 0 carry the
    // site's symbol and are returned; null when there is no such curve. A site
    // without series is requested instead.
    XPlotCurve* PlotWell(QString siteID) override;
    void UpdateChart() override;
    void PopulateControlTable() override;
    bool AddSite(QString siteID) override;
    bool RemoveRowFromControlTable(QString siteID) override;
    bool SetCurrentRowOnControlTable(QString siteID) override;
    bool IsSiteInControlTable(QString siteID) override;
    void RequestAllData() override;
    void RequestData(QString siteID) override;
    void RefreshChart() override;
    void RemoveSitesAndRefresh(QStringList siteIDs) override;

    // The black curves of a picked site that is not selected.
    void PlotCurrentDailyValues(QString siteID);
    void PlotCurrentFieldMeasurements(QString siteID);
    // The site's listed curve of the highest statistic (daily values only
    // unless anyKind), else the black daily curve when it is the site's.
    XPlotCurve* FindSiteCurve(QString siteID, bool anyKind);
    XPlotCurve* FindFieldMeasurementCurve(QString siteID);
    // PlotWell for every selected, switched-on, displayed site.
    void PlotSelectedSites(bool replot);

    bool m_Ready = false;                       // table slots and picks are ignored while false
    NWISGWLModel* m_Model = nullptr;
    QTimer* m_TableTimer = nullptr;             // 300 ms, single shot: the data table follows the current row
    int m_SortDescending[ControlColumnCount] = {};
    NWISGWLProxyModel* m_ProxyModel = nullptr;
    bool m_Initialised = false;                 // settings are written only once set
    QStringList m_SymbolNames;
    XNWISGWLPlot* m_GWLPlot = nullptr;          // the chart, also m_Plot

signals:
    void dialogClosed();

public slots:
    virtual void TimePeriodChanged();
    virtual void Options_Clicked();
    virtual void OK_Clicked();
    virtual void Goto_Clicked();
    virtual void Panto_Clicked();
    // The exported sites and their levels into a workbook.
    virtual void Export_Clicked();
    void ControlTableClicked(int row, int column);
    void UpdateVObject(int row, int col);
    void SetSelection(int row, bool checked);
    void dataReceived(QString location);
    void PropertyChanged();
    void PopulateData(QString SiteID, bool enforce);
    void PopulateData(QString SiteID);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void FeaturePicked(QString siteId, int CallerID);
    // The timer's end: the current row's site is picked on the map.
    void UpdateDataTable();
    void WellCollectionNameChanged(QString oldName, QString newName);
    // Downloads stop, every series is discarded and downloaded again.
    void filterChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void InitViewer();
    void BuildControlTable();
    void SetControlTableHeaders();
    void InsertRow2ControlTable(int row, const NWISSite& site);
    void SaveSettings();
    void connectCellSignals(bool on);
    chartOptions& options() const;
    NWISSite* site(const QString& siteID) const;
    bool zoomedIn() const;
    // The zoom base reset and the scroll bars updated.
    void resetZoomBase();
    // UpdateAxisScales and a new zoom base unless zoomed in; the scroll bars.
    void rescaleUnlessZoomed();
    // A curve made the zoomer's current (secondary) curve and drawn on top.
    void raise(XPlotCurve* curve, bool secondary);
    // The site's curves drawn again after a style change of its row.
    void redrawSite(const QString& siteID);
    // A black curve of the site's series of the kind, kept in member.
    void plotCurrentCurve(const QString& siteID, int kind, XPlotCurve*& member);
    // The map flies to the current site; without one the warning.
    void flyToCurrentSite(bool zoom, const QString& warning);
};
