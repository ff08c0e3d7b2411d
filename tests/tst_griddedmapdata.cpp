// The gridded map's data object without the service: its unit operations, the aggregation of its
// stored steps over a date window, the text exports of a small grid compared line by line, and its
// geometry and classes.
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/ZRM.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Registers GridResult with Qt's meta-type system so that the aggregation rows can carry lists of
// steps as QTest data.
Q_DECLARE_METATYPE(GridResult)

namespace {

// The NODATA marker shared by the fixture grid and its steps. monthlyStep leaves it out of sums
// and counts, and the exports print it as -9999.
constexpr double kNoData = -9999.0;
// The rule of 98 dashes that frames each section of an expected export.
const QString kSeparator(98, QLatin1Char('-'));

// Builds one stored step. Its sum and count take only cells that are not NODATA, so {1, 2, 3, 4,
// 5, NODATA} gives sum 15 and count 5: the "2005 2 15 5 3" time-series line.
GridResult monthlyStep(int year, int month, const QList<double>& values)
{
    GridResult step;
    step.year = year;
    step.month = month;
    step.values = values;
    for (double value : values) {
        if (value != kNoData) {
            step.sumOfCellValues += value;
            ++step.numberOfCellValues;
        }
    }
    return step;
}

// The grid of the export tests: 3 columns, 2 rows, unit 1 (no conversion), its cell areas 1 to 6
// square kilometres, and three monthly steps of 2005 stored October first.
void fillSmallGrid(ZRM& map)
{
    // Cell indices run row by row from the south-west, so cells 0 to 2 are the southern row and 3
    // to 5 the northern row.
    GridData& grid = map.m_GridData;
    grid.xllcorner = -122.5;
    grid.yllcorner = 38.0;
    grid.cellsize = 0.5;
    grid.ncols = 3;
    grid.nrows = 2;
    grid.nodata = kNoData;
    grid.unitID = 1;
    // These totals must agree with the cells: the sums 4+2+3+4+5 give 18 and the counts 2+1+1+1+1
    // give 6. That makes the exported average 18 / 6 = 3.
    grid.sumOfCellValues = 18.0;
    grid.numberOfCellValues = 6;
    // Cell 0 holds two values (sum 4, average 2). Cell 5 has no value and keeps NODATA with a
    // count of 0.
    grid.cellSums = {4.0, 2.0, 3.0, 4.0, 5.0, kNoData};
    grid.cellCounts = {2, 1, 1, 1, 1, 0};
    map.m_UnitID = 1;
    map.m_GridTypeID = 1;
    // The areas are in square metres, so 1e6 is 1 km². The metric export prints them as 1 to 6,
    // and the acre export multiplies them by 247.105381.
    map.m_CellAreas = {1e6, 2e6, 3e6, 4e6, 5e6, 6e6};
}

// The order is October, February, June on purpose. The exports and the aggregation must still come
// out in date order. October fills cell 0 only, and June is all NODATA.
QList<GridResult> smallGridSteps()
{
    return {monthlyStep(2005, 10, {3.0, kNoData, kNoData, kNoData, kNoData, kNoData}),
            monthlyStep(2005, 2, {1.0, 2.0, 3.0, 4.0, 5.0, kNoData}),
            monthlyStep(2005, 6, {kNoData, kNoData, kNoData, kNoData, kNoData, kNoData})};
}

QStringList exportLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    // The exports end lines with CRLF, so the last terminator leaves a trailing empty entry. Each
    // expected list ends with an empty string to match it.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    return lines;
}

QStringList matrixTitle(const QString& title)
{
    // The four lines that open every matrix section: rule, title, two lines on coordinates, rule.
    return {kSeparator, title,
            "The coordinates of the lower-left corner of the grid (xllcorner, yllcorner) are expressed in",
            "WGS84 (longitude, latitude). The cell size (cellsize) of the grid is expressed in decimal degree.",
            kSeparator};
}

// The grid header written before each matrix, with two spaces between key and value. yllcorner
// 38.0 is printed without decimals.
const QStringList kGridHeader{"ncols  3", "nrows  2", "xllcorner  -122.5", "yllcorner  38", "cellsize  0.5",
                              "NODATA_value  -9999"};

// The expected file of the small grid, metric or US customary.
QStringList smallGridExport(bool metric, int interval, bool aggregateSum)
{
    QStringList lines{kSeparator, "[Metadata]", "Monthly precipitation", "Exported by Quorvel Explorer", kSeparator};
    // The span, interval, count and unit lines are left out only for a US customary export without
    // an interval. A metric export keeps them even with interval 0, and then the interval name is
    // empty.
    if (metric || interval != 0)
        lines << "Observation Time Span = 1 Feb 2005 to 31 Oct 2005"
              << QStringLiteral("Observation Interval = ") + (interval ? "Monthly" : "")
              << "Number of Observations = 3"
              << "Unit of Observed Cell Values = -";
    lines << "NODATA_value = -9999";
    // The customary export puts the interval name in front of the label. With interval 0 that
    // leaves a leading space.
    lines << (metric ? QStringLiteral("Average Cell Value = 3")
                     : QString(interval ? "Monthly" : "") + QStringLiteral(" Average Cell Value = 3"));
    lines << kSeparator << "[Time Series]"
          << "Time series data of the grid over the time span. Cells with NODATA_Values are excluded."
          << "Format:" << "Year Month SumOfCellValues NumberOfCellValues AverageCellValue" << kSeparator;
    // The series comes out in date order although October was stored first. June has no values, so
    // its average is "N/A ", and the customary form adds a space after the tab.
    lines << "2005\t2\t15\t5\t3" << (metric ? "2005\t6\t0\t0\tN/A " : "2005\t6\t0\t0\t N/A ") << "2005\t10\t3\t1\t3";
    // The area matrix is written northern row first: cells 3 to 5 (4, 5, 6 km²), then cells 0 to
    // 2.
    lines << kSeparator << (metric ? "Cell Area [km^2]" : "[Cell Area] [acre]") << kSeparator << kGridHeader;
    lines << (metric ? QStringList{"4 5 6 ", "1 2 3 "}
                     : QStringList{"988.421524 1235.526905 1482.632286 ", "247.105381 494.210762 741.316143 "});
    // The averages, north row first: 4/1, 5/1 and NODATA, then 4/2 = 2, 2/1 and 3/1.
    lines << matrixTitle(metric ? "Average cell values over the time span" : "[Average cell values over the time span]")
          << kGridHeader << "4 5 -9999 " << "2 2 3 ";
    // The sum matrix is always written in metric. In US customary it appears only when
    // AggregateSum is set.
    if (metric || aggregateSum)
        lines << matrixTitle(metric ? "Sum of cell values over the time span."
                                    : "[Sum of Cell Values over the Time Span]")
              << kGridHeader << "4 5 -9999 " << "4 2 3 ";
    lines << kSeparator
          << (metric ? "Cell values of individual observations within the time span."
                     : "[Cell values of individual observations within the Time Span]")
          << "Format: " << "Repeat the following records for each individual observation." << "  Year Month"
          << "  Matrix of cell values" << kSeparator;
    // Each observation is written as "year month" followed by its matrix, north row first. In
    // October only cell 0 has a value, so it is the first entry of the last row.
    lines << "2005 2" << "4 5 -9999 " << "1 2 3 ";
    lines << "2005 6" << "-9999 -9999 -9999 " << "-9999 -9999 -9999 ";
    lines << "2005 10" << "-9999 -9999 -9999 " << "3 -9999 -9999 ";
    lines << QString();     // the last line's end
    return lines;
}

} // namespace

// Test fixture. One GAppData lives for the whole run with its unit table and grid type name. Each
// test gets a fresh temporary directory holding an empty project store.
class TestGriddedMapData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void toDisplayUnit_data();
    void toDisplayUnit();
    void fromDisplayUnit_data();
    void fromDisplayUnit();
    void sumLabels_data();
    void sumLabels();
    void classificationInDisplayUnits();

    void aggregation_data();
    void aggregation();

    void exportsLineByLine_data();
    void exportsLineByLine();
    void exportPicksTheUserUnitSystem();
    void exportWithAMissingUnitPair();
    void exportRefusals();
    void exportKeepsTheOldFileWhenCancelled();

    void geometry();
    void valueRangeAndClasses();

private:
    // Writes the steps in one chunk, in the order given, to the store of the map's project. Each
    // stage must succeed for the test to go on.
    void storeSteps(const ZRM& map, const QList<GridResult>& steps);

    // Created once in initTestCase and released in cleanupTestCase. Tests change its unit system
    // and project file.
    std::unique_ptr<GAppData> m_App;
    // Recreated in init and dropped in cleanup, so the files and the store of one test never reach
    // the next.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestGriddedMapData::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    // Grid type 1 supplies the "Monthly precipitation" title in the export metadata.
    m_App->m_DBGridTypeTable.m_NameByID.insert(QStringLiteral("1"), QStringLiteral("Monthly precipitation"));
    // Conversion factors keyed by (from unit, to unit). The rows below read 93 as inch and 105 as
    // mm, so 93 to 105 multiplies by 25.4.
    QMap<QPair<int, int>, double>& factors = m_App->m_DBUnitConversionTable.m_Factors;
    factors.insert(qMakePair(93, 105), 25.4);
    factors.insert(qMakePair(105, 93), 1 / 25.4);
    factors.insert(qMakePair(92, 93), 2.0);
    factors.insert(qMakePair(93, 92), 0.5);
    // A factor of -1 counts as no factor. Conversions from 92 to millimetres fail just as those
    // from unit 94 do, which has no entry at all.
    factors.insert(qMakePair(92, 105), -1.0);
}

void TestGriddedMapData::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    // The ObjectStore is built with its flag set and destroyed at once inside the braces. That
    // leaves the project file on disk before the app points at it.
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    m_App->m_ProjectFile = file;
    // Unit system 2 (metric) is the default. The tests that need another system set it themselves.
    m_App->m_UserData->m_UnitSystemID = 2;
}

void TestGriddedMapData::cleanup()
{
    // The app is detached from the project file before the directory holding it is deleted.
    m_App->m_ProjectFile.clear();
    m_Dir.reset();
}

void TestGriddedMapData::cleanupTestCase()
{
    m_App.reset();
}

void TestGriddedMapData::storeSteps(const ZRM& map, const QList<GridResult>& steps)
{
    // A writing store opened on the map. Its steps become visible to later reads of the same map,
    // such as aggregation and export.
    GridStepStore store(map, GridStepStore::Writing);
    QVERIFY(store.beginChunk());
    for (const GridResult& step : steps)
        QVERIFY(store.store(step));
    QVERIFY(store.commitChunk());
}

void TestGriddedMapData::toDisplayUnit_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("shownUnit");
    QTest::addColumn<QString>("label");
    // Character 176 is the degree sign.
    const QString degreesF = QString(QChar(176)) + "F";
    const QString degreesC = QString(QChar(176)) + "C";
    // System 1 is US customary and system 2 metric. 100 °C becomes 100 × 9/5 + 32 = 212 °F, and
    // the unit turns into 10.
    QTest::newRow("customary: Celsius to Fahrenheit") << 1 << 9 << 100.0 << true << 212.0 << 10 << degreesF;
    QTest::newRow("customary: Fahrenheit kept") << 1 << 10 << 50.0 << true << 50.0 << 10 << degreesF;
    // Unit 92 goes to inches by the table's factor of 2: 3 becomes 6. The unit stays 92.
    QTest::newRow("customary: a length in inches") << 1 << 92 << 3.0 << true << 6.0 << 92 << "inch";
    QTest::newRow("customary: inches need no factor") << 1 << 93 << 3.0 << true << 3.0 << 93 << "inch";
    QTest::newRow("metric: Celsius kept") << 2 << 9 << 20.0 << true << 20.0 << 9 << degreesC;
    QTest::newRow("metric: Fahrenheit to Celsius") << 2 << 10 << 212.0 << true << 100.0 << 9 << degreesC;
    QTest::newRow("metric: the inch by the table's factor") << 2 << 93 << 2.0 << true << 50.8 << 105 << "mm";
    // A failed conversion returns false and leaves the value and unit as they were. The label is
    // still set to the target's "mm".
    QTest::newRow("metric: a pair the table lacks") << 2 << 94 << 2.0 << false << 2.0 << 94 << "mm";
    QTest::newRow("metric: a pair the table holds as -1") << 2 << 92 << 2.0 << false << 2.0 << 92 << "mm";
    // An unknown unit or unit system returns true and does not touch the label.
    QTest::newRow("an unknown unit is left alone") << 2 << 3 << 7.0 << true << 7.0 << 3 << "untouched";
    QTest::newRow("an unknown unit system") << 3 << 9 << 7.0 << true << 7.0 << 9 << "untouched";
}

void TestGriddedMapData::toDisplayUnit()
{
    QFETCH(int, system);
    QFETCH(int, unit);
    QFETCH(double, value);
    QFETCH(bool, converted);
    QFETCH(double, shown);
    QFETCH(int, shownUnit);
    QFETCH(QString, label);
    m_App->m_UserData->m_UnitSystemID = system;
    ZRM map;
    QString text = QStringLiteral("untouched");
    // value, unit and text are all in/out parameters of toDisplayUnit, so each is checked after
    // the call.
    QCOMPARE(map.toDisplayUnit(value, unit, text), converted);
    QCOMPARE(value, shown);
    QCOMPARE(unit, shownUnit);
    QCOMPARE(text, label);
}

void TestGriddedMapData::fromDisplayUnit_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<double>("stored");
    // The inverse direction. 212 °F typed for Celsius data is stored as 100. 6 inches typed for
    // unit 92 goes back through the factor 0.5 to give 3.
    QTest::newRow("customary: Fahrenheit typed for Celsius data") << 1 << 9 << 212.0 << true << 100.0;
    QTest::newRow("customary: inches typed for unit 92") << 1 << 92 << 6.0 << true << 3.0;
    QTest::newRow("metric: Celsius typed for Fahrenheit data") << 2 << 10 << 100.0 << true << 212.0;
    // 50.8 × (1 / 25.4) gives 2. The test compares with a tolerance because that factor is not
    // exact in binary.
    QTest::newRow("metric: millimetres typed for inch data") << 2 << 93 << 50.8 << true << 2.0;
    QTest::newRow("metric: a pair the table lacks") << 2 << 94 << 5.0 << false << 5.0;
    QTest::newRow("metric: Celsius data unchanged") << 2 << 9 << 5.0 << true << 5.0;
}

void TestGriddedMapData::fromDisplayUnit()
{
    QFETCH(int, system);
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(bool, converted);
    QFETCH(double, stored);
    m_App->m_UserData->m_UnitSystemID = system;
    ZRM map;
    QCOMPARE(map.fromDisplayUnit(typed, unit), converted);
    // A tolerance of 1e-9 covers the rounding of the factor table. The failure message prints the
    // value that came back.
    QVERIFY2(qAbs(typed - stored) < 1e-9, qPrintable(QString::number(typed)));
}

void TestGriddedMapData::sumLabels_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("sum");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("label");
    const QString degreesF = QString(QChar(176)) + "F";
    const QString degreesC = QString(QChar(176)) + "C";
    QTest::newRow("metric: dimensionless") << true << 72 << 5.0 << 2 << true << 5.0 << "-";
    // A sum of n temperatures shifts by the offset once per value: (100 - 2 × 32) × 5/9 = 20 °C.
    QTest::newRow("metric: a sum of two Fahrenheit values") << true << 10 << 100.0 << 2 << true << 20.0 << degreesC;
    // With a count of 0 no offset applies, so 0 stays 0.
    QTest::newRow("metric: a sum of no Fahrenheit value stays 0") << true << 10 << 0.0 << 0 << true << 0.0 << degreesC;
    QTest::newRow("metric: inches") << true << 93 << 2.0 << 4 << true << 50.8 << "mm";
    QTest::newRow("metric: a pair the table lacks") << true << 94 << 2.0 << 4 << false << 2.0 << "mm";
    // The customary direction: 20 × 9/5 + 2 × 32 = 100 °F.
    QTest::newRow("customary: a sum of two Celsius values") << false << 9 << 20.0 << 2 << true << 100.0 << degreesF;
    QTest::newRow("customary: a sum of no Celsius value stays 0") << false << 9 << 0.0 << 0 << true << 0.0 << degreesF;
    QTest::newRow("customary: unit 92 to inches") << false << 92 << 2.0 << 1 << true << 4.0 << "inch";
    // An unknown unit returns true, leaves the sum as it is and writes an empty label.
    QTest::newRow("customary: an unknown unit") << false << 3 << 2.0 << 1 << true << 2.0 << "";
}

void TestGriddedMapData::sumLabels()
{
    QFETCH(bool, metric);
    QFETCH(int, unit);
    QFETCH(double, sum);
    QFETCH(int, count);
    QFETCH(bool, converted);
    QFETCH(double, shown);
    QFETCH(QString, label);
    ZRM map;
    QString text;
    // Both label functions convert sum in place for count values and write the unit label into
    // text.
    QCOMPARE(metric ? map.metricUnitLabel(unit, sum, text, count) : map.customaryUnitLabel(unit, sum, text, count),
             converted);
    QVERIFY2(qAbs(sum - shown) < 1e-9, qPrintable(QString::number(sum)));
    QCOMPARE(text, label);
}

void TestGriddedMapData::classificationInDisplayUnits()
{
    // Customary display of Celsius data, so every class bound is converted to Fahrenheit.
    m_App->m_UserData->m_UnitSystemID = 1;
    ZRM map;
    map.m_UnitID = 9;
    ClassificationParameters classes;
    classes.m_MinValue = 0.0;
    classes.m_MaxValue = 100.0;
    classes.m_DefaultMinValue = -10.0;
    classes.m_DefaultMaxValue = 40.0;
    classes.m_ClassCount = 3;
    classes.m_Logarithmic = false;
    // With a minimum of 0, a maximum of 100 and 3 classes, the ramp keys are 0, 50 and 100, as the
    // round trip below confirms.
    classes.setRampClasses();
    const QList<QColor> colours = classes.m_ClassColors.values();

    // The keys become 32, 122 and 212 °F, and each colour stays with its class. The default
    // maximum of 40 °C becomes 104 °F.
    QVERIFY(map.classificationToDisplayUnit(classes));
    QCOMPARE(classes.m_ClassColors.keys(), (QList<double>{32.0, 122.0, 212.0}));
    QCOMPARE(classes.m_ClassColors.values(), colours);
    QCOMPARE(classes.m_MinValue, 32.0);
    QCOMPARE(classes.m_DefaultMaxValue, 104.0);
    // Converting back restores the Celsius keys. The default minimum of -10 returns unchanged.
    QVERIFY(map.classificationFromDisplayUnit(classes));
    QCOMPARE(classes.m_ClassColors.keys(), (QList<double>{0.0, 50.0, 100.0}));
    QCOMPARE(classes.m_DefaultMinValue, -10.0);

    // A length pair the table lacks leaves the classes as they were.
    map.m_UnitID = 94;
    // A copy to show that the failed conversion changed nothing.
    const ClassificationParameters before = classes;
    QVERIFY(!map.classificationToDisplayUnit(classes));
    QCOMPARE(classes.m_ClassColors.keys(), before.m_ClassColors.keys());
    QCOMPARE(classes.m_MaxValue, before.m_MaxValue);
}

void TestGriddedMapData::aggregation_data()
{
    QTest::addColumn<QList<GridResult>>("steps");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("stepCount");
    QTest::addColumn<QList<double>>("sums");
    QTest::addColumn<QList<double>>("means");
    const QList<double> allNoData{kNoData, kNoData, kNoData, kNoData, kNoData, kNoData};
    // With no step in the store, the count is 0 and every cell's sum and mean is NODATA.
    QTest::newRow("no step") << QList<GridResult>() << QDate(2005, 1, 1) << QDate(2005, 12, 31) << 0 << allNoData
                             << allNoData;
    // Stored October first: in the store's order October would end the scan before February.
    QTest::newRow("a window ending mid-October: February and June, in date order")
        << smallGridSteps() << QDate(2005, 1, 1) << QDate(2005, 10, 15) << 2
        << QList<double>{1.0, 2.0, 3.0, 4.0, 5.0, kNoData} << QList<double>{1.0, 2.0, 3.0, 4.0, 5.0, kNoData};
    // Cell 0 gets 1 from February and 3 from October: sum 4, mean 2. June adds no value but still
    // counts as a step, which makes 3.
    QTest::newRow("the whole year: the all-NODATA cell stays NODATA")
        << smallGridSteps() << QDate(2005, 1, 1) << QDate(2005, 12, 31) << 3
        << QList<double>{4.0, 2.0, 3.0, 4.0, 5.0, kNoData} << QList<double>{2.0, 2.0, 3.0, 4.0, 5.0, kNoData};
    // The window ends before June's last day, so June is not counted. The mid-October row likewise
    // leaves October out and counts only February and June.
    QTest::newRow("a window ending mid-June ends the scan at June")
        << smallGridSteps() << QDate(2005, 1, 1) << QDate(2005, 6, 15) << 1
        << QList<double>{1.0, 2.0, 3.0, 4.0, 5.0, kNoData} << QList<double>{1.0, 2.0, 3.0, 4.0, 5.0, kNoData};
    // October alone: only cell 0 has a value, and it is taken once.
    QTest::newRow("a window of October alone") << smallGridSteps() << QDate(2005, 10, 1) << QDate(2005, 10, 31) << 1
        << QList<double>{3.0, kNoData, kNoData, kNoData, kNoData, kNoData}
        << QList<double>{3.0, kNoData, kNoData, kNoData, kNoData, kNoData};
}

void TestGriddedMapData::aggregation()
{
    QFETCH(QList<GridResult>, steps);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, stepCount);
    QFETCH(QList<double>, sums);
    QFETCH(QList<double>, means);
    ZRM map;
    fillSmallGrid(map);
    storeSteps(map, steps);
    // Fills the step count and the per-cell sums and means for the window from the steps stored
    // for this map.
    map.aggregateTimeSteps(first, last);
    QCOMPARE(map.m_StepCount, stepCount);
    QCOMPARE(map.m_RangeSums, sums);
    QCOMPARE(map.m_RangeMeans, means);
    // timeStepCount reports every stored step, whatever the window.
    QCOMPARE(map.timeStepCount(), steps.size());
}

void TestGriddedMapData::exportsLineByLine_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("aggregateSum");
    // The rows vary the unit system, whether an interval is set and AggregateSum. Interval 32 is
    // printed as "Monthly".
    QTest::newRow("km2") << true << 32 << false;
    QTest::newRow("km2 without an interval") << true << 0 << false;
    QTest::newRow("acre: no sum matrix without AggregateSum") << false << 32 << false;
    QTest::newRow("acre with AggregateSum") << false << 32 << true;
    QTest::newRow("acre without an interval: no span lines") << false << 0 << true;
}

void TestGriddedMapData::exportsLineByLine()
{
    QFETCH(bool, metric);
    QFETCH(int, interval);
    QFETCH(bool, aggregateSum);
    ZRM map;
    fillSmallGrid(map);
    map.m_Interval = interval;
    map.m_AggregateSum = aggregateSum;
    storeSteps(map, smallGridSteps());
    const QString path = m_Dir->filePath(QStringLiteral("grid.txt"));
    // Records the prompts the export would show instead of displaying them. A clean export leaves
    // it empty.
    PromptRecorder prompts;
    if (metric)
        map.exportTextKm2(path, true);
    else
        map.exportTextAcre(path, true);
    QVERIFY(prompts.messages.isEmpty());
    const QStringList lines = exportLines(path);
    const QStringList expected = smallGridExport(metric, interval, aggregateSum);
    // Compares line by line first so that a failure names the first line that differs. The size
    // check after the loop catches missing or extra lines.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QVERIFY2(lines.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1: '%2' instead of '%3'")
                                                                 .arg(i + 1).arg(lines.at(i), expected.at(i))));
    QCOMPARE(lines.size(), expected.size());

    // Without the full flag: the format line and the time series.
    map.exportTextKm2(path, false);
    QCOMPARE(exportLines(path), (QStringList{"Year Month SumOfCellValues NumberOfCellValues AverageCellValue",
                                             "2005\t2\t15\t5\t3", "2005\t6\t0\t0\tN/A ", "2005\t10\t3\t1\t3", ""}));
}

void TestGriddedMapData::exportPicksTheUserUnitSystem()
{
    ZRM map;
    fillSmallGrid(map);
    storeSteps(map, smallGridSteps());
    const QString path = m_Dir->filePath(QStringLiteral("grid.txt"));
    for (int system : {1, 2, 3}) {
        m_App->m_UserData->m_UnitSystemID = system;
        map.exportText(path, true);
        QCOMPARE(exportLines(path).value(21), system == 2 ? QStringLiteral("Cell Area [km^2]")
                                                          : QStringLiteral("[Cell Area] [acre]"));
    }
}

void TestGriddedMapData::exportWithAMissingUnitPair()
{
    // Unit 94 has no factor to millimetres: its values are written as NODATA and the user is told.
    ZRM map;
    fillSmallGrid(map);
    // The grid's own unit drives the conversion of the export's values, while the map's unit stays
    // 1.
    map.m_GridData.unitID = 94;
    storeSteps(map, smallGridSteps());
    const QString path = m_Dir->filePath(QStringLiteral("grid.txt"));
    PromptRecorder prompts;
    map.exportTextKm2(path, true);
    // One message names both units of the missing pair, once for the whole export.
    QCOMPARE(prompts.texts(), QStringList{"The unit conversion table has no factor from unit 94 to unit 105. "
                                          "Those values were written as NODATA_value.\n"});
    const QStringList lines = exportLines(path);
    QVERIFY(lines.contains(QStringLiteral("Unit of Observed Cell Values = mm")));
    QVERIFY(lines.contains(QStringLiteral("Average Cell Value = -9999")));
    // Sums and averages that cannot be converted are written as NODATA, but the count of 5 is
    // kept.
    QVERIFY(lines.contains(QStringLiteral("2005\t2\t-9999\t5\t-9999")));
    // The average matrix loses its converted row "2 2 3" and holds NODATA in its place.
    QVERIFY(!lines.contains(QStringLiteral("2 2 3 ")));
    QVERIFY(lines.contains(QStringLiteral("-9999 -9999 -9999 ")));
}

void TestGriddedMapData::exportRefusals()
{
    const QString noData = QStringLiteral("No data to be exported.\n");
    const QString cannotOpen = QStringLiteral("Could not open the selected file for writing.\n");
    PromptRecorder prompts;
    ZRM empty;
    // A map with no data refuses with a message and creates no file.
    empty.exportTextKm2(m_Dir->filePath(QStringLiteral("empty.txt")), true);
    QCOMPARE(prompts.texts(), QStringList{noData});
    QVERIFY(!QFile::exists(m_Dir->filePath(QStringLiteral("empty.txt"))));

    ZRM map;
    fillSmallGrid(map);
    prompts.messages.clear();
    // A path inside folders that do not exist cannot be opened, and the export reports it.
    map.exportTextKm2(m_Dir->filePath(QStringLiteral("missing/folder/grid.txt")), true);
    QCOMPARE(prompts.texts(), QStringList{cannotOpen});

    // Cell sums without a stored step: the observation span stands for the steps' span.
    map.m_ObservationStart = QDateTime(QDate(2004, 3, 1), QTime(0, 0));
    map.m_ObservationEnd = QDateTime(QDate(2004, 5, 31), QTime(23, 59, 59, 999));
    prompts.messages.clear();
    const QString path = m_Dir->filePath(QStringLiteral("sums.txt"));
    // The cell sums alone are enough to export. The span comes from the observation dates, and the
    // number of observations is 0.
    map.exportTextKm2(path, true);
    QVERIFY(prompts.messages.isEmpty());
    const QStringList lines = exportLines(path);
    QCOMPARE(lines.value(5), QStringLiteral("Observation Time Span = 1 Mar 2004 to 31 May 2004"));
    QCOMPARE(lines.value(7), QStringLiteral("Number of Observations = 0"));
}

void TestGriddedMapData::exportKeepsTheOldFileWhenCancelled()
{
    ZRM map;
    fillSmallGrid(map);
    storeSteps(map, smallGridSteps());
    const QString path = m_Dir->filePath(QStringLiteral("kept.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    PromptRecorder prompts;
    // An empty path makes the export ask for a file with caption "Save" and filter "All files
    // (*)". The recorder has no answer queued, which acts as a cancel, so nothing is written.
    map.exportTextKm2(QString(), true);     // the file dialog is cancelled
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("All files (*)"));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old content"));

    // A queued answer stands in for the user's choice, so the next export writes to that path.
    prompts.fileAnswers.enqueue(path);
    map.exportTextKm2(QString(), false);
    QCOMPARE(exportLines(path).first(),
             QStringLiteral("Year Month SumOfCellValues NumberOfCellValues AverageCellValue"));
}

void TestGriddedMapData::geometry()
{
    ZRM map;
    fillSmallGrid(map);
    map.buildGridNodes();
    // A 3 by 2 grid has (3+1) × (2+1) = 12 corner nodes.
    QCOMPARE(map.m_GridNodes.size(), 12);
    double x = 0.0, y = 0.0;
    // Latitude comes before longitude here. The first node and the extents' minimum are the
    // lower-left corner (-122.5, 38) in Mercator.
    XUtility::geodeticToMercator(38.0, -122.5, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    QCOMPARE(map.m_GridNodes.first().x, x);
    QCOMPARE(map.m_Extents[0], x);
    QCOMPARE(map.m_Extents[1], y);
    // The upper-right corner: -122.5 + 3 × 0.5 = -121 and 38 + 2 × 0.5 = 39. It is the last node
    // and the extents' maximum, at indices 4 and 5.
    XUtility::geodeticToMercator(39.0, -121.0, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    QCOMPARE(map.m_GridNodes.last().x, x);
    QCOMPARE(map.m_Extents[4], x);
    QCOMPARE(map.m_Extents[5], y);

    // The cell under a map point: column from the west, row from the south.
    int col = -1, row = -1;
    // Column (−121.25 + 122.5) / 0.5 = 2.5 truncates to 2, and row (38.75 − 38) / 0.5 = 1.5
    // truncates to 1.
    XUtility::geodeticToMercator(38.75, -121.25, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    QVERIFY(map.cellAtMapPoint(x, y, col, row));
    QCOMPARE(col, 2);
    QCOMPARE(row, 1);
    // -120.9 lies east of the grid's edge at -121, and 37.9 lies south of its edge at 38, so
    // neither point has a cell.
    XUtility::geodeticToMercator(38.75, -120.9, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    QVERIFY(!map.cellAtMapPoint(x, y, col, row));
    XUtility::geodeticToMercator(37.9, -122.4, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    QVERIFY(!map.cellAtMapPoint(x, y, col, row));

    const QList<QList<ZPoint2D>> rows = map.rowLines();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).first().y, 38.5);
    QCOMPARE(rows.at(1).last().x, -121.0);
    const QList<QList<ZPoint2D>> columns = map.columnLines();
    QCOMPARE(columns.size(), 4);
    QCOMPARE(columns.at(3).first().x, -121.0);
    QCOMPARE(columns.at(3).last().y, 39.0);

    // Cells on the sphere: a northern cell is smaller than the southern one below it.
    map.computeCellAreas();
    QCOMPARE(map.m_CellAreas.size(), 6);
    QVERIFY(map.m_CellAreas.at(3) < map.m_CellAreas.at(0));
    QVERIFY(qAbs(map.m_CellAreas.at(0) / 1e6 - 2420.0) < 30.0);   // half a degree at 38°N: about 2 420 km²
    // With no rows the areas are emptied.
    map.m_GridData.nrows = 0;
    map.computeCellAreas();
    QVERIFY(map.m_CellAreas.isEmpty());
}

void TestGriddedMapData::valueRangeAndClasses()
{
    ZRM map;
    fillSmallGrid(map);
    // Argument 0 sets up the average classes and argument 1 the sum classes, from the cell sums
    // and counts. Both come out as 2 to 5, because cell 0's sum is 4 and its average 2.
    map.computeValueRange(0);
    map.computeValueRange(1);
    // Averages: cell 0 has two values (4 / 2), the others one; the NODATA cell is left out.
    QCOMPARE(map.m_AverageClasses.m_MinValue, 2.0);
    QCOMPARE(map.m_AverageClasses.m_DefaultMaxValue, 5.0);
    QCOMPARE(map.m_SumClasses.m_MinValue, 2.0);
    QCOMPARE(map.m_SumClasses.m_MaxValue, 5.0);
    QVERIFY(!map.m_AverageClasses.m_ClassColors.isEmpty());

    // Classes that are set are kept.
    map.m_GridData.cellSums = {100.0, 100.0, 100.0, 100.0, 100.0, 100.0};
    map.computeValueRange(0);
    QCOMPARE(map.m_AverageClasses.m_MaxValue, 5.0);

    // One value only: two classes.
    ZRM single;
    fillSmallGrid(single);
    // Only cell 0 has a count, so a single value remains and the classes fall back to two.
    single.m_GridData.cellCounts = {1, 0, 0, 0, 0, 0};
    single.computeValueRange(1);
    QCOMPARE(single.m_SumClasses.m_ClassCount, 2);

    // The active classification follows the display type; a hidden class gives -1.
    map.m_AverageClasses.m_ClassColors.clear();
    map.m_AverageClasses.m_ClassColors.insert(0.0, Qt::red);
    map.m_AverageClasses.m_ClassColors.insert(10.0, Qt::green);
    map.m_AverageClasses.m_ClassColors.insert(20.0, Qt::blue);
    map.m_AverageClasses.m_ClassVisible = {true, false, true};
    // SpanAverage reads the average classes. 5 falls in the first class, 15 falls in the hidden
    // second class and gives -1, and 25 also gives -1.
    map.m_DisplayType = ZRM::SpanAverage;
    QCOMPARE(map.classIndex(5.0), 0);
    QCOMPARE(map.classIndex(15.0), -1);
    QCOMPARE(map.classIndex(25.0), -1);
    // StepSum selects the step sum classes. setActiveClassification writes into them and records
    // the display type in m_DisplayMode.
    map.m_DisplayType = ZRM::StepSum;
    QCOMPARE(map.activeClassification(), &map.m_SumStepClasses);
    ClassificationParameters replaced;
    replaced.m_ClassCount = 9;
    map.setActiveClassification(replaced);
    QCOMPARE(map.m_SumStepClasses.m_ClassCount, 9);
    QCOMPARE(map.m_DisplayMode, qint32(ZRM::StepSum));
}

QTEST_MAIN(TestGriddedMapData)
#include "tst_griddedmapdata.moc"
