// The coefficient block of every saved data object: its byte layout in a
// project stream and its round trip.

#include "app/ZTransformationData.h"

#include <QDataStream>
#include <QTest>

namespace {

// Fixes the Qt 4.8 stream format and the given byte order, so the byte layout does not depend on
// the running Qt's defaults.
QByteArray write(const ZTransformationData& block, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(order);
    out << block;
    return bytes;
}

// The fourteen doubles and the integer as they lie in the stream.
QList<double> readRaw(const QByteArray& bytes, QDataStream::ByteOrder order, qint32* integer)
{
    // Reads the block back as plain doubles and one qint32 with the same settings, without going
    // through ZTransformationData, so each value's position in the stream can be checked.
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(order);
    QList<double> values;
    for (int i = 0; i < 14; ++i) {
        double v = 0;
        in >> v;
        values << v;
    }
    in >> *integer;
    return values;
}

} // namespace

class TestTransformationData : public QObject
{
    Q_OBJECT
private slots:
    void defaultsInStreamOrder();
    void coefficientsTravelInTheirOwnPlaces_data();
    void coefficientsTravelInTheirOwnPlaces();
};

void TestTransformationData::defaultsInStreamOrder()
{
    const QByteArray bytes = write(ZTransformationData(), QDataStream::BigEndian);
    // Fourteen 8-byte doubles plus a 4-byte integer make 116 bytes.
    QCOMPARE(bytes.size(), 14 * 8 + 4);
    qint32 integer = -1;
    const QList<double> values = readRaw(bytes, QDataStream::BigEndian, &integer);
    QList<double> expected;
    for (int i = 0; i < 14; ++i)
        expected << 0.0;
    expected[3] = 1.0;  // coefficient 4
    expected[13] = 1.0; // coefficient 11, written last
    QCOMPARE(values, expected);
    QCOMPARE(integer, 0);
}

void TestTransformationData::coefficientsTravelInTheirOwnPlaces_data()
{
    QTest::addColumn<int>("byteOrder");
    QTest::newRow("big-endian project stream") << int(QDataStream::BigEndian);
    QTest::newRow("little-endian stream") << int(QDataStream::LittleEndian);
}

void TestTransformationData::coefficientsTravelInTheirOwnPlaces()
{
    QFETCH(int, byteOrder);
    const auto order = QDataStream::ByteOrder(byteOrder);

    ZTransformationData block;
    for (int i = 0; i < 14; ++i)
        block.m_Coefficients[i] = i + 1.5; // coefficient n holds n + 0.5
    block.m_Integer = -77;

    const QByteArray bytes = write(block, order);
    qint32 integer = 0;
    const QList<double> raw = readRaw(bytes, order, &integer);
    // Stream order: c2, c3, c1, c4, c12, c13, c14, c5 ... c11.
    const QList<double> expected{2.5, 3.5, 1.5, 4.5, 12.5, 13.5, 14.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5};
    QCOMPARE(raw, expected);
    QCOMPARE(integer, -77);

    ZTransformationData read;
    // Reading through ZTransformationData must restore every slot and the integer, consume the
    // whole stream and leave no error status.
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(order);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    for (int i = 0; i < 14; ++i)
        QCOMPARE(read.m_Coefficients[i], i + 1.5);
    QCOMPARE(read.m_Integer, -77);
}

// The test needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestTransformationData)
#include "tst_transformationdata.moc"
