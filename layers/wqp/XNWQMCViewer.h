#pragma once

#include "charts/PublicSiteViewer.h"
#include "ui_XNWQMCViewer.h"

#include <QHash>
#include <QString>
#include <QStringList>

class NWQMCTimeSeries;
class XNWQMCSiteItem;
class XNWQMC_Plot;
class ZNWQMCData;

// Base of the Water Quality Portal time-series viewer: the form, the site
// collection and its item, the chart with its curves (each listed curve
// knows the series it was drawn from), the portal's operations through
// which the site item drives its viewer (doing nothing here), the bounds of
// the plotted data and removal of curves. Escape stops the collection's
// download instead of closing.
class XNWQMCViewer : public PublicSiteViewer, public Ui::XNWQMCViewer
{
    Q_OBJECT
public:
    XNWQMCViewer(XNWQMCSiteItem* item, QWidget* parent);
    ~XNWQMCViewer() override;

    virtual bool RemoveSites(QStringList ids, bool dropData);
    virtual bool SetCurrentCurve(QString id);
    virtual XPlotCurve* PlotSite(QString id);
    virtual bool IsSiteListed(QString id);
    virtual void RequestSelectedSites();
    virtual void RequestSite(QString id);
    virtual void RemoveSitesAndData(QStringList ids);
    // Left and right the x bounds (chart seconds), top the largest and
    // bottom the smallest y, over the listed curves (those excluded from
    // bounds skipped) and the picked-site curve: mode 1 over every sample;
    // modes 0 and 2 with x the current time period and y over the samples
    // inside it, ends included (all samples while there is no period);
    // other modes zeros. A bound no sample set is 0.
    QRectF GetDataBoundingRect(int mode) override;
    // Deletes the black curve of a picked site that is not selected.
    void RemoveCurrentCurves() override;
    void RemoveAllCurves() override;

    // The series a listed curve was drawn from; null for any other curve.
    NWQMCTimeSeries* seriesOf(const XPlotCurve* curve) const;

    ZNWQMCData* m_Data;                     // not owned
    XNWQMCSiteItem* m_SiteItem;             // not owned
    bool m_Closing = false;                 // set once destruction began
    XPlotCurve* m_PickedCurve = nullptr;    // owned; never in m_Curves
    XNWQMC_Plot* m_Plot = nullptr;          // created by the viewer, a child of the form

protected:
    XTimeSeriesPlot* chart() const override;
    QTableWidget* controlTable() const override;
    void stopDownload() override;
    // A listed curve and its series: the series counts as drawn.
    void keepCurve(XPlotCurve* curve, NWQMCTimeSeries* series);
    // The curve leaves the list; its series may be drawn again.
    void forgetCurve(XPlotCurve* curve);

private:
    QHash<const XPlotCurve*, NWQMCTimeSeries*> m_CurveSeries;
};
