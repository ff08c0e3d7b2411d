// The object tree: its fixed folder hierarchy, the dispatch of stored
// layers by type key, legacy place records, check changes, the select tool's
// availability, the remove command and the folders' saved states.

#include "app/GAppData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/wqp/ZWQP_DM.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {
// The list TypedItem logs to; init points it at m_Log, and cleanup clears it before deferred
// deletions run, so items destroyed then log nothing.
QStringList* g_Log = nullptr;

void record(const QString& entry)
{
    if (g_Log)
        *g_Log << entry;
}

// A layer item of a chosen type that logs what the tree asks of it.
class TypedItem : public XObjectItem
{
public:
    // Type -1 means no family's type. The item starts checked, so a check change on its folder
    // reaches it as a show or a hide.
    TypedItem(XItem* parent, const QString& text, int type = -1)
        : XObjectItem(parent, text)
        , m_Type(type)
    {
        setCheckState(0, Qt::Checked);
    }
    // The tree chooses whether to offer the select tool from this value; see
    // selectToolFollowsTheCurrentItem.
    int type() const override { return m_Type; }
    void Show(bool) override { record(QStringLiteral("show ") + text(0)); }
    void Hide(bool) override { record(QStringLiteral("hide ") + text(0)); }
    void cleanupData() override { record(QStringLiteral("cleanup ") + text(0)); }
    void OnClicked() override { record(QStringLiteral("activate ") + text(0)); }
    // "Remove Item" of the item's own menu, as the families build it; the
    // item is still used after the command returns.
    void contextMenu() override
    {
        // Removes through the tree while this item is still on the stack. The record after it uses
        // the item, which works only because removeObject defers the deletion
        // (removeFromTheItemsOwnMenu checks this).
        if (removeFromMenu) {
            g_AppData->m_ObjectList->removeObject();
            record(QStringLiteral("menu closed on ") + text(0));
        }
    }

    bool removeFromMenu = false;

private:
    const int m_Type;
};

// A places folder whose new collections are plain items; the place
// collections themselves come with the places layer.
class RecordingPlacesFolder : public XFolder
{
public:
    using XFolder::XFolder;
    bool anyLegendVisible() override { return false; }
    // Counts calls and adds a type-130 item captioned "Places". After the tree adds it, that item
    // bears the caption "My Places", as myPlacesRecordsMergeIntoOneItem checks.
    void AddXItem() override
    {
        ++additions;
        new TypedItem(this, QStringLiteral("Places"), 130);
    }
    int additions = 0;
};

// Collects the program's log lines while it lives.
class MessageLog
{
public:
    // Installs its handler and keeps the one it replaced. s_Current holds only one log, so only
    // one MessageLog may live at a time.
    MessageLog()
    {
        s_Current = this;
        m_Previous = qInstallMessageHandler(&MessageLog::handle);
    }
    // Restores the handler it replaced, so messages after the test go where they went before.
    ~MessageLog()
    {
        qInstallMessageHandler(m_Previous);
        s_Current = nullptr;
    }
    QStringList lines;

private:
    // Collects every message type; nothing is kept once s_Current is null.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (s_Current)
            s_Current->lines << text;
    }
    static MessageLog* s_Current;
    QtMessageHandler m_Previous;
};
MessageLog* MessageLog::s_Current = nullptr;

// An object stream as the project file hands it over: positioned after the
// first type string, the rest of the record follows.
QByteArray layerStream(const QString& rest)
{
    // Leaves the stream at its default version; the reading streams in the tests do not set one
    // either.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << rest;
    return bytes;
}

// The path is "caption" for a top-level folder, or "parent>caption" for a child. A top-level match
// needs no parent item, so "Wells" alone finds nothing, while "USGS - NWIS>Wells" tells one Wells
// folder from the other. Returns null when no folder matches.
XFolder* folderNamed(XObjectList& tree, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('>'));
    for (XFolder* folder : qAsConst(tree.m_Folders)) {
        const QString parent = folder->m_ParentItem ? folder->m_ParentItem->text(0) : QString();
        if (folder->text(0) == parts.last() && (parts.size() == 1 ? parent.isEmpty() : parent == parts.first()))
            return folder;
    }
    return nullptr;
}
}

// Each test builds its own XObjectList on fresh GAppData, and the tree publishes its folders into
// that GAppData.
class TestObjectTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hierarchy_data();
    void hierarchy();
    void folderMembersAndTopLevelOrder();
    void groupsStartOpen();
    void storedLayersGoToTheFolderOfTheirKey_data();
    void storedLayersGoToTheFolderOfTheirKey();
    void groupFoldersTakeNoLayers();
    void myPlacesRecordsMergeIntoOneItem();
    void myPlacesWithoutReaderAreSkipped();
    void checkChanges_data();
    void checkChanges();
    void selectToolFollowsTheCurrentItem_data();
    void selectToolFollowsTheCurrentItem();
    void leavingACollectionSwitchesToThePanTool();
    void removeObjectAsks_data();
    void removeObjectAsks();
    void removeObjectLeavesFolders();
    void removeFromTheItemsOwnMenu();
    void folderStates_data();
    void folderStates();
    void expandingALayerMarksItsData();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    QStringList m_Log;
};

// Registers the layer families once, before any tree is built; the dispatch of stored layers by
// key depends on it.
void TestObjectTree::initTestCase()
{
    registerLayerFamilies();
}

// A new host and new application data for each test, so folder members, flags and folder states
// never carry over from one test to the next.
void TestObjectTree::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    // Used as the title of the remove prompt in removeObjectAsks.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_Log.clear();
    g_Log = &m_Log;
}

// Runs the deferred deletions while the application data still exists, then frees it in the
// reverse order of creation.
void TestObjectTree::cleanup()
{
    g_Log = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_App.reset();
    m_Host.reset();
}

void TestObjectTree::hierarchy_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeKey");
    QTest::addColumn<QString>("secondKey");
    QTest::addColumn<bool>("group");

    // One row per folder, in m_Folders order; the row's index is the folder's position in that
    // list.
    const struct {
        const char* parent;
        const char* caption;
        int type;
        const char* key;
        const char* second;
    } rows[] = {
        { "", "Views", 3016, "View", "" },
        { "", "Captions", 3026, "Caption", "" },
        { "", "Base Maps", 3007, "Base Map", "Street Map" },
        { "", "Places", 3018, "Places", "" },
        { "", "Quorvel", 3017, "", "" },
        { "Quorvel", "Aerial Photos", 3000, "Aerial Photo", "" },
        { "Quorvel", "Shapefiles", 3002, "Shapefile", "" },
        { "Quorvel", "Wells", 3003, "Well", "" },
        { "Quorvel", "Surface Water Stations", 3006, "SWStation", "" },
        { "Quorvel", "Weather Stations", 3020, "Weather Stations", "" },
        { "Quorvel", "Scatter Maps", 3008, "Data Map", "" },
        { "Quorvel", "Raster Maps", 3021, "Gridded Map", "" },
        { "Quorvel", "Landsat Images", 3025, "Landsat Image", "" },
        { "Quorvel", "Piper Diagrams", 3024, "Piper Diagram", "" },
        { "Quorvel", "Stiff Pattern Maps", 3008, "Stiff Pattern Map", "" },
        { "", "GeoTracker/EnviroStor", 3009, "", "" },
        { "GeoTracker/EnviroStor", "Cleanup Program Sites", 3010, "GeoTracker Site Map", "GeoTracker Map" },
        { "GeoTracker/EnviroStor", "Permitted UST Facilities", 3011, "GeoTracker Permitted UST Map", "" },
        { "GeoTracker/EnviroStor", "Monitoring Wells", 3012, "GeoTracker Wells", "" },
        { "GeoTracker/EnviroStor", "EnviroStor Sites", 3010, "EnviroStor Site Map", "" },
        { "", "USGS - NWIS", 3013, "", "" },
        { "USGS - NWIS", "Wells", 3013, "NWISWELL", "" },
        { "USGS - NWIS", "Stations", 3013, "NWISSWSTATION", "" },
        { "", "NWQMC - WQP", 3022, "", "" },
        { "NWQMC - WQP", "Monitoring Sites", 3022, "NWQMCSITE", "" },
        { "NWQMC - WQP", "Scatter Maps", 3008, "WQP Data Map", "" },
    };
    int index = 0;
    for (const auto& row : rows) {
        // A folder is a group only when it has neither parent nor type key. "USGS - NWIS" is one;
        // "Views", top level but keyed "View", is not.
        const bool group = !*row.parent && !*row.key;
        QTest::addRow("%d %s", index, row.caption)
            << index << QString::fromLatin1(row.parent) << QString::fromLatin1(row.caption) << row.type
            << QString::fromLatin1(row.key) << QString::fromLatin1(row.second) << group;
        ++index;
    }
}

void TestObjectTree::hierarchy()
{
    QFETCH(int, index);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(int, type);
    QFETCH(QString, typeKey);
    QFETCH(QString, secondKey);
    QFETCH(bool, group);

    XObjectList tree;
    // Twenty-six folders: the top-level ones and the members of the groups together.
    QCOMPARE(tree.m_Folders.size(), 26);
    XFolder* folder = tree.m_Folders.at(index);
    QCOMPARE(folder->text(0), caption);
    QCOMPARE(folder->m_ParentItem ? folder->m_ParentItem->text(0) : QString(), parent);
    // A child folder must be a child in the widget too, not only through m_ParentItem.
    QCOMPARE(folder->QTreeWidgetItem::parent() == nullptr, parent.isEmpty());
    QCOMPARE(folder->type(), type);
    QCOMPARE(folder->m_TypeKey, typeKey);
    QCOMPARE(folder->m_SecondKey, secondKey);
    QCOMPARE(folder->m_IsGroup, group);
    QVERIFY(folder->m_IsFolder);
    const QPixmap icon = folder->data(0, Qt::DecorationRole).value<QPixmap>();
    QVERIFY2(!icon.isNull(), "the folder's resource image is missing");
}

void TestObjectTree::folderMembersAndTopLevelOrder()
{
    {
        XObjectList tree;
        // Building the tree publishes it in GAppData; after the block ends, the pointer is null
        // again.
        QCOMPARE(m_App->m_ObjectList, &tree);
        // Eight of the 26 folders are top level, in the order the list below gives.
        QCOMPARE(tree.topLevelItemCount(), 8);
        QStringList topLevel;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            topLevel << tree.topLevelItem(i)->text(0);
        QCOMPARE(topLevel,
            QStringList({ "Views", "Captions", "Base Maps", "Places", "Quorvel", "GeoTracker/EnviroStor",
                "USGS - NWIS", "NWQMC - WQP" }));

        const QList<XFolder*> published = { m_App->m_ViewFolder, m_App->m_CaptionFolder, m_App->m_BaseMapFolder,
            m_App->m_PlacesFolder, m_App->m_AerialPhotoFolder, m_App->m_ShapeFolder, m_App->m_WellFolder,
            m_App->m_SWStationFolder, m_App->m_WeatherStationFolder, m_App->m_DataMapFolder,
            m_App->m_RasterMapFolder, m_App->m_LandsatFolder, m_App->m_PiperFolder, m_App->m_StiffFolder,
            m_App->m_GTGroupFolder, m_App->m_GTSiteFolder, m_App->m_GTUSTFolder, m_App->m_GTWellFolder,
            m_App->m_ESSiteFolder, m_App->m_NWISGroupFolder, m_App->m_NWISWellFolder, m_App->m_NWISStationFolder,
            m_App->m_NWQMCGroupFolder, m_App->m_NWQMCSiteFolder, m_App->m_WQPDataMapFolder };
        QList<XFolder*> expected = tree.m_Folders;
        expected.removeAt(4); // the program's own group has no member
        QCOMPARE(published, expected);
    }
    // The members do not outlive the tree.
    QVERIFY(!m_App->m_ObjectList);
    QVERIFY(!m_App->m_WellFolder && !m_App->m_BaseMapFolder && !m_App->m_NWISGroupFolder && !m_App->m_ViewFolder);
}

void TestObjectTree::groupsStartOpen()
{
    XObjectList tree;
    QStringList groups;
    for (XFolder* folder : qAsConst(tree.m_Folders)) {
        // Member folders start unchecked and with no tooltip; groups start expanded, checked and
        // shown.
        if (!folder->m_IsGroup) {
            QVERIFY(!folder->isChecked());
            QVERIFY(folder->toolTip(0).isEmpty());
            continue;
        }
        groups << folder->text(0);
        QVERIFY(folder->isExpanded());
        QVERIFY(folder->isChecked());
        QVERIFY(folder->m_Shown);
    }
    QCOMPARE(groups, QStringList({ "Quorvel", "GeoTracker/EnviroStor", "USGS - NWIS", "NWQMC - WQP" }));
    QCOMPARE(folderNamed(tree, "Quorvel")->toolTip(0), QStringLiteral("Quorvel"));
    QCOMPARE(folderNamed(tree, "USGS - NWIS")->toolTip(0),
        QStringLiteral("US Geological Survey\nNational Water Information System"));
    QCOMPARE(folderNamed(tree, "NWQMC - WQP")->toolTip(0),
        QStringLiteral("National Water Quality Monitoring Council\nWater Quality Portal"));
    QVERIFY(folderNamed(tree, "GeoTracker/EnviroStor")->toolTip(0).isEmpty());
    // The tree is ready once it is built, so check changes apply from then on; see checkChanges.
    QVERIFY(tree.m_Ready);
    QVERIFY(tree.isHeaderHidden());
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Table of Objects"));
}

void TestObjectTree::storedLayersGoToTheFolderOfTheirKey_data()
{
    QTest::addColumn<QString>("objectType");
    QTest::addColumn<QString>("folder"); // empty: no folder takes it

    QTest::newRow("wells") << "Well" << "Quorvel>Wells";
    QTest::newRow("second key of the base maps") << "Street Map" << "Base Maps";
    QTest::newRow("type key of the base maps") << "Base Map" << "Base Maps";
    QTest::newRow("second key of the cleanup sites") << "GeoTracker Map" << "GeoTracker/EnviroStor>Cleanup Program Sites";
    QTest::newRow("scatter maps, not the portal's") << "Data Map" << "Quorvel>Scatter Maps";
    QTest::newRow("portal scatter maps") << "WQP Data Map" << "NWQMC - WQP>Scatter Maps";
    QTest::newRow("NWIS stations") << "NWISSWSTATION" << "USGS - NWIS>Stations";
    // Keys match exactly: a change of case or a trailing blank finds no folder, and neither do an
    // unknown or an empty key.
    QTest::newRow("case differs") << "well" << "";
    QTest::newRow("trailing blank") << "Well " << "";
    QTest::newRow("unknown") << "Contour Map" << "";
    QTest::newRow("empty") << "" << "";
}

void TestObjectTree::storedLayersGoToTheFolderOfTheirKey()
{
    QFETCH(QString, objectType);
    QFETCH(QString, folder);

    XObjectList tree;
    // The rest of the record is not a layer; it shows what each folder does when a stored layer
    // cannot be read.
    QByteArray bytes = layerStream(QStringLiteral("rest of the layer"));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    MessageLog log;
    tree.addObject(objectType, in);

    // With no folder for the key, addObject leaves the tree as it was and logs nothing.
    if (folder.isEmpty()) {
        QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('\n')));
        return;
    }
    XFolder* target = folderNamed(tree, folder);
    QVERIFY(target);
    if (target->m_TypeKey == QLatin1String("Well") || target->m_TypeKey == QLatin1String("Base Map")
        || target->m_TypeKey == QLatin1String("GeoTracker Site Map") || target->m_TypeKey == QLatin1String("Data Map")
        || target->m_TypeKey == QLatin1String("NWISSWSTATION") || target->m_TypeKey == QLatin1String("WQP Data Map")) {
        // The Wells, Base Maps, cleanup-site, both Scatter Maps and NWIS folders
        // read their layers themselves and drop one that does not build,
        // silently.
        QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('\n')));
        QCOMPARE(target->childCount(), 0);
        return;
    }
    // Until the other families restore their layers, the folder says which
    // layer it skipped.
    QCOMPARE(log.lines.size(), 1);
    // The log line quotes both the folder's caption and its type key.
    QVERIFY2(log.lines.first().contains(QStringLiteral("\"%1\"").arg(target->text(0)))
            && log.lines.first().contains(QStringLiteral("\"%1\"").arg(target->m_TypeKey)),
        qPrintable(log.lines.first()));
}

void TestObjectTree::groupFoldersTakeNoLayers()
{
    XObjectList tree;
    // A group that carried a family's key still takes none of its layers.
    XFolder* group = folderNamed(tree, "Quorvel");
    group->m_TypeKey = QStringLiteral("WQP Data Map");
    // A data map of the portal, as a project stores it.
    ZWQP_DM map;
    map.m_Name = QStringLiteral("Nitrate #1");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // ZWQP_DM writes its own type string first, and the read below takes it as the project
        // file would.
        map.write(out);
    }
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    const int groupChildren = group->childCount();
    tree.addObject(type, in);
    // The group has no more children than before, and the layer lands in the portal's Scatter Maps
    // folder under its stored name.
    QCOMPARE(group->childCount(), groupChildren);
    XFolder* maps = folderNamed(tree, "NWQMC - WQP>Scatter Maps");
    QCOMPARE(maps->childCount(), 1);
    QCOMPARE(maps->child(0)->text(0), QStringLiteral("Nitrate #1"));
}

void TestObjectTree::myPlacesRecordsMergeIntoOneItem()
{
    XObjectList tree;
    QTreeWidget holder;
    // Replaces the places folder in GAppData with a counting one, which a separate widget holds.
    auto* places = new RecordingPlacesFolder(&holder, QStringLiteral("Places"));
    new TypedItem(places, QStringLiteral("Places"), 130); // an ordinary collection is not the one
    m_App->m_PlacesFolder = places;

    QList<XItem*> readers;
    QStringList contents;
    // Records which item each record goes to and takes the rest of the record, as a real reader
    // would consume it.
    tree.m_MyPlacesReader = [&](XItem* item, QDataStream& in) {
        QString rest;
        in >> rest;
        readers << item;
        contents << rest;
    };

    for (const char* rest : { "first places", "second places" }) {
        QByteArray bytes = layerStream(QString::fromLatin1(rest));
        QDataStream in(&bytes, QIODevice::ReadOnly);
        tree.addObject(QStringLiteral("My Places"), in);
    }

    // Two records make one AddXItem call: the second reuses the "My Places" item that the first
    // created, and the ordinary type-130 collection is never taken for it.
    QCOMPARE(places->additions, 1);
    QCOMPARE(places->childCount(), 2);
    QCOMPARE(places->child(1)->text(0), QStringLiteral("My Places"));
    QCOMPARE(readers, QList<XItem*>({ dynamic_cast<XItem*>(places->child(1)), dynamic_cast<XItem*>(places->child(1)) }));
    QCOMPARE(contents, QStringList({ "first places", "second places" }));
}

void TestObjectTree::myPlacesWithoutReaderAreSkipped()
{
    XObjectList tree;
    // The places folder registers its reader; a tree without one skips the records.
    QVERIFY(tree.m_MyPlacesReader);
    tree.m_MyPlacesReader = nullptr;
    QByteArray bytes = layerStream(QStringLiteral("places"));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    MessageLog log;
    tree.addObject(QStringLiteral("My Places"), in);
    // Nothing is added to the places folder, and a single log line names the skipped record.
    QCOMPARE(m_App->m_PlacesFolder->childCount(), 0);
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(log.lines.first().contains(QStringLiteral("\"My Places\" record was skipped")));
}

void TestObjectTree::checkChanges_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("applied");

    // A check change applies only when the tree is ready and no project is opening; otherwise it
    // changes the box and nothing else.
    QTest::newRow("ready") << true << false << true;
    QTest::newRow("while the tree is built") << false << false << false;
    QTest::newRow("while a project opens") << true << true << false;
}

void TestObjectTree::checkChanges()
{
    QFETCH(bool, ready);
    QFETCH(bool, opening);
    QFETCH(bool, applied);

    XObjectList tree;
    // Taken from GAppData, which the tree filled when it was built.
    XFolder* wells = m_App->m_WellFolder;
    new TypedItem(wells, QStringLiteral("collection"));
    tree.m_Ready = ready;
    m_App->m_OpeningProject = opening;

    // A click on the check box changes the check state; the tree applies it.
    wells->setCheckState(0, Qt::Checked);
    QCOMPARE(wells->m_Shown, applied);
    QCOMPARE(m_Log, applied ? QStringList({ "show collection" }) : QStringList());
    // Index 1 of m_FolderVisible belongs to the wells folder; see folderStates.
    QCOMPARE(m_App->m_FolderVisible[1], applied);

    m_Log.clear();
    wells->setCheckState(0, Qt::Unchecked);
    QCOMPARE(m_Log, applied ? QStringList({ "hide collection" }) : QStringList());
    // Unchecking leaves m_Shown false in every row: applied rows clear it, and unapplied rows
    // never set it.
    QVERIFY(!wells->m_Shown);
}

void TestObjectTree::selectToolFollowsTheCurrentItem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");

    // Types 108, 120, 124 to 129 and 133 are the collections that offer the select tool; every
    // other value listed here, -1 and 0 included, does not.
    for (int type : { 108, 120, 124, 125, 126, 127, 128, 129, 133 })
        QTest::addRow("site collection %d", type) << type << true;
    for (int type : { -1, 0, 100, 101, 102, 106, 115, 116, 117, 118, 119, 121, 122, 123, 130, 134 })
        QTest::addRow("other layer %d", type) << type << false;
}

void TestObjectTree::selectToolFollowsTheCurrentItem()
{
    QFETCH(int, type);
    QFETCH(bool, enabled);

    XObjectList tree;
    QAction pan(QStringLiteral("&Pan Tool"), nullptr);
    QAction select(QStringLiteral("Select &Tool"), nullptr);
    pan.setCheckable(true);
    pan.setChecked(true);
    select.setCheckable(true);
    select.setEnabled(false);
    // The tree keeps both action pointers and enables, checks and triggers them as the current
    // item changes.
    tree.setMapToolActions(&pan, &select);

    auto* item = new TypedItem(m_App->m_WellFolder, QStringLiteral("layer"), type);
    tree.setCurrentItem(item);
    QCOMPARE(select.isEnabled(), enabled);
    QVERIFY(!select.isChecked()); // offered, never switched on
    QVERIFY(pan.isChecked());

    // A folder or a caption never offers it.
    select.setEnabled(true);
    tree.setCurrentItem(m_App->m_CaptionFolder);
    QVERIFY(!select.isEnabled());
}

void TestObjectTree::leavingACollectionSwitchesToThePanTool()
{
    XObjectList tree;
    QAction pan(QStringLiteral("&Pan Tool"), nullptr);
    QAction select(QStringLiteral("Select &Tool"), nullptr);
    pan.setCheckable(true);
    select.setCheckable(true);
    int panSwitches = 0;
    connect(&pan, &QAction::triggered, [&] { ++panSwitches; });
    tree.setMapToolActions(&pan, &select);

    auto* wells = new TypedItem(m_App->m_WellFolder, QStringLiteral("wells"), 108);
    auto* grid = new TypedItem(m_App->m_RasterMapFolder, QStringLiteral("grid"), 117);
    tree.setCurrentItem(wells);
    select.setChecked(true);
    // With select checked and mode 2, moving to the type-117 grid unchecks select, triggers pan
    // once and sets the mode to 0.
    m_App->m_InteractionMode = 2;

    tree.setCurrentItem(grid);
    QVERIFY(!select.isEnabled());
    QVERIFY(!select.isChecked());
    QVERIFY(pan.isChecked());
    QCOMPARE(panSwitches, 1);
    QCOMPARE(m_App->m_InteractionMode, 0);

    // With the select tool not in use, leaving changes no tool.
    tree.setCurrentItem(wells);
    // With mode 1 and pan unchecked, leaving the collection triggers no pan and leaves the mode
    // alone.
    m_App->m_InteractionMode = 1;
    pan.setChecked(false);
    tree.setCurrentItem(grid);
    QCOMPARE(panSwitches, 1);
    QCOMPARE(m_App->m_InteractionMode, 1);
}

void TestObjectTree::removeObjectAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestObjectTree::removeObjectAsks()
{
    QFETCH(bool, yes);

    XObjectList tree;
    auto* first = new TypedItem(m_App->m_WellFolder, QStringLiteral("first"), 108);
    auto* second = new TypedItem(m_App->m_WellFolder, QStringLiteral("second"), 108);
    // Watches the item, so the test can tell when it is actually deleted.
    QPointer<XObjectItem> removed(second);
    tree.setCurrentItem(second);
    m_Log.clear();
    // Cleared so that, after a yes, the check shows removeObject marked the project modified, and
    // after a no, that it did not.
    m_App->m_Modified = false;

    PromptRecorder prompts;
    // One queued answer for the one question removeObject asks.
    prompts.buttonAnswers << (yes ? QMessageBox::Yes : QMessageBox::No);
    tree.removeObject();

    QCOMPARE(prompts.messages.size(), 1);
    const auto& question = prompts.messages.first();
    QCOMPARE(question.kind, XPromptHandler::MessageKind::Question);
    QCOMPARE(question.title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(question.text, QStringLiteral("Do you want to remove the selected item from Display?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::No);

    if (!yes) {
        QVERIFY(m_Log.isEmpty());
        QCOMPARE(m_App->m_WellFolder->childCount(), 2);
        QVERIFY(!m_App->m_Modified);
        return;
    }
    // Order after a yes: the removed item is hidden and cleaned up, then the remaining sibling
    // becomes current and is activated.
    QCOMPARE(m_Log, QStringList({ "hide second", "cleanup second", "activate first" }));
    QCOMPARE(m_App->m_WellFolder->childCount(), 1);
    QCOMPARE(tree.currentItem(), first);
    QVERIFY(m_App->m_Modified);
    QVERIFY(removed); // deleted once control is back in the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
}

void TestObjectTree::removeObjectLeavesFolders()
{
    XObjectList tree;
    // With a folder as the current item, removeObject asks nothing and removes nothing, and the
    // folder stays under its group.
    tree.setCurrentItem(m_App->m_WellFolder);
    PromptRecorder prompts;
    prompts.buttonAnswers << QMessageBox::Yes;
    tree.removeObject();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(tree.m_Folders.size(), 26);
    QCOMPARE(m_App->m_WellFolder->QTreeWidgetItem::parent(), folderNamed(tree, "Quorvel"));
}

void TestObjectTree::removeFromTheItemsOwnMenu()
{
    XObjectList tree;
    auto* item = new TypedItem(m_App->m_StiffFolder, QStringLiteral("stiff"), 119);
    item->removeFromMenu = true;
    QPointer<XObjectItem> watch(item);
    tree.setCurrentItem(item);
    m_Log.clear();

    PromptRecorder prompts;
    prompts.buttonAnswers << QMessageBox::Yes;
    // A right click opens the menu of the selected node after activating it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5));
    // Ignored first, so that isAccepted below shows the tree handled the event.
    event.ignore();
    // Sent to the viewport, which is where the tree widget receives its context menu events.
    QCoreApplication::sendEvent(tree.viewport(), &event);

    QVERIFY(event.isAccepted());
    QCOMPARE(m_Log.first(), QStringLiteral("activate stiff"));
    QVERIFY(m_Log.contains(QStringLiteral("menu closed on stiff")));
    // The item is out of its folder at once, but deleted only when deferred deletions run, after
    // the menu code has used it.
    QCOMPARE(m_App->m_StiffFolder->childCount(), 0);
    QVERIFY(watch);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch);
}

void TestObjectTree::folderStates_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("expandedIndex");
    QTest::addColumn<int>("visibleIndex");

    // For most folders the expanded and visible indices agree. Base maps (4 and 5) and surface
    // water (7 and 4) differ, and cleanup and EnviroStor sites share index 10.
    QTest::newRow("places") << "Places" << 0 << 0;
    QTest::newRow("wells") << "Quorvel>Wells" << 1 << 1;
    QTest::newRow("shapefiles") << "Quorvel>Shapefiles" << 2 << 2;
    QTest::newRow("aerial photos") << "Quorvel>Aerial Photos" << 3 << 3;
    QTest::newRow("base maps") << "Base Maps" << 4 << 5;
    QTest::newRow("surface water") << "Quorvel>Surface Water Stations" << 7 << 4;
    QTest::newRow("scatter maps") << "Quorvel>Scatter Maps" << 8 << 8;
    QTest::newRow("environmental group") << "GeoTracker/EnviroStor" << 9 << 9;
    QTest::newRow("cleanup sites") << "GeoTracker/EnviroStor>Cleanup Program Sites" << 10 << 10;
    QTest::newRow("EnviroStor sites") << "GeoTracker/EnviroStor>EnviroStor Sites" << 10 << 10;
    QTest::newRow("tanks") << "GeoTracker/EnviroStor>Permitted UST Facilities" << 11 << 11;
    QTest::newRow("monitoring wells") << "GeoTracker/EnviroStor>Monitoring Wells" << 12 << 12;
    QTest::newRow("NWIS group") << "USGS - NWIS" << 13 << 13;
    QTest::newRow("NWIS wells") << "USGS - NWIS>Wells" << 14 << 14;
    QTest::newRow("NWIS stations") << "USGS - NWIS>Stations" << 15 << 15;
    QTest::newRow("portal group") << "NWQMC - WQP" << 16 << 16;
    QTest::newRow("portal sites") << "NWQMC - WQP>Monitoring Sites" << 17 << 17;
    QTest::newRow("portal scatter maps") << "NWQMC - WQP>Scatter Maps" << 18 << 18;
    QTest::newRow("views") << "Views" << 19 << 19;
    QTest::newRow("program group") << "Quorvel" << 20 << 20;
    QTest::newRow("Stiff") << "Quorvel>Stiff Pattern Maps" << 21 << 21;
    QTest::newRow("Piper") << "Quorvel>Piper Diagrams" << 22 << 22;
    QTest::newRow("raster maps") << "Quorvel>Raster Maps" << 23 << 23;
    QTest::newRow("weather") << "Quorvel>Weather Stations" << 25 << 25;
    QTest::newRow("Landsat") << "Quorvel>Landsat Images" << 26 << 26;
    QTest::newRow("captions") << "Captions" << 27 << 27;
}

void TestObjectTree::folderStates()
{
    QFETCH(QString, folder);
    QFETCH(int, expandedIndex);
    QFETCH(int, visibleIndex);

    XObjectList tree;
    XFolder* node = folderNamed(tree, folder);
    QVERIFY(node);
    node->setExpanded(false);
    node->setCheckState(0, Qt::Unchecked);
    // Every entry is cleared, so the loop below sees only the two entries this folder sets.
    std::fill(std::begin(m_App->m_FolderExpanded), std::end(m_App->m_FolderExpanded), false);
    std::fill(std::begin(m_App->m_FolderVisible), std::end(m_App->m_FolderVisible), false);

    // Expanding and checking in the tree record the state at the folder's
    // entries, and nowhere else.
    tree.expandItem(node);
    node->setCheckState(0, Qt::Checked);
    for (int i = 0; i < GAppData::FolderStateCount; ++i) {
        QCOMPARE(m_App->m_FolderExpanded[i], i == expandedIndex);
        QCOMPARE(m_App->m_FolderVisible[i], i == visibleIndex);
    }

    // A stored state comes back through the folder.
    m_App->m_FolderExpanded[expandedIndex] = false;
    m_App->m_FolderVisible[visibleIndex] = false;
    // The stored entries go back into the folder's expand and check state, both when cleared and
    // when set.
    tree.restoreFolderStates();
    QVERIFY(!node->isExpanded());
    QVERIFY(!node->isChecked());
    m_App->m_FolderExpanded[expandedIndex] = true;
    m_App->m_FolderVisible[visibleIndex] = true;
    tree.restoreFolderStates();
    QVERIFY(node->isExpanded());
    QVERIFY(node->isChecked());
}

void TestObjectTree::expandingALayerMarksItsData()
{
    XObjectList tree;
    auto* item = new TypedItem(m_App->m_WellFolder, QStringLiteral("layer"), 108);
    new TypedItem(item, QStringLiteral("symbol row"), 108);
    ZObjectData data;
    // The tree writes a layer's expand state into the data object it reaches through m_Data.
    item->m_Data = &data;
    tree.expandItem(item);
    QVERIFY(data.m_ItemExpanded);
    tree.collapseItem(item);
    QVERIFY(!data.m_ItemExpanded);
    // The folder's own state is not touched by its layers.
    QVERIFY(!m_App->m_FolderExpanded[1]);
}

QTEST_MAIN(TestObjectTree)
#include "tst_objecttree.moc"
