// The grid downloads of the gridded families through the real SOAP path: the family's operation
// on the local data service, the payload read in display units, the steps stored chunk by chunk,
// and the service's answers to requests it cannot serve.
#include "support/DevService.h"
#include "support/RecordingProgressBar.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ServiceCredentials.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "devservice/GridValueEngine.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridCellIndex.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridDownload.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <memory>

// Checks the grid downloads of the CMIP, NEXRAD and rectilinear families against the local data
// service, from the request the service receives to the steps stored and the grid statistics. A
// GridRequest describes a download. download() turns it into a GridDownload on the test's map
// object. storedSteps() reads the stored steps back, and expectedValue() recomputes each value
// with GridValueEngine for comparison. initTestCase starts the service once, and init gives every
// test a fresh project file, map and progress bar. Faults are cleared before each test and are
// usually injected from the bar's onStep callback, so that they hit a later chunk rather than the
// first.
Q_DECLARE_METATYPE(GridFamily)

namespace {

// A grid type of the demo data as the tests request it.
struct DemoGrid
{
    // Selects which family's code path GridDownload follows; the other fields must describe a grid
    // type of that family.
    GridFamily family;
    // The GridDownload member that issues this family's SOAP operation. answers() also calls it
    // directly to send hand-built parameters.
    GridDownload::ServiceCall call;
    // The operation name the service records, used to count requests and to target injected
    // faults.
    const char* operation;
    int gridTypeID;
    int columns;        // of the whole grid type
    // The NODATA value of the grid type. It is copied into GridData and expected unchanged in
    // every cell that has no data.
    double nodata;
    // The multiplier into display units, copied into GridData.unitMultiplier before the download
    // runs.
    double multiplier;
};

// Its 24 columns match the ncols that demoGridTypes reads for grid type 4.
const DemoGrid kCMIP{GridFamily::CMIP, &GridDownload::callCMIP, "GetCMIPGridDataGZip", 4, 24, -9999.0, 25.4};
// Its 1121 columns match the NEXRAD grid type's ncols in demoGridTypes, which also gives 881 rows.
const DemoGrid kNEXRAD{GridFamily::NEXRAD, &GridDownload::callNEXRAD, "GetNexradStageIVPrecipGridDataGZip", 6, 1121,
                       -9999.0, 25.4};
const DemoGrid kRectilinear{GridFamily::Rectilinear, &GridDownload::callRectilinear, "GetRectilinearGridDataGZip", 7,
                            12, -999.0, 25.4};

const DemoGrid& demoGrid(GridFamily family)
{
    // Any family other than CMIP or NEXRAD falls through to the rectilinear grid.
    return family == GridFamily::CMIP ? kCMIP : family == GridFamily::NEXRAD ? kNEXRAD : kRectilinear;
}

// What a download asks for: a window (CMIP) or a cell list, and a span.
struct GridRequest
{
    GridFamily family = GridFamily::NEXRAD;
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    QList<int> cells;       // the cell index: window cells for CMIP, grid cells otherwise
    int interval = XEnum::Daily;
    QDate first;
    QDate last;

    const DemoGrid& grid() const { return demoGrid(family); }
    // The grid-type cell of every entry of the lists, and whether it was requested.
    QList<QPair<int, bool>> listed() const
    {
        QList<QPair<int, bool>> entries;
        if (family != GridFamily::CMIP) {
            for (int cell : cells)
                entries.append({cell, true});
            return entries;
        }
        // Walks the window row by row. For cmipDays (columns 8–12, rows 1–3), columns is 4 and
        // there are 8 entries. Entry 2 maps to (1 + 0) * 24 + 8 + 2 = 34, and entry 4 maps to (1 +
        // 1) * 24 + 8 + 0 = 56, which is not requested.
        const int columns = col1 - col0;
        for (int i = 0; i < columns * (row1 - row0); ++i)
            entries.append({(row0 + i / columns) * grid().columns + col0 + i % columns, cells.contains(i)});
        return entries;
    }
};

// The value the service sends for a listed cell at a step, in display units.
double expectedValue(const GridRequest& request, const QPair<int, bool>& entry, const GridResult& step)
{
    // Cells left out of the CMIP window's list and cells the engine marks as having no data both
    // come back as NODATA.
    if (!entry.second || GridValueEngine::isNoDataCell(entry.first))
        return request.grid().nodata;
    // Computes the value from the step's own date fields, so it matches however the download split
    // the span into chunks.
    return GridValueEngine::value(request.grid().gridTypeID, entry.first, step.year, step.month, step.day, step.hour);
}

bool near(double a, double b)
{
    // Uses a relative tolerance with a floor of 1 near zero. For b = 25.4 the allowed difference
    // is 2.54e-8; for b = 0.2 it is 1e-9.
    return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(b));
}

// Thirty-one daily steps in 2001: Jan 30–31, the 28 days of February, and Mar 1. The download
// sends them as two chunks, split after Feb 27.
GridRequest cmipDays()
{
    GridRequest r;
    r.family = GridFamily::CMIP;
    r.col0 = 8;
    r.col1 = 12;
    r.row0 = 1;
    r.row1 = 3;
    r.cells = {0, 1, 2, 3, 5, 6};   // window cell 2 is the grid's NODATA cell 34; 4 and 7 are not asked for
    r.first = QDate(2001, 1, 30);
    r.last = QDate(2001, 3, 1);
    return r;
}

// Four days of hourly steps, so 96 steps, for four scattered grid cells.
GridRequest nexradHours()
{
    GridRequest r;
    r.family = GridFamily::NEXRAD;
    r.cells = {1000, 5, 500000, 987600};
    r.interval = XEnum::Hourly;
    r.first = QDate(2008, 6, 1);
    r.last = QDate(2008, 6, 4);
    return r;
}

// Monthly steps from Jan 2001 to Mar 2002, which makes 15 steps in two chunks split at the year.
GridRequest rectilinearMonths()
{
    GridRequest r;
    r.family = GridFamily::Rectilinear;
    r.cells = {0, 63, 7, 119};
    r.interval = XEnum::Monthly;
    r.first = QDate(2001, 1, 1);
    r.last = QDate(2002, 3, 31);
    return r;
}

GridRequest requestOf(GridFamily family)
{
    // Gives each family its standard request. Tests then adjust the copy for their case.
    return family == GridFamily::CMIP ? cmipDays() : family == GridFamily::NEXRAD ? nexradHours() : rectilinearMonths();
}

} // namespace

class TestGridDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stepsInDisplayUnits_data();
    void stepsInDisplayUnits();
    void subDailyAndAnnualChunks_data();
    void subDailyAndAnnualChunks();
    void onlyNoDataCells_data();
    void onlyNoDataCells();
    void listOfAnotherLengthFailsItsChunk_data();
    void listOfAnotherLengthFailsItsChunk();
    void failedCallEndsTheDownload();
    void nexradTriesAFailedChunkFromItsNextDay();
    void truncatedPayload();
    void refusedRequests_data();
    void refusedRequests();
    void demoGridTypes();

private:
    // Builds a download of the request into grid without running it.
    GridDownload download(const GridRequest& request, GridData& grid) const;
    // An empty list means either that nothing was stored or that some step failed to load.
    QList<GridResult> storedSteps() const;
    // The requests of the text that the operation received since the service started.
    int received(const char* operation, const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(QLatin1String(operation));
    }
    // The service's answer to the grid parameters on the family's operation: SOAP_OK or not.
    bool answers(const DemoGrid& grid, ns1__GridDataRequestParameters& parameters) const;

    // Started once for the whole test case, so its request counts add up across tests.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Parent widget for the progress bar, which every test recreates.
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    std::unique_ptr<QTemporaryDir> m_Dir;
    // The map object that GridDownload stores the steps into and storedSteps reads them from.
    std::unique_ptr<ZObjectData> m_Map;
};

void TestGridDownload::initTestCase()
{
    QString error;
    // Every test needs the service, so a failed start stops the test case here with the service's
    // error message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    m_App = std::make_unique<GAppData>();
    m_App->m_UserData->m_UserID = 1;
    m_App->m_DatabaseName = "DemoValley";
}

void TestGridDownload::init()
{
    // Clears faults left over from an earlier test, because some of them target later calls rather
    // than the first.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
    m_Map = std::make_unique<ZObjectData>();
    // The bar starts hidden, and stepsInDisplayUnits checks that the download leaves it hidden.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_App->m_ProgressBar = m_Bar.get();
}

void TestGridDownload::cleanup()
{
    // Detaches the bar from the app before destroying it, so the app never holds a dangling
    // pointer between tests.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_Map.reset();
    m_Dir.reset();
}

void TestGridDownload::cleanupTestCase()
{
    m_App.reset();
    // Puts the service settings back to their defaults once every test has run.
    ServiceSettings::restoreDefaults();
}

GridDownload TestGridDownload::download(const GridRequest& request, GridData& grid) const
{
    // The download writes its statistics into grid, so the NODATA value and multiplier must be set
    // on it before construction.
    grid.nodata = request.grid().nodata;
    grid.unitMultiplier = request.grid().multiplier;
    GridDownload download(request.family, request.grid().call, *m_Map, grid);
    download.gridTypeID = request.grid().gridTypeID;
    download.col0 = request.col0;
    download.col1 = request.col1;
    download.row0 = request.row0;
    download.row1 = request.row1;
    // Every request sends a cell index. For CMIP the indices are window positions, and for the
    // other families they are grid cells.
    download.useCellIndex = true;
    download.cellIndex = GridCellIndex::block(request.cells);
    download.interval = request.interval;
    download.spanStart = QDateTime(request.first, QTime(0, 0));
    // Ends the span at the last millisecond of the last day, so every step of that day is
    // included.
    download.spanEnd = QDateTime(request.last, QTime(23, 59, 59, 999));
    // For CMIP this counts every window cell, requested or not: 8 for cmipDays, not the 6 listed.
    download.cellCount = request.listed().size();
    return download;
}

QList<GridResult> TestGridDownload::storedSteps() const
{
    GridStepStore store(*m_Map, GridStepStore::Reading);
    QList<GridResult> steps;
    // Reads the steps in the order the store lists their keys. The tests rely on first and last
    // being the earliest and latest steps.
    for (const QString& key : store.keys()) {
        GridResult step;
        if (!store.load(key, step))
            return {};
        steps.append(step);
    }
    return steps;
}

bool TestGridDownload::answers(const DemoGrid& grid, ns1__GridDataRequestParameters& parameters) const
{
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    // Holds the call scope around the single call made with the thread's proxy.
    ServiceCallScope scope(proxy);
    ServiceCredentials credentials;
    const xsd__base64Binary* result = nullptr;
    // Counts as answered only when the call succeeds and also delivers a payload.
    return grid.call(proxy, &parameters, credentials, result) && result;
}

void TestGridDownload::stepsInDisplayUnits_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<int>("stepCount");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("progress");
    // The progress texts differ by family: numeric month/day/year for CMIP and rectilinear, and
    // day, month name and year for NEXRAD.
    QTest::newRow("CMIP: a window, daily steps") << GridFamily::CMIP << 31
        << QStringList{"2001.0130 2001.0227 8-12 1-3 1 6", "2001.0228 2001.0301 8-12 1-3 1 6"}
        << QStringList{"Time: 01/30/2001 to 02/27/2001", "Time: 02/28/2001 to 03/01/2001"};
    QTest::newRow("NEXRAD: listed cells, hourly steps") << GridFamily::NEXRAD << 96
        << QStringList{"2008.0601 2008.0603 4", "2008.0604 2008.0604 4"}
        << QStringList{"Time: 1 Jun 2008 to 3 Jun 2008", "Time: 4 Jun 2008 to 4 Jun 2008"};
    QTest::newRow("rectilinear: listed cells, monthly steps") << GridFamily::Rectilinear << 15
        << QStringList{"2001.0101 2001.1201 4", "2002.0101 2002.0331 4"}
        << QStringList{"Time: 01/01/2001 to 12/01/2001", "Time: 01/01/2002 to 03/31/2002"};
}

void TestGridDownload::stepsInDisplayUnits()
{
    QFETCH(GridFamily, family);
    QFETCH(int, stepCount);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, progress);
    const GridRequest request = requestOf(family);
    QStringList messages;
    // Records the bar's second message at every step, one entry per chunk.
    m_Bar->onStep = [&](int) { messages.append(m_Bar->secondMessage()); };

    GridData grid;
    QVERIFY(download(request, grid).run());
    for (const QString& text : requests)
        QVERIFY2(received(request.grid().operation, text) == 1, qPrintable(text));
    QCOMPARE(messages, progress);
    QCOMPARE(m_Bar->events.first(), QStringLiteral("first bar hidden"));
    // Two chunks give a second bar that counts from 0 to 2.
    QVERIFY(m_Bar->events.contains(QStringLiteral("second 0/2")));
    QCOMPARE(m_Bar->events.last(), QStringLiteral("first bar hidden"));
    QVERIFY(m_Bar->isHidden());

    const QList<GridResult> steps = storedSteps();
    QCOMPARE(steps.size(), stepCount);
    const QList<QPair<int, bool>> listed = request.listed();
    QList<double> sums;
    QList<int> counts;
    for (int i = 0; i < listed.size(); ++i) {
        sums.append(0.0);
        counts.append(0);
    }
    // The extremes start at the same sentinels GridData keeps when no value is found, as
    // onlyNoDataCells shows.
    double min = DBL_MAX;
    double max = -DBL_MAX;
    int total = 0;
    for (const GridResult& step : steps) {
        QCOMPARE(step.values.size(), listed.size());
        double stepSum = 0.0;
        for (int i = 0; i < listed.size(); ++i) {
            const double expected = expectedValue(request, listed.at(i), step);
            // NODATA is kept as sent; values come back in display units.
            QVERIFY2(expected == request.grid().nodata ? step.values.at(i) == expected : near(step.values.at(i), expected),
                     qPrintable(QStringLiteral("%1 at %2: %3").arg(step.rasterKey(QString())).arg(i).arg(step.values.at(i))));
            // Only real values feed the expected sums, counts and extremes, and NODATA cells are
            // skipped as GridData is expected to skip them.
            if (expected != request.grid().nodata) {
                sums[i] += expected;
                ++counts[i];
                stepSum += expected;
                min = qMin(min, expected);
                max = qMax(max, expected);
                ++total;
            }
        }
        // A step's sum covers its real values only.
        QVERIFY(near(step.sumOfCellValues, stepSum));
    }
    // Per-entry counts and sums are indexed like listed(), so the CMIP window's cells that were
    // not asked for must be counted as zero.
    QCOMPARE(grid.cellCounts, counts);
    for (int i = 0; i < listed.size(); ++i)
        QVERIFY(near(grid.cellSums.at(i), sums.at(i)));
    QCOMPARE(grid.numberOfCellValues, total);
    QVERIFY(near(grid.minValue, min));
    QVERIFY(near(grid.maxValue, max));
    QCOMPARE(grid.nodata, request.grid().nodata);
    if (family == GridFamily::CMIP) {
        // The CMIP grid takes the window's size, 4 columns by 2 rows, not the size of the whole
        // grid type.
        QCOMPARE(grid.ncols, 4);
        QCOMPARE(grid.nrows, 2);
        QCOMPARE(steps.first().day, 30);
    } else if (family == GridFamily::NEXRAD) {
        QCOMPARE(steps.last().hour, 23);
    } else {
        QCOMPARE(steps.last().month, 3);
        // Monthly steps carry day 0.
        QCOMPARE(steps.last().day, 0);
    }
}

void TestGridDownload::subDailyAndAnnualChunks_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("stepCount");
    // CMIP steps carry no hour: its hourly chunks bring days.
    QTest::newRow("CMIP hourly") << GridFamily::CMIP << int(XEnum::Hourly) << QDate(2001, 1, 4)
                                 << QStringList{"2001.0101 2001.0103 8-12 1-3 1 6",
                                                "2001.0104 2001.0104 8-12 1-3 1 6"} << 4;
    // Annual chunks go one year at a time, and their request dates carry only year and month.
    QTest::newRow("CMIP annual") << GridFamily::CMIP << int(XEnum::Annual) << QDate(2002, 12, 31)
                                 << QStringList{"2001.01 2001.12 8-12 1-3 1 6", "2002.01 2002.12 8-12 1-3 1 6"} << 2;
    // Six days of six-hourly steps give 6 × 4 = 24 steps, split after the fifth day.
    QTest::newRow("rectilinear six-hourly") << GridFamily::Rectilinear << int(XEnum::Six_Hourly) << QDate(2001, 1, 6)
                                            << QStringList{"2001.0101 2001.0105 4", "2001.0106 2001.0106 4"} << 24;
    QTest::newRow("rectilinear annual") << GridFamily::Rectilinear << int(XEnum::Annual) << QDate(2002, 12, 31)
                                        << QStringList{"2001.01 2001.12 4", "2002.01 2002.12 4"} << 2;
}

void TestGridDownload::subDailyAndAnnualChunks()
{
    QFETCH(GridFamily, family);
    QFETCH(int, interval);
    QFETCH(QDate, last);
    QFETCH(QStringList, requests);
    QFETCH(int, stepCount);
    GridRequest request = requestOf(family);
    // Starting on Jan 1 aligns every family's chunks with the expected request texts.
    request.interval = interval;
    request.first = QDate(2001, 1, 1);
    request.last = last;
    GridData grid;
    QVERIFY(download(request, grid).run());
    for (const QString& text : requests)
        QVERIFY2(received(request.grid().operation, text) == 1, qPrintable(text));
    const QList<GridResult> steps = storedSteps();
    QCOMPARE(steps.size(), stepCount);
    if (interval == XEnum::Annual) {
        QCOMPARE(steps.last().year, 2002);
        QCOMPARE(steps.last().month, 1);
    } else {
        QCOMPARE(steps.last().day, last.day());
        // CMIP hourly steps are days, so their hour is 0. The last six-hourly step of a day is at
        // hour 18.
        QCOMPARE(steps.last().hour, interval == XEnum::Six_Hourly ? 18 : 0);
    }
}

void TestGridDownload::onlyNoDataCells_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::newRow("CMIP") << GridFamily::CMIP;
    QTest::newRow("NEXRAD") << GridFamily::NEXRAD;
    QTest::newRow("rectilinear") << GridFamily::Rectilinear;
}

void TestGridDownload::onlyNoDataCells()
{
    QFETCH(GridFamily, family);
    GridRequest request = requestOf(family);
    // A single day keeps the run to one chunk.
    request.last = request.first;
    // Cell 5 of the grid has no data; the CMIP window starts at the grid's origin for it.
    request.col0 = request.row0 = 0;
    // For CMIP the window is 12 columns wide starting at column 0, so window cell 5 is grid cell
    // 5.
    request.cells = {5};
    GridData grid;
    // A download that finds no real value reports failure, though it still stores its steps.
    QVERIFY(!download(request, grid).run());
    QCOMPARE(grid.numberOfCellValues, 0);
    // With no values, the extremes stay at their starting sentinels.
    QCOMPARE(grid.minValue, DBL_MAX);
    QCOMPARE(grid.maxValue, -DBL_MAX);
    const QList<GridResult> steps = storedSteps();
    QVERIFY(!steps.isEmpty());
    for (const GridResult& step : steps) {
        for (double value : step.values)
            QCOMPARE(value, request.grid().nodata);
    }
}

void TestGridDownload::listOfAnotherLengthFailsItsChunk_data()
{
    // Uses the same three families, one row each.
    onlyNoDataCells_data();
}

void TestGridDownload::listOfAnotherLengthFailsItsChunk()
{
    QFETCH(GridFamily, family);
    const GridRequest request = requestOf(family);
    // The second chunk's lists hold one cell only.
    m_Bar->onStep = [&](int step) {
        // Step 1 follows the first chunk, so the fault applies from the second chunk's call
        // onward.
        if (step == 1)
            QVERIFY(m_Service.injectFault(QStringLiteral("%1 short 1 1").arg(QLatin1String(request.grid().operation))));
    };
    GridData grid;
    QVERIFY(!download(request, grid).run());
    // The bar still advances for the second chunk before the download fails.
    QCOMPARE(m_Bar->steps, 2);

    // What stays is the first chunk, whole: its steps, and its values in the record.
    const QList<GridResult> steps = storedSteps();
    QVERIFY(!steps.isEmpty());
    const QList<QPair<int, bool>> listed = request.listed();
    int total = 0;
    for (const GridResult& step : steps) {
        // Only steps from the first chunk remain. The day is raised to 1 because monthly steps
        // carry day 0, which is not a valid date.
        QVERIFY(QDate(step.year, step.month, qMax(1, step.day)) < request.last);
        for (int i = 0; i < listed.size(); ++i)
            total += expectedValue(request, listed.at(i), step) != request.grid().nodata ? 1 : 0;
    }
    // The record's counts must equal the real values of the kept steps, so nothing from the failed
    // chunk remains in them.
    QCOMPARE(grid.numberOfCellValues, total);
    int counted = 0;
    for (int count : grid.cellCounts)
        counted += count;
    QCOMPARE(counted, total);
    // The sums list keeps one entry per listed cell even after the failure.
    QCOMPARE(grid.cellSums.size(), listed.size());
}

void TestGridDownload::failedCallEndsTheDownload()
{
    const GridRequest request = cmipDays();
    const QString second = QStringLiteral("2001.0228 2001.0301 8-12 1-3 1 6");
    // The service counts requests since it started, and earlier tests already sent this text. The
    // test compares against the count taken now.
    const int before = received(request.grid().operation, second);
    m_Bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Service.injectFault(QStringLiteral("GetCMIPGridDataGZip fail 1")));
    };
    GridData grid;
    QVERIFY(!download(request, grid).run());
    QCOMPARE(m_Bar->steps, 1);
    const QList<GridResult> steps = storedSteps();
    // The 29 days Jan 30–Feb 27 of the first chunk are kept, and the failure stops the download
    // before the second chunk is requested.
    QCOMPARE(steps.size(), 29);
    QCOMPARE(steps.last().month, 2);
    QCOMPARE(steps.last().day, 27);
    QCOMPARE(received(request.grid().operation, second), before);
}

void TestGridDownload::nexradTriesAFailedChunkFromItsNextDay()
{
    GridRequest request = nexradHours();
    request.interval = XEnum::Daily;
    request.cells = {1000};
    request.first = QDate(2001, 1, 1);
    // Daily steps from January to March give three monthly chunks, and the fault targets the
    // second.
    request.last = QDate(2001, 3, 31);
    m_Bar->onStep = [&](int step) {
        if (step == 1)
            QVERIFY(m_Service.injectFault(QStringLiteral("GetNexradStageIVPrecipGridDataGZip fail 1")));
    };
    GridData grid;
    // The download still succeeds overall, because NEXRAD goes on past a failed chunk.
    QVERIFY(download(request, grid).run());
    // After the failed chunk, the next request starts on Feb 2 and runs to Mar 1, and the one
    // after that starts on Mar 2.
    for (const char* text : {"2001.0101 2001.0131 1", "2001.0202 2001.0301 1", "2001.0302 2001.0331 1"})
        QVERIFY2(received(request.grid().operation, QLatin1String(text)) == 1, text);
    QCOMPARE(received(request.grid().operation, QStringLiteral("2001.0201 2001.0228 1")), 0);
    const QList<GridResult> steps = storedSteps();
    // January has 31 steps, Feb 2–Mar 1 has 28, and Mar 2–31 has 30, for 89 in all. Feb 1 is never
    // stored, so index 31 is Feb 2.
    QCOMPARE(steps.size(), 31 + 28 + 30);
    QCOMPARE(steps.at(31).month, 2);
    QCOMPARE(steps.at(31).day, 2);
}

void TestGridDownload::truncatedPayload()
{
    // The fault is set before the run, so it hits the first chunk.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetRectilinearGridDataGZip truncate 1")));
    GridData grid;
    QVERIFY(!download(rectilinearMonths(), grid).run());
    // A truncated payload leaves no steps stored and no values counted.
    QVERIFY(storedSteps().isEmpty());
    QCOMPARE(grid.numberOfCellValues, 0);
}

void TestGridDownload::refusedRequests_data()
{
    QTest::addColumn<GridFamily>("family");
    QTest::addColumn<int>("gridTypeID");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("col1");
    QTest::addColumn<QByteArray>("cellIndex");
    const QByteArray one = GridCellIndex::block({1});
    // Each row changes one field from a request the service would accept. Every row but the last
    // two uses a one-cell index holding cell 1.
    QTest::newRow("unknown grid type") << GridFamily::NEXRAD << 99 << "2008.0601" << 16 << 0 << one;
    QTest::newRow("unknown interval") << GridFamily::NEXRAD << 6 << "2008.0601" << 3 << 0 << one;
    QTest::newRow("date in another form") << GridFamily::NEXRAD << 6 << "2008-06-01" << 16 << 0 << one;
    // 1121 × 881 is one past the last cell of the NEXRAD grid.
    QTest::newRow("cell outside the grid") << GridFamily::NEXRAD << 6 << "2008.0601" << 16 << 0
                                           << GridCellIndex::block({1121 * 881});
    QTest::newRow("negative cell") << GridFamily::Rectilinear << 7 << "2008.0601" << 16 << 0
                                   << GridCellIndex::block({-1});
    QTest::newRow("damaged cell index") << GridFamily::Rectilinear << 7 << "2008.0601" << 16 << 0
                                        << QByteArray("not gzip");
    // A window up to column 25 runs past the CMIP grid's 24 columns.
    QTest::newRow("window outside the grid") << GridFamily::CMIP << 4 << "2008.0601" << 16 << 25 << one;
    // A 1 × 1 window holds only window cell 0, so cell 2 lies outside it.
    QTest::newRow("cell outside the window") << GridFamily::CMIP << 4 << "2008.0601" << 16 << 1
                                             << GridCellIndex::block({2});
}

void TestGridDownload::refusedRequests()
{
    QFETCH(GridFamily, family);
    QFETCH(int, gridTypeID);
    QFETCH(QString, start);
    QFETCH(int, interval);
    QFETCH(int, col1);
    QFETCH(QByteArray, cellIndex);
    // The strings and the index buffers must outlive the call, because the parameters only point
    // at them.
    std::string first = start.toStdString();
    std::string last = "2008.0602";
    xsd__base64Binary cells;
    cells.__ptr = reinterpret_cast<unsigned char*>(cellIndex.data());
    cells.__size = cellIndex.size();
    ns1__GridDataRequestParameters parameters;
    parameters.startDateTime = &first;
    parameters.endDateTime = &last;
    parameters.GridTypeID = gridTypeID;
    parameters.nodata = -9999.0;
    parameters.col0 = 0;
    parameters.col1 = col1;
    parameters.row0 = 0;
    // A CMIP row gets a one-row window, and the other families get an empty window.
    parameters.row1 = col1 > 0 ? 1 : 0;
    parameters.useCellIndex = true;
    parameters.cellindex = &cells;
    parameters.Interval = interval;
    // A refused request must either fail the call or return no payload.
    QVERIFY(!answers(demoGrid(family), parameters));

    // The same request within bounds is answered.
    std::string good = "2008.0601";
    // Cell 0 is valid for every family. For CMIP it is the only cell of the 1 × 1 window set
    // below.
    QByteArray one = GridCellIndex::block({0});
    cells.__ptr = reinterpret_cast<unsigned char*>(one.data());
    cells.__size = one.size();
    parameters.startDateTime = &good;
    // Restores every field a row may have changed, except the end date and NODATA, which the rows
    // never vary.
    parameters.GridTypeID = demoGrid(family).gridTypeID;
    parameters.Interval = XEnum::Daily;
    parameters.col1 = family == GridFamily::CMIP ? 1 : 0;
    QVERIFY(answers(demoGrid(family), parameters));
}

void TestGridDownload::demoGridTypes()
{
    // The rectilinear grid-type query: datum names and the corner and width columns.
    const QString rectilinear = QStringLiteral(
        "select xllcorner, yllcorner, cellsize, ncols, nrows, nodata, cs.DatumID, d.Name, u.unitid, u.[Abbreviation],"
        "unitmultiplier, azimuth, dx, dy, validvalue from Unit as u, GridType, CoordinateSystem as cs, HorizontalDatum as d "
        "where GridType.UnitID = u.UnitID and d.DatumId = cs.DatumID and "
        "GridType.CoordinateSystemID = cs.CoordinateSystemID and GridTypeID = ");
    QStringList datums;
    QList<int> corners;
    for (int id : {7, 8, 9}) {
        // Fetches the 15 columns of one grid type's row, expecting it as a single tab-separated
        // line.
        const QStringList rows = XUtility::getContent(rectilinear + QString::number(id), 15, true);
        QCOMPARE(rows.size(), 1);
        const QStringList c = rows.first().split(QLatin1Char('\t'));
        QCOMPARE(c.size(), 15);
        datums.append(c.at(7));
        // Counts the entries in the validvalue column, splitting on commas and whitespace. Empty
        // fields count as zero.
        corners.append(c.at(14).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts).size());
        if (id == 7)
            QCOMPARE(c.at(12).split(QLatin1Char(',')).size(), c.at(3).toInt());
    }
    QCOMPARE(datums, (QStringList{"WGE", "WGE", "NAR-C"}));
    QCOMPARE(corners, (QList<int>{0, 8, 0}));

    // The CMIP and NEXRAD grid-type query: window, datum and multiplier.
    const QString square = QStringLiteral(
        "select xllcorner, yllcorner, cellsize, ncols, nrows, cs.DatumID, nodata, unitid, unitmultiplier from GridType, "
        "CoordinateSystem as cs where GridType.CoordinateSystemID = cs.CoordinateSystemID and GridTypeID = ");
    const QStringList cmip = XUtility::getContent(square + QStringLiteral("4"), 9, true).value(0).split(QLatin1Char('\t'));
    QCOMPARE(cmip.size(), 9);
    QCOMPARE(cmip.at(0).toDouble(), -122.75);
    QCOMPARE(cmip.at(2).toDouble(), 0.125);
    // These are ncols, nrows and DatumID. The 24 columns match kCMIP.columns.
    QCOMPARE(cmip.mid(3, 3), (QStringList{"24", "20", "1"}));
    // The multiplier read here is the one kCMIP uses.
    QCOMPARE(cmip.at(8).toDouble(), 25.4);
    const QStringList hrap = XUtility::getContent(square + QStringLiteral("6"), 9, true).value(0).split(QLatin1Char('\t'));
    // The NEXRAD grid's size, 1121 by 881, is the bound used in refusedRequests.
    QCOMPARE(hrap.mid(3, 2), (QStringList{"1121", "881"}));
}

QTEST_MAIN(TestGridDownload)
#include "tst_griddownload.moc"
