// The canvas clicks of a station viewer's picking zoomer, checked alike for every viewer that has one.
#include "support/ZoomerClicks.h"

#include "charts/XPickingZoomer.h"
#include "charts/chartOptions.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

void verifyZoomerClicks(QwtPlot* plot, XPickingZoomer* zoomer, const chartOptions& options, QSignalSpy& picks,
                        const std::function<bool(const QString& stationID)>& listed)
{
    QWidget* canvas = plot->canvas();

    // A right click resets a zoomed chart to the viewer's scales.
    const QRectF base = zoomer->zoomBase();
    zoomer->zoom(QRectF(base.center(), base.size() / 4.0));
    QCOMPARE(zoomer->zoomRectIndex(), 1u);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, canvas->rect().center());
    QCOMPARE(zoomer->zoomRectIndex(), 0u);
    const QwtScaleDiv& x = plot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(x.lowerBound(), options.m_X0);
    QCOMPARE(x.upperBound(), options.m_X1);
    QCOMPARE(picks.count(), 0);

    // A left click that ends a drag picks nothing; a plain one picks the nearest station's curve.
    const QPoint at = canvas->rect().center();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(3, 3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at + QPoint(3, 3));
    QCOMPARE(picks.count(), 0);
    zoomer->zoom(0);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(picks.count(), 1);
    QVERIFY(listed(QString::number(picks.first().first().toInt())));
}
