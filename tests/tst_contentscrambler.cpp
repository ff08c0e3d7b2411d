#include "app/ContentScrambler.h"

#include <QTest>

namespace {
const QString kKey = QStringLiteral("Local data service content phrase for the demo");
}

class TestContentScrambler : public QObject
{
    Q_OBJECT
private slots:
    void scrambleIsXorWithRepeatedKey();
    void scrambleKeepsLengthAndReturnsAsciiTwice_data();
    void scrambleKeepsLengthAndReturnsAsciiTwice();
    void highResultsWidenToFF80();
    void contentRoundTrip_data();
    void contentRoundTrip();
    void latin1BytesZeroBeyondLatin1();
};

void TestContentScrambler::scrambleIsXorWithRepeatedKey()
{
    const QString out = ContentScrambler::scramble(QStringLiteral("abcd"), QStringLiteral("AB"));
    QCOMPARE(out.size(), 4);
    QCOMPARE(out[0].unicode(), ushort('a' ^ 'A'));
    QCOMPARE(out[1].unicode(), ushort('b' ^ 'B'));
    QCOMPARE(out[2].unicode(), ushort('c' ^ 'A'));
    QCOMPARE(out[3].unicode(), ushort('d' ^ 'B'));
    // A character beyond Latin-1 counts as 0: its scramble is the key character.
    QCOMPARE(ContentScrambler::scramble(QStringLiteral("\u03a9"), QStringLiteral("K")), QStringLiteral("K"));
}

void TestContentScrambler::scrambleKeepsLengthAndReturnsAsciiTwice_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("sql") << QStringLiteral("Use Quorvel; select [name] from [database] where [databaseid] = 2");
    QTest::newRow("longer than the key") << QString(200, QLatin1Char('x'));
    QTest::newRow("tabs") << QStringLiteral("a\tb\tc\tQVX");
}

void TestContentScrambler::scrambleKeepsLengthAndReturnsAsciiTwice()
{
    QFETCH(QString, text);
    const QString once = ContentScrambler::scramble(text, kKey);
    QCOMPARE(once.size(), text.size());
    for (QChar c : once)
        QVERIFY(c.unicode() < 128);
    QCOMPARE(ContentScrambler::scramble(once, kKey), text);
}

void TestContentScrambler::highResultsWidenToFF80()
{
    // 0xE9 ^ 'L' (0x4C) = 0xA5: widened as a signed byte to U+FFA5.
    const QString out = ContentScrambler::scramble(QStringLiteral("\u00e9"), kKey);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].unicode(), ushort(0xFFA5));
    QCOMPARE(ContentScrambler::latin1Bytes(out), QByteArray(1, '\0'));
    QCOMPARE(out.toUtf8(), QByteArray("\xEF\xBE\xA5"));
}

void TestContentScrambler::contentRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("viaLatin1");
    QTest::addColumn<QString>("viaUtf8");
    const QString sql = QStringLiteral("select 1");
    QTest::newRow("ascii") << sql << sql << sql;
    // A Latin-1 character of 128 or more is lost on the Latin-1 path (its 0
    // byte reads as the key character, here 'a') but crosses the UTF-8 path.
    QTest::newRow("latin-1 letter") << QStringLiteral("caf\u00e9") << QStringLiteral("cafa") << QStringLiteral("caf\u00e9");
    // Beyond Latin-1 nothing survives: the service sees a replacement mark.
    QTest::newRow("greek letter") << QStringLiteral("a\u03a9") << QStringLiteral("a\ufffd") << QStringLiteral("a\ufffd");
    QTest::newRow("empty") << QString() << QString() << QString();
    // Characters equal to the key's give an XOR of 0, a NUL inside the content.
    QTest::newRow("zero XOR") << QStringLiteral("Lo update") << QStringLiteral("Lo update") << QStringLiteral("Lo update");
}

void TestContentScrambler::contentRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, viaLatin1);
    QFETCH(QString, viaUtf8);
    const QString scrambled = ContentScrambler::scramble(text, kKey);
    QCOMPARE(ContentScrambler::unscrambleLatin1(ContentScrambler::latin1Bytes(scrambled), kKey), viaLatin1);
    QCOMPARE(ContentScrambler::unscrambleUtf8(scrambled.toUtf8(), kKey), viaUtf8);
}

void TestContentScrambler::latin1BytesZeroBeyondLatin1()
{
    QCOMPARE(ContentScrambler::latin1Bytes(QStringLiteral("A\u00ff\u0100")), QByteArray("A\xff\x00", 3));
    QCOMPARE(ContentScrambler::latin1Bytes(QString()), QByteArray());
}

QTEST_GUILESS_MAIN(TestContentScrambler)
#include "tst_contentscrambler.moc"
