// The NWIS groundwater-level chart in a shown main window with a well layer:
// its set-up from the layer's chart options (titles in the user's length
// unit, axis ranges, date labels, the zoomer), a click on a site curve that
// picks the site on the map past a black current curve, the right-click
// rescale through the owning viewer, the tracker text, and a picture of
// three demo wells' daily levels downloaded from devweb.
#include "EnvSiteMapFixture.h"

#include "support/DevWeb.h"
#include "support/NWISSeriesFixture.h"
#include "support/Screenshot.h"

#include "charts/XPlotCurve.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISGWLPlot.h"
#include "layers/nwis/XNWISGWLZoomer.h"
#include "layers/nwis/XNWISWellFolder.h"
#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QSignalSpy>

#include <qwt_scale_draw.h>
#include <qwt_symbol.h>

namespace {

// A curve of the site through the points (x in days from 2000-01-01).
XPlotCurve* nwisCurve(QwtPlot* plot, const QString& site, const QVector<QPointF>& days, const QColor& colour)
{
    const double origin = XUtility::dateTimeToSeconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QVector<QPointF> points;
    for (const QPointF& day : days)
        points << QPointF(origin + day.x() * 86400.0, day.y());
    auto* curve = new XPlotCurve(site);
    curve->m_Id = site;
    curve->setSamples(points);
    curve->setPen(QPen(colour, 1.0));
    curve->attach(plot);
    return curve;
}

// The options' ranges: from one new year's day to another, a tick a year,
// the left axis from y0 (bottom) to y1.
void nwisWindow(chartOptions& options, int firstYear, int lastYear, double y0, double y1, double stepY)
{
    options.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(firstYear, 1, 1), QTime(0, 0)));
    options.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(lastYear, 1, 1), QTime(0, 0)));
    options.m_StepX = 365;
    options.m_Y0 = y0;
    options.m_Y1 = y1;
    options.m_StepY = stepY;
}

} // namespace

class TestNWISGWLChart : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void setUpFromTheChartOptions_data();
    void setUpFromTheChartOptions();
    void clickPicksTheSiteOnTheMap();
    void rightClickRescalesThroughTheViewer();
    void trackerShowsDateAndValue();
    void threeDemoWells();

private:
    XNWISWellItem* addWells(const QStringList& sites);
    // A shown chart of the layer in a widget of its own.
    XNWISGWLPlot* showChart(XNWISWellItem* item);

    DevWeb m_Web;
    std::unique_ptr<NWISSeriesFixture> m_Demo;
    std::unique_ptr<QWidget> m_Frame;
};

void TestNWISGWLChart::initTestCase()
{
    startFixture();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    m_Demo = std::make_unique<NWISSeriesFixture>(m_Web);
}

void TestNWISGWLChart::init()
{
    openWindow();
    g_CurrentUser->m_UnitSystemID = 1;
    XFolder* folder = m_Service.app->m_NWISWellFolder;
    QVERIFY(folder);
    folder->setCheckedUpToRoot(true);
    folder->setChecked(true, true);
}

void TestNWISGWLChart::cleanup()
{
    m_Frame.reset();
    closeWindow();
}

void TestNWISGWLChart::cleanupTestCase()
{
    m_Web.stop();
    stopFixture();
}

XNWISWellItem* TestNWISGWLChart::addWells(const QStringList& sites)
{
    auto* data = new ZNWISWellData;
    m_Demo->addSites(*data, sites);
    for (NWISSite& site : data->m_Sites) {
        const QPointF map = mercator(site.m_Longitude, site.m_Latitude);
        site.m_MapX = site.m_DisplayX = map.x();
        site.m_MapY = site.m_DisplayY = map.y();
    }
    m_Demo->pointAtDevWeb(*data->m_Retriever);
    auto* folder = static_cast<XFolder*>(m_Service.app->m_NWISWellFolder);
    return new XNWISWellItem(folder, data, QStringLiteral("Collection"));
}

XNWISGWLPlot* TestNWISGWLChart::showChart(XNWISWellItem* item)
{
    m_Frame = std::make_unique<QWidget>();
    m_Frame->resize(900, 420);
    auto* plot = new XNWISGWLPlot(m_Frame.get(), item);
    plot->resize(m_Frame->size());
    m_Frame->show();
    if (!QTest::qWaitForWindowExposed(m_Frame.get()))
        qWarning("the chart was not shown");
    return plot;
}

void TestNWISGWLChart::setUpFromTheChartOptions_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("storedTitle");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("feet") << 1 << "Depth to Water Level [m]" << "Depth to Water Level [ft]";
    QTest::newRow("metres") << 2 << "Depth from Land Surface to Water Level [ft]"
                            << "Depth from Land Surface to Water Level [m]";
}

void TestNWISGWLChart::setUpFromTheChartOptions()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, storedTitle);
    QFETCH(QString, shownTitle);

    g_CurrentUser->m_UnitSystemID = unitSystem;
    XNWISWellItem* item = addWells(m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), 1));
    chartOptions& options = item->m_NWISData->m_ChartOptions;
    options.m_TitleY = storedTitle;
    nwisWindow(options, 1990, 2020, 120.0, 20.0, 10.0);
    XNWISGWLPlot* plot = showChart(item);

    QCOMPARE(options.m_TitleY, shownTitle);
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), shownTitle);
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(plot->title().text(), QStringLiteral("Groundwater Level Time Series"));
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Date"));
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), options.m_X0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), options.m_X1);
    // The left axis keeps the options' order: depths run downwards.
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 120.0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 20.0);
    QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->label(options.m_X0).text(), QStringLiteral("01/01/1990"));
    QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->labelAlignment(), Qt::AlignHCenter | Qt::AlignBottom);
    QVERIFY(plot->m_Grid);
    QVERIFY(plot->m_Zoomer == plot->m_NWISZoomer);
    QCOMPARE(plot->m_NWISZoomer->rubberBandPen().color(), QColor(Qt::red));
    QCOMPARE(plot->m_NWISZoomer->rubberBandPen().style(), Qt::DotLine);
    QCOMPARE(plot->m_NWISZoomer->trackerMode(), QwtPicker::AlwaysOn);
}

void TestNWISGWLChart::clickPicksTheSiteOnTheMap()
{
    const QStringList sites = m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), 3);
    XNWISWellItem* item = addWells(sites);
    XNWISGWLPlot* plot = showChart(item);
    plot->setAxisScale(QwtPlot::xBottom, XUtility::dateTimeToSeconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0))),
        XUtility::dateTimeToSeconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0))) + 100 * 86400.0);
    plot->setAxisScale(QwtPlot::yLeft, 0.0, 40.0);
    for (int i = 0; i < 3; ++i)
        nwisCurve(plot, sites.at(i), { { 0, 10.0 * (i + 1) }, { 100, 10.0 * (i + 1) } }, Qt::blue);
    // The black current curve of a picked site that is not selected lies
    // nearer to the click, but cannot be picked.
    XPlotCurve* current = nwisCurve(plot, QStringLiteral("999"), { { 0, 20.5 }, { 100, 20.5 } }, Qt::black);
    current->m_Pickable = false;
    plot->replot();

    QSignalSpy picked(item, &XNWISItem::FeaturePickedSignal);
    const QPoint at(plot->transform(QwtPlot::xBottom, plot->axisScaleDiv(QwtPlot::xBottom).lowerBound() + 50 * 86400.0),
        plot->transform(QwtPlot::yLeft, 20.4));
    QTest::mouseClick(plot->canvas(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), sites.at(1));
    QCOMPARE(item->m_PickedSiteID, sites.at(1));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, sites.at(1));
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);

    // A drag zooms and picks nothing.
    QTest::mousePress(plot->canvas(), Qt::LeftButton, Qt::NoModifier, at);
    // Sent, not moved through the window system: under load the server's motion event may come
    // after the release, which would make the drag a click.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(120, 60), plot->canvas()->mapToGlobal(at + QPoint(120, 60)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot->canvas(), &move);
    QTest::mouseRelease(plot->canvas(), Qt::LeftButton, Qt::NoModifier, at + QPoint(120, 60));
    QCOMPARE(picked.count(), 1);
}

void TestNWISGWLChart::rightClickRescalesThroughTheViewer()
{
    XNWISWellItem* item = addWells(m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), 1));
    XNWISGWLPlot* plot = showChart(item);
    plot->setAxisScale(QwtPlot::yLeft, 0.0, 40.0);
    plot->replot();
    plot->m_NWISZoomer->setZoomBase(true);
    // What the viewer's UpdateAxisScales does: new left-axis scales.
    connect(plot->m_NWISZoomer, &XNWISGWLZoomer::AxisScalesWanted, plot,
        [plot]() { plot->setAxisScale(QwtPlot::yLeft, 100.0, 0.0, 20.0); });
    QSignalSpy wanted(plot->m_NWISZoomer, &XNWISGWLZoomer::AxisScalesWanted);
    QTest::mouseClick(plot->canvas(), Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(plot->m_NWISZoomer->zoomRectIndex(), 0u);
    // The new scales became the zoom base, and the right axis follows the left.
    QCOMPARE(plot->m_NWISZoomer->zoomBase().top(), 0.0);
    QCOMPARE(plot->m_NWISZoomer->zoomBase().bottom(), 100.0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight).lowerBound(), plot->axisScaleDiv(QwtPlot::yLeft).lowerBound());
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight).upperBound(), plot->axisScaleDiv(QwtPlot::yLeft).upperBound());
}

void TestNWISGWLChart::trackerShowsDateAndValue()
{
    XNWISWellItem* item = addWells(m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), 1));
    XNWISGWLPlot* plot = showChart(item);
    const double x = XUtility::dateTimeToSeconds(QDateTime(QDate(2004, 2, 29), QTime(13, 0)));
    QCOMPARE(plot->m_NWISZoomer->trackerTextF(QPointF(x, 12.345)).text(), QStringLiteral("02/29/2004, 12.35"));
}

void TestNWISGWLChart::threeDemoWells()
{
    // Three wells' daily means downloaded from devweb, one curve each in the
    // site's colour with its symbol, as the level viewer draws them.
    const QStringList sites = m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv"), 3);
    XNWISWellItem* item = addWells(sites);
    ZNWISData* data = item->m_NWISData;
    data->m_Retriever->RetrieveSeries(QStringLiteral("72019"), false, sites);
    QTRY_VERIFY_WITH_TIMEOUT(data->m_Retriever->m_Pending == 0 && data->m_Series.size() == 9, 20000);

    chartOptions& options = data->m_ChartOptions;
    nwisWindow(options, 2020, 2025, 160.0, 0.0, 20.0);
    XNWISGWLPlot* plot = showChart(item);
    const QList<QColor> colours { QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44) };
    for (int i = 0; i < sites.size(); ++i) {
        for (const NWISTimeSeries* series : data->m_Series.values(sites.at(i))) {
            if (series->m_StatisticCode != QLatin1String("00003"))
                continue;
            QVector<QPointF> points;
            for (const NWISTimeSeriesRecord& record : series->m_Records) {
                const double seconds = XUtility::dateTimeToSeconds(record.m_DateTime);
                if (record.m_Value != series->m_NoDataValue && seconds >= options.m_X0)
                    points << QPointF(seconds, record.m_Value);
            }
            auto* curve = new XPlotCurve(sites.at(i));
            curve->m_Id = sites.at(i);
            curve->setSamples(points);
            curve->setPen(QPen(colours.at(i), 1.0));
            curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(colours.at(i)), QPen(colours.at(i)), QSize(4, 4)));
            curve->attach(plot);
            QVERIFY(points.size() > 1000);
        }
    }
    plot->replot();
    QCOMPARE(plot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 3);
    saveScreenshot(m_Frame, QStringLiteral("nwis-gwl-chart.png"));
}

QTEST_MAIN(TestNWISGWLChart)
#include "tst_nwisgwlchart.moc"
