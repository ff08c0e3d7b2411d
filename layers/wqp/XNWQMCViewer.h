#pragma once

#include "ui_XNWQMCViewer.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class NWQMCTimeSeries;
class QKeyEvent;
class XNWQMCSiteItem;
class XNWQMC_Plot;
class XPlotCurve;
class ZNWQMCData;

// Base of the Water Quality Portal time-series viewer: the form, the site
// collection and its item, the chart with its curves (each listed curve
// knows the series it was drawn from), the operations through which the
// site item drives its viewer (doing nothing here), the bounds of the
// plotted data, removal of curves, printing, image saving and Escape, which
// stops the collection's download instead of closing.
class XNWQMCViewer : public QDialog, public Ui::XNWQMCViewer
{
    Q_OBJECT
public:
    // The control table's column that holds each row's site id.
    static constexpr int SiteIdColumn = 4;

    XNWQMCViewer(XNWQMCSiteItem* item, QWidget* parent);
    ~XNWQMCViewer() override;

    virtual bool RemoveSite(QString id);
    virtual bool RemoveSites(QStringList ids, bool dropData);
    virtual void UpdateAxisScales();
    virtual void RemoveCurves(QStringList ids);
    virtual void RemoveCurve(QString id);
    virtual void ReplotAndResetZoom();
    virtual bool SetCurrentCurve(QString id);
    virtual void AddSites(QStringList ids);
    virtual XPlotCurve* PlotSite(QString id);
    virtual void UpdateChart();
    virtual void SetupControlTable();
    virtual void PopulateControlTable();
    virtual bool AddSite(QString id);
    virtual bool RemoveRowFromControlTable(QString id);
    virtual bool SetCurrentRowOnControlTable(QString id);
    virtual bool IsSiteListed(QString id);
    virtual void RequestSelectedSites();
    virtual void RequestSite(QString id);
    virtual void RefreshChart();
    virtual void RemoveSitesAndData(QStringList ids);
    // Left and right the x bounds (chart seconds), top the largest and
    // bottom the smallest y, over the listed curves (those excluded from
    // bounds skipped) and the picked-site curve: mode 1 over every sample;
    // modes 0 and 2 with x the current time period and y over the samples
    // inside it, ends included (all samples while there is no period);
    // other modes zeros. A bound no sample set is 0.
    virtual QRectF GetDataBoundingRect(int mode);
    // Deletes the black curve of a picked site that is not selected.
    virtual void RemoveCurrentCurves();
    // Deletes every listed curve; their series may be drawn again.
    virtual void RemoveAllCurves();

    // The site id of a control-table row; empty for a row out of range.
    QString siteIdOfRow(int row) const;
    // The series a listed curve was drawn from; null for any other curve.
    NWQMCTimeSeries* seriesOf(const XPlotCurve* curve) const;

    QString m_CurrentSiteID;                // the site the data table shows
    ZNWQMCData* m_Data;                     // not owned
    XNWQMCSiteItem* m_SiteItem;             // not owned
    bool m_Closing = false;                 // set once destruction began
    XPlotCurve* m_PickedCurve = nullptr;    // owned; never in m_Curves
    XNWQMC_Plot* m_Plot = nullptr;          // created by the viewer, a child of the form
    QList<XPlotCurve*> m_Curves;            // curves of the listed sites, owned

public slots:
    virtual void setPlotSize();
    // Runs the print preview on the chart's picture; nothing without a chart.
    virtual void Print_Clicked();
    virtual void Save_Clicked();
    virtual void filterChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A listed curve and its series: the series counts as drawn.
    void keepCurve(XPlotCurve* curve, NWQMCTimeSeries* series);
    // The curve leaves the list; its series may be drawn again.
    void forgetCurve(XPlotCurve* curve);

private:
    QHash<const XPlotCurve*, NWQMCTimeSeries*> m_CurveSeries;
};
