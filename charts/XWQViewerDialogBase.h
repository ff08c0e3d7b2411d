#pragma once

#include "framework/XDialog.h"
#include "ui_XWQViewerDialogBase.h"

#include <QList>
#include <QRectF>
#include <QString>

class QTableWidget;
class QwtPlotItem;
class XPlotCurve;
class XTimeSeriesPlot;

// Base of the viewers that chart one chosen parameter of a set of sites:
// the parameter row on top (with measurement method and unit, hidden until
// a viewer offers them, and the log-scale switch), the bottom row of
// XDataViewerDialog without its extra check boxes, and the same curve
// keeping. Row 1 of the grid belongs to the viewer, which sets
// m_ControlTable and m_Plot. The destructor removes every curve and item
// itself; the chart must still exist then (as a child of the dialog). The
// memory freed goes back to the system (HeapRetention::giveBack).
class XWQViewerDialogBase : public XDialog, public Ui::XWQViewerDialogBase
{
    Q_OBJECT
public:
    XWQViewerDialogBase(QWidget* parent, Qt::WindowFlags flags);
    ~XWQViewerDialogBase() override;

    // Makes the site's curves the zoomer's current ones; whether it has one.
    virtual bool SetCurrentCurve(QString id) = 0;
    // See XViewerCurves::dataBoundingRect; right-axis curves do not count.
    virtual QRectF GetDataBoundingRect(int mode);
    virtual void ClearPlotItems();
    virtual void RemoveCurrentCurves();
    virtual void RemoveAllCurves();

    // Replots the chart and makes its scales the zoom base; nothing without
    // a chart. Called after sites were added to or removed from the viewer.
    void Replot();

    QTableWidget* m_ControlTable = nullptr;     // the viewer's table of sites
    XTimeSeriesPlot* m_Plot = nullptr;
    XPlotCurve* m_ActiveSecondaryCurve = nullptr;
    XPlotCurve* m_ActiveCurve = nullptr;
    QList<XPlotCurve*> m_Curves;                // owned
    QList<QwtPlotItem*> m_PlotItems;            // owned
    // Set once destruction began, before the curves go.
    bool m_Closing = false;

public slots:
    virtual void languageChange();
    // Prints the chart through the print preview, settings name "WQViewerDialog".
    virtual void Print_Clicked();
    virtual void Save_Clicked();
    virtual void Export_Clicked();
    virtual void ShowDubiousDataClicked();
    virtual void Goto_Clicked();
    virtual void Panto_Clicked();
    virtual void Options_Clicked();
    virtual void OK_Clicked();
};
