#pragma once

#include <QImage>

#include <qwt_plot.h>

class QwtPlotGrid;
class QwtPlotItem;
class XObjectItem;
class XScrollZoomer;

// The plot from which every time-series chart derives. It holds the chart's
// zoomer and grid, knows the site tree item whose sites it shows, renders
// itself into an image for printing and saving, and thickens a curve whose
// legend entry is checked. The x values of every series are seconds since
// 1900-01-01 00:00. The derived chart sets itself up in its constructor; the
// protected helpers below are the steps all charts share.
class XTimeSeriesPlot : public QwtPlot
{
    Q_OBJECT
public:
    XTimeSeriesPlot(QWidget* parent, XObjectItem* owner);
    ~XTimeSeriesPlot() override;

    // The chart at a resolution for print and files: the shorter side 1200
    // pixels, the proportions of the widget. Empty for a widget without area.
    QImage renderToImage();
    // Asks for a file and saves renderToImage there (PNG, JPEG or TIFF).
    virtual void SaveImage();

    // A legend whose entries can be checked; a checked entry thickens its
    // curve through LegendCheckedSlot.
    void insertCheckableLegend(QwtPlot::LegendPosition position);

    XScrollZoomer* m_Zoomer = nullptr;  // created and deleted by the derived chart
    QwtPlotGrid* m_Grid = nullptr;      // created and attached by the derived chart
    XObjectItem* m_Owner;               // the site tree item; receives curve picks

public slots:
    // A solid pen of the curve's colour, 3 pixels wide when checked and 1
    // when not; items that are not curves are left alone.
    virtual void LegendCheckedSlot(QwtPlotItem* pItem, bool checked);

protected:
    // No automatic replot, attached items deleted with the plot, at least
    // 50 pixels high.
    void applyPlotDefaults();
    // An axis title in the charts' axis font, Helvetica 8 pt.
    void setAxisTitleInChartFont(int axis, const QString& title);
    // Date labels on the bottom axis: an XScaleDraw from 1900-01-01 00:00
    // in date format, labels aligned as given.
    void installDateScale(Qt::Alignment labelAlignment = Qt::AlignHCenter | Qt::AlignVCenter);
    // The bottom and left axis titles in the axis font and the date scale below.
    void setupDateAxes(const QString& titleX, const QString& titleY,
                       Qt::Alignment labelAlignment = Qt::AlignHCenter | Qt::AlignVCenter);
    // Keeps the zoomer in m_Zoomer and gives it the charts' pens, scroll
    // bar policy and tracker; its curve picks go to the owner's FeaturePicked.
    void installZoomer(XScrollZoomer* zoomer);
};
