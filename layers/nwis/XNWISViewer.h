#pragma once

#include "ui_XNWISViewer.h"

#include <QDialog>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class NWISSite;
class QKeyEvent;
class XNWISItem;
class XPlotCurve;
class XTimeSeriesPlot;
class ZNWISData;

// Base of the two NWIS series viewers (groundwater levels and stream flow):
// the shared form, the keeping of the chart's curves, and the operations
// through which an NWIS layer item drives its viewer. The base draws
// nothing; a viewer creates the chart (m_Plot), fills the control table
// (the site number in column 4) and the data table, and overrides the
// operations. Escape stops the layer's download instead of closing.
class XNWISViewer : public QDialog, public Ui::XNWISViewer
{
    Q_OBJECT
public:
    // The control table's column that holds each row's site number.
    static constexpr int SiteIdColumn = 4;

    XNWISViewer(XNWISItem* item, QWidget* parent);
    ~XNWISViewer() override;

    virtual bool RemoveSite(QString siteID);
    virtual bool RemoveSites(QStringList siteIDs);
    virtual void UpdateAxisScales();
    virtual void RemoveCurves(QStringList siteIDs);
    virtual void RemoveCurve(QString siteID);
    virtual void ReplotAndResetZoom();
    virtual bool SetCurrentSiteCurves(QString siteID);
    // Rows for the sites not yet listed, then their series are requested.
    virtual void AddSites(QStringList siteIDs);
    virtual XPlotCurve* PlotWell(QString siteID);
    virtual void UpdateChart();
    virtual void SetupControlTable();
    virtual void PopulateControlTable();
    // A row for the site unless it has one; whether a row was added.
    virtual bool AddSite(QString siteID);
    virtual bool RemoveRowFromControlTable(QString siteID);
    virtual bool SetCurrentRowOnControlTable(QString siteID);
    virtual bool IsSiteInControlTable(QString siteID);
    virtual void RequestAllData();
    virtual void RequestData(QString siteID);
    virtual void RefreshChart();
    // Removes the sites with the control table hidden meanwhile, then rescales and replots.
    virtual void RemoveSitesAndRefresh(QStringList siteIDs);
    // Left and right the smallest and largest x (chart seconds), top and
    // bottom the largest and smallest y, over the listed curves (right-axis
    // ones skipped) and the two current curves: mode 1 over all samples;
    // modes 0 and 2 with x the current time period and y over the samples
    // inside it, ends included; other modes zeros. A side without a sample is 0.
    virtual QRectF GetDataBoundingRect(int mode);
    // Deletes the two black curves of a picked site that is not selected.
    virtual void RemoveCurrentCurves();
    // Deletes every listed curve; their series may be drawn again.
    virtual void RemoveAllCurves();
    // Whether the site's curves are switched on in this viewer (each viewer
    // has its own switch in the site record); the base reads the level one.
    virtual bool SiteCurvesShown(NWISSite& site);

    // The site number of a control-table row; empty for a row out of range.
    QString siteIdOfRow(int row) const;
    // Empties the data table (its model loses every row) and its label, as
    // when the site it shows leaves the viewer.
    void clearDataTable();

    QString m_CurrentSiteID;                    // the site the data table shows; empty when none
    ZNWISData* m_Data;                          // the layer's data object, not owned
    XNWISItem* m_Item;                          // the item that opened the viewer, not owned
    XPlotCurve* m_CurrentFieldCurve = nullptr;  // owned; never in m_Curves
    XPlotCurve* m_CurrentDailyCurve = nullptr;  // owned; never in m_Curves
    XTimeSeriesPlot* m_Plot = nullptr;          // created by the viewer, a child of the form
    QList<XPlotCurve*> m_Curves;                // curves of the selected sites, owned

public slots:
    virtual void setPlotSize();
    // Runs the print preview on the chart's picture; nothing without a chart.
    virtual void Print_Clicked();
    virtual void Save_Clicked();
    virtual void filterChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
