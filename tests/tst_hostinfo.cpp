/*
 * Tests host information helpers. hardwareAddress and isOnline take an interface list, and the
 * rows build those lists with make from FakeHostInfo entries. localHostName caches its result in
 * the global g_HostName and gets the name from a FakeHostInfo. Each cache test clears the global
 * first because it persists across test functions. The last test queries the real system.
 */
#include "app/ProgramGlobals.h"
#include "app/localHostName.h"
#include "platform/HostInfo.h"
#include "support/FakeHostInfo.h"

#include <QTest>

#include <algorithm>

using Interface = HostInfo::Interface;
// Registers the list type so it can be a QTest data column.
Q_DECLARE_METATYPE(QList<HostInfo::Interface>)

namespace {
// Sets up and running together from one flag; the other fields come as FakeHostInfo::interface
// gives them.
Interface make(int index, const QString& address, bool up = true, bool loopback = false)
{
    Interface entry = FakeHostInfo::interface(index, address, loopback);
    entry.up = up;
    entry.running = up;
    return entry;
}
}

class TestHostInfo : public QObject
{
    Q_OBJECT
private slots:
    void hardwareAddress_data();
    void hardwareAddress();
    void isOnline_data();
    void isOnline();
    void localHostNameKeepsFirstSuccess();
    void localHostNameRetriesAfterFailure();
    void systemListsLoopback();
};

void TestHostInfo::hardwareAddress_data()
{
    QTest::addColumn<QList<Interface>>("interfaces");
    QTest::addColumn<QString>("expected");
    const QString eth = QStringLiteral("52:54:00:12:34:56");
    const QString wifi = QStringLiteral("3C:22:FB:00:11:22");
    // The rows skip loopback, down, all-zero and empty addresses, and pick the lowest index
    // whatever the list order: indexes 7 and 3 give index 3's address.
    QTest::newRow("none") << QList<Interface>() << QString();
    QTest::newRow("loopback only")
        << QList<Interface>({ make(1, QStringLiteral("00:00:00:00:00:00"), true, true) }) << QString();
    QTest::newRow("first after loopback")
        << QList<Interface>({ make(1, QString(), true, true), make(2, eth), make(3, wifi) }) << eth;
    QTest::newRow("interface that is down is skipped")
        << QList<Interface>({ make(2, eth, false), make(3, wifi) }) << wifi;
    QTest::newRow("zero address is skipped")
        << QList<Interface>({ make(2, QStringLiteral("00:00:00:00:00:00")), make(3, wifi) }) << wifi;
    QTest::newRow("tunnel without address is skipped")
        << QList<Interface>({ make(2, QString()), make(3, wifi) }) << wifi;
    QTest::newRow("lowest index wins whatever the list order")
        << QList<Interface>({ make(7, eth), make(3, wifi) }) << wifi;
}

void TestHostInfo::hardwareAddress()
{
    QFETCH(QList<Interface>, interfaces);
    QTEST(HostInfo::hardwareAddress(interfaces), "expected");
}

void TestHostInfo::isOnline_data()
{
    QTest::addColumn<QList<Interface>>("interfaces");
    QTest::addColumn<bool>("online");
    // Online needs a non-loopback interface that is up, running and has an address; the "network
    // up" row shows no hardware address is needed.
    Interface noAddress = make(2, QStringLiteral("52:54:00:12:34:56"));
    noAddress.hasAddress = false;
    Interface notRunning = make(2, QStringLiteral("52:54:00:12:34:56"));
    notRunning.running = false;
    QTest::newRow("nothing") << QList<Interface>() << false;
    QTest::newRow("loopback only") << QList<Interface>({ make(1, QString(), true, true) }) << false;
    QTest::newRow("network up") << QList<Interface>({ make(1, QString(), true, true), make(2, QString()) }) << true;
    QTest::newRow("network down") << QList<Interface>({ make(2, QStringLiteral("52:54:00:12:34:56"), false) })
                                  << false;
    QTest::newRow("no cable") << QList<Interface>({ notRunning }) << false;
    QTest::newRow("no address") << QList<Interface>({ noAddress }) << false;
}

void TestHostInfo::isOnline()
{
    QFETCH(QList<Interface>, interfaces);
    QTEST(HostInfo::isOnline(interfaces), "online");
}

void TestHostInfo::localHostNameKeepsFirstSuccess()
{
    FakeHostInfo host;
    // Clearing the cache makes the first call resolve; after that success a renamed host is not
    // seen.
    g_HostName.clear();
    host.host = QStringLiteral("survey-pc");
    QCOMPARE(localHostName(), QStringLiteral("survey-pc"));
    host.host = QStringLiteral("renamed");
    QCOMPARE(localHostName(), QStringLiteral("survey-pc"));
    QCOMPARE(g_HostName, QStringLiteral("survey-pc"));
}

void TestHostInfo::localHostNameRetriesAfterFailure()
{
    FakeHostInfo host;
    g_HostName.clear();
    host.host.clear();
    // A failed lookup warns and returns empty without caching, so the next call resolves again.
    QTest::ignoreMessage(QtWarningMsg, "Warning: can't resolve own host name!");
    QCOMPARE(localHostName(), QString());
    host.host = QStringLiteral("survey-pc");
    QCOMPARE(localHostName(), QStringLiteral("survey-pc"));
}

void TestHostInfo::systemListsLoopback()
{
    // Runs against the real machine and expects it to list a loopback interface and a non-empty
    // user name.
    const QList<Interface> system = HostInfo::current().interfaces();
    QVERIFY(std::any_of(system.cbegin(), system.cend(), [](const Interface& entry) { return entry.loopback; }));
    QVERIFY(!HostInfo::current().userName().isEmpty());
}

QTEST_MAIN(TestHostInfo)
#include "tst_hostinfo.moc"
