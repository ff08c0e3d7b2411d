#pragma once

#include <QDialog>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QTableWidget;
class XPlotCurve;
class XTimeSeriesPlot;

// Base of the series viewers of the public data services (NWIS and the
// Water Quality Portal): the operations through which a site layer item
// drives its viewer (those of the sites and axes doing nothing here), the
// replots, the listed curves, the site id of a control-table row, printing,
// image saving and Escape, which stops the layer's download instead of
// closing. A family's viewer gives its chart,
// its control table, how its download stops and how its curves go.
class PublicSiteViewer : public QDialog
{
    Q_OBJECT
public:
    // The control table's column that holds each row's site id.
    static constexpr int SiteIdColumn = 4;

    // Gives the memory of the viewer's curves back to the system (HeapRetention::giveBack).
    ~PublicSiteViewer() override;

    virtual bool RemoveSite(QString id);
    virtual void UpdateAxisScales();
    // RemoveCurve for each site.
    void RemoveCurves(QStringList ids);
    virtual void RemoveCurve(QString id);
    // With a chart: a replot, then the zoom base follows the axes.
    virtual void ReplotAndResetZoom();
    // Rows for the sites not yet listed, then their series are requested.
    virtual void AddSites(QStringList ids);
    // The axes rescaled; with a chart a replot on a new zoom base.
    virtual void UpdateChart();
    virtual void SetupControlTable();
    virtual void PopulateControlTable();
    // A row for the site unless it has one; whether a row was added.
    virtual bool AddSite(QString id);
    virtual bool RemoveRowFromControlTable(QString id);
    virtual bool SetCurrentRowOnControlTable(QString id);
    // The axes rescaled, then ReplotAndResetZoom.
    virtual void RefreshChart();
    // Left and right the x bounds (chart seconds), top the largest and
    // bottom the smallest y, over the listed curves and the viewer's curves
    // of a picked site: see XViewerCurves::dataBoundingRect.
    virtual QRectF GetDataBoundingRect(int mode) = 0;
    // Deletes the black curves of a picked site that is not selected.
    virtual void RemoveCurrentCurves() = 0;
    // Deletes every listed curve; their series may be drawn again.
    virtual void RemoveAllCurves() = 0;

    // The site id of a control-table row; empty for a row out of range.
    QString siteIdOfRow(int row) const;

    QString m_CurrentSiteID;        // the site the data table shows; empty when none
    QList<XPlotCurve*> m_Curves;    // curves of the listed sites, owned

public slots:
    virtual void setPlotSize();
    // Runs the print preview on the chart's picture; nothing without a chart.
    virtual void Print_Clicked();
    virtual void Save_Clicked();
    virtual void filterChanged();

protected:
    // The print preview keeps its place under printName.
    PublicSiteViewer(QWidget* parent, const QString& printName);

    // The viewer's chart (null until created) and its control table.
    virtual XTimeSeriesPlot* chart() const = 0;
    virtual QTableWidget* controlTable() const = 0;
    // The layer's download stops.
    virtual void stopDownload() = 0;

    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_PrintName;
};
