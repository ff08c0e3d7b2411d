// The lines a plot keeps for its curves: after each change the viewers make (samples moved or
// replaced, new curves of the same wells, the axes, the pen, the thinning), a chart drawn from the
// kept lines shows exactly what the same chart of plain curves shows.
#include "charts/XPlotCurve.h"
#include "charts/XRecordSeriesData.h"
#include "framework/XQwtWeedingCurveFitter.h"

#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A daily series with a seasonal swing; shift moves every level.
QVector<QPointF> series(int days, double shift)
{
    QVector<QPointF> samples;
    for (int d = 0; d < days; ++d)
        samples.append(QPointF(d, 20.0 + shift + 3.0 * std::sin(d / 58.0) + 0.4 * std::sin(d * 1.7)));
    return samples;
}

// Samples read from records held elsewhere, as the level viewer's curves read their series.
class HeldRecords : public XRecordSeriesData
{
public:
    explicit HeldRecords(const QVector<QPointF>& records)
        : m_Records(records)
    {
    }
    size_t size() const override { return size_t(m_Records.size()); }
    QPointF sample(size_t index) const override { return m_Records.at(int(index)); }
    QRectF boundingRect() const override { return qwtBoundingRect(*this); }
    int recordId(size_t index) const override { return int(index); }

private:
    QVector<QPointF> m_Records;
};

// One plot of three well curves, as the level viewer sets them up, with kept lines or without;
// the kept curves hold their samples in an array or read them from records.
class WellChart
{
public:
    explicit WellChart(bool keeping, bool records = false)
        : m_Keeping(keeping)
        , m_Records(records)
    {
        m_Plot.resize(420, 300);
        m_Plot.setAxisScale(QwtPlot::xBottom, 0, 800);
        m_Plot.setAxisScale(QwtPlot::yLeft, 10, 35);
        for (int well = 0; well < 3; ++well)
            add(well, series(700 + 50 * well, 3.0 * well));
        m_Plot.show();
    }

    // A curve of the well, replacing the one it has.
    void add(int well, const QVector<QPointF>& samples, double tolerance = 2.0)
    {
        delete m_Curves.value(well);
        const QString id = QString::number(100 + well);
        QwtPlotCurve* curve = m_Keeping ? new XPlotCurve(id) : new QwtPlotCurve(id);
        curve->setPen(QPen(QColor::fromHsv(90 * well, 200, 200), 1.0));
        curve->setStyle(QwtPlotCurve::Lines);
        m_Curves.insert(well, curve);
        setSamples(well, samples);
        auto* fitter = new XQwtWeedingCurveFitter(1.0);
        fitter->setTolerance(tolerance);
        curve->setCurveFitter(fitter);
        curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
        curve->attach(&m_Plot);
    }

    // New samples of the well's curve, held as the chart holds them.
    void setSamples(int well, const QVector<QPointF>& samples)
    {
        QwtPlotCurve* curve = m_Curves.value(well);
        if (m_Records && m_Keeping)
            curve->setData(new HeldRecords(samples));
        else
            curve->setSamples(samples);
    }

    QwtPlot& plot() { return m_Plot; }
    QwtPlotCurve* curve(int well) const { return m_Curves.value(well); }

    QImage shot()
    {
        m_Plot.replot();
        return m_Plot.canvas()->grab().toImage();
    }

private:
    bool m_Keeping;
    bool m_Records;
    QwtPlot m_Plot;
    QMap<int, QwtPlotCurve*> m_Curves;
};

using Change = std::function<void(WellChart&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestCurveLineCache : public QObject
{
    Q_OBJECT
private slots:
    void keptLinesDrawAsPlainCurves_data();
    void keptLinesDrawAsPlainCurves();
};

void TestCurveLineCache::keptLinesDrawAsPlainCurves_data()
{
    QTest::addColumn<bool>("records");
    QTest::addColumn<Change>("change");
    for (const bool records : { false, true }) {
        const char* held = records ? " (read from records)" : "";
        QTest::addRow("nothing%s", held) << records << Change([](WellChart&) {});
        QTest::addRow("one level moved, same count%s", held) << records << Change([](WellChart& chart) {
            QVector<QPointF> samples = series(700, 0.0);
            samples[350].ry() += 6.0;
            chart.setSamples(0, samples);
        });
        QTest::addRow("new curves of the same wells, equal samples%s", held) << records << Change([](WellChart& chart) {
            for (int well = 0; well < 3; ++well)
                chart.add(well, series(700 + 50 * well, 3.0 * well));
        });
        QTest::addRow("new curve of a well, other samples%s", held) << records << Change([](WellChart& chart) {
            chart.add(1, series(750, -4.0));
        });
        QTest::addRow("time period narrowed%s", held) << records << Change([](WellChart& chart) {
            chart.plot().setAxisScale(QwtPlot::xBottom, 200, 400);
        });
        QTest::addRow("level axis moved%s", held) << records << Change([](WellChart& chart) {
            chart.plot().setAxisScale(QwtPlot::yLeft, 15, 30);
        });
        QTest::addRow("pen widened%s", held) << records << Change([](WellChart& chart) {
            chart.curve(2)->setPen(QPen(Qt::darkRed, 3.0));
        });
        QTest::addRow("thinning changed%s", held) << records << Change([](WellChart& chart) {
            chart.add(0, series(700, 0.0), 0.0);
        });
        QTest::addRow("a curve hidden%s", held) << records << Change([](WellChart& chart) {
            chart.curve(1)->setVisible(false);
        });
        QTest::addRow("plot resized%s", held) << records << Change([](WellChart& chart) {
            chart.plot().resize(600, 380);
        });
    }
}

void TestCurveLineCache::keptLinesDrawAsPlainCurves()
{
    QFETCH(bool, records);
    QFETCH(Change, change);
    WellChart kept(true, records);
    WellChart plain(false);
    QVERIFY(QTest::qWaitForWindowExposed(&kept.plot()));
    QVERIFY(QTest::qWaitForWindowExposed(&plain.plot()));
    QCOMPARE(kept.shot(), plain.shot());
    change(kept);
    change(plain);
    QCOMPARE(kept.shot(), plain.shot());
    // Drawn once more from the lines kept by the last paint.
    QCOMPARE(kept.shot(), plain.shot());
}

QTEST_MAIN(TestCurveLineCache)
#include "tst_curvelinecache.moc"
