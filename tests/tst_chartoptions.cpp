// The options record of a time-series chart: defaults from the current
// time period, the stream of version "1.09" and the gates of every older
// version.

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"

#include <QDataStream>
#include <QTest>

#include <memory>

namespace {

// The stored values of a record, every one away from its default; the
// x-range mode is left to the caller.
chartOptions storedValues(int xRangeMode)
{
    chartOptions o;
    o.m_ShowDubiousData = true;
    o.m_ShowEDDMarks = false;
    o.m_ShowDynamicWL = false;
    o.m_Title = QStringLiteral("Stream Flow");
    o.m_TitleX = QStringLiteral("Time");
    o.m_TitleY = QStringLiteral("Flow [cfs]");
    // The x-range mode is the one field whose stored meaning depends on the version, so
    // olderVersions sets it per row.
    o.m_XRangeMode = xRangeMode;
    o.m_YRangeMode = 1;
    o.m_TitleYRight1 = QStringLiteral("Right one");
    o.m_TitleYRight2 = QStringLiteral("Right two");
    o.m_YRightRangeMode = 1;
    o.m_YRight0 = -5.0;
    o.m_YRight1 = 55.0;
    o.m_StepYRight = 5.0;
    o.m_X0 = 3.5e9;
    o.m_X1 = 3.6e9;
    o.m_Y0 = -1.5;
    o.m_Y1 = 42.0;
    o.m_MajorVertical = false;
    o.m_MinorVertical = true;
    o.m_MajorHorizontal = false;
    o.m_MinorHorizontal = true;
    o.m_StepX = 30.0;
    o.m_StepY = 2.5;
    o.m_MajorLineStyle = 1;
    o.m_MinorLineStyle = 5;
    o.m_SymbolSize = 4;
    o.m_MajorColor = QColor(1, 2, 3);
    o.m_MinorColor = QColor(4, 5, 6);
    o.m_BackgroundColor = QColor(7, 8, 9);
    o.m_ExtraText = QStringLiteral("00060");
    o.m_DisplayWellProfile = false;
    o.m_Unit = QStringLiteral("mg/L");
    o.m_ParameterID = QStringLiteral("1175");
    o.m_AuxCurve = 2;
    return o;
}

// A stream as the given version wrote it, from storedValues(): the items
// that version holds, in their order, then a marker of the enclosing
// stream. The second item is the version text, or the title before 1.01.
QByteArray olderStream(const QString& versionText, int xRangeMode)
{
    const chartOptions o = storedValues(xRangeMode);
    const double v = versionText.toDouble();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << o.m_ShowDubiousData << versionText << o.m_TitleX << o.m_TitleY << o.m_XRangeMode
        << o.m_YRangeMode << o.m_X0 << o.m_X1 << o.m_Y0 << o.m_Y1
        << o.m_MajorVertical << o.m_MinorVertical << o.m_MajorHorizontal << o.m_MinorHorizontal;
    if (v >= 1.02)
        out << o.m_DisplayWellProfile;
    out << o.m_StepX << o.m_StepY << o.m_MajorLineStyle << o.m_MinorLineStyle << o.m_SymbolSize
        << o.m_MajorColor << o.m_MinorColor << o.m_BackgroundColor;
    if (v >= 1.01)
        out << o.m_Title << o.m_ExtraText;
    if (v >= 1.03)
        out << o.m_Unit;
    // Stream order is not version order: the 1.08 parameter id comes before the 1.05 curve and the
    // 1.06 right-axis items.
    if (v >= 1.08)
        out << o.m_ParameterID;
    if (v >= 1.05)
        out << o.m_AuxCurve;
    if (v >= 1.06)
        out << o.m_TitleYRight1 << o.m_TitleYRight2 << o.m_YRightRangeMode << o.m_YRight0 << o.m_YRight1
            << o.m_StepYRight;
    if (v >= 1.07)
        out << o.m_ShowEDDMarks;
    // A marker after the record, so a reader that takes too many or too few items is caught when
    // the marker is read.
    out << qint32(8080);
    return bytes;
}

// Takes a non-const record because write() sets m_Version to the current version, which
// roundTripIsByteIdentical and olderVersions check.
QByteArray bytesOf(chartOptions& options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    options.write(out);
    return bytes;
}

// Milliseconds of chart time, as the time periods hold them.
double chartMilliseconds(const QDate& date)
{
    // Midnight of the date in chart seconds, times 1000; rangeOfTheCurrentPeriod expects
    // chartOptions to turn these back into seconds for m_X0 and m_X1.
    return XUtility::dateTimeToSeconds(QDateTime(date, QTime(0, 0))) * 1000.0;
}

} // namespace

class TestChartOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaults_data();
    void defaults();
    void rangeOfTheCurrentPeriod_data();
    void rangeOfTheCurrentPeriod();
    void noCurrentPeriod();
    void roundTripIsByteIdentical();
    void olderVersions_data();
    void olderVersions();
    void streamCutShort();

private:
    // Owns the application state for the whole run; g_AppData points at it from initTestCase to
    // cleanupTestCase, except while noCurrentPeriod clears it briefly.
    std::unique_ptr<GAppData> m_AppData;
};

void TestChartOptions::initTestCase()
{
    // chartOptions reads the current time period through the global g_AppData when it is
    // constructed, so the global must be set before any record is built.
    m_AppData = std::make_unique<GAppData>();
    g_AppData = m_AppData.get();
    auto* period = new ZTimePeriod;
    // Period 7 runs from 2000-01-01 to 2010-01-01 and is made current below;
    // rangeOfTheCurrentPeriod moves its ends and then writes them back.
    period->m_TimePeriodID = 7;
    period->m_StartMilliseconds = chartMilliseconds(QDate(2000, 1, 1));
    period->m_EndMilliseconds = chartMilliseconds(QDate(2010, 1, 1));
    g_AppData->m_DBTimePeriod.m_TimePeriods.append(period);
    g_AppData->m_TimePeriodID = 7;
}

void TestChartOptions::cleanupTestCase()
{
    // Clearing the global first leaves no pointer to the object that reset() destroys.
    g_AppData = nullptr;
    m_AppData.reset();
}

void TestChartOptions::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
    // One row per member makes each default pass or fail on its own, and QVariant carries the
    // different member types through a single pair of columns.
    const chartOptions o;
    QTest::newRow("show dubious data") << QVariant(o.m_ShowDubiousData) << QVariant(false);
    QTest::newRow("show EDD marks") << QVariant(o.m_ShowEDDMarks) << QVariant(true);
    QTest::newRow("show dynamic levels") << QVariant(o.m_ShowDynamicWL) << QVariant(true);
    QTest::newRow("title") << QVariant(o.m_Title) << QVariant("Groundwater Level Elevation");
    QTest::newRow("x title") << QVariant(o.m_TitleX) << QVariant("Date");
    QTest::newRow("y title") << QVariant(o.m_TitleY) << QVariant("Groundwater Level Elevation");
    QTest::newRow("x range mode auto") << QVariant(o.m_XRangeMode) << QVariant(1);
    QTest::newRow("y range mode auto") << QVariant(o.m_YRangeMode) << QVariant(0);
    QTest::newRow("right title 1") << QVariant(o.m_TitleYRight1) << QVariant(QString());
    QTest::newRow("right title 2") << QVariant(o.m_TitleYRight2) << QVariant(QString());
    QTest::newRow("right range mode") << QVariant(o.m_YRightRangeMode) << QVariant(0);
    QTest::newRow("right from") << QVariant(o.m_YRight0) << QVariant(0.0);
    QTest::newRow("right to") << QVariant(o.m_YRight1) << QVariant(100.0);
    QTest::newRow("right step") << QVariant(o.m_StepYRight) << QVariant(10.0);
    QTest::newRow("y from") << QVariant(o.m_Y0) << QVariant(0.0);
    QTest::newRow("y to") << QVariant(o.m_Y1) << QVariant(100.0);
    QTest::newRow("major vertical grid") << QVariant(o.m_MajorVertical) << QVariant(true);
    QTest::newRow("minor vertical grid") << QVariant(o.m_MinorVertical) << QVariant(false);
    QTest::newRow("major horizontal grid") << QVariant(o.m_MajorHorizontal) << QVariant(true);
    QTest::newRow("minor horizontal grid") << QVariant(o.m_MinorHorizontal) << QVariant(false);
    QTest::newRow("y step") << QVariant(o.m_StepY) << QVariant(10.0);
    QTest::newRow("major line dotted") << QVariant(o.m_MajorLineStyle) << QVariant(int(Qt::DotLine));
    QTest::newRow("minor line dotted") << QVariant(o.m_MinorLineStyle) << QVariant(int(Qt::DotLine));
    QTest::newRow("symbol size small") << QVariant(o.m_SymbolSize) << QVariant(2);
    QTest::newRow("major colour") << QVariant(o.m_MajorColor) << QVariant(QColor(0xC0C0C0));
    QTest::newRow("minor colour") << QVariant(o.m_MinorColor) << QVariant(QColor(0xC0C0C0));
    QTest::newRow("background") << QVariant(o.m_BackgroundColor) << QVariant(QColor(Qt::white));
    QTest::newRow("extra text") << QVariant(o.m_ExtraText) << QVariant(QString());
    // A fresh record has an empty version; only write() fills it.
    QTest::newRow("version") << QVariant(o.m_Version) << QVariant(QString());
    QTest::newRow("well profile") << QVariant(o.m_DisplayWellProfile) << QVariant(true);
    QTest::newRow("unit") << QVariant(o.m_Unit) << QVariant("cfs");
    QTest::newRow("parameter id") << QVariant(o.m_ParameterID) << QVariant("0");
    QTest::newRow("auxiliary curve") << QVariant(o.m_AuxCurve) << QVariant(0);
    QTest::newRow("all y from") << QVariant(o.m_AllY0) << QVariant(0.0);
    QTest::newRow("all y to") << QVariant(o.m_AllY1) << QVariant(0.0);
    QTest::newRow("data x from") << QVariant(o.m_DataX0) << QVariant(0.0);
    QTest::newRow("data x to") << QVariant(o.m_DataX1) << QVariant(0.0);
    QTest::newRow("data y from") << QVariant(o.m_DataY0) << QVariant(0.0);
    QTest::newRow("data y to") << QVariant(o.m_DataY1) << QVariant(0.0);
    QTest::newRow("data right from") << QVariant(o.m_DataYRight0) << QVariant(0.0);
    QTest::newRow("data right to") << QVariant(o.m_DataYRight1) << QVariant(0.0);
}

void TestChartOptions::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestChartOptions::rangeOfTheCurrentPeriod_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<double>("step");
    // The x step is a tenth of the period's length in days, rounded up: 3653 / 10 = 365.3 gives
    // 366, 100 days give 10, and one day gives 0.1 and so 1.
    QTest::newRow("ten years: 3653 days, a tenth rounded up") << QDate(2000, 1, 1) << QDate(2010, 1, 1) << 366.0;
    QTest::newRow("exactly 100 days") << QDate(2020, 1, 1) << QDate(2020, 4, 10) << 10.0;
    QTest::newRow("one day") << QDate(2020, 1, 1) << QDate(2020, 1, 2) << 1.0;
    // A reversed period gives the same step as the forward one, so the length is taken without its
    // sign, while X0 and X1 keep start and end as given.
    QTest::newRow("reversed period") << QDate(2020, 4, 10) << QDate(2020, 1, 1) << 10.0;
}

void TestChartOptions::rangeOfTheCurrentPeriod()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(double, step);
    ZTimePeriod* period = g_AppData->m_DBTimePeriod.getTimePeriod(7);
    QVERIFY(period);
    // The period is changed in place for this row, and its old ends are written back at the end of
    // the slot.
    const double oldStart = period->m_StartMilliseconds, oldEnd = period->m_EndMilliseconds;
    period->m_StartMilliseconds = chartMilliseconds(start);
    period->m_EndMilliseconds = chartMilliseconds(end);

    const chartOptions o;
    // The period holds milliseconds, while the chart range is in seconds.
    QCOMPARE(o.m_X0, XUtility::dateTimeToSeconds(QDateTime(start, QTime(0, 0))));
    QCOMPARE(o.m_X1, XUtility::dateTimeToSeconds(QDateTime(end, QTime(0, 0))));
    // The period bounds are separate members from X0/X1 and start equal to them.
    QCOMPARE(o.m_PeriodX0, o.m_X0);
    QCOMPARE(o.m_PeriodX1, o.m_X1);
    QCOMPARE(o.m_StepX, step);

    period->m_StartMilliseconds = oldStart;
    period->m_EndMilliseconds = oldEnd;
}

void TestChartOptions::noCurrentPeriod()
{
    // A current id that names no period of the project, and no application
    // state at all: an empty range at 0 instead of a dereferenced null.
    g_AppData->m_TimePeriodID = 99;
    const chartOptions unknown;
    // The id and the global are restored before any check, so a failing comparison cannot leave
    // the fixture broken for later slots.
    g_AppData->m_TimePeriodID = 7;
    g_AppData = nullptr;
    const chartOptions noState;
    g_AppData = m_AppData.get();

    for (const chartOptions* o : { &unknown, &noState }) {
        QCOMPARE(o->m_X0, 0.0);
        QCOMPARE(o->m_X1, 0.0);
        QCOMPARE(o->m_StepX, 0.0);
        QCOMPARE(o->m_PeriodX0, 0.0);
        QCOMPARE(o->m_PeriodX1, 0.0);
        // Without a period, the x-range mode still has its default of 1.
        QCOMPARE(o->m_XRangeMode, 1);
    }
}

void TestChartOptions::roundTripIsByteIdentical()
{
    chartOptions source = storedValues(2);
    // A stale version in the source; write() replaces it with 1.09, as the next check shows.
    source.m_Version = QStringLiteral("1.05");
    // Run-time members set away from their defaults; the read record must not receive them.
    source.m_DataX0 = 11.0;
    source.m_AllY1 = 12.0;
    source.m_PeriodX1 = 13.0;
    const QByteArray bytes = bytesOf(source);
    QCOMPARE(source.m_Version, QStringLiteral("1.09"));

    chartOptions read;
    const chartOptions fresh;
    QDataStream in(bytes);
    read.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd() shows the reader took every written byte, no more and no fewer.
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_Version, QStringLiteral("1.09"));
    QCOMPARE(read.m_ShowDubiousData, true);
    QCOMPARE(read.m_ShowEDDMarks, false);
    QCOMPARE(read.m_ShowDynamicWL, false);
    QCOMPARE(read.m_Title, source.m_Title);
    QCOMPARE(read.m_XRangeMode, 2);
    QCOMPARE(read.m_X1, source.m_X1);
    QCOMPARE(read.m_BackgroundColor, source.m_BackgroundColor);
    QCOMPARE(read.m_ParameterID, source.m_ParameterID);
    QCOMPARE(read.m_AuxCurve, 2);
    QCOMPARE(read.m_StepYRight, 5.0);
    // The run-time members are not stored.
    QCOMPARE(read.m_DataX0, fresh.m_DataX0);
    QCOMPARE(read.m_AllY1, fresh.m_AllY1);
    QCOMPARE(read.m_PeriodX1, fresh.m_PeriodX1);
    QCOMPARE(bytesOf(read), bytes);

    // The layout of 1.09 is the fixture writer's at 1.09, byte for byte.
    chartOptions stored = storedValues(2);
    // The current layout is the 1.09 fixture without its 4-byte marker, plus m_ShowDynamicWL at
    // the end as one byte, since QDataStream stores a bool as a single 0 or 1.
    QByteArray expected = olderStream(QStringLiteral("1.09"), 2);
    expected.chop(4);
    expected.append(char(stored.m_ShowDynamicWL ? 1 : 0));
    QCOMPARE(bytesOf(stored), expected);
}

void TestChartOptions::olderVersions_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("expectedMode");
    // Before 1.04 a stored x-range mode of 1 is read as 2, while 0 and 2 are kept; from 1.04 on,
    // every stored mode is kept.
    QTest::newRow("1.00") << "1.00" << 1 << 2;
    // A title in the version slot is read as the oldest layout, and the text becomes both
    // m_Version and m_Title.
    QTest::newRow("title in the version's place") << "Water Levels" << 1 << 2;
    QTest::newRow("1.01") << "1.01" << 0 << 0;
    QTest::newRow("1.02") << "1.02" << 2 << 2;
    QTest::newRow("1.03 mode 1 means defined") << "1.03" << 1 << 2;
    QTest::newRow("1.03 mode 0 kept") << "1.03" << 0 << 0;
    QTest::newRow("1.03 mode 2 kept") << "1.03" << 2 << 2;
    QTest::newRow("1.04 mode 1 is auto") << "1.04" << 1 << 1;
    QTest::newRow("1.05") << "1.05" << 1 << 1;
    QTest::newRow("1.06") << "1.06" << 0 << 0;
    QTest::newRow("1.07") << "1.07" << 2 << 2;
    QTest::newRow("1.08") << "1.08" << 1 << 1;
}

void TestChartOptions::olderVersions()
{
    QFETCH(QString, versionText);
    QFETCH(int, storedMode);
    QFETCH(int, expectedMode);
    const double v = versionText.toDouble();
    const QByteArray bytes = olderStream(versionText, storedMode);
    chartOptions o;
    QDataStream in(bytes);
    o.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);

    const chartOptions stored = storedValues(storedMode);
    const chartOptions fresh;
    // Items 1 to 12 are in every version.
    QCOMPARE(o.m_ShowDubiousData, true);
    QCOMPARE(o.m_Version, versionText);
    QCOMPARE(o.m_TitleY, stored.m_TitleY);
    QCOMPARE(o.m_XRangeMode, expectedMode);
    QCOMPARE(o.m_Y1, stored.m_Y1);
    QCOMPARE(o.m_MinorHorizontal, true);
    QCOMPARE(o.m_StepX, stored.m_StepX);
    QCOMPARE(o.m_SymbolSize, stored.m_SymbolSize);
    QCOMPARE(o.m_BackgroundColor, stored.m_BackgroundColor);
    // The gated items: stored from their version on, else the default.
    QCOMPARE(o.m_DisplayWellProfile, v >= 1.02 ? stored.m_DisplayWellProfile : fresh.m_DisplayWellProfile);
    // Before 1.01 the title comes from the second slot, the one that later versions use for the
    // version text.
    QCOMPARE(o.m_Title, v >= 1.01 ? stored.m_Title : versionText);
    QCOMPARE(o.m_ExtraText, v >= 1.01 ? stored.m_ExtraText : fresh.m_ExtraText);
    QCOMPARE(o.m_Unit, v >= 1.03 ? stored.m_Unit : fresh.m_Unit);
    QCOMPARE(o.m_ParameterID, v >= 1.08 ? stored.m_ParameterID : fresh.m_ParameterID);
    QCOMPARE(o.m_AuxCurve, v >= 1.05 ? stored.m_AuxCurve : fresh.m_AuxCurve);
    QCOMPARE(o.m_TitleYRight2, v >= 1.06 ? stored.m_TitleYRight2 : fresh.m_TitleYRight2);
    QCOMPARE(o.m_YRightRangeMode, v >= 1.06 ? stored.m_YRightRangeMode : fresh.m_YRightRangeMode);
    QCOMPARE(o.m_StepYRight, v >= 1.06 ? stored.m_StepYRight : fresh.m_StepYRight);
    QCOMPARE(o.m_ShowEDDMarks, v >= 1.07 ? stored.m_ShowEDDMarks : fresh.m_ShowEDDMarks);
    // olderStream never writes m_ShowDynamicWL, so after reading it keeps its default in every
    // row.
    QCOMPARE(o.m_ShowDynamicWL, fresh.m_ShowDynamicWL);
    // Exactly the version's items were consumed.
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 8080);

    // Written again, the record is at the current version.
    bytesOf(o);
    QCOMPARE(o.m_Version, QStringLiteral("1.09"));
}

void TestChartOptions::streamCutShort()
{
    chartOptions source = storedValues(2);
    const QByteArray bytes = bytesOf(source);
    // A cut at 1 leaves only the first bool, so the version text fails; a cut at 9 falls inside
    // that text, which needs 4 + 8 bytes; the others fall inside later items.
    for (int cut : { 1, 9, bytes.size() / 2, bytes.size() - 1 }) {
        chartOptions o;
        QDataStream in(bytes.left(cut));
        o.read(in);
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    }
}

// QTEST_MAIN creates a GUI application object before the slots run, where the other two tests use
// the GUI-less form.
QTEST_MAIN(TestChartOptions)
#include "tst_chartoptions.moc"
