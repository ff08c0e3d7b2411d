/*
 * Base plot of the time-series charts. Derived charts call the protected set-up helpers from their
 * constructors. renderToImage serves both saving and printing. The checkable legend sends each
 * check through LegendCheckedSlot to change a curve's pen. installZoomer is the one place where
 * zoomer and owner meet: the zoomer's curve picks are forwarded to the owner item.
 */
#include "charts/XTimeSeriesPlot.h"

#include "app/XUtility.h"
#include "charts/XScaleDraw.h"
#include "charts/XScrollZoomer.h"
#include "framework/XObjectItem.h"

#include <QDateTime>

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_renderer.h>
#include <qwt_text.h>

XTimeSeriesPlot::XTimeSeriesPlot(QWidget* parent, XObjectItem* owner)
    : QwtPlot(parent)
    , m_Owner(owner)
{
}

XTimeSeriesPlot::~XTimeSeriesPlot() = default;

QImage XTimeSeriesPlot::renderToImage()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return QImage();
    // Keeps the widget's proportions with the shorter side at 1200: an 800×400 widget gives
    // 800*1200/400 = 2400 by 1200 (integer division truncates).
    const QSize size = h <= w ? QSize(w * 1200 / h, 1200) : QSize(1200, h * 1200 / w);
    QImage image(size, QImage::Format_ARGB32);
    // The image starts transparent, so anything the renderer leaves unpainted stays clear.
    image.fill(Qt::transparent);
    QwtPlotRenderer renderer;
    renderer.renderTo(this, image);
    return image;
}

void XTimeSeriesPlot::SaveImage()
{
    const QImage image = renderToImage();
    XUtility::saveImageAs(image);
}

void XTimeSeriesPlot::insertCheckableLegend(QwtPlot::LegendPosition position)
{
    auto* legend = new QwtLegend;
    legend->setDefaultItemMode(QwtLegendData::Checkable);
    insertLegend(legend, position);
    connect(legend, &QwtLegend::checked, this,
            [this](const QVariant& itemInfo, bool on, int) { LegendCheckedSlot(infoToItem(itemInfo), on); });
}

void XTimeSeriesPlot::LegendCheckedSlot(QwtPlotItem* pItem, bool checked)
{
    // Only curves get a new pen; any other item, or a null one, returns without a replot.
    if (!pItem || pItem->rtti() != QwtPlotItem::Rtti_PlotCurve)
        return;
    auto* curve = static_cast<QwtPlotCurve*>(pItem);
    curve->setPen(QPen(QBrush(curve->pen().color(), Qt::SolidPattern), checked ? 3.0 : 1.0, Qt::SolidLine,
                       Qt::SquareCap, Qt::BevelJoin));
    // Charts set up with applyPlotDefaults have automatic replot off, so without this call the new
    // width would not show.
    replot();
}

void XTimeSeriesPlot::applyPlotDefaults()
{
    setAutoReplot(false);
    setAutoDelete(true);
    setMinimumHeight(50);
}

void XTimeSeriesPlot::setAxisTitleInChartFont(int axis, const QString& title)
{
    QwtText text(title);
    text.setFont(QFont(QStringLiteral("Helvetica"), 8));
    setAxisTitle(axis, text);
}

void XTimeSeriesPlot::installDateScale(Qt::Alignment labelAlignment)
{
    // The time origin of the charts, the application's no-date value.
    setAxisScaleDraw(QwtPlot::xBottom, new XScaleDraw(QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 0));
    setAxisLabelAlignment(QwtPlot::xBottom, labelAlignment);
}

void XTimeSeriesPlot::setupDateAxes(const QString& titleX, const QString& titleY, Qt::Alignment labelAlignment)
{
    setAxisTitleInChartFont(QwtPlot::xBottom, titleX);
    setAxisTitleInChartFont(QwtPlot::yLeft, titleY);
    installDateScale(labelAlignment);
}

void XTimeSeriesPlot::installZoomer(XScrollZoomer* zoomer)
{
    m_Zoomer = zoomer;
    zoomer->setRubberBandPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    zoomer->setTrackerPen(QPen(Qt::black));
    zoomer->setHScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zoomer->setTrackerMode(QwtPicker::AlwaysOn);
    // String-based connect: a mismatched FeaturePicked signature shows up only at run time, not at
    // compile time.
    if (m_Owner)
        connect(zoomer, SIGNAL(FeaturePicked(QString)), m_Owner, SLOT(FeaturePicked(QString)));
}
