#pragma once

#include "layers/nwis/NWISSeriesExport.h"
#include "layers/nwis/XNWISViewer.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class NWISSeriesModel;
class NWISSeriesProxyModel;
class NWISSite;
class NWISTimeSeries;
class QCloseEvent;
class QEvent;
class QSortFilterProxyModel;
class QTimer;
class XNWISSeriesPlot;
class chartOptions;

// What the two NWIS series viewers (groundwater levels of a well layer,
// stream flow of a station layer) share: for each selected, displayed site
// switched on in the "Sites" table one curve per downloaded series in the
// site's colours (the daily values of the highest statistic with the site's
// symbol), black curves for a site picked on the map that is not selected,
// and the current site's values inside the chart's time range in the "Data"
// table. Series are downloaded per site by the layer's retriever for the
// parameter chosen above the chart; changing it or the manual-values box
// downloads everything again. The viewers differ in their parameters, the
// unit of their values, the site's style fields they use, a few rules of
// drawing and their texts, which they give through the protected virtual
// members below. A viewer runs initialise() from its own constructor, where
// those members answer as its own, and saves its settings in its destructor.
//
// XNWISSeriesViewer.cpp holds the construction, settings, picks, the
// parameter and the map navigation; XNWISSeriesViewerChart.cpp the curves,
// the axis scaling, the options and the time period;
// XNWISSeriesViewerSites.cpp the site table, the downloads and the data table.
class XNWISSeriesViewer : public XNWISViewer
{
    Q_OBJECT
public:
    enum : int { RowTimerMs = 300, ControlColumnCount = 8 };
    enum ControlColumn : int { OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn };

    // A site's curve style in one viewer: the site record keeps one for each.
    struct SiteStyle
    {
        int& shown;             // the "On" column: curves drawn only when set
        QColor& line;           // pen of the curves
        QColor& symbolColor;    // fill of the symbols
        int& symbol;            // symbol number of the daily-value curve
    };

    ~XNWISSeriesViewer() override;

    // Symbol sizes for the options' size value: of a curve drawn by PlotWell,
    // and after the options dialog was accepted.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    bool RemoveSite(QString siteID) override;
    bool RemoveSites(QStringList siteIDs) override;
    // The automatic (or defined) ranges of both axes into the chart options and
    // the chart; see runsDownwards.
    void UpdateAxisScales() override;
    // Every curve of the site, the black daily one too (not the black field one).
    void RemoveCurve(QString siteID) override;
    bool SetCurrentSiteCurves(QString siteID) override;
    // A curve per series of the site not yet drawn (values without the no-data
    // value), weeded where weedsCurve says so; the daily values of the highest
    // statistic above 0 carry the site's symbol and are returned; null when
    // there is no such curve. A site without series is requested instead.
    XPlotCurve* PlotWell(QString siteID) override;
    void PopulateControlTable() override;
    bool AddSite(QString siteID) override;
    bool RemoveRowFromControlTable(QString siteID) override;
    bool SetCurrentRowOnControlTable(QString siteID) override;
    bool IsSiteInControlTable(QString siteID) override;
    void RequestAllData() override;
    void RequestData(QString siteID) override;
    void RemoveSitesAndRefresh(QStringList siteIDs) override;
    // The switch of the site's style in this viewer (styleOf).
    bool SiteCurvesShown(NWISSite& site) override;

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
    NWISSeriesModel* m_Model = nullptr;
    QTimer* m_TableTimer = nullptr;             // 300 ms, single shot: the data table follows the current row
    int m_SortDescending[ControlColumnCount] = {};
    QSortFilterProxyModel* m_ProxyModel = nullptr;
    bool m_Initialised = false;                 // settings are written only once set
    QStringList m_SymbolNames;
    XNWISSeriesPlot* m_SeriesPlot = nullptr;    // the chart, also m_Plot

signals:
    void dialogClosed();

public slots:
    virtual void TimePeriodChanged();
    virtual void Options_Clicked();
    // Saves the settings, accepts and announces the close.
    virtual void OK_Clicked();
    virtual void Goto_Clicked();
    virtual void Panto_Clicked();
    // The exported sites and their values into a workbook.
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
    XNWISSeriesViewer(XNWISItem* item, QWidget* parent);

    // Builds the viewer; run once from the viewer's constructor.
    void initialise();
    void SaveSettings();
    // The sites get their rows, with the table hidden meanwhile and the
    // project marked modified for each.
    void addRows(const QStringList& siteIDs);
    // The layer's retriever stops its downloads.
    void abortDownloads();

    // What a viewer gives: the kind of its series (their unit, its workbook
    // export); the parameters offered (text, codes requested); the geometry
    // group of its settings; the site's style fields it uses; the Pan To
    // warning without a current site.
    virtual NWISSeriesExport::Kind seriesKind() const = 0;
    virtual QList<QPair<QString, QString>> parameters() const = 0;
    virtual QString geometryGroup() const = 0;
    virtual SiteStyle styleOf(NWISSite& site) const = 0;
    virtual QString panWarning() const = 0;
    // Its chart, data table model and sorting proxy (parented by the viewer).
    virtual XNWISSeriesPlot* createPlot() = 0;
    virtual NWISSeriesModel* createModel() = 0;
    virtual QSortFilterProxyModel* createProxyModel() = 0;
    // Whether a series curve of that many points gets the weeding fitter.
    virtual bool weedsCurve(int points) const = 0;
    // Whether the automatic left axis runs from the larger value at the bottom.
    virtual bool runsDownwards() const = 0;
    // After the "Symbol" header's choice, before the replot; nothing by default.
    virtual void symbolsChosen();

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void InitViewer();
    void BuildControlTable();
    void SetControlTableHeaders();
    void InsertRow2ControlTable(int row, NWISSite& site);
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
