#pragma once

#include "layers/wqp/XNWQMCViewer.h"

#include <QString>
#include <QStringList>

class NWQMCSite;
class NWQMC_Model;
class NWQMC_ProxyModel;
class QCloseEvent;
class QTimer;
class chartOptions;

// The time-series viewer of one Water Quality Portal site collection: the
// collection's selected sites of visible types in the "Sites" table, their
// results downloaded on demand, one characteristic and one unit chosen from
// what the results hold, one curve per listed site, the black curve of a
// picked site that is not selected, and the current site's results in the
// "Data" table.
//
// XNWQMCViewerDialog.cpp holds construction, settings, the characteristic
// and unit lists, the current site and closing; XNWQMCViewerDialogSites.cpp
// the "Sites" table; XNWQMCViewerDialogChart.cpp the curves, the axis
// scaling and the chart options; XNWQMCViewerDialogExport.cpp the workbook.
class XNWQMCViewerDialog : public XNWQMCViewer
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, SiteIDColumn, SiteNameColumn,
        LongitudeColumn, LatitudeColumn, OrgIDColumn, OrgNameColumn, ControlColumnCount
    };
    enum : int { RowTimerMs = 300, HeaderStateVersion = 4 };

    XNWQMCViewerDialog(XNWQMCSiteItem* item, QWidget* parent);
    ~XNWQMCViewerDialog() override;

    static QString settingsGroup();
    // Whether the viewer lists the site: selected and of a visible type.
    bool takesPart(const NWQMCSite& site) const;

    // --- Sites table (XNWQMCViewerDialogSites.cpp) ---
    void PopulateControlTable() override;
    bool AddSite(QString id) override;
    void AddSites(QStringList ids) override;
    bool RemoveSite(QString id) override;
    bool RemoveSites(QStringList ids, bool dropData) override;
    void RemoveSitesAndData(QStringList ids) override;
    bool RemoveRowFromControlTable(QString id) override;
    bool SetCurrentRowOnControlTable(QString id) override;
    bool IsSiteListed(QString id) override;
    void RequestSelectedSites() override;
    void RequestSite(QString id) override;
    bool InsertRow2ControlTable(int row, const NWQMCSite& site);
    // The data table and its label show no site.
    void clearDataTable();

    // --- Curves and axes (XNWQMCViewerDialogChart.cpp) ---
    XPlotCurve* PlotSite(QString id) override;
    void PlotPickedSite(QString id);
    void PlotListedSites(bool replot);
    XPlotCurve* FindCurve(QString id) const;
    void RemoveCurve(QString id) override;
    bool SetCurrentCurve(QString id) override;
    void UpdateAxisScales() override;
    // Symbol sizes for the options' size number: of a new curve, and after
    // the options dialog.
    static int newSymbolSize(int sizeNumber);
    static int optionsSymbolSize(int sizeNumber);

    bool m_TableReady = false;
    NWQMC_Model* m_Model = nullptr;
    QTimer* m_DataTableTimer = nullptr;
    int m_SortDescending[ControlColumnCount] = {};
    NWQMC_ProxyModel* m_Proxy = nullptr;
    bool m_Initialized = false;
    QStringList m_SymbolNames;

signals:
    void dialogClosed();

public slots:
    void AllDataReceived();
    void PropertyChanged();
    void filterChanged() override;
    void PopulateData(QString SiteID, bool enforce = false);
    void FeaturePicked(QString siteId, int CallerID);
    void UpdateDataTable();
    void ControlTableClicked(int row, int column);
    void ControlTableCurrentChanged(int row, int column, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void dataReceived(QString location);
    void WellCollectionNameChanged(QString oldName, QString newName);
    virtual void TimePeriodChanged();
    virtual void Options_Clicked();
    virtual void OK_Clicked();
    virtual void Goto_Clicked();
    virtual void Panto_Clicked();
    virtual void Export_Clicked();
    virtual void Unit_Clicked(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Initialize();
    void InitControlTable();
    void SaveSettings();
    chartOptions& options() const;
    NWQMCSite* site(const QString& id) const;
    void connectTableSignals(bool on);
    void connectListSignals(bool on);
    // The zoom base follows the axes, then the scroll bars.
    void resetZoomBase();
    bool atZoomBase() const;
    // The site's curve drawn again when its On box is set, made current.
    void redrawSite(const QString& id);
    // The first series of the site leaves the collection's table.
    void dropFirstSeries(const QString& id);
    // Zoom To and Pan To.
    void flyToCurrentSite(bool zoom, const QString& noSiteMessage);
};
