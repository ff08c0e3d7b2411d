// Times the NWIS daily-value download of a well layer:
//   bench_waterml [sites] [values per series]      (default 20 and 45000)
// Writes devweb's demo data, serves them on a loopback port with the fault
// "dense" for every daily-value request (three series of that many daily
// values per site) and retrieves the sites of a well layer: the time from
// the retrieval to its last stored site; apart from the server's own
// writing and the transfer, the time of reading one reply into series; and
// the time of drawing every stored series as the level chart draws its
// curves (weeded lines, the main curve with symbols) into a 1200-pixel image.
#include "BenchHome.h"
#include "BenchWeb.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XPlotCurve.h"
#include "charts/XTimeSeriesPlot.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/NWISWaterMLParser.h"
#include "layers/nwis/ZNWISWellData.h"
#include "service/WebServiceEndpoint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>

#include <cstdio>

#include <qwt_symbol.h>

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int sites = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int values = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 45000;
    if (sites <= 0 || values <= 0) {
        std::fprintf(stderr, "bench_waterml: sites and values per series must be positive\n");
        return 2;
    }

    // One request more: the reply read alone below.
    BenchWeb web;
    if (!web.start(home.filePath(QStringLiteral("web")),
            QStringLiteral("/nwis/dv/ dense %1 %2\n").arg(sites + 1).arg(values), "bench_waterml"))
        return 1;
    QSettings settings(home.filePath(QStringLiteral("endpoint.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("NWIS/Scheme"), QStringLiteral("http"));
    settings.setValue(QStringLiteral("NWIS/ServicesHost"), web.host());
    const WebServiceEndpoint endpoint(settings, QStringLiteral("NWIS"), QStringLiteral("http"), QString(), QString());

    GAppData appData;
    ZNWISWellData layer;
    layer.m_Retriever->setEndpoint(endpoint);
    QStringList numbers;
    for (int i = 0; i < sites; ++i) {
        NWISSite site;
        site.m_SiteID = QStringLiteral("3800001210%1").arg(i, 5, 10, QLatin1Char('0'));
        site.m_SiteName = QStringLiteral("BENCH WELL %1").arg(i + 1);
        layer.m_Sites.insert(site.m_SiteID, site);
        numbers << site.m_SiteID;
    }

    int announced = 0;
    QObject::connect(layer.m_Retriever, &NWISTimeSeriesRetriever::DataAvailable, [&announced]() { ++announced; });
    QElapsedTimer timer;
    timer.start();
    layer.m_Retriever->RetrieveSeries(QStringLiteral("72019"), false, numbers);
    while (announced < sites && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double retrieval = timer.elapsed() / 1000.0;
    qint64 records = 0;
    for (const NWISTimeSeries* series : qAsConst(layer.m_Series))
        records += series->m_Records.size();
    std::printf("%d sites x 3 series x %d values: %d series, %lld records stored in %.2f s (server and transfer "
                "included)\n",
        sites, values, int(layer.m_Series.size()), records, retrieval);

    // One reply again, read alone.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(WebServiceEndpoint::request(endpoint.servicesUrl(
        QStringLiteral("/nwis/dv/?format=waterml,1.1&sites=380000121099999&startDT=1900-1-1&endDT=2100-1-1&parameterCD=72019"))));
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QByteArray body = reply->readAll();
    NWISWaterMLParser parser(QStringLiteral("380000121099999"), QString(), QStringLiteral("72019"), 0, QString());
    timer.restart();
    parser.parse(body, []() { return true; });
    const double parse = timer.elapsed() / 1000.0;
    const QList<NWISTimeSeries*> parsed = parser.takeSeries();
    const int parsedRecords = parsed.isEmpty() ? 0 : parsed.size() * parsed.first()->m_Records.size();
    qDeleteAll(parsed);
    std::printf("one reply of %.1f MB: %d records read in %.3f s (%.0f records/s); all %d sites' replies: %.2f s\n",
        body.size() / 1e6, parsedRecords, parse, parsedRecords / parse, sites, parse * sites);

    // Every stored series drawn.
    timer.restart();
    XTimeSeriesPlot chart(nullptr, nullptr);
    chart.resize(1200, 600);
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const NWISTimeSeries* series : qAsConst(layer.m_Series)) {
        QVector<QPointF> points;
        points.reserve(series->m_Records.size());
        for (const NWISTimeSeriesRecord& record : series->m_Records) {
            if (record.m_Value == series->m_NoDataValue)
                continue;
            points << QPointF(XUtility::dateTimeToSeconds(record.m_DateTime), record.m_Value);
            left = qMin(left, points.last().x());
            right = qMax(right, points.last().x());
            bottom = qMin(bottom, points.last().y());
            top = qMax(top, points.last().y());
        }
        auto* curve = new XPlotCurve(series->m_SiteID);
        curve->setSamples(points);
        curve->setStyle(QwtPlotCurve::Lines);
        auto* fitter = new XQwtWeedingCurveFitter(1.0);
        fitter->setTolerance(2.0);
        curve->setCurveFitter(fitter);
        curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
        if (series->m_StatisticCode == QLatin1String("00003"))
            curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue), QPen(Qt::blue), QSize(8, 8)));
        curve->attach(&chart);
    }
    chart.setAxisScale(QwtPlot::xBottom, left, right);
    chart.setAxisScale(QwtPlot::yLeft, top, bottom);
    // The renderer maps through the axes' scale divisions, which only a
    // replot (or this) brings up to date.
    chart.updateAxes();
    const double built = timer.elapsed() / 1000.0;
    const QImage image = chart.renderToImage();
    const double drawn = timer.elapsed() / 1000.0;
    std::printf("%d curves: samples built in %.2f s, drawn into a %dx%d image in %.2f s\n",
        int(chart.itemList(QwtPlotItem::Rtti_PlotCurve).size()), built, image.width(), image.height(), drawn - built);

    return announced == sites && records == qint64(sites) * 3 * values ? 0 : 1;
}
