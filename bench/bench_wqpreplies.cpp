// Times the reading of large Water Quality Portal replies:
//   bench_wqpreplies [result rows] [station rows]      (default 200000 and 50000)
// Builds a zipped Result table and a zipped Station table in memory and reads
// them through the reply table into result records and site records, as the
// result download and the site search do. Then runs the site search dialog's
// search over 24 strips of devweb's "dense" answers until 50,000 sites fill
// its Filtered Sites table.
#include "BenchHome.h"
#include "BenchPrompts.h"
#include "BenchViews.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/XFolder.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCSite.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQPReplyTable.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTreeWidget>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>

namespace {

// Writes the text as the single member "table.tsv" of a zip kept in memory. If the archive cannot
// be created, it returns an empty array. If only the member fails to open, it still returns the
// closed archive, without that member.
QByteArray zippedTable(const QByteArray& text)
{
    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    QuaZipFile member(&zip);
    if (member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("table.tsv")))) {
        member.write(text);
        member.close();
    }
    // Closing writes the zip's central directory, so the archive is complete only after this call.
    zip.close();
    return archive;
}

// Builds the Result reply as tab-separated text with CRLF line ends: a header of twelve columns,
// then one row per record. The dates run backwards, since row i lies rows - i days after
// 1990-01-01, so with 200000 rows the first row is the latest and the last row is 1990-01-02. This
// gives the sort at the end of the read real work. Measure values step by 0.01 (row 5 gives 0.05).
// The detection column is left empty, and the lab name carries quotes.
QByteArray resultText(int rows)
{
    QByteArray text = "OrganizationIdentifier\tMonitoringLocationIdentifier\tActivityStartDate\tActivityStartTime/Time\t"
                      "ActivityStartTime/TimeZoneCode\tCharacteristicName\tResultSampleFractionText\t"
                      "ResultMeasureValue\tResultMeasure/MeasureUnitCode\tResultDetectionConditionText\t"
                      "LaboratoryName\tResultAnalyticalMethod/MethodIdentifier\r\n";
    const QDate start(1990, 1, 1);
    for (int i = 0; i < rows; ++i) {
        text += "USGS-CA\tUSGS-383000121300001\t" + start.addDays(rows - i).toString(Qt::ISODate).toLatin1()
            + "\t10:15:00\tPST\tNitrate\tDissolved\t" + QByteArray::number(i * 0.01) + "\tmg/L\t\t\"State\" Lab\t353.2\r\n";
    }
    return text;
}

// Builds the Station reply with eleven columns per row. Site i gets the ID USGS-(380000000 + i), a
// quoted name, and coordinates that move by 1e-5 degrees per row with six decimals. Row 1000, for
// example, lies at 38.010000, -121.510000.
QByteArray stationText(int rows)
{
    QByteArray text = "OrganizationIdentifier\tOrganizationFormalName\tMonitoringLocationIdentifier\t"
                      "MonitoringLocationName\tMonitoringLocationTypeName\tHUCEightDigitCode\tLatitudeMeasure\t"
                      "LongitudeMeasure\tCountryCode\tStateCode\tCountyCode\r\n";
    for (int i = 0; i < rows; ++i) {
        text += "USGS-CA\tUSGS California Water Science Center\tUSGS-" + QByteArray::number(380000000 + i)
            + "\t\"SITE " + QByteArray::number(i) + "\" NR VALLEY CA\tWell\t18020109\t"
            + QByteArray::number(38.0 + i * 1e-5, 'f', 6) + "\t" + QByteArray::number(-121.5 - i * 1e-5, 'f', 6)
            + "\tUS\t06\t067\r\n";
    }
    return text;
}

// The site search of 24 strips answered by devweb with 2,084 made-up sites
// each: the time from "Apply Filters" to the last of 50,000 rows.
int searchBench(const QString& home)
{
    // devweb is looked for in a folder beside the bench's own folder.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../devweb/devweb");
    const QString data = home + QStringLiteral("/web");
    // "--generate" writes devweb's demo data into the web folder under home. Any nonzero exit
    // stops the bench.
    if (QProcess::execute(program, { QStringLiteral("--generate"), data }) != 0) {
        std::fprintf(stderr, "bench_wqpreplies: devweb could not write its demo data\n");
        return 1;
    }
    QFile fault(data + QStringLiteral("/control/bench.fault"));
    // The control line asks devweb to give station searches dense answers, 24 strips of 2,084
    // sites each. That makes 50,016 sites, just over the 50,000 rows expected at the end.
    if (!fault.open(QIODevice::WriteOnly) || fault.write("/data/Station/search dense 24 2084\n") < 0) {
        std::fprintf(stderr, "bench_wqpreplies: cannot write the fault file\n");
        return 1;
    }
    fault.close();
    QProcess server;
    // Port 0 leaves the choice of port to devweb. Its first line of output is read as that port.
    server.start(program, { QStringLiteral("--data"), data, QStringLiteral("--port"), QStringLiteral("0") });
    if (!server.waitForReadyRead(20000)) {
        std::fprintf(stderr, "bench_wqpreplies: devweb did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();
    QSettings endpoint(home + QStringLiteral("/endpoint.ini"), QSettings::IniFormat);
    endpoint.setValue(QStringLiteral("WaterQualityPortal/Scheme"), QStringLiteral("http"));
    // The portal is pointed at the loopback server over plain http.
    endpoint.setValue(QStringLiteral("WaterQualityPortal/Host"), QStringLiteral("127.0.0.1:%1").arg(port));
    NWQMCPortal::setSettings(WebServiceEndpoint::singleHost(endpoint, QStringLiteral("WaterQualityPortal"),
        QStringLiteral("https"), QString()));

    GAppData appData;
    BenchPrompts prompts;
    XPrompt::setHandler(&prompts);
    QTreeWidget tree;
    // The box view that limits the search must live in a views folder that GAppData knows, so a
    // tree is made to hold that folder.
    auto* views = new XFolder(&tree, QStringLiteral("Views"));
    appData.m_ViewFolder = views;
    ZNWQMCData layer;
    // Just under 2 x 3 degrees, so that no rounding of the view's corners
    // adds a strip: 24 strips.
    layer.m_FiltrationOptions.m_Area = addBenchBoxView(views, 38.0, -122.0, 39.99999, -119.00001);
    layer.m_FiltrationOptions.m_AreaActive = true;
    // Automatic application is off, so the search starts only on the click that is timed below.
    layer.m_FiltrationOptions.m_AutoApply = 0;
    NWQMCDialog dialog(&layer);
    dialog.initialize();

    QElapsedTimer timer;
    timer.start();
    dialog.applyFiltersClicked();
    // The search keeps running after the click returns, so events are pumped in 50 ms slices until
    // it stops or 600 s have passed.
    while (dialog.search()->isRunning() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = timer.elapsed() / 1000.0;
    const int rows = dialog.table_filteredSites->rowCount();
    std::printf("site search: %d strips, %d rows in \"Filtered Sites\" in %.2f s (%.0f rows/s)\n",
        dialog.search()->requestsSent(), rows, seconds, rows / seconds);
    XPrompt::setHandler(nullptr);
    server.terminate();
    server.waitForFinished(5000);
    // The run counts as a success only when exactly 50,000 rows were filled.
    return rows == 50000 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int results = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int stations = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    // Text that is not a number converts to 0, so it is refused here along with negative counts.
    if (results <= 0 || stations <= 0) {
        std::fprintf(stderr, "usage: bench_wqpreplies [result rows] [station rows]\n");
        return 2;
    }

    // The reply is zipped before the clock starts, so only the reading is timed.
    const QByteArray resultReply = zippedTable(resultText(results));
    QElapsedTimer timer;
    timer.start();
    WQPReplyTable resultTable;
    if (!resultTable.open(resultReply))
        return 1;
    // This time covers opening the reply table alone; the time printed below also includes reading
    // the records and sorting them.
    const qint64 unzipped = timer.elapsed();
    NWQMCTimeSeries series(QStringLiteral("USGS-383000121300001"), QStringLiteral("bench"));
    // One record is reused for every row. Only rows that pass isUsable are stored, each as a copy.
    NWQMCTimeSeriesRecord record;
    while (resultTable.next()) {
        record.readResultRecord(resultTable);
        if (record.isUsable())
            series.m_Records.append(record);
    }
    series.sortRecords();
    std::printf("result reply: %d rows, %.1f MB zipped, %d records in %lld ms (unzipped in %lld ms)\n", results,
        resultReply.size() / 1048576.0, int(series.m_Records.size()), timer.elapsed(), unzipped);

    const QByteArray stationReply = zippedTable(stationText(stations));
    timer.restart();
    WQPReplyTable stationTable;
    if (!stationTable.open(stationReply))
        return 1;
    int sites = 0;
    NWQMCSite site;
    while (stationTable.next()) {
        site.readStationRecord(stationTable);
        // Only rows that yield a non-empty site ID are counted as sites.
        sites += site.m_SiteID.isEmpty() ? 0 : 1;
    }
    std::printf("station reply: %d rows, %.1f MB zipped, %d sites in %lld ms\n", stations,
        stationReply.size() / 1048576.0, sites, timer.elapsed());
    // The program's exit code is the one the site search returns.
    return searchBench(home.path());
}
