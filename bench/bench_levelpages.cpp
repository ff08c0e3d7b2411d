// Times the groundwater-level pages of one long series:
//   bench_levelpages [records]          (default 1000000)
// Writes the demo data with the local data service (devservice, built beside this program), adds a
// well with that many levels (15-minute logger values), serves it on a loopback port and fetches its
// pages. Then, on the same compressed bytes: raw zlib inflate, the program's inflater, the record
// decoder, both together, the cached block written and read, and the retriever's whole run through
// the service.
#include "BenchHome.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/DBGWLElevationData.h"
#include "service/ServiceCallScope.h"

#include "soapDataService2SoapProxy.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>

#include <sqlite3.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

const int BenchWell = 5000;
const int PageSize = 4000;

bool fail(const char* what)
{
    std::fprintf(stderr, "bench_levelpages: %s\n", what);
    return false;
}

// A well measured every 15 minutes from 1995 on: a seasonal swing, a slow decline, noise; a few
// comments. The random source has a fixed seed.
bool addLoggerWell(const QString& database, int records)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return fail("cannot open the demo database");
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"
                     "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, LastUpdateGWL)"
                     " VALUES (5000, 1, 'LOGGER-5000', 85, '2024-12-31 00:00:00');"
                     "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation,"
                     " VerticalDatumID, IsCurrent) VALUES (5000, 5000, 52.3, 53.1, 2, 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID,"
                       " MeasurementDateTime, GWLElevation, DepthToWater, WellActivityID, MeasurementMethodID,"
                       " IsDubious, IsEDD, AuxCode, DataTrackingID, Comments, VerticalDatumID, AuxValue,"
                       " DataProviderID) VALUES (?1, 5000, ?2, ?3, ?4, 1, 3, ?5, 0, 0, 'DT-0001', ?6, 2, 0.0, 1)",
                       -1, &insert, nullptr);
    std::mt19937_64 random(20240601);
    std::normal_distribution<double> noise(0.0, 0.05);
    const QDateTime start(QDate(1995, 1, 1), QTime(0, 0), Qt::UTC);
    bool ok = insert != nullptr;
    for (int i = 0; ok && i < records; ++i) {
        const QDateTime at = start.addSecs(qint64(i) * 900);
        const double years = i / (4.0 * 24.0 * 365.25);
        const double depth = 18.0 + 0.15 * years + 4.0 * (1.0 - std::cos(2.0 * M_PI * (years - 0.12))) + noise(random);
        const double rounded = std::round(depth * 100.0) / 100.0;
        const QByteArray time = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        const bool dubious = random() % 5000 == 0;
        sqlite3_bind_int(insert, 1, 10000000 + i);
        sqlite3_bind_text(insert, 2, time.constData(), time.size(), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, std::round((53.1 - rounded) * 100.0) / 100.0);
        sqlite3_bind_double(insert, 4, rounded);
        sqlite3_bind_int(insert, 5, dubious ? 1 : 0);
        if (dubious)
            sqlite3_bind_text(insert, 6, "Logger drift suspected", -1, SQLITE_STATIC);
        else
            sqlite3_bind_text(insert, 6, "", 0, SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok || fail("cannot write the logger well");
}

// The gzip payloads of every page of the well, as the service sends them.
bool fetchPages(int records, std::vector<QByteArray>& pages)
{
    ServiceCredentials credentials;
    for (int start = 0; start < records; start += PageSize) {
        ServiceCallScope scope(g_ServiceProxy);
        _ns1__GetGWLRecordsGZip request;
        request.wellID = BenchWell;
        request.startingRecord = start;
        request.requestedChunkSize = qMin(PageSize, records - start);
        credentials.fill(request);
        _ns1__GetGWLRecordsGZipResponse response;
        if (g_ServiceProxy.GetGWLRecordsGZip(&request, response) != SOAP_OK || !response.GetGWLRecordsGZipResult)
            return fail("a page request failed");
        const xsd__base64Binary* payload = response.GetGWLRecordsGZipResult;
        pages.emplace_back(reinterpret_cast<const char*>(payload->__ptr), payload->__size);
    }
    return true;
}

xsd__base64Binary binaryOf(const QByteArray& bytes)
{
    xsd__base64Binary binary;
    binary.__ptr = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    binary.__size = bytes.size();
    return binary;
}

// Inflates one gzip stream into the buffer with zlib alone; the number of bytes out, -1 on error.
long rawInflate(const QByteArray& page, std::vector<unsigned char>& buffer)
{
    z_stream z{};
    if (inflateInit2(&z, 31) != Z_OK)
        return -1;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(page.constData()));
    z.avail_in = static_cast<uInt>(page.size());
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const int rc = inflate(&z, Z_FINISH);
    const long out = static_cast<long>(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : -1;
}

// The best of three timings of the work, in seconds; prepare runs untimed before each.
double bestOf3(const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

void report(const char* what, double seconds, int records, double megabytes = 0.0)
{
    std::printf("  %-34s %8.3f s %12.0f records/s", what, seconds, records / seconds);
    if (megabytes > 0.0)
        std::printf(" %8.1f MB/s out", megabytes / seconds);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    if (records <= 0) {
        fail("the number of records must be positive");
        return 2;
    }

    const QString data = home.filePath(QStringLiteral("data"));
    QElapsedTimer timer;
    timer.start();
    BenchService service("bench_levelpages");
    if (!service.start(data, [records](const QString& database) { return addLoggerWell(database, records); }))
        return 1;
    std::printf("Demo data with a well of %d levels written and served in %.1f s\n", records, timer.elapsed() / 1000.0);
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";

    std::vector<QByteArray> pages;
    timer.restart();
    if (!fetchPages(records, pages))
        return 1;
    const double fetchSeconds = timer.elapsed() / 1000.0;
    qint64 compressed = 0;
    std::vector<QByteArray> inflatedPages;
    qint64 inflated = 0;
    for (const QByteArray& page : pages) {
        compressed += page.size();
        QByteArray out;
        if (!XUtility::inflater(binaryOf(page), out)) {
            fail("a page does not inflate");
            return 1;
        }
        inflated += out.size();
        inflatedPages.push_back(out);
    }
    const double megabytes = inflated / 1e6;
    std::printf("%zu pages of up to %d records fetched in %.2f s: %.1f MB compressed, %.1f MB inflated"
                " (%.1f bytes a record)\n\n",
                pages.size(), PageSize, fetchSeconds, compressed / 1e6, megabytes, double(inflated) / records);

    std::vector<unsigned char> buffer(static_cast<size_t>(PageSize) * 256);
    const double raw = bestOf3([&]() {
        for (const QByteArray& page : pages)
            rawInflate(page, buffer);
    });
    const double programInflate = bestOf3([&]() {
        for (const QByteArray& page : pages) {
            QByteArray out;
            XUtility::inflater(binaryOf(page), out);
        }
    });
    QList<GWLElevationRecord*> decoded;
    auto clear = [&decoded]() {
        qDeleteAll(decoded);
        decoded.clear();
    };
    const double decodeOnly = bestOf3(
        [&]() {
            int added = 0;
            for (const QByteArray& page : inflatedPages)
                DBGWLElevationData::readPage(page, decoded, added);
        },
        clear);
    const double inflateAndDecode = bestOf3(
        [&]() {
            int added = 0;
            for (const QByteArray& page : pages) {
                QByteArray out;
                XUtility::inflater(binaryOf(page), out);
                DBGWLElevationData::readPage(out, decoded, added);
            }
        },
        clear);
    if (decoded.size() != records) {
        fail("the pages did not decode to every record");
        return 1;
    }

    DBGWLElevationData cached(BenchWell, 85);
    cached.m_CacheKey = QStringLiteral("DemoValley_DBGWLElevationData_%1").arg(BenchWell);
    cached.m_Records = decoded;
    decoded.clear();
    // The block's bytes alone (the stream the cached block holds, before the store compresses it).
    timer.restart();
    {
        QByteArray block;
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        for (const GWLElevationRecord* record : cached.m_Records)
            record->write(out);
    }
    const double blockBytes = timer.nsecsElapsed() / 1e9;
    timer.restart();
    cached.saveToCache();
    const double cacheWrite = timer.nsecsElapsed() / 1e9;
    timer.restart();
    cached.loadFromCache();
    const double cacheRead = timer.nsecsElapsed() / 1e9;
    if (cached.m_Records.size() != records) {
        fail("the cached block did not read back");
        return 1;
    }

    DBGWLElevationData retriever(BenchWell, 85);
    retriever.m_UseCache = false;
    timer.restart();
    retriever.run();
    const double run = timer.nsecsElapsed() / 1e9;
    if (retriever.m_Status != 5 || retriever.m_Records.size() != records) {
        fail("the retriever's run did not complete");
        return 1;
    }

    std::printf("%d level records (best of 3 where marked *):\n", records);
    report("raw zlib inflate *", raw, records, megabytes);
    report("XUtility::inflater *", programInflate, records, megabytes);
    report("decode of inflated pages *", decodeOnly, records, megabytes);
    report("inflater + decode *", inflateAndDecode, records, megabytes);
    std::printf("  inflater + decode takes %.2f times raw inflate\n", inflateAndDecode / raw);
    report("cached-block stream alone", blockBytes, records);
    report("cache write (saveToCache)", cacheWrite, records);
    report("cache read (loadFromCache)", cacheRead, records);
    report("run() through the service", run, records);

    return 0;
}
