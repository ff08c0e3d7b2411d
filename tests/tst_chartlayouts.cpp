// The saved layout of a chart dashboard: one record per chart and the list
// that the station and well collections store in their streams.

#include "charts/ComboChart.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

// Lets ComboChart be a QTest data column, which addColumn<ComboChart> and QFETCH in
// recordRoundTrip depend on.
Q_DECLARE_METATYPE(ComboChart)

namespace {

// A record with every field away from its default.
ComboChart sampleChart()
{
    ComboChart chart;
    chart.m_Height = 240;
    chart.m_Name = QStringLiteral("SWQChart");
    chart.m_ChartType = 4;
    chart.m_YScaleType = 1;
    chart.m_XScaleType = 0;
    chart.m_Parameter = QStringLiteral("1175");
    chart.m_ProductionInterval = 5;
    chart.m_XMin = 1.5e9;
    chart.m_YMin = -2.25;
    chart.m_XMax = 1.6e9;
    chart.m_YMax = 300.5;
    chart.m_HasTableGeometry = true;
    chart.m_TableGeometry = QByteArray("\x01\xd9\xd0\xcb geometry", 14);
    chart.m_LegendVisible = true;
    chart.m_MeasurementMethodID = 17;
    return chart;
}

// Compares field by field so that a failure names its field; the isNull checks are needed because
// QString and QByteArray equality treat null and empty as equal, while the stream writes them
// differently.
void expectEqual(const ComboChart& a, const ComboChart& b)
{
    QCOMPARE(a.m_Version, b.m_Version);
    QCOMPARE(a.m_Height, b.m_Height);
    QCOMPARE(a.m_Name, b.m_Name);
    QCOMPARE(a.m_ChartType, b.m_ChartType);
    QCOMPARE(a.m_YScaleType, b.m_YScaleType);
    QCOMPARE(a.m_XScaleType, b.m_XScaleType);
    QCOMPARE(a.m_Parameter, b.m_Parameter);
    QCOMPARE(a.m_Parameter.isNull(), b.m_Parameter.isNull());
    QCOMPARE(a.m_ProductionInterval, b.m_ProductionInterval);
    QCOMPARE(a.m_XMin, b.m_XMin);
    QCOMPARE(a.m_YMin, b.m_YMin);
    QCOMPARE(a.m_XMax, b.m_XMax);
    QCOMPARE(a.m_YMax, b.m_YMax);
    QCOMPARE(a.m_HasTableGeometry, b.m_HasTableGeometry);
    QCOMPARE(a.m_TableGeometry, b.m_TableGeometry);
    QCOMPARE(a.m_TableGeometry.isNull(), b.m_TableGeometry.isNull());
    QCOMPARE(a.m_LegendVisible, b.m_LegendVisible);
    QCOMPARE(a.m_Reserved, b.m_Reserved);
    QCOMPARE(a.m_MeasurementMethodID, b.m_MeasurementMethodID);
}

// QDataStream writes a list as a 32-bit count followed by each record in turn, so the empty list
// further down is four zero bytes.
QByteArray bytesOf(const QList<ComboChart>& charts)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << charts;
    return bytes;
}

// A version-1 record in its stored form: the sixteen fields without the
// measurement method, each given its own value.
void writeVersionOneRecord(QDataStream& out)
{
    // Stored order: version, height, name, chart type, parameter (null here), interval, XMin,
    // YMin, XMax, YMax, table-geometry flag, geometry, x scale, y scale, legend flag, reserved.
    out << qint32(1) << qint32(180) << QStringLiteral("DischargeChart") << qint32(5)
        << QString() << qint32(2) << 10.0 << 20.0 << 30.0 << 40.0
        << true << QByteArray("geo") << qint32(1) << qint32(0) << true << qint32(0);
}

} // namespace

class TestChartLayouts : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void scaleTypesCrossInTheStream();
    void versionOneRecordUpgrades();
    void emptyList();
    void listRoundTripIsByteIdentical();
    void truncatedListIsEmpty_data();
    void truncatedListIsEmpty();
    void badStatusBeforeTheReadIsKept();
};

void TestChartLayouts::defaults()
{
    const ComboChart chart;
    // Version 2 is the current layout; versionOneRecordUpgrades also expects a read version-1
    // record to report 2.
    QCOMPARE(chart.m_Version, 2);
    QCOMPARE(chart.m_Height, 100);
    QVERIFY(chart.m_Name.isEmpty());
    QCOMPARE(chart.m_ChartType, 0);
    QCOMPARE(chart.m_YScaleType, 0);
    QCOMPARE(chart.m_XScaleType, 0);
    QCOMPARE(chart.m_ProductionInterval, 3);
    QCOMPARE(chart.m_XMin, 0.0);
    QCOMPARE(chart.m_YMin, 0.0);
    QCOMPARE(chart.m_XMax, 8640000.0);
    QCOMPARE(chart.m_YMax, 8640000.0);
    QCOMPARE(chart.m_HasTableGeometry, false);
    QVERIFY(chart.m_TableGeometry.isEmpty());
    QCOMPARE(chart.m_LegendVisible, false);
    QCOMPARE(chart.m_Reserved, 0);
    QCOMPARE(chart.m_MeasurementMethodID, 0);
}

void TestChartLayouts::recordRoundTrip_data()
{
    QTest::addColumn<ComboChart>("chart");
    QTest::newRow("every field set") << sampleChart();
    QTest::newRow("defaults") << ComboChart();
    ComboChart emptyGeometry = sampleChart();
    emptyGeometry.m_TableGeometry = QByteArray("");     // empty, not null
    emptyGeometry.m_Parameter = QStringLiteral("");
    QTest::newRow("empty rather than null") << emptyGeometry;
}

void TestChartLayouts::recordRoundTrip()
{
    QFETCH(ComboChart, chart);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << chart;
    }
    ComboChart read;
    // A stale value in the target shows that reading overwrites the name instead of keeping what
    // was there.
    read.m_Name = QStringLiteral("stale");
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // With the status still Ok, atEnd() shows the read took exactly the bytes the write produced,
    // leaving none behind.
    QVERIFY(in.atEnd());
    expectEqual(read, chart);

    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    out << read;
    // Writing the read record again must reproduce every byte, which also holds null and empty
    // strings to their stored forms.
    QCOMPARE(again, bytes);
}

void TestChartLayouts::scaleTypesCrossInTheStream()
{
    ComboChart chart;
    // The x and y values differ, so reading the two scales in swapped order would fail.
    chart.m_XScaleType = 1;
    chart.m_YScaleType = 0;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << chart;

    // version, height, null name, type, null parameter, interval, four
    // doubles, flag, null geometry: then x scale, then y scale.
    const int scaleOffset = 4 + 4 + 4 + 4 + 4 + 4 + 32 + 1 + 4;
    // Each qint32 and each null string or byte-array length marker takes 4 bytes, each double 8
    // and the bool 1, so the scales start at byte 61.
    QDataStream in(bytes.mid(scaleOffset, 8));
    qint32 first = -1, second = -1;
    in >> first >> second;
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);

    ComboChart read;
    QDataStream back(bytes);
    // Reading the whole record back must put each scale into its own member.
    back >> read;
    QCOMPARE(read.m_XScaleType, 1);
    QCOMPARE(read.m_YScaleType, 0);
}

void TestChartLayouts::versionOneRecordUpgrades()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The list count of 1, then one record in the version-1 layout.
        out << quint32(1);
        writeVersionOneRecord(out);
        out << qint32(4242);       // what the enclosing stream stores next
    }
    QDataStream in(bytes);
    QList<ComboChart> charts;
    in >> charts;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(charts.size(), 1);
    const ComboChart& chart = charts.first();
    // After reading, the record reports version 2, and the measurement method, which the old
    // layout lacks, keeps its default of 0.
    QCOMPARE(chart.m_Version, 2);
    QCOMPARE(chart.m_Height, 180);
    QCOMPARE(chart.m_Name, QStringLiteral("DischargeChart"));
    QCOMPARE(chart.m_ChartType, 5);
    QCOMPARE(chart.m_ProductionInterval, 2);
    QCOMPARE(chart.m_XMin, 10.0);
    QCOMPARE(chart.m_YMin, 20.0);
    QCOMPARE(chart.m_XMax, 30.0);
    QCOMPARE(chart.m_YMax, 40.0);
    QCOMPARE(chart.m_TableGeometry, QByteArray("geo"));
    QCOMPARE(chart.m_XScaleType, 1);
    QCOMPARE(chart.m_YScaleType, 0);
    QCOMPARE(chart.m_MeasurementMethodID, 0);
    qint32 next = 0;
    in >> next;
    // The marker comes out intact only if the reader stopped after sixteen fields and did not take
    // the next value as a measurement method.
    QCOMPARE(next, 4242);

    // Written back, the record carries the measurement method.
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    out << chart;
    // The rewritten record lacks the 4-byte count and the 4-byte marker of the source bytes and
    // gains the 4-byte measurement method.
    QCOMPARE(again.size(), bytes.size() - 4 - 4 + 4);
}

void TestChartLayouts::emptyList()
{
    const QByteArray bytes = bytesOf({});
    // An empty list is a zero count alone.
    QCOMPARE(bytes, QByteArray(4, '\0'));
    // Starting non-empty shows that reading replaces the list instead of appending to it.
    QList<ComboChart> charts = { sampleChart() };
    QDataStream in(bytes);
    in >> charts;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(charts.isEmpty());
}

void TestChartLayouts::listRoundTripIsByteIdentical()
{
    ComboChart second = sampleChart();
    second.m_ChartType = 6;
    second.m_Name = QStringLiteral("EffluentChart");
    // Three records, one at its defaults, so the end of each must be found exactly for the next
    // one to line up.
    const QList<ComboChart> charts = { sampleChart(), second, ComboChart() };
    const QByteArray bytes = bytesOf(charts);

    QList<ComboChart> read;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.size(), 3);
    for (int i = 0; i < charts.size(); ++i)
        expectEqual(read.at(i), charts.at(i));
    QCOMPARE(bytesOf(read), bytes);
}

void TestChartLayouts::truncatedListIsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    const QByteArray two = bytesOf({ sampleChart(), sampleChart() });
    // Dropping the last 10 bytes leaves the second record short, so the read runs past the end.
    QTest::newRow("cut inside the second record") << two.left(two.size() - 10) << int(QDataStream::ReadPastEnd);
    // A count the bytes left cannot hold is refused before any record is read.
    QTest::newRow("cut after the first record") << two.left(4 + (two.size() - 4) / 2)
                                                << int(QDataStream::ReadCorruptData);
    QByteArray countOnly;
    QDataStream(&countOnly, QIODevice::WriteOnly) << quint32(3);
    // A count of 3 followed by no record bytes at all.
    QTest::newRow("count without records") << countOnly << int(QDataStream::ReadCorruptData);
    // A damaged count must not make the reader reserve gigabytes.
    QByteArray hugeCount = bytesOf({ sampleChart() });
    // The count is big-endian, so setting its three high bytes turns the count of 1 into
    // 0xFFFFFF01.
    hugeCount[0] = hugeCount[1] = hugeCount[2] = char(0xff);
    QTest::newRow("huge count") << hugeCount << int(QDataStream::ReadCorruptData);
}

void TestChartLayouts::truncatedListIsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    // The list starts with one record, so every row shows that a failure leaves it empty, with no
    // stale or partly read records.
    QList<ComboChart> charts = { ComboChart() };
    QDataStream in(bytes);
    in >> charts;
    QCOMPARE(int(in.status()), status);
    QVERIFY(charts.isEmpty());
}

void TestChartLayouts::badStatusBeforeTheReadIsKept()
{
    const QByteArray bytes = bytesOf({ sampleChart() });
    QDataStream in(bytes);
    // Failing the stream beforehand checks that the list reader does not set the status back to
    // Ok.
    in.setStatus(QDataStream::ReadCorruptData);
    QList<ComboChart> charts = { ComboChart() };
    in >> charts;
    // Nothing more is read from a failed stream; the earlier failure still shows.
    QVERIFY(charts.isEmpty());
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

QTEST_GUILESS_MAIN(TestChartLayouts)
#include "tst_chartlayouts.moc"
