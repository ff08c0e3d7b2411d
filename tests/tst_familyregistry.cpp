// The family registry: the entries it takes, the program's entries and the
// folders they make.

#include "app/GAppData.h"
#include "framework/FamilyRegistry.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XStateFolder.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/TiledMapDownloadThread.h"
#include "layers/wqp/NWQMCLookup.h"
#include "support/FakeHostInfo.h"

#include <QPointer>
#include <QTest>

#include <memory>

class TestFamilyRegistry : public QObject
{
    Q_OBJECT
private slots:
    void entriesKeepTreeOrder_data();
    void entriesKeepTreeOrder();
    void programFamiliesRegisterOnce();
    void programEntriesDescribeTheirFolders();
    void familiesStartAndStopInTreeOrder();
    void programFamiliesLiveWithTheApplicationState();
};

// An entry is taken only if it has a maker and a non-empty key that no entry, group or not,
// already uses, and if its parent key, when given, names an entry already registered as a group.
// The registry below holds "group", a group, and "plain", which is not.
void TestFamilyRegistry::entriesKeepTreeOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("parentKey");
    QTest::addColumn<bool>("withMaker");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("top folder") << "new" << "" << true << true;
    QTest::newRow("member of a group") << "new" << "group" << true << true;
    QTest::newRow("no maker") << "new" << "" << false << false;
    QTest::newRow("no key") << "" << "" << true << false;
    QTest::newRow("key taken") << "plain" << "" << true << false;
    QTest::newRow("group taken as key") << "group" << "" << true << false;
    QTest::newRow("group not registered yet") << "new" << "later" << true << false;
    QTest::newRow("parent is no group") << "new" << "plain" << true << false;
}

void TestFamilyRegistry::entriesKeepTreeOrder()
{
    QFETCH(QString, key);
    QFETCH(QString, parentKey);
    QFETCH(bool, withMaker);
    QFETCH(bool, accepted);

    // The maker is never called here; it only has to be present.
    const FamilyRegistry::FolderMaker maker = [](QTreeWidget* tree, XFolder*) -> XFolder* {
        return new XFolder(tree, QStringLiteral("unused"));
    };
    FamilyRegistry registry;
    FamilyRegistry::Entry group;
    group.key = QStringLiteral("group");
    group.make = maker;
    group.group = true;
    QVERIFY(registry.add(group));
    FamilyRegistry::Entry plain;
    plain.key = QStringLiteral("plain");
    plain.make = maker;
    QVERIFY(registry.add(plain));

    FamilyRegistry::Entry entry;
    entry.key = key;
    entry.parentKey = parentKey;
    if (withMaker)
        entry.make = maker;
    // A refused entry leaves the registry as it was; a taken one goes after the two already there,
    // so "group" stays first either way.
    QCOMPARE(registry.add(entry), accepted);
    QCOMPARE(registry.entries().size(), accepted ? 3 : 2);
    QCOMPARE(registry.entries().first().key, QStringLiteral("group"));
    QCOMPARE(registry.find(QStringLiteral("new")) != nullptr, accepted);
}

// The global registry is shared; registering a second time must neither add entries nor change
// their order, leaving the program's 26 families.
void TestFamilyRegistry::programFamiliesRegisterOnce()
{
    registerLayerFamilies();
    const QList<FamilyRegistry::Entry> first = FamilyRegistry::global().entries();
    registerLayerFamilies();
    const QList<FamilyRegistry::Entry>& second = FamilyRegistry::global().entries();
    QCOMPARE(second.size(), first.size());
    QCOMPARE(second.size(), 26);
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(second.at(i).key, first.at(i).key);
}

void TestFamilyRegistry::programEntriesDescribeTheirFolders()
{
    // A fake host and an application state come first; the tree built from the registry is then
    // checked against the entries.
    FakeHostInfo host;
    GAppData app;
    registerLayerFamilies();
    XObjectList tree;
    const QList<FamilyRegistry::Entry>& entries = FamilyRegistry::global().entries();
    // The tree makes one folder per entry, in entry order, so folder i belongs to entry i.
    QCOMPARE(tree.m_Folders.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const FamilyRegistry::Entry& entry = entries.at(i);
        const auto* folder = dynamic_cast<const XStateFolder*>(tree.m_Folders.at(i));
        QVERIFY2(folder, qPrintable(entry.key));
        // The entries name the saved-state places the folder really uses.
        QVERIFY2(folder->m_ExpandedIndex == entry.expandedIndex && folder->m_VisibleIndex == entry.visibleIndex,
            qPrintable(entry.key));
        // Both saved-state places must be valid indexes into the application's folder states.
        QVERIFY(entry.expandedIndex >= 0 && entry.expandedIndex < GAppData::FolderStateCount);
        QVERIFY(entry.visibleIndex >= 0 && entry.visibleIndex < GAppData::FolderStateCount);
        // A group entry sets up a group folder (tool tip, open at start).
        QCOMPARE(folder->m_IsGroup, entry.group);
    }
}

// Three entries registered in order; start and stop hooks run in that same order, stop not
// reversed, and the entry without hooks is skipped.
void TestFamilyRegistry::familiesStartAndStopInTreeOrder()
{
    FakeHostInfo host;
    GAppData app;
    QStringList calls;
    FamilyRegistry registry;
    for (const char* key : { "first", "quiet", "last" }) {
        FamilyRegistry::Entry entry;
        entry.key = QString::fromLatin1(key);
        entry.make = [](QTreeWidget* tree, XFolder*) -> XFolder* { return new XFolder(tree, QStringLiteral("unused")); };
        // The middle family keeps nothing while the application state lives.
        if (entry.key != QLatin1String("quiet")) {
            // key points to a string literal, so the captured pointer stays valid after the loop.
            entry.start = [&calls, &app, key](GAppData& started) {
                // The hook must receive the same application state that was passed to
                // startFamilies.
                QCOMPARE(&started, &app);
                calls << QStringLiteral("start ") + QLatin1String(key);
            };
            entry.stop = [&calls, key](GAppData&) { calls << QStringLiteral("stop ") + QLatin1String(key); };
        }
        QVERIFY(registry.add(entry));
    }
    registry.startFamilies(app);
    QCOMPARE(calls, (QStringList { "start first", "start last" }));
    calls.clear();
    registry.stopFamilies(app);
    QCOMPARE(calls, (QStringList { "stop first", "stop last" }));
}

void TestFamilyRegistry::programFamiliesLiveWithTheApplicationState()
{
    FakeHostInfo host;
    // Registered before the state is built, so the families are in the registry when the state
    // below is constructed.
    registerLayerFamilies();
    // Held in a unique_ptr so the test can end the state at a chosen point.
    auto app = std::make_unique<GAppData>();
    // The base maps' download pool, idle until the first tile request.
    QCOMPARE(app->m_TileThreadCount, int(GAppData::MaxTileThreads));
    for (int i = 0; i < app->m_TileThreadCount; ++i) {
        QVERIFY(app->m_TileThreads[i]);
        QVERIFY(!app->m_TileThreads[i]->isRunning());
    }
    // The portal's code lists, ended with the state.
    QPointer<NWQMCLookup> lookup = app->m_NWQMCLookup;
    QVERIFY(lookup);
    app.reset();
    QVERIFY(lookup.isNull());
}

QTEST_MAIN(TestFamilyRegistry)
#include "tst_familyregistry.moc"
