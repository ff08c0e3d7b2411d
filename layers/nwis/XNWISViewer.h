#pragma once

#include "charts/PublicSiteViewer.h"
#include "ui_XNWISViewer.h"

#include <QString>
#include <QStringList>

class NWISSite;
class XNWISItem;
class ZNWISData;

// Base of the two NWIS series viewers (groundwater levels and stream flow):
// the shared form, the keeping of the chart's curves (the daily values and
// the field measurements of a picked site kept apart), and the NWIS
// operations through which a layer item drives its viewer. The base draws
// nothing; a viewer creates the chart (m_Plot), fills the control table
// (the site number in column 4) and the data table, and overrides the
// operations. Escape stops the layer's download instead of closing.
class XNWISViewer : public PublicSiteViewer, public Ui::XNWISViewer
{
    Q_OBJECT
public:
    XNWISViewer(XNWISItem* item, QWidget* parent);
    ~XNWISViewer() override;

    virtual bool RemoveSites(QStringList siteIDs);
    virtual bool SetCurrentSiteCurves(QString siteID);
    virtual XPlotCurve* PlotWell(QString siteID);
    virtual bool IsSiteInControlTable(QString siteID);
    virtual void RequestAllData();
    virtual void RequestData(QString siteID);
    // Removes the sites with the control table hidden meanwhile, then rescales and replots.
    virtual void RemoveSitesAndRefresh(QStringList siteIDs);
    // Left and right the smallest and largest x (chart seconds), top and
    // bottom the largest and smallest y, over the listed curves (right-axis
    // ones skipped) and the two current curves: mode 1 over all samples;
    // modes 0 and 2 with x the current time period and y over the samples
    // inside it, ends included; other modes zeros. A side without a sample is 0.
    QRectF GetDataBoundingRect(int mode) override;
    // Deletes the two black curves of a picked site that is not selected.
    void RemoveCurrentCurves() override;
    void RemoveAllCurves() override;
    // Whether the site's curves are switched on in this viewer (each viewer
    // has its own switch in the site record); the base reads the level one.
    virtual bool SiteCurvesShown(NWISSite& site);

    // Empties the data table (its model loses every row) and its label, as
    // when the site it shows leaves the viewer.
    void clearDataTable();

    ZNWISData* m_Data;                          // the layer's data object, not owned
    XNWISItem* m_Item;                          // the item that opened the viewer, not owned
    XPlotCurve* m_CurrentFieldCurve = nullptr;  // owned; never in m_Curves
    XPlotCurve* m_CurrentDailyCurve = nullptr;  // owned; never in m_Curves
    XTimeSeriesPlot* m_Plot = nullptr;          // created by the viewer, a child of the form

protected:
    XTimeSeriesPlot* chart() const override;
    QTableWidget* controlTable() const override;
    void stopDownload() override;
};
