// The rectilinear grid's text reports without the service: a small grid's metric and US customary
// reports compared line by line, the window of an area narrower than the grid, temperatures
// converted in the metric report, and a report without stored steps.
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZRG.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Marker for a cell without a value. dailyStep leaves it out of the step's sum and count, and the
// expected reports print it as -9999 both in the header and in every empty cell.
constexpr double kNoData = -9999.0;
// The 98-dash rule that the expected report places above and below each section heading.
const QString kSeparator(98, QLatin1Char('-'));

// Builds one day's step whose sum and count cover only the values that are not kNoData. For {1, 2,
// 3, 4, 5, kNoData} that gives sum 15 and count 5, the "2010 1 1 15 5 3" row of the time series.
GridResult dailyStep(int year, int month, int day, const QList<double>& values)
{
    GridResult step;
    step.year = year;
    step.month = month;
    step.day = day;
    step.values = values;
    for (double value : values) {
        if (value != kNoData) {
            step.sumOfCellValues += value;
            ++step.numberOfCellValues;
        }
    }
    return step;
}

// A 3 × 2 grid at (-121.5, 38.5), azimuth 90, columns of 100, 200 and 300 m, rows of 250 m, every
// cell in the area; unit 1 (no conversion). Its span aggregates: cell 5 never had a value.
void fillSmallGrid(ZRG& grid)
{
    // The fields are written straight into the grid's data, so the span aggregates below must
    // agree with the cell sums by hand.
    GridData& data = grid.m_GridData;
    data.xllcorner = -121.5;
    data.yllcorner = 38.5;
    data.azimuth = 90.0;
    data.ncols = 3;
    data.nrows = 2;
    data.nodata = kNoData;
    data.unitID = 1;
    data.unitAbbreviation = QStringLiteral("mg/L");
    // 18 is the sum of cellSums and 6 the sum of cellCounts, so the report's average cell value is
    // 18 / 6 = 3.
    data.sumOfCellValues = 18.0;
    data.numberOfCellValues = 6;
    // Each cell's average is its sum over its count. Cell 0 gives 4 / 2 = 2, so the averages
    // matrix reads "2 2 3" over "4 5 -9999", and cell 5's count of 0 is written as nodata.
    data.cellSums = {4.0, 2.0, 3.0, 4.0, 5.0, 0.0};
    data.cellCounts = {2, 1, 1, 1, 1, 0};
    // With rows of 250 m, these widths give cells of 25 000, 50 000 and 75 000 m². Those are the
    // 0.025, 0.05 and 0.075 km² of the metric area rows, or about 6.18, 12.36 and 18.53 acres.
    grid.m_ColumnWidths = {100.0, 200.0, 300.0};
    grid.m_RowHeights = {250.0, 250.0};
    // initTestCase names type 20 in the grid-type table, which supplies the title line of the
    // metadata.
    grid.m_GridTypeID = 20;
    // With this interval the expected report reads "Observation Interval = Daily" and the "Daily"
    // average line. reportsLineByLine sets 0 for its imported rows.
    grid.m_Interval = 16;
    // These run on the widths, heights and cell data set above, so they come after them.
    grid.buildGridNodes();
    grid.computeCellAreas();
    grid.findAreaCells();
}

// Stored February first: the report lists them in date order.
QList<GridResult> smallGridSteps()
{
    // The February step has no value in any cell, so its time-series row reads sum 0, count 0 and
    // "N/A " as average.
    return {dailyStep(2010, 2, 1, {kNoData, kNoData, kNoData, kNoData, kNoData, kNoData}),
            dailyStep(2010, 1, 2, {3.0, kNoData, kNoData, kNoData, kNoData, kNoData}),
            dailyStep(2010, 1, 1, {1.0, 2.0, 3.0, 4.0, 5.0, kNoData})};
}

// Reads the whole report and splits it on CRLF. The report's final line end leaves an empty last
// element, which smallGridReport adds too. A file that cannot be opened yields an empty list, so
// compareLines fails on the size.
QStringList reportLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
}

// The header of each matrix section: cellsize -1, then the per-column dx and per-row dy lists,
// each ending in a space. A non-empty unit line goes between NODATA_value and azimuth.
QStringList gridBlock(const QString& unitLine)
{
    QStringList lines{"ncols  3", "nrows  2", "xllcorner  -121.5", "yllcorner  38.5", "cellsize  -1", "NODATA_value  -9999"};
    if (!unitLine.isEmpty())
        lines << unitLine;
    return lines << "azimuth 90" << "ndx 3" << "dx 100 200 300 " << "ndy 2" << "dy 250 250 " << "matrix";
}

// The expected report of the small grid.
QStringList smallGridReport(bool metric, int interval, bool aggregateSum)
{
    // The grid-type title and the four observation lines appear only when the interval is
    // non-zero.
    QStringList lines{kSeparator, "[Metadata]"};
    if (interval != 0)
        lines << "Test rectilinear grid";
    lines << "Exported by Quorvel Explorer" << kSeparator;
    if (interval != 0)
        lines << "Observation Time Span = 1 Jan 2010 to 28 Feb 2010" << "Observation Interval = Daily"
              << "Number of Observations = 3" << "Unit of Observed Cell Values = -";
    lines << "NODATA_value = -9999";
    // The average line takes three forms. US customary always writes "Average Cell Value", metric
    // with an interval prefixes "Daily", and metric without one keeps a leading space.
    lines << (!metric ? QStringLiteral("Average Cell Value = 3")
                      : interval ? QStringLiteral("Daily Average Cell Value = 3") : QStringLiteral(" Average Cell Value = 3"));
    lines << kSeparator << "[Time Series]"
          << "Time series data of the grid over the time span. Cells with NODATA_Values are excluded." << "Format:"
          << "Year Month Day SumOfCellValues NumberOfCellValues AverageCellValue" << kSeparator;
    // Tab-separated rows in date order, whatever the storing order. The all-nodata row ends in
    // "N/A " with a trailing space.
    lines << "2010\t1\t1\t15\t5\t3" << "2010\t1\t2\t3\t1\t3" << "2010\t2\t1\t0\t0\tN/A ";
    lines << kSeparator << (metric ? "[Cell Area] [km^2]" : "[Cell Area] [acre]") << kSeparator << gridBlock(QString());
    const QString areaRow = metric ? QStringLiteral("0.025 0.05 0.075 ")
                                   : QStringLiteral("6.177634525 12.35526905 18.532903575 ");
    lines << areaRow << areaRow;
    // Written only with AggregateSum. Its matrix is cellSums itself, and its header carries the
    // unit line in US customary only.
    if (aggregateSum)
        lines << kSeparator << "Sum of observed values at individual cells over the time span" << kSeparator
              << gridBlock(metric ? QString() : QStringLiteral("unit mg/L")) << "4 2 3 " << "4 5 -9999 ";
    // The averages section is written in every case, after an empty line and always with the unit
    // line.
    lines << QString() << kSeparator << "Average Cell Values over the time span" << kSeparator
          << gridBlock(QStringLiteral("unit mg/L")) << "2 2 3 " << "4 5 -9999 ";
    // The per-observation section always appears in US customary reports, and in metric ones only
    // with an interval. The two headings differ in the capitals of "Time Span".
    if (!metric || interval != 0) {
        lines << QString() << kSeparator
              << (metric ? "[Cell Values of individual observations within the time span]"
                         : "[Cell Values of individual observations within the Time Span]")
              << "Format: " << "Repeat the following records for each individual observation." << "  Year Month Day"
              << "  Matrix of cell values" << kSeparator;
        lines << "2010 1 1" << "1 2 3 " << "4 5 -9999 ";
        lines << "2010 1 2" << "3 -9999 -9999 " << "-9999 -9999 -9999 ";
        lines << "2010 2 1" << "-9999 -9999 -9999 " << "-9999 -9999 -9999 ";
    }
    return lines << QString();  // the last line's end
}

// Checks line by line up to the shorter list, so a mismatch names its 1-based line and both texts.
// The final size check then catches missing or extra lines.
void compareLines(const QStringList& lines, const QStringList& expected)
{
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QVERIFY2(lines.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("line %1: '%2' instead of '%3'").arg(i + 1).arg(lines.at(i), expected.at(i))));
    QCOMPARE(lines.size(), expected.size());
}

} // namespace

class TestRectilinearReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reportsLineByLine_data();
    void reportsLineByLine();
    void windowNarrowerThanTheGrid();
    void fahrenheitInMetric();
    void noStoredSteps();

private:
    void storeSteps(const ZRG& grid, const QList<GridResult>& steps);
    // The report of the user's unit system through the save dialog.
    QStringList report(ZRG& grid, bool metric);

    std::unique_ptr<GAppData> m_App;
    // Recreated by init for every test, so each report and project file starts in an empty
    // directory.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestRectilinearReport::initTestCase()
{
    // Gives grid type 20, which fillSmallGrid sets, its display name.
    m_App = std::make_unique<GAppData>();
    m_App->m_DBGridTypeTable.m_NameByID.insert(QStringLiteral("20"), QStringLiteral("Test rectilinear grid"));
}

void TestRectilinearReport::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
}

void TestRectilinearReport::cleanup()
{
    // The project path is cleared before the directory holding it is removed.
    m_App->m_ProjectFile.clear();
    m_Dir.reset();
}

void TestRectilinearReport::cleanupTestCase()
{
    m_App.reset();
}

// Writes all steps as one chunk. A failing QVERIFY returns from this helper only, and the test
// goes on with whatever was stored.
void TestRectilinearReport::storeSteps(const ZRG& grid, const QList<GridResult>& steps)
{
    GridStepStore store(grid, GridStepStore::Writing);
    QVERIFY(store.beginChunk());
    for (const GridResult& step : steps)
        QVERIFY(store.store(step));
    QVERIFY(store.commitChunk());
}

QStringList TestRectilinearReport::report(ZRG& grid, bool metric)
{
    // The test uses unit system 2 for the metric report and 1 for US customary.
    m_App->m_UserData->m_UnitSystemID = metric ? 2 : 1;
    const QString path = m_Dir->filePath(QStringLiteral("report.txt"));
    PromptRecorder prompts;
    // The recorder answers the save dialog's file request with this path.
    prompts.fileAnswers.enqueue(path);
    grid.exportText(QString(), true);
    // Anything other than a single file request and no messages returns no lines, which
    // compareLines reports as a size mismatch.
    if (prompts.fileRequests.size() != 1 || !prompts.messages.isEmpty())
        return {};
    return reportLines(path);
}

void TestRectilinearReport::reportsLineByLine_data()
{
    // Each row chooses the unit system, the interval (0 for an imported grid) and whether per-cell
    // sums are reported.
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("aggregateSum");
    QTest::newRow("metric, daily, summed") << true << 16 << true;
    QTest::newRow("metric without AggregateSum: no sum section") << true << 16 << false;
    QTest::newRow("US customary, daily, summed") << false << 16 << true;
    QTest::newRow("US customary without AggregateSum") << false << 16 << false;
    QTest::newRow("imported grid, metric: no observation lines or section") << true << 0 << true;
    QTest::newRow("imported grid, US customary: the observation section") << false << 0 << true;
}

void TestRectilinearReport::reportsLineByLine()
{
    QFETCH(bool, metric);
    QFETCH(int, interval);
    QFETCH(bool, aggregateSum);
    ZRG grid;
    fillSmallGrid(grid);
    grid.m_Interval = interval;
    grid.m_AggregateSum = aggregateSum;
    // Type -1 has no name in the grid-type table, matching the expected report without its title
    // line.
    if (interval == 0)
        grid.m_GridTypeID = -1;
    storeSteps(grid, smallGridSteps());
    compareLines(report(grid, metric), smallGridReport(metric, interval, aggregateSum));
}

void TestRectilinearReport::windowNarrowerThanTheGrid()
{
    // The area holds cells 1, 2 and 4: the window is columns 1-2 of both rows, its cell 5 outside
    // the area. The second step holds fewer values than area cells.
    ZRG grid;
    fillSmallGrid(grid);
    // In rows of 3 cells, cells 1 and 2 are row 0's columns 1 and 2, and cell 4 is row 1's column
    // 1. Cell 5 completes the window outside the area.
    grid.m_CellsInArea = {1, 2, 4};
    grid.m_MinColumn = 1;
    grid.m_MaxColumn = 2;
    grid.m_MinRow = 0;
    grid.m_MaxRow = 1;
    // Sums and counts here follow the area cells, so the averages are 2, 6 / 2 = 3 and 5, printed
    // "2 3" over "5 -9999".
    grid.m_GridData.cellSums = {2.0, 6.0, 5.0};
    grid.m_GridData.cellCounts = {1, 2, 1};
    // The second step's single value falls on cell 1, and its other cells are written as nodata.
    storeSteps(grid, {dailyStep(2010, 1, 1, {2.0, 3.0, 5.0}), dailyStep(2010, 1, 2, {3.0})});
    const QStringList lines = report(grid, true);
    const int block = lines.indexOf(QStringLiteral("Average Cell Values over the time span")) + 2;
    // indexOf returns -1 when the heading is missing, which would make block 1.
    QVERIFY(block > 2);
    QCOMPARE(lines.mid(block, 2), (QStringList{"ncols  2", "nrows  2"}));
    // The window's lower-left node lies 100 m east of the grid's origin.
    const double west = lines.at(block + 2).section(QLatin1Char(' '), -1).toDouble();
    QVERIFY2(west > -121.4990 && west < -121.4987, qPrintable(lines.at(block + 2)));
    QCOMPARE(lines.at(block + 3), QStringLiteral("yllcorner  38.5"));
    // Seven lines after ncols (nrows, both corners, cellsize, NODATA_value and the unit line)
    // comes azimuth. dx keeps the widths of columns 1 and 2.
    QCOMPARE(lines.mid(block + 7, 8), (QStringList{"azimuth 90", "ndx 2", "dx 200 300 ", "ndy 2", "dy 250 250 ",
                                                  "matrix", "2 3 ", "5 -9999 "}));
    // fillSmallGrid's interval keeps the per-observation section in this metric report, and each
    // step's matrix covers only the window.
    const int steps = lines.indexOf(QStringLiteral("2010 1 1"));
    QCOMPARE(lines.mid(steps, 6), (QStringList{"2010 1 1", "2 3 ", "5 -9999 ", "2010 1 2", "3 -9999 ", "-9999 -9999 "}));
}

void TestRectilinearReport::fahrenheitInMetric()
{
    // 50 °F in each of 4 steps of cell 0: its sum converts as a sum of 4 values, its average and
    // every value as one value.
    ZRG grid;
    fillSmallGrid(grid);
    grid.m_AggregateSum = true;
    GridData& data = grid.m_GridData;
    // The metric report converts unit 10, abbreviated degF, to degrees Celsius: 50 °F is 10 °C.
    data.unitID = 10;
    data.unitAbbreviation = QStringLiteral("degF");
    // The span holds four values of 50, so the sum converts as 4 × 10 = 40, not as one temperature
    // of 200 °F.
    data.sumOfCellValues = 200.0;
    data.numberOfCellValues = 4;
    data.cellSums = {200.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    data.cellCounts = {4, 0, 0, 0, 0, 0};
    QList<GridResult> steps;
    for (int day = 1; day <= 4; ++day)
        steps << dailyStep(2010, 3, day, {50.0, kNoData, kNoData, kNoData, kNoData, kNoData});
    storeSteps(grid, steps);
    const QStringList lines = report(grid, true);
    const QString degreesC = QStringLiteral("°C");
    QVERIFY(lines.contains(QStringLiteral("Unit of Observed Cell Values = ") + degreesC));
    QVERIFY(lines.contains(QStringLiteral("Daily Average Cell Value = 10")));
    // Each day's row holds cell 0's single value, so its sum and its average both convert to 10.
    QVERIFY(lines.contains(QStringLiteral("2010\t3\t1\t10\t1\t10")));
    const int sums = lines.indexOf(QStringLiteral("Sum of observed values at individual cells over the time span"));
    // In metric the sum header has no unit line, so its first matrix row lies 14 lines below the
    // heading.
    QCOMPARE(lines.at(sums + 14), QStringLiteral("40 -9999 -9999 "));
    const int averages = lines.indexOf(QStringLiteral("Average Cell Values over the time span"));
    // The unit line names the unit the values are written in.
    QCOMPARE(lines.at(averages + 8), QStringLiteral("unit ") + degreesC);
    // The averages header does have the unit line, so its first row lies one line further, at 15.
    QCOMPARE(lines.at(averages + 15), QStringLiteral("10 -9999 -9999 "));
    const int step = lines.indexOf(QStringLiteral("2010 3 4"));
    QCOMPARE(lines.at(step + 1), QStringLiteral("10 -9999 -9999 "));
}

void TestRectilinearReport::noStoredSteps()
{
    // Span aggregates without stored steps: no step is read and the span is the layer's own.
    ZRG grid;
    fillSmallGrid(grid);
    // Without stored steps the span comes from these layer fields. An end at the last millisecond
    // still reads as that day.
    grid.m_ObservationStart = QDateTime(QDate(2011, 4, 5), QTime(0, 0));
    grid.m_ObservationEnd = QDateTime(QDate(2011, 6, 7), QTime(23, 59, 59, 999));
    const QStringList lines = report(grid, true);
    QVERIFY(lines.contains(QStringLiteral("Observation Time Span = 5 Apr 2011 to 7 Jun 2011")));
    QVERIFY(lines.contains(QStringLiteral("Number of Observations = 0")));
    const int series = lines.indexOf(QStringLiteral("Year Month Day SumOfCellValues NumberOfCellValues AverageCellValue"));
    // With no steps, the time-series header is followed directly by the closing separator and the
    // cell-area section.
    QCOMPARE(lines.mid(series + 1, 3), (QStringList{kSeparator, kSeparator, "[Cell Area] [km^2]"}));
    // The per-observation section keeps its header but holds no records, and the report still ends
    // with a line end.
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"  Matrix of cell values", kSeparator, ""}));
}

QTEST_MAIN(TestRectilinearReport)
#include "tst_rectilinearreport.moc"
