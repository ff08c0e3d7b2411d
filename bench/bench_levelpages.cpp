// Times the groundwater-level series of long logger wells, each figure beside its reference in the
// same run, and the growth of every figure from one size to the next:
//   bench_levelpages [records ...]          (default 100000 1000000 3000000)
// Writes the demo data with the local data service (devservice, built beside this program) with one
// well per size (15-minute logger values), serves it on a loopback port and, for each well:
// - fetches its pages through the service (the page fetches' service time);
// - inflates them with zlib alone into one buffer (the reference), and inflates and decodes them as
//   the program's download does (SeriesDownload::inflatePage, DBGWLElevationData::readPage);
// - writes the records as the cached block (saveToCache) beside a SQLite bulk insert of the same
//   rows (one prepared statement, one transaction), and reads the block back (loadFromCache) beside a
//   plain select of those rows;
// - runs the retriever's whole download through the service beside the sum of its page fetches and
//   their inflation and decoding.
// Figures marked * are the best of three runs; the page fault count of the first run of the program's
// decoding shows what the first touch of the records' memory costs (the later runs reuse it).
// The resident memory (VmRSS) of each well is read before its figures, while the retriever holds its
// series, and after the series is released (the retriever deleted, then the request to give freed
// memory back that the program makes where it lets a series go); VmHWM is the peak of the process so far.
#include "BenchHome.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "service/DBGWLElevationData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCallScope.h"

#include "soapDataService2SoapProxy.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

const int FirstBenchWell = 5000;
const int PageSize = 4000;

bool fail(const char* what)
{
    std::fprintf(stderr, "bench_levelpages: %s\n", what);
    return false;
}

// A well measured every 15 minutes from 1995 on: a seasonal swing, a slow decline, noise; a few
// comments. The random source has a fixed seed.
bool addLoggerWell(sqlite3* db, int wellID, int records)
{
    const QByteArray well = QStringLiteral("INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, LastUpdateGWL)"
                                           " VALUES (%1, 1, 'LOGGER-%1', 85, '2024-12-31 00:00:00');"
                                           "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation,"
                                           " RPElevation, VerticalDatumID, IsCurrent) VALUES (%1, %1, 52.3, 53.1, 2, 1);")
                                .arg(wellID)
                                .toLatin1();
    if (sqlite3_exec(db, well.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot write a logger well");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID,"
                       " MeasurementDateTime, GWLElevation, DepthToWater, WellActivityID, MeasurementMethodID,"
                       " IsDubious, IsEDD, AuxCode, DataTrackingID, Comments, VerticalDatumID, AuxValue,"
                       " DataProviderID) VALUES (?1, ?2, ?3, ?4, ?5, 1, 3, ?6, 0, 0, 'DT-0001', ?7, 2, 0.0, 1)",
                       -1, &insert, nullptr);
    std::mt19937_64 random(20240601 + wellID);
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
        sqlite3_bind_int(insert, 1, (wellID - FirstBenchWell + 1) * 10000000 + i);
        sqlite3_bind_int(insert, 2, wellID);
        sqlite3_bind_text(insert, 3, time.constData(), time.size(), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, std::round((53.1 - rounded) * 100.0) / 100.0);
        sqlite3_bind_double(insert, 5, rounded);
        sqlite3_bind_int(insert, 6, dubious ? 1 : 0);
        if (dubious)
            sqlite3_bind_text(insert, 7, "Logger drift suspected", -1, SQLITE_STATIC);
        else
            sqlite3_bind_text(insert, 7, "", 0, SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok || fail("cannot write the levels of a logger well");
}

bool addLoggerWells(const QString& database, const QList<int>& sizes)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return fail("cannot open the demo database");
    bool ok = sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < sizes.size(); ++i)
        ok = addLoggerWell(db, FirstBenchWell + i, sizes.at(i));
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The gzip payloads of every page of the well, as the service sends them.
bool fetchPages(int wellID, int records, std::vector<QByteArray>& pages)
{
    ServiceCredentials credentials;
    for (int start = 0; start < records; start += PageSize) {
        ServiceCallScope scope(g_ServiceProxy);
        _ns1__GetGWLRecordsGZip request;
        request.wellID = wellID;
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

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One timed piece of work: the best of three runs, and the first run with its page faults.
struct Timing
{
    double best = 1e30;
    double first = 0.0;
    long firstFaults = 0;
};

Timing bestOf3(const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    Timing timing;
    for (int i = 0; i < 3; ++i) {
        if (prepare)
            prepare();
        const long faults = pageFaults();
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (i == 0) {
            timing.first = seconds;
            timing.firstFaults = pageFaults() - faults;
        }
        timing.best = qMin(timing.best, seconds);
    }
    return timing;
}

// The rows of the cached records as a table of their own, the reference of the cache.
const char* const ReferenceColumns =
    "Version TEXT, GroundwaterElevationID INTEGER, WellActivityID INTEGER, IsDubious INTEGER, IsEDD INTEGER,"
    " GWLElevation REAL, DepthToWater REAL, MeasurementDateTime REAL, AuxCode INTEGER, DataTrackingID TEXT,"
    " Comments TEXT, VerticalDatumID INTEGER, AuxValue REAL, DataProviderID INTEGER";

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

bool sqliteBulkInsert(const QString& file, const QList<GWLElevationRecord*>& records)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const QByteArray create = QByteArray("DROP TABLE IF EXISTS Levels; CREATE TABLE Levels (") + ReferenceColumns + ");";
    bool ok = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO Levels VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                                  -1, &insert, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < records.size(); ++i) {
        const GWLElevationRecord& r = *records.at(i);
        bindText(insert, 1, r.Version);
        sqlite3_bind_int(insert, 2, r.GroundwaterElevationID);
        sqlite3_bind_int(insert, 3, r.WellActivityID);
        sqlite3_bind_int(insert, 4, r.IsDubious);
        sqlite3_bind_int(insert, 5, r.IsEDD);
        sqlite3_bind_double(insert, 6, r.GWLElevation);
        sqlite3_bind_double(insert, 7, r.DepthToWater);
        sqlite3_bind_double(insert, 8, r.MeasurementDateTime);
        sqlite3_bind_int(insert, 9, r.AuxCode);
        bindText(insert, 10, r.DataTrackingID);
        bindText(insert, 11, r.Comments);
        sqlite3_bind_int(insert, 12, r.VerticalDatumID);
        sqlite3_bind_double(insert, 13, r.AuxValue);
        sqlite3_bind_int(insert, 14, r.DataProviderID);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Reads every column of every row; answers the number of rows.
int sqliteSelect(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* select = nullptr;
    int rows = 0;
    double sum = 0.0;
    if (sqlite3_prepare_v2(db, "SELECT * FROM Levels", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < 14; ++c) {
                if (sqlite3_column_type(select, c) == SQLITE_TEXT)
                    sum += sqlite3_column_bytes(select, c);
                else
                    sum += sqlite3_column_double(select, c);
            }
            ++rows;
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return sum >= 0.0 ? rows : -1;
}

// The figures of one well.
struct Figures
{
    int records = 0;
    double fetch = 0.0;         // the page fetches through the service
    Timing raw;                 // zlib alone
    Timing pages;               // the program's inflation and decoding
    Timing write;               // saveToCache
    Timing insert;              // SQLite bulk insert
    Timing read;                // loadFromCache
    Timing select;              // SQLite plain select
    double run = 0.0;           // the retriever's whole download
    double residentBefore = 0.0;    // MB before the well's figures
    double residentHeld = 0.0;      // MB while the retriever holds the downloaded series
    double residentPeak = 0.0;      // MB, the process's peak so far
    double residentAfter = 0.0;     // MB after the series was released
};

bool measure(int wellID, int records, const QString& referenceFile, Figures& f)
{
    f.records = records;
    f.residentBefore = BenchHome::memoryMB("VmRSS");
    std::vector<QByteArray> pages;
    QElapsedTimer timer;
    timer.start();
    if (!fetchPages(wellID, records, pages))
        return false;
    f.fetch = timer.nsecsElapsed() / 1e9;

    std::vector<unsigned char> buffer(static_cast<size_t>(PageSize) * 256);
    f.raw = bestOf3([&]() {
        for (const QByteArray& page : pages)
            rawInflate(page, buffer);
    });
    QList<GWLElevationRecord*> decoded;
    const auto clear = [&decoded]() {
        qDeleteAll(decoded);
        decoded.clear();
    };
    bool whole = true;
    f.pages = bestOf3(
        [&]() {
            QByteArray inflated;
            int added = 0;
            for (const QByteArray& page : pages) {
                whole = whole && SeriesDownload::inflatePage(binaryOf(page), inflated)
                        && DBGWLElevationData::readPage(inflated, decoded, added);
            }
        },
        clear);
    if (!whole || decoded.size() != records)
        return fail("the pages did not decode to every record");

    DBGWLElevationData cached(wellID, 85);
    cached.m_CacheKey = QStringLiteral("DemoValley_DBGWLElevationData_%1").arg(wellID);
    cached.m_Records = decoded;
    decoded.clear();
    f.write = bestOf3([&]() { cached.saveToCache(); });
    f.insert = bestOf3([&]() { whole = whole && sqliteBulkInsert(referenceFile, cached.m_Records); });
    f.read = bestOf3([&]() { cached.loadFromCache(); });
    if (!whole || cached.m_Records.size() != records)
        return fail("the cached block or its reference did not hold every record");
    int selected = 0;
    f.select = bestOf3([&]() { selected = sqliteSelect(referenceFile); });
    if (selected != records)
        return fail("the reference table did not hold every record");
    qDeleteAll(cached.m_Records);
    cached.m_Records.clear();

    DBGWLElevationData retriever(wellID, 85);
    retriever.m_UseCache = false;
    timer.restart();
    retriever.run();
    f.run = timer.nsecsElapsed() / 1e9;
    if (retriever.m_Status != 5 || retriever.m_Records.size() != records)
        return fail("the retriever's run did not complete");
    QApplication::processEvents();
    f.residentHeld = BenchHome::memoryMB("VmRSS");
    f.residentPeak = BenchHome::memoryMB("VmHWM");
    return true;
}

// The exponent k of time ∝ records^k from one size to the next.
double growth(double t0, int n0, double t1, int n1)
{
    return std::log(t1 / t0) / std::log(double(n1) / n0);
}

void printRow(const char* what, const QList<Figures>& all, const std::function<double(const Figures&)>& time,
              const std::function<double(const Figures&)>& reference)
{
    std::printf("  %-34s", what);
    for (const Figures& f : all) {
        if (reference)
            std::printf(" %8.3f s %6.2fx", time(f), time(f) / reference(f));
        else
            std::printf(" %8.3f s        ", time(f));
    }
    for (int i = 1; i < all.size(); ++i)
        std::printf("  k %.2f", growth(time(all.at(i - 1)), all.at(i - 1).records, time(all.at(i)), all.at(i).records));
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {100000, 1000000, 3000000};
    for (int size : qAsConst(sizes)) {
        if (size <= 0) {
            fail("every number of records must be positive");
            return 2;
        }
    }

    const QString data = home.filePath(QStringLiteral("data"));
    QElapsedTimer timer;
    timer.start();
    BenchService service("bench_levelpages");
    if (!service.start(data, [&sizes](const QString& database) { return addLoggerWells(database, sizes); }))
        return 1;
    std::printf("Demo data with %d logger wells written and served in %.1f s\n", int(sizes.size()),
                timer.elapsed() / 1000.0);
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    const QString referenceFile = home.filePath(QStringLiteral("reference.sqlite"));

    QList<Figures> all;
    for (int i = 0; i < sizes.size(); ++i) {
        Figures f;
        if (!measure(FirstBenchWell + i, sizes.at(i), referenceFile, f))
            return 1;
        HeapRetention::giveBack();
        QApplication::processEvents();
        f.residentAfter = BenchHome::memoryMB("VmRSS");
        std::printf("%9d records: pages fetched in %.2f s; program decoding first run %.3f s (%ld page faults),"
                    " best %.3f s\n",
                    f.records, f.fetch, f.pages.first, f.pages.firstFaults, f.pages.best);
        std::printf("%9s  resident memory: before %.0f MB, holding the series %.0f MB, peak so far %.0f MB,"
                    " after its release %.0f MB (%+.0f MB)\n",
                    "", f.residentBefore, f.residentHeld, f.residentPeak, f.residentAfter,
                    f.residentAfter - f.residentBefore);
        std::fflush(stdout);
        all << f;
    }

    std::printf("\nSeconds and ratio to the reference for");
    for (const Figures& f : qAsConst(all))
        std::printf(" %9d records", f.records);
    std::printf("; k: growth exponent to the next size\n");
    printRow("page fetches (service)", all, [](const Figures& f) { return f.fetch; }, {});
    printRow("raw zlib inflate *", all, [](const Figures& f) { return f.raw.best; }, {});
    printRow("inflate + decode * / raw", all, [](const Figures& f) { return f.pages.best; },
             [](const Figures& f) { return f.raw.best; });
    printRow("SQLite bulk insert *", all, [](const Figures& f) { return f.insert.best; }, {});
    printRow("cache write * / insert", all, [](const Figures& f) { return f.write.best; },
             [](const Figures& f) { return f.insert.best; });
    printRow("SQLite plain select *", all, [](const Figures& f) { return f.select.best; }, {});
    printRow("cache read * / select", all, [](const Figures& f) { return f.read.best; },
             [](const Figures& f) { return f.select.best; });
    printRow("run() / (fetches + decode)", all, [](const Figures& f) { return f.run; },
             [](const Figures& f) { return f.fetch + f.pages.best; });
    return 0;
}
