// The checked readers of counted lists, maps and colours that every stored stream reads through:
// counts at and just past what the stream holds, a ceiling, a stream that failed before, a device
// of unknown length, Qt's own written forms read back, and colour specs no colour has.
#include "support/AllocationProbe.h"

#include "app/StreamRead.h"
#include "framework/ZObjectData.h"

#include <QIODevice>
#include <QDataStream>
#include <QMultiMap>
#include <QtEndian>
#include <QTest>

#include <cstring>

namespace {

// A quint32 count followed by the given 32-bit values, as the project files store them.
QByteArray countedInts(quint32 count, const QList<qint32>& values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    // The count is written as given rather than taken from the values, so a row can claim more
    // elements than follow. For example, a count of 4 followed by three values is 16 bytes, while
    // four elements would need 20.
    out << count;
    for (qint32 value : values)
        out << value;
    return bytes;
}

// A device that hands out its bytes like a pipe: its remaining length is unknown.
class PipeDevice : public QIODevice
{
public:
    // Holds its own copy of the bytes; m_Read is the offset of the next byte to hand out.
    explicit PipeDevice(const QByteArray& bytes) : m_Bytes(bytes) {}
    // Because the device is sequential, QIODevice reports no total size, so a reader cannot
    // compare a count against the bytes still to come.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Hands out the smaller of what is asked and what remains. At the end this is 0, which the
        // stream sees as no more data.
        const qint64 size = qMin(maxSize, qint64(m_Bytes.size() - m_Read));
        std::memcpy(data, m_Bytes.constData() + m_Read, size_t(size));
        m_Read += int(size);
        return size;
    }
    // Writing always fails; the device is only ever opened for reading.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_Bytes;
    int m_Read = 0;
};

} // namespace

class TestStreamRead : public QObject
{
    Q_OBJECT
private slots:
    void countedLists_data();
    void countedLists();
    void ceiling();
    void streamThatFailedBefore();
    void deviceOfUnknownLength();
    void qtWrittenFormsReadBack();
    void colours_data();
    void colours();
    void packedColourOfOldStreams();
};

void TestStreamRead::countedLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<qint32>>("expected");
    QTest::addColumn<int>("bytesLeft");
    const QList<qint32> three { 7, -1, 2147483647 };
    // A 4-byte count and three 4-byte values make 16 bytes. All of them are consumed, so none are
    // left.
    QTest::newRow("exactly what the stream holds") << countedInts(3, three) << true << int(QDataStream::Ok) << three
                                                    << 0;
    // A zero count is 4 bytes and gives an empty list with status Ok.
    QTest::newRow("empty") << countedInts(0, {}) << true << int(QDataStream::Ok) << QList<qint32>() << 0;
    // The check comes before any element is read: the bytes stay where they are.
    QTest::newRow("one past what the stream holds")
        << countedInts(4, three) << false << int(QDataStream::ReadCorruptData) << QList<qint32>() << 12;
    // 0x7FFFFFFF elements of 4 bytes each would far exceed the 12 bytes that follow. The count is
    // consumed, but the 12 value bytes stay unread.
    QTest::newRow("largest signed count") << countedInts(0x7FFFFFFF, three) << false
                                          << int(QDataStream::ReadCorruptData) << QList<qint32>() << 12;
    // 0xFFFFFFFF would be -1 if read as signed. With no values after it, only the 4 count bytes
    // exist and all of them are consumed.
    QTest::newRow("largest count") << countedInts(0xFFFFFFFF, {}) << false << int(QDataStream::ReadCorruptData)
                                   << QList<qint32>() << 0;
    // Keeps 2 of the 4 count bytes. The count itself cannot be read, so the status is ReadPastEnd
    // and the two bytes are consumed.
    QTest::newRow("count cut short") << countedInts(3, three).left(2) << false << int(QDataStream::ReadPastEnd)
                                     << QList<qint32>() << 0;
}

void TestStreamRead::countedLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(int, status);
    QFETCH(QList<qint32>, expected);
    QFETCH(int, bytesLeft);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // Starting with a stray element shows that the reader replaces the contents: the list ends up
    // equal to the expected list on success and empty on failure.
    QList<qint32> list { 99 };
    // The probe brackets only the reader call, so nothing the test itself allocates is counted.
    AllocationProbe::start();
    QCOMPARE(StreamRead::list(in, list), read);
    AllocationProbe::stop();
    // The largest single request must stay under 65536 bytes. A count of 0x7FFFFFFF reserved up
    // front would ask for about 8 GiB.
    QVERIFY2(AllocationProbe::largestSinceStart() < 1u << 16,
             qPrintable(QStringLiteral("%1 bytes asked at once").arg(AllocationProbe::largestSinceStart())));
    QCOMPARE(int(in.status()), status);
    QCOMPARE(list, expected);
    // The stream reads from a buffer over the bytes, so bytesAvailable gives what the reader left
    // untouched. This is how a check made before any element read is told apart from a partial
    // read.
    QCOMPARE(int(in.device()->bytesAvailable()), bytesLeft);
}

void TestStreamRead::ceiling()
{
    // Count 11 followed by eleven zero values.
    const QByteArray bytes = countedInts(11, QVector<qint32>(11, 0).toList());
    quint32 count = 0;
    {
        // A fresh stream for each call, so both calls read the same count from byte 0.
        QDataStream in(bytes);
        // With the last argument 11 the count 11 passes, and with 10 it fails, so a count equal to
        // the limit is accepted.
        QVERIFY(StreamRead::readCount(in, count, 4, 11));
        QCOMPARE(count, 11u);
    }
    QDataStream in(bytes);
    QVERIFY(!StreamRead::readCount(in, count, 4, 10));
    // On rejection the output count is reset to 0, not left at the value read.
    QCOMPARE(count, 0u);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

void TestStreamRead::streamThatFailedBefore()
{
    const QByteArray bytes = countedInts(2, { 1, 2 });
    QDataStream in(bytes);
    // The stream is failed before anything is read, as if an earlier field had run past the end.
    in.setStatus(QDataStream::ReadPastEnd);
    // The containers are non-empty and the colour is valid, so emptying and keeping can be told
    // apart.
    QList<qint32> list { 5 };
    QMap<QString, int> map { { QStringLiteral("a"), 1 } };
    QColor color(Qt::red);
    // All three readers run in turn on the same failed stream; each must leave the device position
    // and the status alone.
    QVERIFY(!StreamRead::list(in, list));
    QVERIFY(!StreamRead::map(in, map));
    QVERIFY(!StreamRead::color(in, color));
    // Nothing is read, the containers are emptied, the colour is kept, the first failure stays.
    QCOMPARE(in.device()->pos(), 0);
    QVERIFY(list.isEmpty());
    QVERIFY(map.isEmpty());
    QCOMPARE(color, QColor(Qt::red));
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

void TestStreamRead::deviceOfUnknownLength()
{
    // No count can be checked against what is left: nothing is reserved for it, the elements are read
    // until the stream ends.
    PipeDevice pipe(countedInts(0x7FFFFFFF, { 1, 2, 3 }));
    // The device must be open before the stream can read from it.
    QVERIFY(pipe.open(QIODevice::ReadOnly));
    QDataStream in(&pipe);
    QList<qint32> list;
    AllocationProbe::start();
    // The three values are read and the fourth hits the end. The failure comes from running out of
    // bytes, not from a count check.
    QVERIFY(!StreamRead::list(in, list));
    AllocationProbe::stop();
    QVERIFY(AllocationProbe::largestSinceStart() < 1u << 16);
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QVERIFY(list.isEmpty());

    // The same list is reused: a successful read replaces whatever a failed read left.
    PipeDevice whole(countedInts(2, { 4, 5 }));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QDataStream wholeIn(&whole);
    QVERIFY(StreamRead::list(wholeIn, list));
    QCOMPARE(list, (QList<qint32> { 4, 5 }));
}

void TestStreamRead::qtWrittenFormsReadBack()
{
    // What Qt's writers stored reads back as Qt's readers gave it: equal keys of a multi-map in their
    // order, texts, doubles, colours.
    QMultiMap<double, QColor> breaks;
    breaks.insert(1.5, QColor(1, 2, 3));
    // Two colours under one key. QMultiMap::values(key) returns them most recently inserted first,
    // and the read-back must keep that order.
    breaks.insert(1.5, QColor(4, 5, 6));
    breaks.insert(-2.0, QColor(Qt::transparent));
    const QMap<QString, int> states { { QStringLiteral("Active"), 1 }, { QStringLiteral("Closed"), 0 } };
    // The middle entry is a null QString, which Qt writes differently from an empty one. Its
    // nullness is checked after reading.
    const QStringList texts { QStringLiteral("first"), QString(), QStringLiteral("ü") };
    const QVector<double> numbers { 0.25, -1e300 };
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // All four containers go into one stream and are read back in the same order. Each reader
        // must consume exactly what its writer produced, or the later ones would misread.
        out << breaks << states << texts << numbers;
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QMultiMap<double, QColor> readBreaks;
    QMap<QString, int> readStates;
    QStringList readTexts;
    QVector<double> readNumbers;
    QVERIFY(StreamRead::map(in, readBreaks));
    QVERIFY(StreamRead::map(in, readStates));
    QVERIFY(StreamRead::list(in, readTexts));
    QVERIFY(StreamRead::list(in, readNumbers));
    // After the last reader the stream is exactly at its end.
    QVERIFY(in.atEnd());
    QCOMPARE(readBreaks.values(1.5), breaks.values(1.5));
    QCOMPARE(readBreaks, breaks);
    QCOMPARE(readStates, states);
    QCOMPARE(readTexts, texts);
    QVERIFY(readTexts.at(1).isNull());
    QCOMPARE(readNumbers, numbers);
}

void TestStreamRead::colours_data()
{
    QTest::addColumn<QColor>("written");
    QTest::addColumn<int>("spec");
    QTest::addColumn<int>("status");
    // A colour with distinct 16-bit channels and alpha, reused as the data under the overwritten
    // spec bytes.
    const QColor rgb = QColor::fromRgba64(0x1234, 0x5678, 0x9ABC, 0xDEF0);
    // An invalid colour is written and read back with status Ok.
    QTest::newRow("no colour") << QColor() << -1 << int(QDataStream::Ok);
    QTest::newRow("rgb") << rgb << -1 << int(QDataStream::Ok);
    QTest::newRow("hsv") << QColor::fromHsv(300, 20, 40, 60) << -1 << int(QDataStream::Ok);
    QTest::newRow("cmyk") << QColor::fromCmyk(1, 2, 3, 4, 5) << -1 << int(QDataStream::Ok);
    QTest::newRow("hsl") << QColor::fromHsl(10, 20, 30) << -1 << int(QDataStream::Ok);
    // Extended RGB allows components outside 0 to 1.
    QTest::newRow("extended rgb") << QColor::fromRgbF(1.5, -0.25, 0.5) << -1 << int(QDataStream::Ok);
    // QColor::Spec runs from Invalid (0) to ExtendedRgb (5), so 6 is one past the last spec.
    QTest::newRow("spec 6") << rgb << 6 << int(QDataStream::ReadCorruptData);
    // 127 is the largest positive value of the signed spec byte.
    QTest::newRow("spec 127") << rgb << 127 << int(QDataStream::ReadCorruptData);
    // The byte 0xFF is -1 when read as a signed byte, which is not a Spec value.
    QTest::newRow("spec -1") << rgb << -1 + 256 << int(QDataStream::ReadCorruptData);
    // -2 is not a spec but a marker telling the test to truncate the bytes instead of overwriting
    // them.
    QTest::newRow("cut short") << rgb << -2 << int(QDataStream::ReadPastEnd);
}

void TestStreamRead::colours()
{
    QFETCH(QColor, written);
    QFETCH(int, spec);
    QFETCH(int, status);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // A trailing 42 proves that a successful read stops exactly at the colour's end.
        out << written << qint32(42);
    }
    // Six bytes keep the spec byte and only part of the components.
    if (spec == -2)
        bytes.truncate(6);
    else if (spec >= 0)
        bytes[0] = char(spec);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // Green is the starting colour, so a failed read can be shown to leave the colour unchanged.
    QColor color(Qt::green);
    QCOMPARE(StreamRead::color(in, color), status == int(QDataStream::Ok));
    QCOMPARE(int(in.status()), status);
    if (status != int(QDataStream::Ok)) {
        QCOMPARE(color, QColor(Qt::green));
        return;
    }
    // The spec is compared separately so that, for example, an HSV colour coming back as RGB would
    // be caught.
    QCOMPARE(color.spec(), written.spec());
    QCOMPARE(color, written);
    qint32 after = 0;
    in >> after;
    QCOMPARE(after, 42);
}

void TestStreamRead::packedColourOfOldStreams()
{
    // Files of the older format store a colour as one packed value, which every byte leaves a colour.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::LegacyStreamVersion);
        // In the older format a valid and an invalid colour are written.
        out << QColor(10, 20, 30) << QColor();
    }
    // Eight bytes for two colours: each is a single 32-bit value.
    QCOMPARE(bytes.size(), 8);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::LegacyStreamVersion);
    QColor first;
    // It starts red, so the check that it is invalid after reading shows the packed form of an
    // invalid colour was decoded, not skipped.
    QColor second(Qt::red);
    QVERIFY(StreamRead::color(in, first));
    QVERIFY(StreamRead::color(in, second));
    QCOMPARE(first, QColor(10, 20, 30));
    QVERIFY(!second.isValid());
}

QTEST_APPLESS_MAIN(TestStreamRead)
#include "tst_streamread.moc"
