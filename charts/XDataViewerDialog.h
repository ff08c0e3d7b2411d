#pragma once

#include "framework/XDialog.h"
#include "ui_XDataViewerDialog.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QwtPlotItem;
class XPlotCurve;
class XTimeSeriesPlot;

// Base of the viewers that chart one kind of measurement for a set of sites.
// It gives the common bottom row (display check boxes, progress, Pan To,
// Zoom To, Options, More Actions with Export Data, Save Chart and Print
// Chart, Close), owns the curve list and the further plot items and cleans
// them up, and declares the operations through which the site tree items
// and the dialog's controls drive a viewer. Row 0 of the grid belongs to
// the viewer's chart and tables; the viewer creates m_Plot.
class XDataViewerDialog : public XDialog, public Ui::XDataViewerDialog
{
    Q_OBJECT
public:
    XDataViewerDialog(QWidget* parent, Qt::WindowFlags flags);
    // Sets m_Closing, then releases the lists, not their items: whatever is
    // still attached to the chart is deleted with the chart. The memory freed
    // goes back to the system (HeapRetention::giveBack).
    ~XDataViewerDialog() override;

    // The QwtSymbol style of a symbol choice of the program: 0 None,
    // 1 Circle, 2 Square, 3 Diamond, 4 Star, 5 Hexagon, 6 Triangle,
    // 7 Downward Triangle, 8 Cross; any other number gives no symbol (-1).
    static int toQwtSymbolStyle(int symbol);

    virtual void UpdateAxisScales();
    virtual void RemoveCurves(QStringList ids);
    virtual void RemoveCurve(QString id);
    virtual void ReplotAndResetZoom();
    virtual XPlotCurve* PlotWell(QString id);
    virtual void UpdateChart();
    virtual void SetupControlTable(QWidget* parent);
    virtual void PopulateControlTable();
    virtual bool SetCurrentRowOnControlTable(QString id);
    virtual void RefreshChart();
    virtual void ClearPlotItems();
    // See XViewerCurves::dataBoundingRect.
    virtual QRectF GetDataBoundingRect(int mode);
    virtual void RemoveCurrentCurves();
    virtual void RemoveAllCurves();

    XTimeSeriesPlot* m_Plot = nullptr;          // created by the viewer
    XPlotCurve* m_ActiveSecondaryCurve = nullptr;
    XPlotCurve* m_ActiveCurve = nullptr;        // counts in the data bounds
    QList<XPlotCurve*> m_Curves;                // owned
    QList<QwtPlotItem*> m_PlotItems;            // owned
    // Set once destruction began: the chart's layout hooks must no longer
    // reach into the viewer.
    bool m_Closing = false;

public slots:
    virtual void setPlotSize();
    // Prints the chart through the print preview, settings name "DataViewerDialog".
    virtual void Print_Clicked();
    virtual void Save_Clicked();
    virtual void Export_Clicked();
    virtual void ShowDubiousDataClicked();
    virtual void ShowEDDMarksClicked();
    virtual void ShowDynamicWLClicked();
    virtual void Goto_Clicked();
    virtual void Panto_Clicked();
    virtual void Options_Clicked();
    virtual void OK_Clicked();
    virtual void languageChange();
};
