// Times the reading of large Water Quality Portal replies:
//   bench_wqpreplies [result rows] [station rows]      (default 200000 and 50000)
// Builds a zipped Result table and a zipped Station table in memory and reads
// them through the reply table into result records and site records, as the
// result download and the site search do.
#include "layers/wqp/NWQMCSite.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQPReplyTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>

namespace {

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
    zip.close();
    return archive;
}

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int results = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int stations = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    if (results <= 0 || stations <= 0) {
        std::fprintf(stderr, "usage: bench_wqpreplies [result rows] [station rows]\n");
        return 2;
    }

    const QByteArray resultReply = zippedTable(resultText(results));
    QElapsedTimer timer;
    timer.start();
    WQPReplyTable resultTable;
    if (!resultTable.open(resultReply))
        return 1;
    const qint64 unzipped = timer.elapsed();
    NWQMCTimeSeries series(QStringLiteral("USGS-383000121300001"), QStringLiteral("bench"));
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
        sites += site.m_SiteID.isEmpty() ? 0 : 1;
    }
    std::printf("station reply: %d rows, %.1f MB zipped, %d sites in %lld ms\n", stations,
        stationReply.size() / 1048576.0, sites, timer.elapsed());
    return 0;
}
