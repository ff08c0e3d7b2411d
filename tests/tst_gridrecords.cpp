// The grid records of the gridded maps: the grid block with its steps, the step forms of every
// version, the raster blob and the raster key.
#include "support/AllocationProbe.h"

#include "layers/grids/GridData.h"
#include "layers/grids/GridResult.h"

#include <QDataStream>
#include <QtEndian>
#include <QTest>

namespace {

// Builds a step whose cell count always equals the length of its value list, with a fixed sum of
// 12.5. Callers that need another sum overwrite it afterwards.
GridResult makeStep(int year, int month, int day, int hour, const QList<double>& values)
{
    GridResult step;
    step.sumOfCellValues = 12.5;
    step.numberOfCellValues = values.size();
    step.year = year;
    step.month = month;
    step.day = day;
    step.hour = hour;
    step.values = values;
    return step;
}

void compareSteps(const GridResult& read, const GridResult& written)
{
    // The read step is held to CurrentVersion rather than to the written step's version. Any step
    // read back, from whichever stored form, must therefore report the current version.
    QCOMPARE(read.version, GridResult::CurrentVersion);
    QCOMPARE(read.sumOfCellValues, written.sumOfCellValues);
    QCOMPARE(read.numberOfCellValues, written.numberOfCellValues);
    QCOMPARE(read.year, written.year);
    QCOMPARE(read.month, written.month);
    QCOMPARE(read.day, written.day);
    QCOMPARE(read.hour, written.hour);
    QCOMPARE(read.values, written.values);
}

// A stream of the project files' version, big-endian.
QDataStream& projectStream(QDataStream& stream)
{
    // Only the version is set here. The byte order stays at QDataStream's big-endian default,
    // which the byte offsets the tests compute rely on.
    stream.setVersion(QDataStream::Qt_4_6);
    return stream;
}

} // namespace

class TestGridRecords : public QObject
{
    Q_OBJECT
private slots:
    void gridBlockRoundTrip();
    void gridBlockBeforeAzimuth();
    void gridBlockCutShort();
    void stepElementVersions_data();
    void stepElementVersions();
    void stepWithoutValues();
    void badStepEmptiesTheList();
    void stepClaimingTooMuchIsRefused();
    void rasterBlobLayout();
    void cutBlobGivesZeros_data();
    void cutBlobGivesZeros();
    void rasterKey();
};

void TestGridRecords::gridBlockRoundTrip()
{
    GridData written;
    written.xllcorner = -122.75;
    written.yllcorner = 38.25;
    written.cellsize = 0.125;
    written.ncols = 3;
    written.nrows = 2;
    written.nodata = -999.0;
    written.sumOfCellValues = 321.5;
    written.numberOfCellValues = 17;
    written.minValue = 0.25;
    written.maxValue = 9.75;
    written.azimuth = 60.0;
    written.unitID = 92;
    written.unitAbbreviation = QStringLiteral("in");
    written.unitMultiplier = 25.4;
    // Six cell entries, one per cell of the 3 by 2 grid. The NODATA value is deliberately among
    // them.
    written.cellSums = {1.5, -999.0, 3.0, 4.0, 5.0, 6.5};
    written.cellCounts = {1, 0, 2, 3, 4, 5};
    // The second step has no values, so an empty value list also has to survive the round trip
    // inside a block.
    written.results = {makeStep(2005, 3, 0, 0, {1.0, 2.0}), makeStep(2005, 4, 0, 0, {})};

    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // The string written after the block lets the reader prove it stopped exactly at the
        // block's end.
        projectStream(out) << written << QStringLiteral("after");
    }
    // The azimuth travels last, right before what follows the block.
    QDataStream tail(block.right(8 + 4 + 10));
    // The tail is 8 bytes for the azimuth double plus the string "after": a 4-byte length and 5
    // UTF-16 units of 2 bytes each. The double at its front is therefore the azimuth.
    projectStream(tail);
    double azimuth = 0.0;
    tail >> azimuth;
    QCOMPARE(azimuth, 60.0);

    GridData read;
    QString after;
    QDataStream in(block);
    // Reading "after" correctly afterwards shows that the block consumed exactly the bytes it
    // wrote.
    projectStream(in) >> read >> after;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(after, QStringLiteral("after"));
    QCOMPARE(read.version, GridData::CurrentVersion);
    QCOMPARE(read.xllcorner, written.xllcorner);
    QCOMPARE(read.yllcorner, written.yllcorner);
    QCOMPARE(read.cellsize, written.cellsize);
    QCOMPARE(read.ncols, written.ncols);
    QCOMPARE(read.nrows, written.nrows);
    QCOMPARE(read.nodata, written.nodata);
    QCOMPARE(read.sumOfCellValues, written.sumOfCellValues);
    QCOMPARE(read.numberOfCellValues, written.numberOfCellValues);
    QCOMPARE(read.minValue, written.minValue);
    QCOMPARE(read.maxValue, written.maxValue);
    QCOMPARE(read.azimuth, written.azimuth);
    QCOMPARE(read.unitID, written.unitID);
    QCOMPARE(read.unitAbbreviation, written.unitAbbreviation);
    QCOMPARE(read.unitMultiplier, written.unitMultiplier);
    QCOMPARE(read.cellSums, written.cellSums);
    QCOMPARE(read.cellCounts, written.cellCounts);
    QCOMPARE(read.results.size(), 2);
    compareSteps(read.results.at(0), written.results.at(0));
    compareSteps(read.results.at(1), written.results.at(1));
}

void TestGridRecords::gridBlockBeforeAzimuth()
{
    // A block of version 1.0: the same fields without the azimuth, then the next field of the object.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // The leading 1.0 is the block's version, and the later fields keep the block's order but
        // carry no azimuth. A zero step count closes the block, and 1234 is the field that follows
        // it.
        projectStream(out) << 1.0 << 1.0 << 2.0 << 0.5 << qint32(2) << qint32(1) << -9999.0 << 7.0 << qint32(2)
                           << 3.0 << 4.0 << qint32(94) << QStringLiteral("mm") << 2.0 << QList<double>{3.0, 4.0}
                           << QList<int>{1, 1} << quint32(0) << qint32(1234);
    }
    GridData read;
    // A non-default azimuth is set first to show that a version-1.0 block leaves the field alone.
    // It is not reset to the constructor's 90.
    read.azimuth = 45.0;
    QDataStream in(block);
    qint32 next = 0;
    projectStream(in) >> read >> next;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.azimuth, 45.0);
    QCOMPARE(GridData().azimuth, 90.0);
    QCOMPARE(next, 1234);
    QCOMPARE(read.version, GridData::CurrentVersion);
    QCOMPARE(read.unitAbbreviation, QStringLiteral("mm"));
    QCOMPARE(read.unitMultiplier, 2.0);
    QCOMPARE(read.cellSums, (QList<double>{3.0, 4.0}));
    QCOMPARE(read.cellCounts, (QList<int>{1, 1}));
}

void TestGridRecords::gridBlockCutShort()
{
    // A count that promises more than the block holds reads nothing into the list and asks for no
    // memory it cannot fill.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // 0xFFFFFFF0 promises about 4.29 billion cell sums, but only a single double follows.
        projectStream(out) << 1.01 << 1.0 << 2.0 << 0.5 << qint32(2) << qint32(1) << -9999.0 << 7.0 << qint32(2)
                           << 3.0 << 4.0 << qint32(94) << QStringLiteral("mm") << 2.0 << quint32(0xFFFFFFF0u) << 1.0;
    }
    GridData read;
    QDataStream in(block);
    projectStream(in) >> read;
    QVERIFY(in.status() != QDataStream::Ok);
    // The lists read after the failing count stay empty as well, so a failed read leaves no
    // partial content.
    QVERIFY(read.cellSums.isEmpty());
    QVERIFY(read.cellCounts.isEmpty());
    QVERIFY(read.results.isEmpty());
}

void TestGridRecords::stepElementVersions_data()
{
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("hasDay");
    QTest::addColumn<bool>("hasHour");
    QTest::addColumn<bool>("hasValues");
    // Each newer step version adds one field at the end, in the order day, hour, values.
    QTest::newRow("1.0: no day, hour or values") << 1.0 << false << false << false;
    QTest::newRow("1.01: no day or hour") << 1.01 << false << false << true;
    QTest::newRow("1.02: no hour") << 1.02 << true << false << true;
    QTest::newRow("1.03: every field") << 1.03 << true << true << true;
}

void TestGridRecords::stepElementVersions()
{
    QFETCH(double, version);
    QFETCH(bool, hasDay);
    QFETCH(bool, hasHour);
    QFETCH(bool, hasValues);
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // The list count comes first, then each element is written by hand in the given version's
        // form.
        projectStream(out) << quint32(2);
        for (int month : {6, 7}) {
            out << version << 5.5 << qint32(2) << qint32(2004) << qint32(month);
            if (hasDay)
                out << qint32(12);
            if (hasHour)
                out << qint32(18);
            if (hasValues)
                out << QList<double>{2.5, 3.0};
        }
        // The trailing 99 proves that each element consumed only the fields its version carries.
        out << qint32(99);
    }
    QList<GridResult> steps;
    qint32 next = 0;
    QDataStream in(block);
    projectStream(in) >> steps >> next;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(next, 99);
    QCOMPARE(steps.size(), 2);
    // Fields that a version lacks must read as 0, or as an empty list for the values.
    GridResult expected =
        makeStep(2004, 7, hasDay ? 12 : 0, hasHour ? 18 : 0, hasValues ? QList<double>{2.5, 3.0} : QList<double>{});
    // Replaces makeStep's fixed 12.5 with the 5.5 written in each element.
    expected.sumOfCellValues = 5.5;
    expected.numberOfCellValues = 2;
    compareSteps(steps.at(1), expected);
    // Only the month of the first element is checked, which confirms that list order is kept.
    QCOMPARE(steps.at(0).month, 6);
}

void TestGridRecords::stepWithoutValues()
{
    const GridResult written = makeStep(2010, 1, 15, 6, {});
    const QByteArray blob = written.toByteArray();
    // An empty value list still ends the blob with its 4-byte count of zero.
    QCOMPARE(blob.right(4), QByteArray(4, '\0'));
    compareSteps(GridResult(blob), written);

    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        projectStream(out) << QList<GridResult>{written};
    }
    QList<GridResult> steps;
    QDataStream in(block);
    projectStream(in) >> steps;
    QCOMPARE(steps.size(), 1);
    compareSteps(steps.at(0), written);
}

void TestGridRecords::badStepEmptiesTheList()
{
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // The second element is built by hand as the current version followed by compressed blob
        // bytes. Compressing only the first 20 bytes of the blob leaves a step that cannot be
        // parsed once inflated.
        projectStream(out) << quint32(2) << makeStep(2001, 1, 0, 0, {1.0}) << GridResult::CurrentVersion
                           << qCompress(makeStep(2001, 2, 0, 0, {1.0, 2.0}).toByteArray().left(20));
    }
    // The list starts non-empty, so the test shows that a failed read clears old entries and drops
    // the good first element as well.
    QList<GridResult> steps{makeStep(1999, 1, 1, 1, {})};
    QDataStream in(block);
    projectStream(in) >> steps;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(steps.isEmpty());

    // A stream that is already bad stays so, and the list is left empty.
    QDataStream bad(block);
    projectStream(bad).setStatus(QDataStream::ReadPastEnd);
    // The list is refilled, because the previous read already emptied it.
    steps = {makeStep(1999, 1, 1, 1, {})};
    bad >> steps;
    QCOMPARE(bad.status(), QDataStream::ReadPastEnd);
    QVERIFY(steps.isEmpty());
}

void TestGridRecords::stepClaimingTooMuchIsRefused()
{
    // A damaged size in front of a step's compressed bytes: 1 GB claimed by a few bytes of stream.
    QByteArray compressed = qCompress(makeStep(2001, 2, 0, 0, {1.0, 2.0}).toByteArray());
    // qCompress output begins with the uncompressed size as a 4-byte big-endian number.
    // Overwriting it with 1 << 30 makes a few bytes claim 1,073,741,824 bytes.
    qToBigEndian(quint32(1u << 30), compressed.data());
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        projectStream(out) << quint32(2) << makeStep(2001, 1, 0, 0, {1.0}) << GridResult::CurrentVersion << compressed;
    }
    QList<GridResult> steps;
    QDataStream in(block);
    // The probe brackets only the read, so allocations made while building the block are not
    // counted.
    AllocationProbe::start();
    projectStream(in) >> steps;
    AllocationProbe::stop();
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(steps.isEmpty());
    // No single allocation during the read may reach 1 << 20, which is 1 MiB.
    QVERIFY2(AllocationProbe::largestSinceStart() < 1u << 20,
             qPrintable(QStringLiteral("%1 bytes asked at once").arg(AllocationProbe::largestSinceStart())));
}

void TestGridRecords::rasterBlobLayout()
{
    const GridResult step = makeStep(2005, 3, 0, 0, {1.5, -9999.0, 0.1});
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        // The raster blob is the plain field sequence in the project stream's form, with no
        // version and no compression.
        projectStream(out) << step.sumOfCellValues << step.numberOfCellValues << step.year << step.month << step.day
                           << step.hour << step.values;
    }
    QCOMPARE(step.toByteArray(), expected);

    // The step starts with other fields and four values, so fromByteArray must replace every field
    // and not merge.
    GridResult refilled = makeStep(1, 1, 1, 1, {7.0, 8.0, 9.0, 10.0});
    QVERIFY(refilled.fromByteArray(expected));
    compareSteps(refilled, step);
}

void TestGridRecords::cutBlobGivesZeros_data()
{
    // The 56-byte blob is laid out as sum (8 bytes), count, year, month, day and hour (4 bytes
    // each, ending at byte 28), then the value count (4) and three doubles (24). For example,
    // keeping 14 bytes stops inside the year, and keeping 40 bytes ends one byte into the second
    // value.
    QTest::addColumn<int>("keep");
    QTest::newRow("nothing") << 0;
    QTest::newRow("inside the dates") << 14;
    QTest::newRow("before the count") << 28;
    QTest::newRow("inside the values") << 40;
    QTest::newRow("one byte short") << 55;
}

void TestGridRecords::cutBlobGivesZeros()
{
    QFETCH(int, keep);
    const QByteArray blob = makeStep(2005, 3, 4, 5, {1.0, 2.0, 3.0}).toByteArray();
    QCOMPARE(blob.size(), 56);
    // A cut blob yields an all-default step, never one with only its leading fields filled.
    GridResult step(blob.left(keep));
    compareSteps(step, GridResult());
    GridResult refilled = makeStep(2001, 1, 1, 1, {1.0});
    // fromByteArray reports failure and also resets a previously filled step to defaults.
    QVERIFY(!refilled.fromByteArray(blob.left(keep)));
    compareSteps(refilled, GridResult());
}

void TestGridRecords::rasterKey()
{
    GridResult step;
    step.year = 2005;
    step.month = 3;
    // The key is "raster.", the name, then year, month, day and hour joined by underscores. Unset
    // day and hour appear as 0.
    QCOMPARE(step.rasterKey(QStringLiteral("grid")), QStringLiteral("raster.grid_2005_3_0_0"));
    QCOMPARE(GridResult::rasterKey(QStringLiteral("{7f1c}"), 2010, 12, 31, 18),
             QStringLiteral("raster.{7f1c}_2010_12_31_18"));
}

QTEST_APPLESS_MAIN(TestGridRecords)
#include "tst_gridrecords.moc"
