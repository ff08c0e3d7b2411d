// The machinery every gridded family downloads and aggregates with: the cell-index block, the
// chunk plan, the payload reader of each family's form, the step store with its date order and
// chunk transactions, and the aggregation over a time window.
#include "support/FakeHostInfo.h"
#include "support/GzipBytes.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "charts/XEnum.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridCellIndex.h"
#include "layers/grids/GridChunkPlanner.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridPayloadReader.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/GridTimeWindow.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// These declarations let the types serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(GridFamily)
Q_DECLARE_METATYPE(GridResult)
Q_DECLARE_METATYPE(GridTimeWindow::UndatedRule)

namespace {

constexpr double NoData = -9999.0;

// Unlike makeStep in the record tests, the sum and cell count stay at their defaults here.
GridResult step(int year, int month, int day, int hour, const QList<double>& values)
{
    GridResult result;
    result.year = year;
    result.month = month;
    result.day = day;
    result.hour = hour;
    result.values = values;
    return result;
}

// A payload in a family's form as the service sends it (values in the service's units).
struct ServicePayload
{
    GridFamily family = GridFamily::NEXRAD;
    int columns = 2;
    int rows = 1;
    double nodata = NoData;
    double sum = 0.0;
    qint32 count = 0;
    double min = NoData;
    double max = NoData;
    QList<double> cellSums;
    QList<qint32> cellCounts;
    QList<GridResult> steps;

    // The service form is little-endian and uses the stream's default version, not the project
    // stream's. Every list is written as a signed 32-bit count followed by raw elements.
    QByteArray bytes() const
    {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // Only square grids and CMIP send the window size in columns and rows.
        const bool window = family == GridFamily::SquareGrid || family == GridFamily::CMIP;
        out << 1.0;
        if (window)
            out << qint32(columns) << qint32(rows);
        out << nodata << sum << count << min << max << qint32(cellSums.size());
        for (double v : cellSums)
            out << v;
        out << qint32(cellCounts.size());
        for (qint32 c : cellCounts)
            out << c;
        out << qint32(steps.size());
        for (const GridResult& s : steps) {
            // Each step starts with its own version double. After the month, the date fields
            // depend on the family: square grids send no day, and only NEXRAD and rectilinear send
            // an hour.
            out << 1.0 << s.sumOfCellValues << s.numberOfCellValues << s.year << s.month;
            if (family != GridFamily::SquareGrid)
                out << s.day;
            if (family == GridFamily::NEXRAD || family == GridFamily::Rectilinear)
                out << s.hour;
            out << qint32(s.values.size());
            for (double v : s.values)
                out << v;
        }
        return payload;
    }
};

// One chunk of two cells, the second without data, the first at 254 in the service's units.
ServicePayload twoCellChunk(GridFamily family)
{
    ServicePayload payload;
    payload.family = family;
    // With the multiplier of 25.4 that the tests use, 254 becomes 10 in display units.
    payload.sum = 254.0;
    payload.count = 1;
    payload.min = 254.0;
    payload.max = 254.0;
    payload.cellSums = {254.0, NoData};
    payload.cellCounts = {1, 0};
    GridResult s = step(2010, 7, 4, 6, {254.0, NoData});
    s.sumOfCellValues = 254.0;
    s.numberOfCellValues = 1;
    payload.steps = {s};
    return payload;
}

// A grid record ready for a chunk of cells cells.
GridData freshGrid(double multiplier, int cells)
{
    GridData grid;
    grid.unitMultiplier = multiplier;
    // Extreme starting bounds let the first real value of a chunk replace both the minimum and the
    // maximum.
    grid.minValue = 1e300;
    grid.maxValue = -1e300;
    for (int i = 0; i < cells; ++i) {
        grid.cellSums.append(0.0);
        grid.cellCounts.append(0);
    }
    return grid;
}

QList<GridResult> readSteps(GridPayloadReader& reader, const QByteArray& payload, bool* whole)
{
    QList<GridResult> steps;
    *whole = reader.read(payload, [&steps](const GridResult& s) {
        steps.append(s);
        return true;
    });
    return steps;
}

} // namespace

class TestGridSteps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cellIndexBlock();
    void chunkPlan_data();
    void chunkPlan();
    void chunkTexts();

    void payloadInDisplayUnits_data();
    void payloadInDisplayUnits();
    void minimumEqualToNoDataIgnored();
    void listsOfAnotherLengthRefused_data();
    void listsOfAnotherLengthRefused();
    void noDataTests_data();
    void noDataTests();

    void keysInDateOrder();
    void chunkTransaction();
    void aggregation_data();
    void aggregation();

private:
    // A fresh project file for the tests of the step store.
    void makeProjectFile();
    void putRaw(const QString& dateParts, const QByteArray& blob);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<ZObjectData> m_Map;
};

void TestGridSteps::initTestCase()
{
    m_Host = std::make_unique<FakeHostInfo>();
    // The application data lives for the whole run. Its m_ProjectFile is the path that the step
    // stores open.
    m_App = std::make_unique<GAppData>();
}

void TestGridSteps::init()
{
    // Each test function gets its own map object, dropped again in cleanup.
    m_Map = std::make_unique<ZObjectData>();
}

void TestGridSteps::makeProjectFile()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
}

void TestGridSteps::cleanup()
{
    m_Map.reset();
    m_Dir.reset();
}

void TestGridSteps::cleanupTestCase()
{
    m_App.reset();
    m_Host.reset();
}

void TestGridSteps::putRaw(const QString& dateParts, const QByteArray& blob)
{
    ObjectStore store(m_App->m_ProjectFile, true);
    // Writes straight into the "tempRasters" table under the map's raster prefix, bypassing
    // GridStepStore. This is how the tests plant keys with no valid date or with cut blobs.
    QVERIFY(store.putBlob(m_Map->tempRasterPrefix() + QLatin1Char('_') + dateParts, blob, QStringLiteral("tempRasters")));
}

void TestGridSteps::cellIndexBlock()
{
    const QByteArray block = GridCellIndex::block({5, 9});
    // 1f 8b is the gzip magic number, so the block is a gzip stream and not a zlib or qCompress
    // one.
    QCOMPARE(block.left(2), QByteArray::fromHex("1f8b"));
    bool complete = false;
    // The cells travel as 32-bit little-endian integers: 05000000 is 5 and 09000000 is 9.
    QCOMPARE(GzipBytes::inflate(block, &complete), QByteArray::fromHex("0500000009000000"));
    QVERIFY(complete);
    QCOMPARE(GzipBytes::inflate(GridCellIndex::block({}), &complete), QByteArray());
    QVERIFY(complete);

    // A large list outgrows the first 1024 bytes and still comes back whole.
    QList<int> many;
    // Multiplying by 7919 modulo 100003 scatters the values, so compression cannot shrink 20,000
    // bytes below 1024.
    for (int i = 0; i < 5000; ++i)
        many.append(i * 7919 % 100003);
    const QByteArray large = GridCellIndex::block(many);
    QVERIFY(large.size() > 1024);
    QList<int> back;
    QVERIFY(GridCellIndex::cells(GzipBytes::inflate(large), back));
    QCOMPARE(back, many);
    // Six bytes is not a whole number of 4-byte cells, so the bytes are refused.
    QVERIFY(!GridCellIndex::cells(QByteArray(6, '\0'), back));
}

void TestGridSteps::chunkPlan_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("requests");

    // Per family and interval, each chunk covers a fixed span that the last chunk may cut short.
    // CMIP daily uses calendar months, monthly and annual use whole years written as year.month,
    // hourly uses 3 days and six-hourly uses 5 days.
    QTest::newRow("CMIP daily: a month each") << GridFamily::CMIP << int(XEnum::Daily) << QDate(2001, 1, 1)
        << QDate(2001, 3, 31) << QStringList{"2001.0101 2001.0131", "2001.0201 2001.0228", "2001.0301 2001.0331"};
    QTest::newRow("CMIP monthly: a year each, the last cut") << GridFamily::CMIP << int(XEnum::Monthly)
        << QDate(2001, 1, 1) << QDate(2003, 6, 30)
        << QStringList{"2001.01 2001.12", "2002.01 2002.12", "2003.01 2003.06"};
    QTest::newRow("CMIP annual terminates") << GridFamily::CMIP << int(XEnum::Annual) << QDate(2001, 1, 1)
        << QDate(2002, 12, 31) << QStringList{"2001.01 2001.12", "2002.01 2002.12"};
    QTest::newRow("CMIP hourly terminates") << GridFamily::CMIP << int(XEnum::Hourly) << QDate(2001, 1, 1)
        << QDate(2001, 1, 6) << QStringList{"2001.0101 2001.0103", "2001.0104 2001.0106"};
    // From 1 to 6 January: the first 5-day chunk ends on 5 January, and the second holds 6 January
    // alone.
    QTest::newRow("CMIP six-hourly terminates") << GridFamily::CMIP << int(XEnum::Six_Hourly) << QDate(2001, 1, 1)
        << QDate(2001, 1, 6) << QStringList{"2001.0101 2001.0105", "2001.0106 2001.0106"};
    // Rectilinear daily chunks run a month from their start day: 15 January plus a month, less a
    // day, is 14 February. The second chunk is cut at 10 March.
    QTest::newRow("rectilinear daily, the end cut") << GridFamily::Rectilinear << int(XEnum::Daily)
        << QDate(2010, 1, 15) << QDate(2010, 3, 10) << QStringList{"2010.0115 2010.0214", "2010.0215 2010.0310"};
    // Rectilinear monthly texts carry a day, and a full year ends on the first day of December.
    // The last chunk ends on the window's real last day, 30 June.
    QTest::newRow("rectilinear monthly") << GridFamily::Rectilinear << int(XEnum::Monthly) << QDate(2001, 1, 1)
        << QDate(2003, 6, 30) << QStringList{"2001.0101 2001.1201", "2002.0101 2002.1201", "2003.0101 2003.0630"};
    QTest::newRow("rectilinear annual") << GridFamily::Rectilinear << int(XEnum::Annual) << QDate(2001, 1, 1)
        << QDate(2001, 12, 31) << QStringList{"2001.01 2001.12"};
    QTest::newRow("rectilinear hourly terminates") << GridFamily::Rectilinear << int(XEnum::Hourly)
        << QDate(2001, 1, 1) << QDate(2001, 1, 4) << QStringList{"2001.0101 2001.0103", "2001.0104 2001.0104"};
    QTest::newRow("NEXRAD hourly, 6 days") << GridFamily::NEXRAD << int(XEnum::Hourly) << QDate(2008, 6, 1)
        << QDate(2008, 6, 6) << QStringList{"2008.0601 2008.0603", "2008.0604 2008.0606"};
    QTest::newRow("NEXRAD six-hourly, 6 days") << GridFamily::NEXRAD << int(XEnum::Six_Hourly)
        << QDate(2008, 6, 1) << QDate(2008, 6, 6) << QStringList{"2008.0601 2008.0605", "2008.0606 2008.0606"};
    QTest::newRow("NEXRAD daily to 15 February") << GridFamily::NEXRAD << int(XEnum::Daily) << QDate(2008, 1, 1)
        << QDate(2008, 2, 15) << QStringList{"2008.0101 2008.0131", "2008.0201 2008.0215"};
    // Square grids ignore the interval and cut whole years in year.month form. Thirteen months
    // give one full year and then January alone.
    QTest::newRow("square grids: 13 months") << GridFamily::SquareGrid << int(XEnum::Daily) << QDate(2005, 1, 1)
        << QDate(2006, 1, 31) << QStringList{"2005.01 2005.12", "2006.01 2006.01"};
    QTest::newRow("square grids: one month") << GridFamily::SquareGrid << int(XEnum::Monthly) << QDate(2005, 3, 1)
        << QDate(2005, 3, 31) << QStringList{"2005.03 2005.03"};
    QTest::newRow("end before start: none") << GridFamily::CMIP << int(XEnum::Daily) << QDate(2001, 3, 1)
        << QDate(2001, 2, 1) << QStringList();
}

void TestGridSteps::chunkPlan()
{
    QFETCH(GridFamily, family);
    QFETCH(int, interval);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, requests);
    // A span runs from the start of its first day to the end of its last.
    const GridChunkPlanner planner(family, interval, QDateTime(first, QTime(0, 0)),
                                   QDateTime(last, QTime(23, 59, 59, 999)));
    QStringList made;
    for (const GridChunkPlanner::Chunk& chunk : planner.chunks())
        made.append(planner.startText(chunk) + QLatin1Char(' ') + planner.endText(chunk));
    QCOMPARE(made, requests);
    // Square grids send an interval of 0; every other family sends the interval it was given.
    QCOMPARE(planner.requestInterval(), family == GridFamily::SquareGrid ? 0 : interval);
}

void TestGridSteps::chunkTexts()
{
    const QDateTime start(QDate(2001, 1, 1), QTime(0, 0));
    const QDateTime end(QDate(2001, 12, 31), QTime(23, 59, 59, 999));
    const GridChunkPlanner daily(GridFamily::CMIP, XEnum::Daily, start, end);
    // Daily progress uses month/day/year dates, and CMIP monthly uses month/year.
    QCOMPARE(daily.progressText(daily.chunks().first()), QStringLiteral("Time: 01/01/2001 to 01/31/2001"));
    const GridChunkPlanner monthly(GridFamily::CMIP, XEnum::Monthly, start, end);
    QCOMPARE(monthly.progressText(monthly.chunks().first()), QStringLiteral("Time: 01/2001 to 12/2001"));
    const GridChunkPlanner rectilinear(GridFamily::Rectilinear, XEnum::Monthly, start, end);
    QCOMPARE(rectilinear.progressText(rectilinear.chunks().first()), QStringLiteral("Time: 01/01/2001 to 12/01/2001"));

    // A chunk may start on any day: NEXRAD tries a failed chunk again from its next day.
    const GridChunkPlanner nexrad(GridFamily::NEXRAD, XEnum::Daily, start, end);
    const GridChunkPlanner::Chunk again = nexrad.chunkFrom(QDateTime(QDate(2001, 2, 2), QTime(0, 0)));
    // Starting on 2 February, the chunk runs to 1 March, one month less a day.
    QCOMPARE(nexrad.startText(again) + QLatin1Char(' ') + nexrad.endText(again), QStringLiteral("2001.0202 2001.0301"));
}

void TestGridSteps::payloadInDisplayUnits_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::newRow("square grids: year and month") << GridFamily::SquareGrid << 0 << 0;
    QTest::newRow("CMIP: to the day") << GridFamily::CMIP << 4 << 0;
    QTest::newRow("NEXRAD: to the hour") << GridFamily::NEXRAD << 4 << 6;
    QTest::newRow("rectilinear: to the hour") << GridFamily::Rectilinear << 4 << 6;
}

void TestGridSteps::payloadInDisplayUnits()
{
    QFETCH(GridFamily, family);
    QFETCH(int, day);
    QFETCH(int, hour);
    GridData grid = freshGrid(25.4, 2);
    // The grid already holds sums and counts from an earlier chunk, so addTo must add to them
    // rather than replace them.
    grid.cellSums = {1.0, 0.0};
    grid.cellCounts = {2, 0};
    // The reader takes the grid, whose unitMultiplier is 25.4 here, and the chunk's cell count.
    GridPayloadReader reader(family, grid, 2);
    bool whole = false;
    const QList<GridResult> steps = readSteps(reader, twoCellChunk(family).bytes(), &whole);
    QVERIFY(whole);
    QCOMPARE(steps.size(), 1);
    const GridResult& s = steps.first();
    // 254 divided by 25.4 gives 10. The NODATA cell keeps -9999 and is not divided.
    QCOMPARE(s.values, (QList<double>{10.0, NoData}));
    QCOMPARE(s.sumOfCellValues, 10.0);
    QCOMPARE(s.numberOfCellValues, 1);
    QCOMPARE(s.year, 2010);
    QCOMPARE(s.month, 7);
    QCOMPARE(s.day, day);
    QCOMPARE(s.hour, hour);
    QCOMPARE(s.version, GridResult::CurrentVersion);

    reader.addTo(grid);
    // Cell 1 becomes 1 + 10 = 11 and its count 2 + 1 = 3. The NODATA cell adds nothing.
    QCOMPARE(grid.cellSums, (QList<double>{11.0, 0.0}));
    QCOMPARE(grid.cellCounts, (QList<int>{3, 0}));
    QCOMPARE(grid.sumOfCellValues, 10.0);
    QCOMPARE(grid.numberOfCellValues, 1);
    // Starting from the extreme bounds, the chunk's only value, 10, becomes both the minimum and
    // the maximum.
    QCOMPARE(grid.minValue, 10.0);
    QCOMPARE(grid.maxValue, 10.0);
    QCOMPARE(grid.nodata, NoData);
    // Only families that send a window set the grid's columns and rows.
    if (family == GridFamily::SquareGrid || family == GridFamily::CMIP) {
        QCOMPARE(grid.ncols, 2);
        QCOMPARE(grid.nrows, 1);
    }
}

void TestGridSteps::minimumEqualToNoDataIgnored()
{
    ServicePayload payload = twoCellChunk(GridFamily::NEXRAD);
    // A chunk with no data reports NODATA as its minimum and maximum. These must not be converted
    // and merged into the grid's 3 and 4.
    payload.count = 0;
    payload.sum = 0.0;
    payload.min = NoData;
    payload.max = NoData;
    GridData grid = freshGrid(25.4, 2);
    grid.minValue = 3.0;
    grid.maxValue = 4.0;
    GridPayloadReader reader(GridFamily::NEXRAD, grid, 2);
    bool whole = false;
    readSteps(reader, payload.bytes(), &whole);
    QVERIFY(whole);
    reader.addTo(grid);
    QCOMPARE(grid.minValue, 3.0);
    QCOMPARE(grid.maxValue, 4.0);
}

void TestGridSteps::listsOfAnotherLengthRefused_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<QString>("fault");
    for (GridFamily family : {GridFamily::CMIP, GridFamily::NEXRAD}) {
        const char* name = family == GridFamily::CMIP ? "CMIP" : "NEXRAD";
        for (const char* fault : {"cell sums short", "cell counts long", "step values short", "step values long",
                                  "negative step count", "cut inside a step"})
            QTest::addRow("%s: %s", name, fault) << family << QString::fromLatin1(fault);
    }
    QTest::newRow("CMIP: window of another size") << GridFamily::CMIP << QStringLiteral("window");
}

void TestGridSteps::listsOfAnotherLengthRefused()
{
    QFETCH(GridFamily, family);
    QFETCH(QString, fault);
    ServicePayload payload = twoCellChunk(family);
    // A second whole step on day 5 lets a fault sit in the later step while an earlier step stays
    // intact.
    GridResult second = payload.steps.first();
    second.day = 5;
    payload.steps.append(second);
    if (fault == QLatin1String("cell sums short"))
        payload.cellSums.removeLast();
    else if (fault == QLatin1String("cell counts long"))
        payload.cellCounts.append(1);
    else if (fault == QLatin1String("step values short"))
        payload.steps[1].values.removeLast();
    else if (fault == QLatin1String("step values long"))
        payload.steps[1].values.append(1.0);
    else if (fault == QLatin1String("window"))
        payload.columns = 3;
    QByteArray bytes = payload.bytes();
    // The head is the same payload with no steps, so its last 4 bytes are the step count.
    // Replacing them with ffffffff makes the count -1, and the original step bytes follow.
    // Chopping 12 bytes instead removes the second step's last value and half of the one before
    // it.
    if (fault == QLatin1String("negative step count") || fault == QLatin1String("cut inside a step")) {
        payload.steps.clear();
        const QByteArray head = payload.bytes();
        if (fault == QLatin1String("negative step count"))
            bytes = head.left(head.size() - 4) + QByteArray::fromHex("ffffffff") + bytes.mid(head.size());
        else
            bytes.chop(12);
    }

    GridData grid = freshGrid(25.4, 2);
    // A copy of the grid's state before the read, so the test can show that addTo leaves it
    // unchanged after a refused chunk.
    const GridData before = grid;
    GridPayloadReader reader(family, grid, 2);
    // Starts true so that the test proves the reader reports false.
    bool whole = true;
    const QList<GridResult> steps = readSteps(reader, bytes, &whole);
    QVERIFY(!whole);
    // Only whole steps before the fault were handed on; the grid takes nothing of the chunk.
    QVERIFY(steps.size() <= 1);
    for (const GridResult& s : steps)
        QCOMPARE(s.values.size(), 2);
    reader.addTo(grid);
    QCOMPARE(grid.cellSums, before.cellSums);
    QCOMPARE(grid.cellCounts, before.cellCounts);
    QCOMPARE(grid.sumOfCellValues, before.sumOfCellValues);
    QCOMPARE(grid.minValue, before.minValue);
}

void TestGridSteps::noDataTests_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("stored");
    // The rows trace each family's NODATA rule with a multiplier of 2. For CMIP, -9999.000005 lies
    // within 1e-5 of NODATA and is kept as sent, while -9998 is a value and is halved to -4999.
    // For NEXRAD, only -9999 itself counts, so -9999.000005 is halved to -4999.5000025.
    QTest::newRow("CMIP: within 1e-5 is NODATA") << GridFamily::CMIP << 2.0 << -9999.000005 << -9999.000005;
    QTest::newRow("CMIP: further is a value") << GridFamily::CMIP << 2.0 << -9998.0 << -4999.0;
    QTest::newRow("NEXRAD: only NODATA itself") << GridFamily::NEXRAD << 2.0 << -9999.000005 << -4999.5000025;
    // For rectilinear, -9990 lies 9 from -9999, about 0.0009 of it, and stays NODATA. -9989 lies
    // 10 away, just over 0.001, and is halved to -4994.5.
    QTest::newRow("rectilinear: within 0.001 is NODATA") << GridFamily::Rectilinear << 2.0 << -9990.0 << -9990.0;
    QTest::newRow("rectilinear: beyond 0.001 is a value") << GridFamily::Rectilinear << 2.0 << -9989.0 << -4994.5;
    // Rectilinear treats a multiplier of 1.0005 as 1, so 7 stays 7. CMIP still divides by 1.25: 5
    // / 1.25 = 4.
    QTest::newRow("rectilinear: a multiplier near 1 is 1") << GridFamily::Rectilinear << 1.0005 << 7.0 << 7.0;
    QTest::newRow("CMIP: a multiplier near 1 divides") << GridFamily::CMIP << 1.25 << 5.0 << 4.0;
    // Square grid values pass through single precision, so 0.1 comes back as the nearest float. A
    // value near NODATA is rounded the same way but not divided by the multiplier of 2.
    QTest::newRow("square grids: single precision") << GridFamily::SquareGrid << 1.0 << 0.1 << double(0.1f);
    QTest::newRow("square grids: NODATA rounded too") << GridFamily::SquareGrid << 2.0 << -9990.1 << double(-9990.1f);
}

void TestGridSteps::noDataTests()
{
    QFETCH(GridFamily, family);
    QFETCH(double, multiplier);
    QFETCH(double, sent);
    QFETCH(double, stored);
    ServicePayload payload = twoCellChunk(family);
    // Only the first value changes; the step's sum and count keep the chunk's 254 and 1.
    payload.steps[0].values = {sent, NoData};
    GridData grid = freshGrid(multiplier, 2);
    GridPayloadReader reader(family, grid, 2);
    bool whole = false;
    const QList<GridResult> steps = readSteps(reader, payload.bytes(), &whole);
    QVERIFY(whole);
    QCOMPARE(steps.first().values.first(), stored);
}

void TestGridSteps::keysInDateOrder()
{
    makeProjectFile();
    GridStepStore store(*m_Map, GridStepStore::Writing);
    QVERIFY(store.isOpen());
    QVERIFY(store.beginChunk());
    // The steps are stored out of date order. The store must still list them from December 2004 to
    // October 2005, with the hours of one day in order.
    for (const GridResult& s : {step(2005, 10, 0, 0, {}), step(2005, 2, 0, 6, {}), step(2005, 2, 0, 0, {}),
                                step(2004, 12, 31, 23, {})})
        QVERIFY(store.store(s));
    QVERIFY(store.commitChunk());
    // Month 13 gives no valid date, and "x" holds no date or blob at all. Both keys come after
    // every dated key, in no promised order, so the test sorts them.
    putRaw(QStringLiteral("2005_13_0_0"), step(2005, 13, 0, 0, {}).toByteArray());
    putRaw(QStringLiteral("x"), QByteArray("?"));

    const QString name = m_Map->m_GuidKey;
    QStringList expected;
    for (const char* date : {"2004_12_31_23", "2005_2_0_0", "2005_2_0_6", "2005_10_0_0"})
        expected.append(QStringLiteral("raster.%1_%2").arg(name, QLatin1String(date)));
    QStringList keys = store.keys();
    QCOMPARE(keys.mid(0, 4), expected);
    keys = keys.mid(4);
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("raster.%1_2005_13_0_0").arg(name), QStringLiteral("raster.%1_x").arg(name)}));

    // The store's own order is the keys' text order: month 10 before month 2.
    ObjectStore raw(m_App->m_ProjectFile, true);
    const QStringList stored = raw.selectKeysWithPrefix(QStringLiteral("tempRasters"), m_Map->tempRasterPrefix());
    // As text, "2005_10" sorts before "2005_2" because '1' comes before '2'. The date order
    // therefore comes from the step store, not from the object store.
    QVERIFY(stored.indexOf(expected.at(3)) < stored.indexOf(expected.at(1)));

    GridResult loaded;
    QVERIFY(store.load(expected.at(0), loaded));
    QCOMPARE(loaded.hour, 23);
    // The blob "?" cannot be parsed. The step that held hour 23 is reset, so its year reads 0.
    QVERIFY(!store.load(QStringLiteral("raster.%1_x").arg(name), loaded));
    QCOMPARE(loaded.year, 0);
}

void TestGridSteps::chunkTransaction()
{
    makeProjectFile();
    {
        GridStepStore store(*m_Map, GridStepStore::Writing);
        QVERIFY(store.beginChunk());
        QVERIFY(store.store(step(2001, 1, 1, 0, {1.0})));
        QVERIFY(store.store(step(2001, 1, 2, 0, {2.0})));
        // Rolling back discards both steps stored since beginChunk.
        store.rollbackChunk();
        QVERIFY(store.keys().isEmpty());
        QVERIFY(store.beginChunk());
        QVERIFY(store.store(step(2001, 1, 3, 0, {3.0})));
        QVERIFY(store.commitChunk());
        QCOMPARE(store.keys().size(), 1);
    }
    // Another connection sees what was committed.
    GridStepStore reader(*m_Map, GridStepStore::Reading);
    // The writer's scope has closed before this second store opens on the same file.
    QCOMPARE(reader.keys(), QStringList{GridResult::rasterKey(m_Map->m_GuidKey, 2001, 1, 3, 0)});

    // Without a project file nothing opens.
    m_App->m_ProjectFile.clear();
    QVERIFY(!GridStepStore(*m_Map, GridStepStore::Writing).isOpen());
    QVERIFY(!GridStepStore(*m_Map, GridStepStore::Reading).isOpen());
}

void TestGridSteps::aggregation_data()
{
    QTest::addColumn<QList<GridResult>>("steps");
    QTest::addColumn<QString>("cutKey");     // a key whose blob is cut short ("" for none)
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<GridTimeWindow::UndatedRule>("rule");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("sums");
    QTest::addColumn<QList<double>>("averages");

    const auto ends = GridTimeWindow::UndatedRule::EndsScan;
    const auto skipped = GridTimeWindow::UndatedRule::Skipped;
    // Months 10 and 2 of 2005 (stored in that order), cell 2 without data in October.
    const QList<GridResult> months{step(2005, 10, 0, 0, {4.0, NoData}), step(2005, 2, 0, 0, {2.0, 6.0})};
    const QDate january(2005, 1, 1);

    // An empty window counts no steps and fills every cell with NODATA, for both the sums and the
    // averages.
    QTest::newRow("empty window") << months << QString() << QDate(2006, 1, 1) << QDate(2006, 12, 31) << ends << 0
                                  << QList<double>{NoData, NoData} << QList<double>{NoData, NoData};
    // Cell 1 sums 4 + 2 = 6 over two steps, an average of 3. Cell 2 is NODATA in October, so its 6
    // comes from February alone, and its average is 6 / 1 = 6.
    QTest::newRow("whole year") << months << QString() << january << QDate(2005, 12, 31) << ends << 2
                                << QList<double>{6.0, 6.0} << QList<double>{3.0, 6.0};
    QTest::newRow("a day-0 step counts up to its month's last day")
        << months << QString() << january << QDate(2005, 10, 31) << ends << 2 << QList<double>{6.0, 6.0}
        << QList<double>{3.0, 6.0};
    // The October step runs to 31 October, past the window's end on 15 October. The scan stops
    // there, and only February remains.
    QTest::newRow("a day-0 step after the window's end ends the scan, in date order")
        << months << QString() << january << QDate(2005, 10, 15) << ends << 1 << QList<double>{2.0, 6.0}
        << QList<double>{2.0, 6.0};
    // February's step begins on 1 February, before the window's start, so only October counts.
    // Cell 2 stays NODATA.
    QTest::newRow("a month starting before the window is skipped")
        << months << QString() << QDate(2005, 2, 2) << QDate(2005, 12, 31) << ends << 1 << QList<double>{4.0, NoData}
        << QList<double>{4.0, NoData};
    // The month-13 key sorts after every dated key, so either rule reaches it only after both
    // months have been counted.
    QTest::newRow("an undated key ends the scan: after every dated one")
        << (months + QList<GridResult>{step(2005, 13, 0, 0, {9.0, 9.0})}) << QString() << january
        << QDate(2005, 12, 31) << ends << 2 << QList<double>{6.0, 6.0} << QList<double>{3.0, 6.0};
    QTest::newRow("an undated key skipped: the same steps")
        << (months + QList<GridResult>{step(2005, 13, 0, 0, {9.0, 9.0})}) << QString() << january
        << QDate(2005, 12, 31) << skipped << 2 << QList<double>{6.0, 6.0} << QList<double>{3.0, 6.0};
    // The cut May blob stops the scan before October under EndsScan. Under Skipped, both months
    // still count.
    QTest::newRow("a cut step ends the scan") << months << QStringLiteral("2005_5_0_0") << january
                                              << QDate(2005, 12, 31) << ends << 1 << QList<double>{2.0, 6.0}
                                              << QList<double>{2.0, 6.0};
    QTest::newRow("a cut step skipped") << months << QStringLiteral("2005_5_0_0") << january << QDate(2005, 12, 31)
                                        << skipped << 2 << QList<double>{6.0, 6.0} << QList<double>{3.0, 6.0};
    // -9990 is treated as NODATA while -9989 is a value. Cell 2 sums -9989 + 1 = -9988 over two
    // steps, an average of -4994.
    QTest::newRow("NODATA within 0.001")
        << QList<GridResult>{step(2005, 3, 1, 0, {-9990.0, -9989.0}), step(2005, 3, 2, 0, {1.0, 1.0})} << QString()
        << january << QDate(2005, 12, 31) << ends << 2 << QList<double>{1.0, -9988.0}
        << QList<double>{1.0, -4994.0};
    // The one-value step does not match the 2 cells and is left out. The hour-23 step on 2 March
    // still falls inside a window ending that day.
    QTest::newRow("a step with too few values is left out")
        << QList<GridResult>{step(2005, 3, 1, 0, {5.0}), step(2005, 3, 2, 23, {1.0, 2.0})} << QString() << january
        << QDate(2005, 3, 2) << ends << 1 << QList<double>{1.0, 2.0} << QList<double>{1.0, 2.0};
}

void TestGridSteps::aggregation()
{
    makeProjectFile();
    QFETCH(QList<GridResult>, steps);
    QFETCH(QString, cutKey);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(GridTimeWindow::UndatedRule, rule);
    QFETCH(int, count);
    QFETCH(QList<double>, sums);
    QFETCH(QList<double>, averages);
    {
        GridStepStore store(*m_Map, GridStepStore::Writing);
        QVERIFY(store.beginChunk());
        for (const GridResult& s : qAsConst(steps))
            QVERIFY(store.store(s));
        QVERIFY(store.commitChunk());
    }
    if (!cutKey.isEmpty())
        putRaw(cutKey, step(2005, 5, 0, 0, {7.0, 7.0}).toByteArray().left(30));

    GridStepStore store(*m_Map, GridStepStore::Reading);
    GridTimeWindow window;
    // A stale single sum shows that aggregate replaces the lists with one entry per cell.
    window.sums = {123.0};
    // The window is aggregated over the 2 cells, with NoData marking cells that have no data.
    window.aggregate(store, from, to, 2, NoData, rule);
    QCOMPARE(window.stepCount, count);
    QCOMPARE(window.sums, sums);
    QCOMPARE(window.averages, averages);
}

QTEST_MAIN(TestGridSteps)
#include "tst_gridsteps.moc"
