// The rectilinear grid's data object without the service: the import of grid text files (the
// accepted file, the refused ones and their messages), its geometry on the earth, its cell values
// and time window over the stored steps, and its project stream in the current and older forms.
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZRG.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <cmath>
#include <memory>

namespace {

constexpr double kNoData = -9999.0;

// The accepted file of fifteen lines.
const QStringList kPartFile{"ncols 3", "nrows 2", "xllcorner -117.5", "yllcorner 34.0", "nodata_value -9999",
                            "ndx 3", "dx 100, 200, 300", "ndy 1", "dy 250", "matrix", "date 1/31/2010", "1 2 3",
                            "4 -9999 6", "date 2/28/2010", "constant 5"};

// Zero-based slice of the accepted file; QStringList::mid with a count of -1 returns everything
// from `from` to the end, so partLines(0, 12) ends on "1 2 3", the first grid's first row of
// values.
QStringList partLines(int from, int count = -1)
{
    return QStringList(kPartFile.mid(from, count));
}

// The line number is one-based, like the numbers in the import messages, and the list is taken by
// value, so kPartFile itself is never changed; withLine(kPartFile, 6, "ndx 2") replaces "ndx 3".
QStringList withLine(QStringList lines, int number, const QString& text)
{
    lines[number - 1] = text;
    return lines;
}

// Builds the expected refusal text. Detail texts are passed with a leading "\n" so they sit on
// their own line; with no detail, the line number is followed directly by the two newlines, e.g.
// failure(7) ends "line number 7\n\n".
QString failure(int line, const QString& text = QString())
{
    return QStringLiteral("The selected file does not contain valid data.\nError found in line number %1%2\n\n")
        .arg(line)
        .arg(text);
}

// The grid keeps corners and nodes in radians, with x as longitude and y as latitude; the tests
// compare them in degrees against tolerances.
ZPoint2D toDegrees(const ZPoint2D& radians)
{
    return ZPoint2D(radians.x * 180.0 / M_PI, radians.y * 180.0 / M_PI);
}

// Takes longitude first, but the projection helper takes latitude before longitude, so the
// arguments are swapped on the call; the result is the map x/y that findCell expects.
ZPoint2D toMap(double longitude, double latitude)
{
    ZPoint2D map;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &map.x, &map.y, QStringLiteral("WGE"));
    return map;
}

// The azimuth-90 grid: origin -117/34, columns of 1000 m and 500 m, one row of 2000 m.
void fillSmallGrid(ZRG& grid, double azimuth = 90.0)
{
    // Sets only what the geometry methods read: two columns totalling 1500 m and one row of 2000
    // m. The list lengths must match ncols and nrows, or hasCompleteAxes refuses the grid (see
    // incompleteAxesHaveNoGeometry).
    grid.m_GridData.xllcorner = -117.0;
    grid.m_GridData.yllcorner = 34.0;
    grid.m_GridData.azimuth = azimuth;
    grid.m_GridData.ncols = 2;
    grid.m_GridData.nrows = 1;
    grid.m_ColumnWidths = {1000.0, 500.0};
    grid.m_RowHeights = {2000.0};
}

// A count as quint32 followed by x,y double pairs, the point-list layout the older stream test
// feeds to read(); an empty list writes only a zero count.
void rgWritePointList(QDataStream& out, const QList<ZPoint2D>& points)
{
    out << quint32(points.size());
    for (const ZPoint2D& point : points)
        out << point.x << point.y;
}

} // namespace

// QTest runs the private slots in declaration order, calling init before and cleanup after each,
// so every test gets a fresh project file and step store, while the application data and service
// settings from initTestCase persist across all tests.
class TestRectilinearGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void importsThePartFile();
    void importOutcomes_data();
    void importOutcomes();
    void failedImportLeavesNoSteps();
    void importWithoutFileOrUnreadable();
    void importedCornersAreUsed();

    void cornersAndNodes();
    void explicitCornersUsedAsGiven();
    void findCell_data();
    void findCell();
    void rotatedGridLocatesEveryCentre();
    void areaCells();
    void incompleteAxesHaveNoGeometry();

    void cellValues_data();
    void cellValues();
    void timeWindow_data();
    void timeWindow();

    void streamRoundTrip();
    void olderStreamKeepsStoredLists();
    void streamCutShort();

private:
    // Writes the given lines to a fixed file name in the test directory and returns its path, or
    // an empty string if the file cannot be opened.
    QString writeFile(const QStringList& lines);
    // Adds steps to the grid's store in one chunk, as a later import would, so time-window tests
    // can mix file steps with hand-made ones.
    void storeSteps(const ZRG& grid, const QList<GridResult>& steps);
    // Lists the step keys stored for the grid, used to count how many steps an import left behind.
    QStringList keys(const ZRG& grid);

    // Created once for the whole run; only its project file path changes from test to test.
    std::unique_ptr<GAppData> m_App;
    // Recreated in init and destroyed in cleanup, which removes the project file and any grid file
    // along with it.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestRectilinearGrid::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    // The available-data query of a stream's reader meets a closed loopback port at once.
    g_ServiceEndpoint = QStringLiteral("http://127.0.0.1:9/DataService2.asmx");
    // Points the proxies at the unreachable endpoint set just above, so any service call fails
    // quickly instead of reaching a real server.
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    // Replaces the wait callback with one that returns at once, so no test pauses on it;
    // cleanupTestCase restores the default.
    ServiceAttempt::setWait([](int) {});
}

void TestRectilinearGrid::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
}

void TestRectilinearGrid::cleanup()
{
    // The path is cleared before the directory is deleted, so the application never holds the name
    // of a removed file.
    m_App->m_ProjectFile.clear();
    m_Dir.reset();
}

void TestRectilinearGrid::cleanupTestCase()
{
    // A default-constructed Wait hands the original waiting behaviour back before the application
    // data is destroyed.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    m_App.reset();
}

QString TestRectilinearGrid::writeFile(const QStringList& lines)
{
    // The name contains a space, and importsThePartFile expects the grid's m_Name to equal it, so
    // the name is taken from the file. Every call reuses and truncates the same path.
    const QString path = m_Dir->filePath(QStringLiteral("model grid.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

void TestRectilinearGrid::storeSteps(const ZRG& grid, const QList<GridResult>& steps)
{
    // QVERIFY in a void helper returns from the helper only, but the failure is still recorded
    // against the calling test.
    GridStepStore store(grid, GridStepStore::Writing);
    QVERIFY(store.beginChunk());
    for (const GridResult& step : steps)
        QVERIFY(store.store(step));
    QVERIFY(store.commitChunk());
}

QStringList TestRectilinearGrid::keys(const ZRG& grid)
{
    GridStepStore store(grid, GridStepStore::Reading);
    return store.keys();
}

void TestRectilinearGrid::importsThePartFile()
{
    PromptRecorder prompts;
    // The file's first grid is dated 1/31/2010 with one no-data cell; the second, 2/28/2010, is
    // "constant 5", which fills every cell.
    const QString path = writeFile(kPartFile);
    // Read-only permission checks that the import opens the file for reading only.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));   // a read-only file is read
    // The recorder answers the next file dialog with this path and records the request and any
    // messages.
    prompts.fileAnswers.enqueue(path);
    ZRG grid;
    // A new grid starts at version "1.02"; streamRoundTrip shows writing moves it to "1.03".
    QCOMPARE(grid.m_Version, QStringLiteral("1.02"));
    QVERIFY(grid.importGridFile());
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("All files (*.*)"));

    QCOMPARE(grid.m_Name, QStringLiteral("model grid.txt"));
    QCOMPARE(grid.m_GridTypeID, -1);
    const GridData& data = grid.m_GridData;
    QCOMPARE(data.ncols, 3);
    QCOMPARE(data.nrows, 2);
    QCOMPARE(data.xllcorner, -117.5);
    QCOMPARE(data.yllcorner, 34.0);
    QCOMPARE(data.azimuth, 90.0);
    QCOMPARE(grid.m_ColumnWidths, QList<double>({100.0, 200.0, 300.0}));
    // "ndy 1" with a single "dy 250" is applied to both rows, the same way "ndx 1" is applied to
    // every column.
    QCOMPARE(grid.m_RowHeights, QList<double>({250.0, 250.0}));
    // Totals over both steps, skipping no-data: the first grid has 5 values summing 16
    // (1+2+3+4+6), the constant grid 6 values summing 30, so 11 values and 46.
    QCOMPARE(data.numberOfCellValues, 11);
    QCOMPARE(data.sumOfCellValues, 46.0);
    QCOMPARE(data.minValue, 1.0);
    QCOMPARE(data.maxValue, 6.0);
    // Cell 4 is row 1, column 1, the no-data cell of the first grid, so only the constant 5 counts
    // there; every other cell has two values.
    QCOMPARE(data.cellCounts.value(4), 1);
    QCOMPARE(data.cellSums.value(4), 5.0);
    QCOMPARE(data.cellCounts, QList<int>({2, 2, 2, 2, 1, 2}));
    QCOMPARE(grid.m_CellsInArea, QList<int>({0, 1, 2, 3, 4, 5}));
    QCOMPARE(grid.m_ObservationStart.date(), QDate(2010, 1, 31));
    // The window ends at the very last millisecond of the last step's date, so that whole day is
    // included.
    QCOMPARE(grid.m_ObservationEnd, QDateTime(QDate(2010, 2, 28), QTime(23, 59, 59, 999)));
    // The area window is the whole grid: column index 2 of 3 and row index 1 of 2.
    QCOMPARE(grid.m_MaxColumn, 2);
    QCOMPARE(grid.m_MaxRow, 1);
    // (3+1) × (2+1) = 12 nodes.
    QCOMPARE(grid.m_GridNodes.size(), 12);
    // Width times row height, row by row: 100, 200 and 300 by 250 give 25000, 50000 and 75000,
    // repeated for both rows.
    QCOMPARE(grid.m_CellAreas, QList<double>({25000.0, 50000.0, 75000.0, 25000.0, 50000.0, 75000.0}));
    // The import also sets up the colour classes, and the per-step average classes are expected to
    // start with the same colours.
    QVERIFY(!grid.m_AverageClasses.m_ClassColors.isEmpty());
    QCOMPARE(grid.m_AverageStepClasses.m_ClassColors, grid.m_AverageClasses.m_ClassColors);

    const QStringList stored = keys(grid);
    // One stored step per date block.
    QCOMPARE(stored.size(), 2);
    GridStepStore store(grid, GridStepStore::Reading);
    GridResult first;
    QVERIFY(store.load(stored.first(), first));
    // The stored step keeps -9999 in the no-data cell, while its count and sum skip it.
    QCOMPARE(first.values, QList<double>({1.0, 2.0, 3.0, 4.0, kNoData, 6.0}));
    QCOMPARE(first.numberOfCellValues, 5);
    QCOMPARE(first.sumOfCellValues, 16.0);
    QCOMPARE(QDate(first.year, first.month, first.day), QDate(2010, 1, 31));
    GridResult second;
    QVERIFY(store.load(stored.last(), second));
    QCOMPARE(second.values, QVector<double>(6, 5.0).toList());
    // The store key is derived from the step and the grid's GUID key.
    QCOMPARE(stored.last(), second.rasterKey(grid.m_GuidKey));
}

void TestRectilinearGrid::importOutcomes_data()
{
    // "steps" is the number of stored steps left after the import; "widths" is checked only when
    // the file is accepted.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<double>>("widths");

    const QList<double> partWidths{100.0, 200.0, 300.0};
    // Refusals carrying detail text state what was expected; the others give only the line number.
    QTest::newRow("ncols 0") << withLine(kPartFile, 1, "ncols 0") << false
                             << failure(1, "\nExpects a positive value after 'ncols'") << 0 << QList<double>();
    // 0.5 is refused with the positive-value message, so nrows is truncated to an integer (0)
    // before the check.
    QTest::newRow("nrows below 1 after truncation")
        << withLine(kPartFile, 2, "nrows 0.5") << false << failure(2, "\nExpects a positive value after 'nrows'") << 0
        << QList<double>();
    // A line of numbers before any keyword is taken as grid values, hence the demand for "matrix".
    QTest::newRow("numbers first") << withLine(kPartFile, 1, "3 2") << false
                                   << failure(1, "\nExpects the word 'matrix'") << 0 << QList<double>();
    // A width count other than ncols is refused, though "ndx 1" is accepted (see "one width for
    // every column").
    QTest::newRow("ndx 2 with ncols 3") << withLine(kPartFile, 6, "ndx 2") << false << failure(6) << 0
                                        << QList<double>();
    // A width list needs its leading "dx" keyword.
    QTest::newRow("a width list without dx") << withLine(kPartFile, 7, "100 200 300") << false << failure(7) << 0
                                             << QList<double>();
    QTest::newRow("a width that is no number") << withLine(kPartFile, 7, "dx 100 wide 300") << false << failure(7)
                                               << 0 << QList<double>();
    QTest::newRow("month 13") << withLine(kPartFile, 11, "date 13/31/2010") << false << failure(11) << 0
                              << QList<double>();
    QTest::newRow("a value line where a date is expected")
        << withLine(kPartFile, 14, "7 8 9") << false << failure(14) << 0 << QList<double>();
    QTest::newRow("a value that is no number") << withLine(kPartFile, 13, "4 x 6") << false << failure(13) << 0
                                               << QList<double>();
    QTest::newRow("a grid cut short by the end of the file")
        << partLines(0, 12) << false << failure(12) << 0 << QList<double>();
    QTest::newRow("blank lines after the last grid fail")
        << QStringList(kPartFile + QStringList{"", ""}) << false << failure(16) << 0 << QList<double>();
    QTest::newRow("an end line before them succeeds")
        << QStringList(kPartFile + QStringList{"end", "", ""}) << true << QString() << 2 << partWidths;
    // Nine lines stop right after "dy 250": a header with both axes and no grids is accepted with
    // no steps.
    QTest::newRow("a header only") << partLines(0, 9) << true << QString() << 0 << partWidths;
    // Only ncols × nrows = 6 values are taken; the seventh number on the line is dropped.
    QTest::newRow("a seventh number is ignored")
        << QStringList(partLines(0, 11) + QStringList{"1 2 3 4 5 6 7"}) << true << QString() << 1 << partWidths;
    // Text after '#' is ignored, blank lines are skipped, and values continue across lines until
    // all six cells are filled.
    QTest::newRow("comments, blank lines and values over several lines")
        << QStringList(partLines(0, 10) + QStringList{"# a comment", "date 1/31/2010 # January", "", "1 2", "3 4 # more",
                                                "5", "6"})
        << true << QString() << 1 << partWidths;
    // Once cellsize has set every width to 100, the following ndx count and its width list, spread
    // over "dx 1," and "2 3", are read past without changing the widths.
    QTest::newRow("cellsize 100 before ndx 3 skips the list")
        << QStringList{"ncols 3", "nrows 2", "cellsize 100", "ndx 3", "dx 1,", "2 3", "matrix", "date 1/1/2010",
                       "constant 1"}
        << true << QString() << 1 << QList<double>{100.0, 100.0, 100.0};
    QTest::newRow("one width for every column") << withLine(kPartFile, 6, "ndx 1") << true << QString() << 2
                                                << QList<double>{100.0, 100.0, 100.0};

    // Safe input: incomplete axes, separator lines, a matrix without cells.
    QTest::newRow("no cellsize and no width list")
        << QStringList{"ncols 3", "nrows 2", "ndy 1", "dy 250", "matrix", "date 1/1/2010", "constant 1"} << false
        << failure(5) << 0 << QList<double>();
    QTest::newRow("cellsize before ncols and nrows")
        << QStringList{"cellsize 100", "ncols 3", "nrows 2", "matrix", "date 1/1/2010", "constant 1"} << false
        << failure(4) << 0 << QList<double>();
    QTest::newRow("a header only without widths") << QStringList{"ncols 3", "nrows 2", "cellsize 0"} << false
                                                  << failure(3) << 0 << QList<double>();
    // Inserted as the sixth line; the remaining lines shift down by one and the file is still
    // accepted.
    QTest::newRow("a line of separators only is skipped")
        << QStringList(partLines(0, 5) + QStringList{",,, ,"} + partLines(5)) << true << QString() << 2 << partWidths;
    QTest::newRow("matrix before ncols and nrows")
        << QStringList{"matrix", "date 1/1/2010", "1 2 3"} << false << failure(1) << 0 << QList<double>();
    // A "constant" after some values would count those values twice.
    QTest::newRow("constant after values") << QStringList(partLines(0, 12) + QStringList{"constant 5"}) << false
                                           << failure(13) << 0 << QList<double>();
}

void TestRectilinearGrid::importOutcomes()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(int, steps);
    QFETCH(QList<double>, widths);
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(writeFile(lines));
    ZRG grid;
    QCOMPARE(grid.importGridFile(), accepted);
    // An accepted file prompts nothing; a refused one shows exactly one message.
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused file leaves no steps in the store, even when some grids were read before the
    // error.
    QCOMPARE(keys(grid).size(), steps);
    QCOMPARE(grid.m_GridTypeID, -1);
    if (accepted) {
        QCOMPARE(grid.m_ColumnWidths, widths);
        // Node count is (ncols + 1) × (nrows + 1), checked against whatever size the file
        // declared.
        QCOMPARE(grid.m_GridNodes.size(), (grid.m_GridData.ncols + 1) * (grid.m_GridData.nrows + 1));
    } else {
        // A refusal leaves the per-cell sums and counts empty instead of holding partial totals.
        QVERIFY(grid.m_GridData.cellSums.isEmpty());
        QVERIFY(grid.m_GridData.cellCounts.isEmpty());
    }
}

void TestRectilinearGrid::failedImportLeavesNoSteps()
{
    // The second grid fails after the first was read whole.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(writeFile(withLine(kPartFile, 14, "date 2/30/2010")));
    ZRG grid;
    QVERIFY(!grid.importGridFile());
    QCOMPARE(prompts.texts(), QStringList{failure(14)});
    QVERIFY(keys(grid).isEmpty());
    QStringList all;
    // No temporary step keys remain either, so the steps of the first grid were discarded.
    grid.TempRasterKeys(all);
    QVERIFY(all.isEmpty());
}

void TestRectilinearGrid::importWithoutFileOrUnreadable()
{
    PromptRecorder prompts;
    ZRG grid;
    // With no path queued, the import is expected to return false without any message.
    QVERIFY(!grid.importGridFile());
    QVERIFY(prompts.messages.isEmpty());

    prompts.fileAnswers.enqueue(m_Dir->filePath(QStringLiteral("missing.txt")));
    QVERIFY(!grid.importGridFile());
    // A path to a file that does not exist produces the open-failure text instead of a parse
    // error.
    QCOMPARE(prompts.texts(), QStringList{"Could not open the selected file for reading.\n\n"});
}

void TestRectilinearGrid::importedCornersAreUsed()
{
    PromptRecorder prompts;
    QStringList lines = kPartFile;
    // Inserted as the fifth line; each corner is given as latitude then longitude, and the grid
    // stores them in radians as x = longitude, y = latitude.
    lines.insert(4, "corners 34.0 -117.5, 34.01 -117.5, 34.01 -117.49, 34.0 -117.49");
    prompts.fileAnswers.enqueue(writeFile(lines));
    ZRG grid;
    QVERIFY(grid.importGridFile());
    QCOMPARE(grid.m_Corners.size(), 4);
    // Corner 2 is the top-right: 34.01, -117.49 in the file.
    const ZPoint2D topRight = toDegrees(grid.m_Corners.at(2));
    QVERIFY(qAbs(topRight.x + 117.49) < 1e-12 && qAbs(topRight.y - 34.01) < 1e-12);
    const ZPoint2D firstNode = grid.m_GridNodesDegrees.first();
    // Nodes start at the top-left corner (-117.5, 34.01), so the given corners, not the origin and
    // widths, place the nodes.
    QVERIFY(qAbs(firstNode.x + 117.5) < 1e-9 && qAbs(firstNode.y - 34.01) < 1e-9);
}

void TestRectilinearGrid::cornersAndNodes()
{
    ZRG grid;
    fillSmallGrid(grid);
    // Computed from the origin, azimuth and axis totals, in the order lower-left, upper-left,
    // upper-right, lower-right.
    const QList<ZPoint2D> corners = grid.corners();
    QCOMPARE(corners.size(), 4);
    const ZPoint2D c0 = toDegrees(corners.at(0));
    const ZPoint2D c1 = toDegrees(corners.at(1));
    const ZPoint2D c3 = toDegrees(corners.at(3));
    QVERIFY(qAbs(c0.x + 117.0) < 1e-12 && qAbs(c0.y - 34.0) < 1e-12);
    // 2000 m north of 34° is about 0.017966° of latitude.
    QVERIFY2(qAbs(c1.y - 34.0 - 0.017966) < 5e-7, qPrintable(QString::number(c1.y - 34.0, 'f', 8)));
    QVERIFY(qAbs(c1.x + 117.0) < 1e-9);
    // 1500 m east at 34° is about 0.016253° of longitude.
    QVERIFY2(qAbs(c3.x + 117.0 - 0.016253) < 5e-7, qPrintable(QString::number(c3.x + 117.0, 'f', 8)));
    QVERIFY(qAbs(c3.y - 34.0) < 1e-5);   // a great circle eastwards bends south
    // The first corners() call stores its result in m_Corners.
    QCOMPARE(grid.m_Corners.size(), 4);    // kept from now on
    // Offsets are running totals with one more entry than the widths or heights: 0, 1000, 1500 and
    // 0, 2000.
    QCOMPARE(grid.m_ColumnOffsets, QList<double>({0.0, 1000.0, 1500.0}));
    QCOMPARE(grid.m_RowOffsets, QList<double>({0.0, 2000.0}));
    QCOMPARE(grid.totalWidth(false), 1500.0);

    // One line per row boundary and per column boundary: nrows + 1 = 2 and ncols + 1 = 3.
    QCOMPARE(grid.rowLines().size(), 2);
    QCOMPARE(grid.columnLines().size(), 3);
    grid.buildGridNodes();
    // Nodes are stored row by row from the top, 3 per row, so node 0 lies at corner c1.
    QCOMPARE(grid.m_GridNodes.size(), 6);
    QCOMPARE(grid.m_GridNodesRadians.size(), 6);
    QVERIFY(qAbs(grid.m_GridNodesDegrees.first().x - c1.x) < 1e-9);
    QVERIFY(qAbs(grid.m_GridNodesDegrees.first().y - c1.y) < 1e-9);
    // The interior column line at two thirds of the width.
    QVERIFY(qAbs(grid.m_GridNodesDegrees.at(1).x - (c1.x + (toDegrees(corners.at(2)).x - c1.x) * 2.0 / 3.0)) < 1e-9);
    // The area bounds come from the nodes: the west edge is the origin longitude and the north
    // edge is c1's latitude.
    QVERIFY(qAbs(grid.m_AreaXMin + 117.0) < 1e-9 && qAbs(grid.m_AreaYMax - c1.y) < 1e-9);
    const ZPoint2D lowerLeft = toMap(-117.0, 34.0);
    // Extents hold map coordinates; the lower-left is compared to the projected origin, with a
    // looser tolerance on y.
    QVERIFY(qAbs(grid.m_Extents[0] - lowerLeft.x) < 1e-3 && qAbs(grid.m_Extents[1] - lowerLeft.y) < 0.5);
    QCOMPARE(grid.m_CellCenters.size(), 2);
    QCOMPARE(grid.m_CellCentersMercator.size(), 2);
    double longitude = 0.0;
    double latitude = 0.0;
    // The centre of column 1, row 0 lies halfway between the bottom and top latitudes; column 2
    // does not exist, so the call returns false.
    QVERIFY(grid.cellCenter(1, 0, longitude, latitude));
    QVERIFY(qAbs(latitude - (34.0 + c1.y) / 2.0) < 1e-6);
    QVERIFY(!grid.cellCenter(2, 0, longitude, latitude));

    grid.computeCellAreas();
    // Width times height: 1000 × 2000 = 2e6 and 500 × 2000 = 1e6.
    QCOMPARE(grid.m_CellAreas, QList<double>({2e6, 1e6}));
    // With a row stride of ncols + 1 = 3 nodes, cell (1, 0) uses nodes 1, 2, 5 and 4, going
    // clockwise from the top-left.
    const QList<ZPoint2D> cell = grid.cellCorners(1, 0);
    QCOMPARE(cell.size(), 4);
    QCOMPARE(cell.at(0).x, grid.m_GridNodes.at(1).x);   // top-left
    QCOMPARE(cell.at(1).x, grid.m_GridNodes.at(2).x);   // top-right
    QCOMPARE(cell.at(2).y, grid.m_GridNodes.at(5).y);   // bottom-right
    QCOMPARE(cell.at(3).x, grid.m_GridNodes.at(4).x);   // bottom-left
    // Row 1 does not exist in a one-row grid, so no corners are returned.
    QVERIFY(grid.cellCorners(0, 1).isEmpty());
}

void TestRectilinearGrid::explicitCornersUsedAsGiven()
{
    ZRG grid;
    fillSmallGrid(grid);
    constexpr double r = M_PI / 180.0;
    grid.m_Corners = {ZPoint2D(-120.0 * r, 30.0 * r), ZPoint2D(-120.0 * r, 31.0 * r), ZPoint2D(-117.0 * r, 31.0 * r),
                      ZPoint2D(-117.0 * r, 30.0 * r)};
    // Corners set before corners() is called are returned unchanged instead of being computed from
    // the origin.
    const QList<ZPoint2D> given = grid.m_Corners;
    QCOMPARE(grid.corners().at(2).x, given.at(2).x);
    grid.buildGridNodes();
    QCOMPARE(grid.m_GridNodesDegrees.size(), 6);
    // Nodes are interpolated linearly in degrees between the given corners: the column line at
    // 1000 of 1500 m lands 2/3 of the way across 3°, at -118.
    const QList<double> expectedX{-120.0, -118.0, -117.0, -120.0, -118.0, -117.0};
    const QList<double> expectedY{31.0, 31.0, 31.0, 30.0, 30.0, 30.0};
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(qAbs(grid.m_GridNodesDegrees.at(i).x - expectedX.at(i)) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(grid.m_GridNodesDegrees.at(i).y - expectedY.at(i)) < 1e-9, qPrintable(QString::number(i)));
    }
    QCOMPARE(grid.m_AreaXMin, -120.0);
    QCOMPARE(grid.m_AreaYMax, 31.0);
}

void TestRectilinearGrid::findCell_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The grid spans longitudes -117 to about -116.98375 (the column line near -116.98917) and
    // latitudes 34 to about 34.01797.
    QTest::newRow("left cell") << -116.995 << 34.01 << true << 0 << 0;
    QTest::newRow("right cell") << -116.985 << 34.01 << true << 1 << 0;
    QTest::newRow("beyond the top edge") << -116.995 << 34.02 << false << -1 << -1;
    QTest::newRow("beyond the bottom edge") << -116.995 << 33.999 << false << -1 << -1;
    QTest::newRow("beyond the left edge") << -117.001 << 34.01 << false << -1 << -1;
    QTest::newRow("beyond the right edge") << -116.98 << 34.01 << false << -1 << -1;
}

void TestRectilinearGrid::findCell()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(bool, found);
    QFETCH(int, column);
    QFETCH(int, row);
    ZRG grid;
    fillSmallGrid(grid);
    // findCell takes map coordinates, so the longitude and latitude are projected first.
    const ZPoint2D point = toMap(longitude, latitude);
    int foundColumn = -1;
    int foundRow = -1;
    QCOMPARE(grid.findCell(point.x, point.y, foundColumn, foundRow), found);
    QCOMPARE(foundColumn, column);
    QCOMPARE(foundRow, row);
}

void TestRectilinearGrid::rotatedGridLocatesEveryCentre()
{
    ZRG grid;
    grid.m_GridData.xllcorner = -121.5;
    grid.m_GridData.yllcorner = 38.2;
    grid.m_GridData.azimuth = 60.0;
    grid.m_GridData.ncols = 4;
    grid.m_GridData.nrows = 3;
    grid.m_ColumnWidths = {500.0, 1500.0, 800.0, 200.0};
    grid.m_RowHeights = {300.0, 1200.0, 700.0};
    // Azimuth 60 with uneven widths and heights checks that cell lookup follows the rotated frame,
    // not just the map axes.
    grid.buildGridNodes();
    QCOMPARE(grid.m_CellCentersMercator.size(), 12);
    for (int i = 0; i < 12; ++i) {
        int column = -1;
        int row = -1;
        const ZPoint2D centre = grid.m_CellCentersMercator.at(i);
        QVERIFY2(grid.findCell(centre.x, centre.y, column, row), qPrintable(QString::number(i)));
        // Centres are stored row by row with a stride of ncols = 4, so centre i must be found at
        // row * 4 + column.
        QCOMPARE(row * 4 + column, i);
    }
    // Row 0 lies along the top edge c1-c2, north-west of the origin for azimuth 60.
    QVERIFY(grid.m_CellCenters.at(0).y > grid.m_CellCenters.at(8).y);
}

void TestRectilinearGrid::areaCells()
{
    ZRG grid;
    grid.m_GridData.xllcorner = -117.0;
    grid.m_GridData.yllcorner = 34.0;
    grid.m_GridData.ncols = 3;
    grid.m_GridData.nrows = 3;
    grid.m_ColumnWidths = {1000.0, 1000.0, 1000.0};
    grid.m_RowHeights = {1000.0, 1000.0, 1000.0};
    grid.buildGridNodes();

    // Three points count as no area: every cell, the whole grid as the window.
    grid.m_AreaPolygon.m_Points = {ZPoint2D(-117.0, 34.0), ZPoint2D(-116.99, 34.0), ZPoint2D(-116.99, 34.01)};
    grid.findAreaCells();
    QCOMPARE(grid.m_CellsInArea.size(), 9);
    QCOMPARE(grid.m_MinColumn, 0);
    QCOMPARE(grid.m_MaxColumn, 2);
    QCOMPARE(grid.m_MinRow, 0);
    QCOMPARE(grid.m_MaxRow, 2);

    // A box around the centres of the bottom-right four cells (rows 1-2, columns 1-2).
    const ZPoint2D centre4 = grid.m_CellCenters.at(4);
    const ZPoint2D centre8 = grid.m_CellCenters.at(8);
    // Boxes ±1e-4° around the centres of cell 4 (row 1, column 1) and cell 8 (row 2, column 2);
    // rows run from the top, so centre 4 has the larger latitude.
    grid.m_AreaPolygon.m_Points = {ZPoint2D(centre4.x - 1e-4, centre4.y + 1e-4),
                                   ZPoint2D(centre8.x + 1e-4, centre4.y + 1e-4),
                                   ZPoint2D(centre8.x + 1e-4, centre8.y - 1e-4),
                                   ZPoint2D(centre4.x - 1e-4, centre8.y - 1e-4)};
    grid.m_AreaPolygon.m_PartStarts = {0};
    grid.findAreaCells();
    // Cells are indexed as row * 3 + column, so the centres inside the box give 4, 5, 7 and 8, and
    // the window narrows to those rows and columns.
    QCOMPARE(grid.m_CellsInArea, QList<int>({4, 5, 7, 8}));
    QCOMPARE(grid.m_MinColumn, 1);
    QCOMPARE(grid.m_MaxColumn, 2);
    QCOMPARE(grid.m_MinRow, 1);
    QCOMPARE(grid.m_MaxRow, 2);
}

void TestRectilinearGrid::incompleteAxesHaveNoGeometry()
{
    ZRG grid;
    fillSmallGrid(grid);
    // Only one width for two columns leaves the axes incomplete, and each geometry method then
    // returns empty or false instead of building partial results.
    grid.m_ColumnWidths = {1000.0};
    QVERIFY(!grid.hasCompleteAxes());
    QVERIFY(grid.corners().isEmpty());
    QVERIFY(grid.rowLines().isEmpty());
    grid.buildGridNodes();
    QVERIFY(grid.m_GridNodes.isEmpty());
    QVERIFY(grid.m_CellCenters.isEmpty());
    grid.computeCellAreas();
    QVERIFY(grid.m_CellAreas.isEmpty());
    int column = 0;
    int row = 0;
    const ZPoint2D point = toMap(-116.995, 34.01);
    QVERIFY(!grid.findCell(point.x, point.y, column, row));
    QVERIFY(grid.cellCorners(0, 0).isEmpty());
}

void TestRectilinearGrid::cellValues_data()
{
    QTest::addColumn<int>("displayType");
    // Display types 0 and 1 read the whole-span sums and counts, 2 and 3 read the window means and
    // sums; any other type gives no data.
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("value");
    // Span average of cell 0: 5 / 2 = 2.5. A cell with count 0 gives no data as an average but 0
    // as a sum.
    QTest::newRow("span average") << 0 << 0 << 2.5;
    QTest::newRow("span average of a cell without values") << 0 << 1 << kNoData;
    QTest::newRow("span sum of a cell without values") << 1 << 1 << 0.0;
    QTest::newRow("span sum") << 1 << 0 << 5.0;
    // k = 2 is past both two-entry lists, so no data.
    QTest::newRow("span beyond the lists") << 1 << 2 << kNoData;
    // Window values come straight from the lists: mean 7.0 for cell 1, sum 9.0 for cell 0.
    QTest::newRow("window average") << 2 << 1 << 7.0;
    QTest::newRow("window sum") << 3 << 0 << 9.0;
    QTest::newRow("window beyond the list") << 3 << 2 << kNoData;
    QTest::newRow("an unknown display type") << 4 << 0 << kNoData;
    QTest::newRow("a negative cell") << 0 << -1 << kNoData;
}

void TestRectilinearGrid::cellValues()
{
    QFETCH(int, displayType);
    QFETCH(int, k);
    QFETCH(double, value);
    ZRG grid;
    // Only the value lists are filled; cellValue needs no geometry.
    grid.m_GridData.cellSums = {5.0, 0.0};
    grid.m_GridData.cellCounts = {2, 0};
    grid.m_RangeMeans = {4.5, 7.0};
    grid.m_RangeSums = {9.0, 7.0};
    grid.m_DisplayType = displayType;
    QCOMPARE(grid.cellValue(k), value);
}

void TestRectilinearGrid::timeWindow_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("sums");
    QTest::addColumn<QList<double>>("averages");
    // Steps stored March, January, February (file order), a day-0 step of April and a key whose
    // month 13 makes no date.
    QTest::newRow("January and February, though March was stored first")
        << QDate(2010, 1, 1) << QDate(2010, 2, 28) << 2 << QList<double>{3.0, 20.0} << QList<double>{1.5, 20.0};
    // The four dated steps give cell 0 values 3, 1, 2 and 4 (sum 10, mean 2.5) and cell 1 values
    // 30 and 20 (sum 50, mean 25); the month-13 step is left out.
    QTest::newRow("every dated step") << QDate(2010, 1, 1) << QDate(2010, 12, 31) << 4
                                      << QList<double>{10.0, 50.0} << QList<double>{2.5, 25.0};
    // The April step is placed on April 30, so a window ending on the 29th holds nothing, and both
    // sum and mean become no data.
    QTest::newRow("a day-0 step counts as its month's last day")
        << QDate(2010, 4, 1) << QDate(2010, 4, 29) << 0 << QList<double>{kNoData, kNoData}
        << QList<double>{kNoData, kNoData};
    // Only cell 0 of the April step has a value; cell 1 stays no data, even as a sum.
    QTest::newRow("the day-0 step inside a window to the month's end")
        << QDate(2010, 4, 1) << QDate(2010, 4, 30) << 1 << QList<double>{4.0, kNoData}
        << QList<double>{4.0, kNoData};
    QTest::newRow("an empty window") << QDate(2011, 1, 1) << QDate(2011, 12, 31) << 0
                                     << QList<double>{kNoData, kNoData} << QList<double>{kNoData, kNoData};
}

void TestRectilinearGrid::timeWindow()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, count);
    QFETCH(QList<double>, sums);
    QFETCH(QList<double>, averages);
    PromptRecorder prompts;
    // A file whose steps are out of date order (March, January, February) shows that the window is
    // chosen by date, not by storage order.
    prompts.fileAnswers.enqueue(writeFile({"ncols 2", "nrows 1", "cellsize 100", "nodata_value -9999", "matrix",
                                           "date 3/15/2010", "3 30", "date 1/10/2010", "1 -9999", "date 2/5/2010",
                                           "2 20"}));
    ZRG grid;
    QVERIFY(grid.importGridFile());
    GridResult april;
    april.year = 2010;
    april.month = 4;
    april.values = {4.0, kNoData};
    GridResult undated;
    undated.year = 2010;
    undated.month = 13;
    undated.day = 1;
    undated.values = {100.0, 100.0};
    storeSteps(grid, {april, undated});
    // Three file steps plus the two stored here.
    QCOMPARE(keys(grid).size(), 5);

    // Refills the step count and the per-cell window sums and means used by display types 2 and 3.
    grid.aggregateTimeSteps(from, to);
    QCOMPARE(grid.m_StepCount, count);
    QCOMPARE(grid.m_RangeSums, sums);
    QCOMPARE(grid.m_RangeMeans, averages);
}

void TestRectilinearGrid::streamRoundTrip()
{
    ZRG grid;
    fillSmallGrid(grid, 75.0);
    grid.m_Name = QStringLiteral("Valley model");
    grid.m_GridTypeID = -1;
    grid.m_GridData.cellSums = {1.0, 2.0};
    grid.m_GridData.cellCounts = {1, 1};
    grid.m_GridData.unitID = 105;
    grid.m_AreaPolygon.m_Points = {ZPoint2D(-118, 33), ZPoint2D(-116, 33), ZPoint2D(-116, 35), ZPoint2D(-118, 35)};
    grid.m_AreaPolygon.m_PartStarts = {0};
    grid.m_Layer = 1200;
    grid.m_SectionOpen[3] = false;
    grid.buildGridNodes();
    grid.findAreaCells();

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // Writing sets the version to "1.03", as checked below.
        grid.write(out);
    }
    QCOMPARE(grid.m_Version, QStringLiteral("1.03"));
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type, caption, kind, key;
    in >> type >> caption >> kind >> key;
    QCOMPARE(QStringList({type, caption, kind, key}),
             QStringList({"Gridded Map", "Valley model", "Gridded Map", "ZRG"}));
    ZRG back;
    // From the stored widths, azimuth and area polygon, the reader rebuilds corners, nodes,
    // centres, areas and the cell window.
    back.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(back.m_Version, QStringLiteral("1.03"));
    QCOMPARE(back.m_ColumnWidths, grid.m_ColumnWidths);
    QCOMPARE(back.m_RowHeights, grid.m_RowHeights);
    QCOMPARE(back.m_GridData.azimuth, 75.0);
    QCOMPARE(back.m_Corners.size(), 4);
    QCOMPARE(back.m_Corners.at(2).x, grid.m_Corners.at(2).x);
    QCOMPARE(back.m_GridNodes.size(), 6);
    QCOMPARE(back.m_CellCentersMercator.size(), 2);
    QCOMPARE(back.m_CellAreas, QList<double>({2e6, 1e6}));
    // The polygon from -118 to -116 and 33 to 35 encloses both cells.
    QCOMPARE(back.m_CellsInArea, QList<int>({0, 1}));
    QCOMPARE(back.m_MaxColumn, 1);
    // The unit written inside the grid data comes back as m_UnitID.
    QCOMPARE(back.m_UnitID, 105);
    QCOMPARE(back.m_Layer, 1200);
    QCOMPARE(back.m_SectionOpen[3], false);
    QCOMPARE(back.m_GridTypeID, -1);
    QVERIFY(!back.m_AggregateSum);
    QVERIFY(!back.m_AverageClasses.m_ClassColors.isEmpty());
}

void TestRectilinearGrid::olderStreamKeepsStoredLists()
{
    // A "1.02" stream in its own layout: the geometry lists as stored, nothing rebuilt.
    ZRG source;
    fillSmallGrid(source);
    source.m_GridData.cellSums = {1.0, 2.0};
    source.m_GridData.cellCounts = {1, 1};
    const QList<ZPoint2D> nodes{ZPoint2D(1, 2), ZPoint2D(3, 4)};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // Writes the header with the old version, so read() takes the "1.02" path.
        source.writeHeader(out, QStringLiteral("1.02"));
        source.ZObjectData::write(out);
        out << qint32(-1) << qint32(1) << qint32(0) << qint32(0);
        out << -118.0 << -116.0 << 33.0 << 35.0;
        out << source.m_ObservationStart << source.m_ObservationEnd;
        // The colour here is expected back as m_GridColor.
        out << qint32(1000) << QColor(Qt::red) << true;
        out << ZPolygon2D();
        out << source.m_AverageClasses << source.m_SumClasses << source.m_AverageStepClasses
            << source.m_SumStepClasses;
        out << true << source.m_GridData;
        out << source.m_ColumnWidths << source.m_RowHeights;
        // The stored offsets are kept as they are, not recomputed from the widths.
        out << QList<double>{0.0, 1000.0, 1500.0} << QList<double>{0.0, 2000.0};
        // An empty corner list; the old form keeps it empty, with no corners computed.
        rgWritePointList(out, {});
        // Cell areas 7 and 8 are kept even though they do not match the widths, which shows
        // nothing is recomputed.
        out << QList<double>{7.0, 8.0};
        // A count of one followed by cell index 1, read back as m_CellsInArea.
        out << quint32(1) << qint32(1);
        // One cell centre, kept as stored, while the map-coordinate centres stay empty.
        rgWritePointList(out, {ZPoint2D(-116.99, 34.01)});
        rgWritePointList(out, nodes);
        rgWritePointList(out, nodes);
        // The first of these four integers is expected back as m_MinColumn = 1.
        out << qint32(1) << qint32(0) << qint32(1) << qint32(0);
        // Five false flags, so m_SectionOpen[4] reads back false.
        for (int i = 0; i < 5; ++i)
            out << false;
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type, caption, kind, key;
    in >> type >> caption >> kind >> key;
    ZRG back;
    back.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(back.m_CellAreas, QList<double>({7.0, 8.0}));
    QCOMPARE(back.m_CellsInArea, QList<int>({1}));
    QCOMPARE(back.m_CellCenters.size(), 1);
    QVERIFY(back.m_CellCentersMercator.isEmpty());
    QCOMPARE(back.m_GridNodes.size(), 2);
    QCOMPARE(back.m_GridNodes.at(1).x, 3.0);
    QCOMPARE(back.m_ColumnOffsets, QList<double>({0.0, 1000.0, 1500.0}));
    QVERIFY(back.m_Corners.isEmpty());
    QCOMPARE(back.m_MinColumn, 1);
    QCOMPARE(back.m_DisplayType, 1);
    QCOMPARE(back.m_GridColor, QColor(Qt::red));
    QCOMPARE(back.m_SectionOpen[4], false);
}

void TestRectilinearGrid::streamCutShort()
{
    ZRG grid;
    fillSmallGrid(grid);
    grid.buildGridNodes();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        grid.write(out);
    }
    // Cuts 40 bytes before the end and at the halfway point, so one read fails late and the other
    // early.
    for (int cut : {bytes.size() - 40, bytes.size() / 2}) {
        QDataStream in(bytes.left(cut));
        in.setVersion(ZObjectData::StreamVersion);
        QString type, caption, kind, key;
        in >> type >> caption >> kind >> key;
        ZRG back;
        back.read(in);
        // A truncated stream must leave the status not Ok for the caller to detect.
        QVERIFY(in.status() != QDataStream::Ok);
        // Whatever was read, no list is longer than the grid it describes.
        QVERIFY(back.m_GridNodes.size() <= 6);
        QVERIFY(back.m_CellCenters.size() <= 2);
    }
}

// Runs the test object under a Qt application; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestRectilinearGrid)
#include "tst_rectilineargrid.moc"
