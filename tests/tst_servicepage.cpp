// Reading the records of an inflated data-service page.
#include "service/ServicePageReader.h"

#include <QTest>

namespace {

// The fields of one test record, in page order.
struct Sample
{
    // The fields come in the order that readSample reads them and writeSample writes them; all
    // have a fixed size except the text.
    qint32 id = 0;
    qint16 flag = 0;
    qint64 big = 0;
    double value = 0.0;
    QString name;
    // Set from the raw bytes, because QString equality treats a null string and an empty one
    // alike, so name alone cannot show that the null marker was read.
    bool nameIsNull = false;
};

// The record reader handed to readRecords. It takes one record field by field, and any read that
// runs off the page is left for the reader's ok state to report.
Sample readSample(ServicePageReader& reader)
{
    Sample sample;
    sample.id = reader.readInt32();
    sample.flag = reader.readInt16();
    sample.big = reader.readInt64();
    sample.value = reader.readDouble();
    const QByteArray name = reader.readBytes();
    sample.nameIsNull = name.isNull();
    sample.name = QString::fromUtf8(name);
    return sample;
}

// Writes records the way the service does: little endian, no header, no count.
QDataStream& littleEndian(QDataStream& out)
{
    // QDataStream writes big endian unless told otherwise. The setting stays on the stream, so a
    // second writeSample on the same stream needs no new call.
    out.setByteOrder(QDataStream::LittleEndian);
    return out;
}

void writeSample(QDataStream& out, qint32 id, const QByteArray& name)
{
    // Only id and name vary. QDataStream writes the text as a 32-bit length and its bytes, with
    // 0xFFFFFFFF for a null array, so a record holding "Well 7" takes 4+2+8+8+4+6 = 32 bytes and
    // one with a null text takes 26.
    out << id << qint16(-2) << qint64(1) + (qint64(1) << 40) << -999999.0 << name;
}

}

// Each slot builds a page in memory and reads it with a fresh ServicePageReader.
class TestServicePage : public QObject
{
    Q_OBJECT
private slots:
    void readsLittleEndianFields();
    void readsRecordsToTheEnd_data();
    void readsRecordsToTheEnd();
    void repeatedTextsShareOneString();
};

void TestServicePage::readsLittleEndianFields()
{
    // Each number is given lowest byte first, followed by a text with its length, a null text and
    // an empty one; the checks below name the values.
    const QByteArray page = QByteArray::fromHex("0201" "04030201" "0807060504030201" "000000000000f03f"
                                                "05000000" "5ac3bc7269" "ffffffff" "00000000");
    ServicePageReader reader(page);
    QCOMPARE(reader.readInt16(), qint16(0x0102));
    QCOMPARE(reader.readInt32(), qint32(0x01020304));
    QCOMPARE(reader.readInt64(), qint64(0x0102030405060708));
    QCOMPARE(reader.readDouble(), 1.0);
    QCOMPARE(reader.readText(), QStringLiteral(u"Züri"));
    const QByteArray null = reader.readBytes();
    QVERIFY2(null.isNull(), "the length 0xFFFFFFFF is a null array");
    const QByteArray empty = reader.readBytes();
    QVERIFY(empty.isEmpty() && !empty.isNull());
    QVERIFY(reader.ok());
    QVERIFY(reader.atEnd());
    // A read past the end yields zero and clears ok, while the earlier reads keep their values.
    QCOMPARE(reader.readInt32(), 0);
    QVERIFY2(!reader.ok(), "reading past the end is noticed");
}

void TestServicePage::readsRecordsToTheEnd_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QList<int>>("ids");

    // A page without bytes is complete and holds no records.
    QTest::newRow("empty page") << QByteArray() << true << QList<int>();

    QByteArray two;
    {
        QDataStream out(&two, QIODevice::WriteOnly);
        writeSample(littleEndian(out), 7, "Well 7");
        writeSample(out, 8, QByteArray());
    }
    QTest::newRow("two records, a null text") << two << true << QList<int>{7, 8};

    // Of the 58 bytes, 52 remain. The second record starts at 32 and its double at 46, so the page
    // stops inside that double and only record 7 comes back.
    QTest::newRow("ends inside a number") << two.left(two.size() - 6) << false << QList<int>{7};

    QByteArray shortText;
    {
        QDataStream out(&shortText, QIODevice::WriteOnly);
        writeSample(littleEndian(out), 7, "Well 7");
        writeSample(out, 9, "Well 9");
    }
    // Of the 64 bytes, 62 remain. The second text's bytes run from 58 to 64, so the cut lands
    // inside them.
    QTest::newRow("ends inside a text") << shortText.left(shortText.size() - 2) << false << QList<int>{7};

    QByteArray lengthOnly = two;
    // Three bytes cannot hold the next record's int32 id, so both full records arrive but the page
    // is not complete.
    lengthOnly.append("\x01\x00\x00", 3);
    QTest::newRow("trailing bytes shorter than a field") << lengthOnly << false << QList<int>{7, 8};
}

void TestServicePage::readsRecordsToTheEnd()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, complete);
    QFETCH(QList<int>, ids);

    ServicePageReader reader(page);
    QList<Sample> samples;
    // readRecords returns whether the page ended exactly at a record boundary; records read before
    // a break still reach the sink.
    QCOMPARE(reader.readRecords(readSample, [&samples](Sample sample) { samples.append(sample); }), complete);

    QList<int> read;
    for (const Sample& sample : samples)
        read.append(sample.id);
    QCOMPARE(read, ids);
    for (const Sample& sample : samples) {
        QCOMPARE(sample.flag, qint16(-2));
        QCOMPARE(sample.big, qint64(1) + (qint64(1) << 40));
        QCOMPARE(sample.value, -999999.0);
    }
    if (samples.size() == 2) {
        QCOMPARE(samples[0].name, QStringLiteral("Well 7"));
        QVERIFY(samples[1].nameIsNull);
        QCOMPARE(samples[1].name, QString());
    }
}

void TestServicePage::repeatedTextsShareOneString()
{
    QByteArray page;
    {
        QDataStream out(&page, QIODevice::WriteOnly);
        littleEndian(out) << QByteArray("DT-0001") << QByteArray("DT-0001") << QByteArray("DT-0002")
                          << QByteArray() << QByteArray("") << QByteArray("DT-0002") << QByteArray("x");
    }
    ServicePageReader reader(page);
    const QString first = reader.readRepeatedText(0);
    const QString second = reader.readRepeatedText(0);
    QCOMPARE(second, QStringLiteral("DT-0001"));
    // Comparing data pointers proves that one string is shared, which equal content alone would
    // not.
    QVERIFY2(second.constData() == first.constData(), "equal bytes give the same string");
    QCOMPARE(reader.readRepeatedText(0), QStringLiteral("DT-0002"));
    // The null text and the empty text both come back as an empty QString.
    QCOMPARE(reader.readRepeatedText(0), QString());
    QCOMPARE(reader.readRepeatedText(0), QString());
    // Slots remember apart: slot 1 has seen nothing yet.
    QCOMPARE(reader.readRepeatedText(1), QStringLiteral("DT-0002"));
    QCOMPARE(reader.readRepeatedText(1), QStringLiteral("x"));
    QVERIFY(reader.ok() && reader.atEnd());
}

QTEST_GUILESS_MAIN(TestServicePage)
#include "tst_servicepage.moc"
