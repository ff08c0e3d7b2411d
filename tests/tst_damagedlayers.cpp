// Layer streams written by the program's own writers, then damaged in one field each reader used
// to take on trust: an area outline's count, a text list's count, a grid window's size, a class count
// set to the largest signed count or just past what the stream can hold, a grid size, cell index or
// web map zoom level set past the grid or the levels or below 0, and a colour given a spec no colour
// has. Each read, and the open of a project file holding such a layer, fails it within a second of
// processor time without asking for 16 MB at once; the file opens without the layer, names it in one
// message and stays as it was.
#include "support/AllocationProbe.h"
#include "support/DevService.h"
#include "support/ProjectSession.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StreamBytes.h"
#include "support/StreamDamage.h"
#include "support/TestLayerData.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "layers/basemaps/ZNDVI.h"
#include "layers/basemaps/ZOSM.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/chemistry/ZStiff.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTWells.h"
#include "layers/grids/ZCMIP.h"
#include "layers/grids/ZDM.h"
#include "layers/grids/ZNEXRADStageIV.h"
#include "layers/grids/ZRG.h"
#include "layers/nwis/ZNWISWellData.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/wqp/ZNWQMCData.h"
#include "layers/wqp/ZWQP_DM.h"
#include "service/ServiceAttempt.h"
#include "shell/FileMenu.h"

#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <functional>
#include <memory>

namespace {

// The planted values: an outline's first vertex, a grid window's corner, a class range, a colour.
constexpr double MarkX = -118.4321;
constexpr double MarkY = 36.1234;
const QColor MarkColour = QColor::fromRgba64(0x1357, 0x2468, 0x9BDF, 0xFFFF);
const QString MarkTiles = QStringLiteral("http://127.0.0.1:9/marked/{z}/{x}/{y}.png");

enum class Damage { LargestCount, PastTheBytes, PastTheCells, PastTheIntRange, PastTheCeiling, Negative, ColourSpec };

ZPolygon2D markedOutline()
{
    ZPolygon2D outline;
    outline.m_Points = { ZPoint2D(MarkX, MarkY), ZPoint2D(MarkX + 1, MarkY), ZPoint2D(MarkX, MarkY + 1) };
    outline.m_PartStarts = { 0 };
    return outline;
}

// A window of 3 × 2 cells at the marked corner, with its per-cell lists.
void markWindow(ZRM& map)
{
    map.m_HasData = true;
    GridData& grid = map.m_GridData;
    grid.xllcorner = MarkX;
    grid.yllcorner = MarkY;
    grid.cellsize = 0.125;
    grid.ncols = 3;
    grid.nrows = 2;
    grid.cellSums = QList<double>() << 1 << 2 << 3 << 4 << 5 << 6;
    grid.cellCounts = QList<int>() << 1 << 1 << 1 << 1 << 1 << 1;
}

// A vegetation-index grid of 2 × 2 cells at the marked corner, three of them in the region.
void markSceneGrid(ZNDVI& layer)
{
    NDVIGridData& grid = layer.m_Grid;
    grid.xllcorner = MarkX;
    grid.yllcorner = MarkY;
    grid.xcellsize = grid.ycellsize = 30.0;
    grid.ncols = grid.nrows = 2;
    grid.cellIndices = { 0, 1, 3 };
    grid.cellMin = grid.cellMax = grid.cellSum = { 0.25, 0.5, 0.75 };
    grid.cellCount = { 1, 1, 1 };
}

void markClasses(ClassificationParameters& classes)
{
    classes.m_MinValue = MarkX;
    classes.m_MaxValue = MarkY;
    classes.m_ClassColors.insert(1.0, MarkColour);
    classes.m_ClassVisible = { true };
}

// A layer of one family with the marker its damaged field is found by.
struct MarkedLayer {
    std::function<std::unique_ptr<ZObjectData>(bool marked)> make;
    QByteArray marker;
    int offset = 0;     // of the damaged field from the marker
};

template <typename Data, typename Mark>
std::function<std::unique_ptr<ZObjectData>(bool)> maker(Mark mark)
{
    return [mark](bool marked) {
        auto data = std::make_unique<Data>();
        if (marked)
            mark(*data);
        return std::unique_ptr<ZObjectData>(std::move(data));
    };
}

const QMap<QString, MarkedLayer>& markedLayers()
{
    const QByteArray outline = StreamDamage::doubles(MarkX, MarkY);
    const QByteArray corner = StreamDamage::doubles(MarkX, MarkY);
    const QByteArray colour = StreamDamage::colour(MarkColour);
    const QByteArray tiles = StreamDamage::text(MarkTiles);
    static const QMap<QString, MarkedLayer> layers {
        // Area outlines: the vertex count stands right before the first vertex.
        { "Stiff area", { maker<ZStiff>([](ZStiff& d) { d.m_Area = markedOutline(); }), outline, -4 } },
        { "Piper area", { maker<ZPiper>([](ZPiper& d) { d.m_Area = markedOutline(); }), outline, -4 } },
        { "GeoTracker wells area",
          { maker<ZGTWells>([](ZGTWells& d) { d.areaPolygon = markedOutline(); }), outline, -4 } },
        { "GeoTracker sites area",
          { maker<ZGTSite>([](ZGTSite& d) { d.areaPolygon = markedOutline(); }), outline, -4 } },
        { "EnviroStor area", { maker<ZESSite>([](ZESSite& d) { d.areaPolygon = markedOutline(); }), outline, -4 } },
        { "saved view outline",
          { maker<ZViewData>([](ZViewData& d) { d.m_Polygon = markedOutline(); }), outline, -4 } },
        // The vegetation index's scene lists: the count stands before the first text.
        { "vegetation scene ids",
          { maker<ZNDVI>([](ZNDVI& d) { d.m_SceneIDs = QStringList { QStringLiteral("LC08MARKED") }; }),
            StreamDamage::text(QStringLiteral("LC08MARKED")), -4 } },
        { "vegetation scene dates",
          { maker<ZNDVI>([](ZNDVI& d) { d.m_SceneDates = QStringList { QStringLiteral("2026-03-04MARK") }; }),
            StreamDamage::text(QStringLiteral("2026-03-04MARK")), -4 } },
        // Grid windows: the column count follows the corner and the cell size.
        { "gridded map window", { maker<ZRM>([](ZRM& d) { markWindow(d); }), corner, 24 } },
        { "CMIP window", { maker<ZCMIP>([](ZCMIP& d) { markWindow(d); }), corner, 24 } },
        // The vegetation-index grid: after the corner and the cell sizes its columns, its rows, the
        // region's cell count and first cell index.
        { "vegetation grid columns", { maker<ZNDVI>(markSceneGrid), corner, 32 } },
        { "vegetation grid rows", { maker<ZNDVI>(markSceneGrid), corner, 36 } },
        { "vegetation grid cell", { maker<ZNDVI>(markSceneGrid), corner, 44 } },
        // A web map's zoom range follows its tile address.
        { "web map lowest zoom", { maker<ZOSM>([](ZOSM& d) { d.m_UrlTemplate = MarkTiles; }), tiles, tiles.size() } },
        { "web map highest zoom",
          { maker<ZOSM>([](ZOSM& d) { d.m_UrlTemplate = MarkTiles; }), tiles, tiles.size() + 4 } },
        // The class count stands right before the class range.
        { "NEXRAD class count",
          { maker<ZNEXRADStageIV>([](ZNEXRADStageIV& d) { markClasses(d.m_AverageClasses); }), corner, -4 } },
        // Colours of class breaks, sites and symbols.
        { "gridded map classes", { maker<ZRM>([](ZRM& d) { markClasses(d.m_AverageClasses); }), colour } },
        { "NEXRAD classes",
          { maker<ZNEXRADStageIV>([](ZNEXRADStageIV& d) { markClasses(d.m_SumClasses); }), colour } },
        { "CMIP classes", { maker<ZCMIP>([](ZCMIP& d) { markClasses(d.m_AverageClasses); }), colour } },
        { "rectilinear grid classes", { maker<ZRG>([](ZRG& d) { markClasses(d.m_AverageClasses); }), colour } },
        { "data map classes", { maker<ZDM>([](ZDM& d) { markClasses(d.m_SpanClasses); }), colour } },
        { "Piper classes", { maker<ZPiper>([](ZPiper& d) { markClasses(d.m_Classification); }), colour } },
        { "portal data map classes",
          { maker<ZWQP_DM>([](ZWQP_DM& d) { markClasses(d.m_Classification); }), colour } },
        { "NWIS site colour", { maker<ZNWISWellData>([](ZNWISWellData& d) {
                                    NWISSite site;
                                    site.m_SiteID = QStringLiteral("375000121000001");
                                    site.m_GWLCurveColor = MarkColour;
                                    d.m_Sites.insert(site.m_SiteID, site);
                                }),
                                  colour } },
        { "portal site colour", { maker<ZNWQMCData>([](ZNWQMCData& d) {
                                      NWQMCSite site;
                                      site.m_SiteID = QStringLiteral("USGS-375000121000001");
                                      site.m_Color = MarkColour;
                                      d.m_Sites.insert(site.m_SiteID, site);
                                  }),
                                    colour } },
        { "shapefile symbol colour",
          { maker<ZShapeData>([](ZShapeData& d) { d.m_SymbolColor = MarkColour; }), colour } },
    };
    return layers;
}

qint64 threadProcessorMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What a step took: processor time of this thread (what a damaged count would make a reader loop
// through, apart from the machine's load and the local service's answers) and the largest single
// allocation.
struct Cost {
    qint64 ms = 0;
    std::size_t largest = 0;
};

Cost costOf(const std::function<void()>& step)
{
    const qint64 startedAt = threadProcessorMs();
    AllocationProbe::start();
    step();
    AllocationProbe::stop();
    return { threadProcessorMs() - startedAt, AllocationProbe::largestSinceStart() };
}

// The layers in the tree.
QList<XObjectItem*> layerItems(XObjectList& tree)
{
    QList<XObjectItem*> items;
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        pending << tree.topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeFirst();
        if (auto* item = dynamic_cast<XObjectItem*>(node))
            items << item;
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    return items;
}

QStringList layerNames(XObjectList& tree)
{
    QStringList names;
    for (XObjectItem* item : layerItems(tree))
        names << item->text(0);
    return names;
}

// A project file of the session's application state and these layers, each a key and its stream.
bool writeProjectFile(const QString& file, GAppData& app, const QList<QPair<QString, QByteArray>>& layers)
{
    QFile::remove(file);
    ObjectStore store(file, false);
    QByteArray global;
    QDataStream out(&global, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    app.SaveGlobalData(out);
    bool written = store.putBlob(QStringLiteral("GlobalData"), global, QStringLiteral("Objects"));
    for (const auto& layer : layers)
        written = written && store.putBlob(layer.first, layer.second, QStringLiteral("Objects"));
    return written
        && store.putText(QStringLiteral("-1600126464"), QStringLiteral("Magic Number"), QStringLiteral("VersionControl"));
}

QStringList objectRows(const QString& file)
{
    return SqliteFile::rows(file, QStringLiteral("select GuidKey, hex(Data) from Objects order by GuidKey"));
}

} // namespace

class TestDamagedLayers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void damagedFieldFailsTheLayer_data();
    void damagedFieldFailsTheLayer();
    void cellsFarApartInAWholeScene();

private:
    DevService m_Service;
    QTemporaryDir m_Files;
};

void TestDamagedLayers::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    QVERIFY(m_Files.isValid());
}

void TestDamagedLayers::cleanupTestCase()
{
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

void TestDamagedLayers::damagedFieldFailsTheLayer_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("damage");
    for (const QString& layer : markedLayers().keys()) {
        const QByteArray& marker = markedLayers()[layer].marker;
        if (marker == StreamDamage::colour(MarkColour)) {
            QTest::addRow("%s, colour spec", qPrintable(layer)) << layer << int(Damage::ColourSpec);
            continue;
        }
        // A grid's size and cells and a zoom level stand for no stored bytes: they are checked against
        // the grid or the levels a map can have.
        const bool value = layer.startsWith(QLatin1String("vegetation grid")) || layer.contains(QLatin1String("zoom"));
        QTest::addRow(value ? "%s, largest value" : "%s, largest count", qPrintable(layer))
            << layer << int(Damage::LargestCount);
        if (layer.endsWith(QLatin1String("window"))) {
            QTest::addRow("%s, a column past its cells", qPrintable(layer)) << layer << int(Damage::PastTheCells);
            QTest::addRow("%s, more cells than an int counts", qPrintable(layer))
                << layer << int(Damage::PastTheIntRange);
        } else if (value) {
            if (layer.endsWith(QLatin1String("cell")))
                QTest::addRow("%s, past the grid", qPrintable(layer)) << layer << int(Damage::PastTheCells);
            QTest::addRow("%s, below 0", qPrintable(layer)) << layer << int(Damage::Negative);
        } else if (layer.endsWith(QLatin1String("class count")))
            QTest::addRow("%s, past the ceiling", qPrintable(layer)) << layer << int(Damage::PastTheCeiling);
        else
            QTest::addRow("%s, past the bytes left", qPrintable(layer)) << layer << int(Damage::PastTheBytes);
    }
}

void TestDamagedLayers::damagedFieldFailsTheLayer()
{
    QFETCH(QString, layer);
    QFETCH(int, damage);
    const MarkedLayer& marked = markedLayers()[layer];
    const std::unique_ptr<ZObjectData> written = marked.make(true);
    QByteArray bytes = StreamBytes::of(*written);
    QVERIFY2(bytes.contains(marked.marker), "the writer stores the marker");
    switch (Damage(damage)) {
    case Damage::LargestCount:
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset, 0x7FFFFFFF));
        break;
    case Damage::PastTheBytes:
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset,
            StreamDamage::bytesAfter(bytes, marked.marker, marked.offset) + 1));
        break;
    case Damage::PastTheCells:
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset, 4));
        break;
    case Damage::PastTheIntRange:
        // 524337 × 3014704 cells: a product past the range of an int.
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset, 524337));
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset + 4, 3014704));
        break;
    case Damage::PastTheCeiling:
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset,
            quint32(ClassificationParameters::MaxClassCount + 1)));
        break;
    case Damage::Negative:
        QVERIFY(StreamDamage::setCount(bytes, marked.marker, marked.offset, quint32(-1)));
        break;
    case Damage::ColourSpec:
        QVERIFY(StreamDamage::setColourSpec(bytes, MarkColour, char(0x7F)));
        break;
    }

    // The read itself.
    {
        PromptRecorder prompts;
        ProjectSession session;
        const std::unique_ptr<ZObjectData> read = marked.make(false);
        QDataStream::Status status = QDataStream::Ok;
        const Cost cost = costOf([&]() { StreamBytes::read(*read, bytes, true, &status); });
        QVERIFY2(cost.ms < 1000, qPrintable(QStringLiteral("read in %1 ms of processor time").arg(cost.ms)));
        QVERIFY2(cost.largest < 16u << 20, qPrintable(QStringLiteral("%1 bytes asked at once").arg(cost.largest)));
        QVERIFY(status != QDataStream::Ok);
    }

    // A project file of the damaged layer and a sound one.
    PromptRecorder prompts;
    ProjectSession session;
    const QString file = m_Files.filePath(QStringLiteral("damaged.quorvel"));
    TestLayerData kept;
    kept.m_Name = QStringLiteral("Kept");
    QVERIFY(writeProjectFile(file, *session.app,
        { { kept.m_GuidKey, StreamBytes::of(kept) }, { written->m_GuidKey, bytes } }));
    const QStringList stored = objectRows(file);
    // The layer's item restores and aggregates it before the damage is known.
    const Cost cost = costOf([&]() { session.menu->openProjectFile(file); });
    QVERIFY2(cost.ms < 1000, qPrintable(QStringLiteral("opened in %1 ms of processor time").arg(cost.ms)));
    QVERIFY2(cost.largest < 16u << 20, qPrintable(QStringLiteral("%1 bytes asked at once").arg(cost.largest)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(layerNames(*session.tree), QStringList { QStringLiteral("Kept") });
    QCOMPARE(prompts.texts(),
        QStringList { QStringLiteral("These layers of the file %1 are damaged and were left out:\n%2")
                          .arg(file, written->m_Name) });
    QCOMPARE(session.app->m_ProjectFile, file);
    QCOMPARE(objectRows(file), stored);
    session.menu->closeProject();
}

// A damaged cell index that still lies inside the grid of a whole scene (7 700 × 7 800 cells) cannot be
// told from a real one: the layer opens. Its two cells at opposite corners cost what two cells do, not
// the 60 million nodes between them, and each gets the corners it has on its own.
void TestDamagedLayers::cellsFarApartInAWholeScene()
{
    ZNDVI written;
    written.m_Name = QStringLiteral("Far apart");
    // A region around 121 degrees west takes the grid into UTM zone 10, where the grid lies.
    written.m_AreaPolygon.m_Points = { ZPoint2D(-121.2, 37.1), ZPoint2D(-121.0, 37.1), ZPoint2D(-121.1, 37.2) };
    written.m_AreaPolygon.m_PartStarts = { 0 };
    NDVIGridData& grid = written.m_Grid;
    grid.xllcorner = 500000.0;
    grid.yllcorner = 4000000.0;
    grid.xcellsize = grid.ycellsize = 30.0;
    grid.ncols = 7700;
    grid.nrows = 7800;
    grid.cellIndices = { 0, 7700 * 7800 - 1 };
    grid.cellMin = grid.cellMax = grid.cellSum = { 0.25, 0.75 };
    grid.cellCount = { 1, 1 };

    PromptRecorder prompts;
    ProjectSession session;
    const QString file = m_Files.filePath(QStringLiteral("far-apart.quorvel"));
    QVERIFY(writeProjectFile(file, *session.app, { { written.m_GuidKey, StreamBytes::of(written) } }));
    const Cost cost = costOf([&]() { session.menu->openProjectFile(file); });
    QVERIFY2(cost.ms < 1000, qPrintable(QStringLiteral("opened in %1 ms of processor time").arg(cost.ms)));
    QVERIFY2(cost.largest < 16u << 20, qPrintable(QStringLiteral("%1 bytes asked at once").arg(cost.largest)));
    QVERIFY(prompts.texts().isEmpty());

    const QList<XObjectItem*> layers = layerItems(*session.tree);
    QCOMPARE(layers.size(), 1);
    const ZNDVI* read = dynamic_cast<const ZNDVI*>(layers.first()->m_Data);
    QVERIFY(read);
    const QVector<double>& corners = read->regionCellCorners();
    QCOMPARE(corners.size(), 16);
    for (int cell = 0; cell < 2; ++cell) {
        const QList<ZPoint2D> own = read->cellCorners(read->m_Grid.cellIndices.at(cell));
        QCOMPARE(own.size(), 4);
        for (int corner = 0; corner < 4; ++corner) {
            QCOMPARE(corners.at(8 * cell + 2 * corner), own.at(corner).x);
            QCOMPARE(corners.at(8 * cell + 2 * corner + 1), own.at(corner).y);
        }
    }
    session.menu->closeProject();
}

QTEST_MAIN(TestDamagedLayers)
#include "tst_damagedlayers.moc"
