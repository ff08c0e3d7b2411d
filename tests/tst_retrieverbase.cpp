// The retriever base: statuses, the cached block of a caching class and the table-status currency
// test, on a cache file of its own (no data service).
#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "service/dataRetriever.h"

#include <QDataStream>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Name of the cache table that every block in these tests is written to and read from;
// initTestCase checks that the new store already has it, and init empties it before each test.
const QString Objects = QStringLiteral("Objects");

// A record of a test list: a version text and one value.
class ProbeRecord
{
public:
    QString Version = QStringLiteral("1.0");
    qint32 Value = 0;
    // Fields go out and come back in the same order, version text then value; saveProbe's
    // hand-built block writes its records in this order so the list can read them back.
    void write(QDataStream& out) const { out << Version << Value; }
    void read(QDataStream& in) { in >> Version >> Value; }
};

// A list cached in "Objects" under the table-status rule, with block version "1.02".
class ProbeList : public dataRetriever
{
public:
    // The list owns its records and deletes them with itself; each test builds a fresh list, so
    // records never pass from one test to the next.
    ~ProbeList() override { qDeleteAll(m_Records); }
    // The block version is saved as the text "1.02" and handed to the loader as the number 1.02;
    // blockRoundTrip reads the text back as the block's first field.
    void saveToCache() override { saveRecords(Objects, QStringLiteral("1.02"), m_Records); }
    QDateTime loadFromCache() override { return loadRecords(Objects, 1.02, m_Records); }

    QList<ProbeRecord*> m_Records;
};

// Writes a time in the form the table-status list holds: month/day/year, a 12-hour clock and AM or
// PM, in the C locale so the text does not change with the machine's language.
QString serverText(const QDateTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace

class TestRetrieverBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void baseDoesNothing();
    void blockRoundTrip();
    void blockWithoutStoreOrKey();
    void damagedStoredBlockIsNoBlock_data();
    void damagedStoredBlockIsNoBlock();
    void tableStatusRule_data();
    void tableStatusRule();

private:
    // A block of that many records; its save time is later than its row's time by savedLater seconds.
    void saveProbe(int values, int savedLater = 0);

    QTemporaryDir m_Folder;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<ObjectStore> m_Store;
};

// The store lives in a temporary folder for the whole run, so every test works on the same cache
// file and only init clears it.
void TestRetrieverBase::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    QVERIFY(m_Folder.isValid());
    m_Store = std::make_unique<ObjectStore>(m_Folder.filePath(QStringLiteral("cache")), false);
    QVERIFY(m_Store->tableExists(Objects));
}

void TestRetrieverBase::init()
{
    // Emptying the table and the status list makes every test start with no block and no recorded
    // table change.
    QVERIFY(m_Store->deleteAllRows(Objects));
    m_App->m_DBTableStatusList.m_IDToName.clear();
}

void TestRetrieverBase::cleanupTestCase()
{
    // The store goes before the application data, the reverse of the order they were built in.
    m_Store.reset();
    m_App.reset();
}

// With savedLater zero the block goes through the list's own saveToCache, which stamps about the
// current time (blockRoundTrip allows 60 seconds); any other value needs a block built by hand so
// that its save time can move away from the time of its row.
void TestRetrieverBase::saveProbe(int values, int savedLater)
{
    if (savedLater != 0) {
        QByteArray block;
        QDataStream out(&block, QIODevice::WriteOnly);
        // Same stream version the reader in blockRoundTrip uses, so the hand-built layout matches
        // the retriever's own.
        out.setVersion(QDataStream::Qt_4_6);
        // Version, save time, record count, then the records; values 2 with savedLater 86400 give
        // a save time a day ahead and records holding 0 and 10.
        out << QStringLiteral("1.02") << QDateTime::currentDateTime().addSecs(savedLater) << quint32(values);
        for (int i = 0; i < values; ++i)
            out << QStringLiteral("1.0") << qint32(i * 10);
        QVERIFY(m_Store->putBlob(QStringLiteral("DemoValley_probe"), block, Objects));
        return;
    }
    ProbeList list;
    list.m_CacheStore = m_Store.get();
    list.m_CacheKey = QStringLiteral("DemoValley_probe");
    for (int i = 0; i < values; ++i) {
        list.m_Records.append(new ProbeRecord);
        list.m_Records.last()->Value = i * 10;
    }
    list.saveToCache();
}

void TestRetrieverBase::baseDoesNothing()
{
    // The bare base class: status starts at 0 with no store, run sends no actionEnds, loading
    // returns a fixed time instead of a block's save time, and stop sets the status to 3.
    dataRetriever retriever;
    QCOMPARE(retriever.m_Status, 0);
    QCOMPARE(retriever.m_CacheStore, nullptr);
    QSignalSpy ends(&retriever, &dataRetriever::actionEnds);
    retriever.run();
    QCOMPARE(ends.size(), 0);
    QCOMPARE(retriever.loadFromCache(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    retriever.stop();
    QCOMPARE(retriever.m_Status, 3);
}

void TestRetrieverBase::blockRoundTrip()
{
    // Three records holding 0, 10 and 20, so index 2 must read 20.
    saveProbe(3);
    ProbeList list;
    list.m_CacheStore = m_Store.get();
    list.m_CacheKey = QStringLiteral("DemoValley_probe");
    const QDateTime saved = list.loadFromCache();
    QVERIFY(qAbs(saved.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(list.m_Records.size(), 3);
    QCOMPARE(list.m_Records.at(2)->Value, 20);

    // Reading again replaces the records instead of adding to them.
    QCOMPARE(list.loadFromCache(), saved);
    QCOMPARE(list.m_Records.size(), 3);

    // The block's own layout: version, save time, count, then the records.
    QByteArray block;
    // getBlob gives the block as the list wrote it, while getStoredBlob below gives the bytes as
    // they are kept in the table.
    QVERIFY(m_Store->getBlob(block, QStringLiteral("DemoValley_probe"), Objects));
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime time;
    quint32 count = 0;
    in >> version >> time >> count;
    QCOMPARE(version, QStringLiteral("1.02"));
    QCOMPARE(time, saved);
    QCOMPARE(count, 3u);
    // Stored as qCompress stores it at the default level, byte for byte.
    QByteArray stored;
    QVERIFY(m_Store->getStoredBlob(stored, QStringLiteral("DemoValley_probe"), Objects));
    QCOMPARE(stored, qCompress(block));
}

void TestRetrieverBase::damagedStoredBlockIsNoBlock_data()
{
    QTest::addColumn<int>("cut");           // bytes cut off the stored form's end
    QTest::addColumn<qint64>("claimDelta"); // added to the size the stored form claims
    QTest::newRow("whole") << 0 << qint64(0);
    QTest::newRow("check sum cut off") << 2 << qint64(0);
    QTest::newRow("claims a byte more") << 0 << qint64(1);
    QTest::newRow("claims a byte less") << 0 << qint64(-1);
}

void TestRetrieverBase::damagedStoredBlockIsNoBlock()
{
    QFETCH(int, cut);
    QFETCH(qint64, claimDelta);
    // Each row changes the stored form one way and writes it back directly, without the list's
    // save.
    saveProbe(50);
    QByteArray stored;
    QVERIFY(m_Store->getStoredBlob(stored, QStringLiteral("DemoValley_probe"), Objects));
    // Cutting two bytes removes part of the check sum that closes the compressed stream.
    stored.chop(cut);
    // qCompress puts the uncompressed size first, as four big-endian bytes; adding claimDelta
    // rewrites only that claim, so "claims a byte more" makes a whole stream say it is one byte
    // longer than it is.
    qToBigEndian(quint32(qFromBigEndian<quint32>(stored.constData()) + claimDelta), stored.data());
    QVERIFY(m_Store->putStoredBlob(QStringLiteral("DemoValley_probe"), stored, Objects));

    // Even when every record reads, a stream that does not end whole at its size is no block.
    ProbeList list;
    list.m_CacheStore = m_Store.get();
    list.m_CacheKey = QStringLiteral("DemoValley_probe");
    const bool whole = cut == 0 && claimDelta == 0;
    // noTime marks a refused block, and a refused load leaves the list with no records.
    QCOMPARE(list.loadFromCache() != dataRetriever::noTime(), whole);
    QCOMPARE(list.m_Records.size(), whole ? 50 : 0);
}

void TestRetrieverBase::blockWithoutStoreOrKey()
{
    // Without a store, saving writes nothing this list can find again and loading gives noTime.
    ProbeList noStore;
    noStore.m_CacheKey = QStringLiteral("DemoValley_probe");
    noStore.m_Records.append(new ProbeRecord);
    noStore.saveToCache();
    QCOMPARE(noStore.loadFromCache(), dataRetriever::noTime());

    ProbeList noKey;
    // Without a key, saving writes no row, so the GuidKey column stays empty, and the currency
    // test fails even with a dependency table named.
    noKey.m_CacheStore = m_Store.get();
    noKey.m_Tables = QStringList{QStringLiteral("Analyte")};
    noKey.m_Records.append(new ProbeRecord);
    noKey.saveToCache();
    QVERIFY(m_Store->selectColumn(QStringLiteral("GuidKey"), Objects, QString()).isEmpty());
    QVERIFY(!noKey.loadFromCacheIfCurrent());
}

// The rows show the rule: a block is current only if it exists, the list names at least one table,
// and no named table in the status list changed after the row's written time. Tables missing from
// the list and texts that are no time do not count. The row's time decides, not the save time
// inside the block, so a save time a day later still loses to a change 60 seconds after the row.
// Example: Analyte at -3600 and Unit at 60 give false, as Unit is later.
void TestRetrieverBase::tableStatusRule_data()
{
    QTest::addColumn<QStringList>("tables");
    // Each entry "<table>=<seconds after the row was written>", or "<table>:<text>" for a raw text.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("blockWritten");
    QTest::addColumn<int>("savedLater");    // seconds the save time inside the block is later than its row
    QTest::addColumn<bool>("current");

    QTest::newRow("no dependency tables") << QStringList() << QStringList() << true << 0 << false;
    QTest::newRow("no block") << QStringList{"Analyte"} << QStringList() << false << 0 << false;
    QTest::newRow("tables not in the status list") << QStringList{"Analyte"} << QStringList{"Unit=3600"} << true << 0
                                                   << true;
    QTest::newRow("changed before writing") << QStringList{"Analyte"} << QStringList{"Analyte=-3600"} << true << 0
                                            << true;
    QTest::newRow("changed when written") << QStringList{"Analyte"} << QStringList{"Analyte=0"} << true << 0 << true;
    QTest::newRow("changed after writing") << QStringList{"Analyte"} << QStringList{"Analyte=60"} << true << 0
                                           << false;
    QTest::newRow("changed after the row, before the block's save time")
        << QStringList{"Analyte"} << QStringList{"Analyte=60"} << true << 86400 << false;
    QTest::newRow("the latest of the tables decides")
        << QStringList{"Analyte", "Unit"} << QStringList{"Analyte=-3600", "Unit=60"} << true << 0 << false;
    QTest::newRow("a text that is no date is skipped")
        << QStringList{"Analyte", "Unit"} << QStringList{"Analyte:yesterday", "Unit=-60"} << true << 0 << true;
}

void TestRetrieverBase::tableStatusRule()
{
    QFETCH(QStringList, tables);
    QFETCH(QStringList, changes);
    QFETCH(bool, blockWritten);
    QFETCH(int, savedLater);
    QFETCH(bool, current);

    if (blockWritten)
        saveProbe(2, savedLater);
    QString written;
    // The row's "t" text, read as an ISO time, is the written time every change is offset from;
    // with no block the current time is used.
    m_Store->getText(written, QStringLiteral("DemoValley_probe"), QStringLiteral("t"), Objects);
    const QDateTime writtenAt =
        blockWritten ? QDateTime::fromString(written, Qt::ISODate) : QDateTime::currentDateTime();
    for (const QString& change : changes) {
        const int raw = change.indexOf(QLatin1Char(':'));
        // A colon after the first character marks a raw text, as in "Analyte:yesterday"; anything
        // else is split at '='.
        if (raw > 0) {
            m_App->m_DBTableStatusList.m_IDToName.insert(change.left(raw), change.mid(raw + 1));
        } else {
            const QStringList parts = change.split(QLatin1Char('='));
            // "Analyte=60" stores the written time plus 60 seconds, formatted by serverText.
            m_App->m_DBTableStatusList.m_IDToName.insert(parts[0], serverText(writtenAt.addSecs(parts[1].toInt())));
        }
    }

    ProbeList list;
    list.m_CacheStore = m_Store.get();
    list.m_CacheKey = QStringLiteral("DemoValley_probe");
    list.m_Tables = tables;
    // Records are checked only when the block counts as current, because a refused block leaves
    // none.
    QCOMPARE(list.loadFromCacheIfCurrent(), current);
    if (current)
        QCOMPARE(list.m_Records.size(), 2);
}

QTEST_MAIN(TestRetrieverBase)
#include "tst_retrieverbase.moc"
