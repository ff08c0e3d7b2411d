// The visual of a web base map on a shown canvas, with tiles from devweb:
// the zoom level chosen for the window, the walk from the centre tile
// outwards, the budget of tiles a view may load, late replies after a zoom
// change, quads kept for panning back, the limit of kept quads, and the
// geometry and texture of one quad.
#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/basemaps/OSMTile.h"
#include "layers/basemaps/TileBudget.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/VOSMTile.h"
#include "layers/basemaps/ZOSM.h"
#include "service/OSMData.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGeometryFilter.h>
#include <vtkImageData.h>
#include <vtkOpenGLActor.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>

#include <climits>
#include <memory>

namespace {
// A map that notes the tiles asked of it, in order, and fetches nothing.
class NotingMap : public ZOSM
{
public:
    using ZOSM::ZOSM;
    void requestTile(const QString&, int x, int y, int zoom) override
    {
        asked << QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
    }
    QStringList asked;
};

OSMData streetRecord(const QString& address)
{
    OSMData record;
    record.name = QStringLiteral("Street map");
    record.URL = address + QStringLiteral("/tiles/street/{z}/{x}/{y}.png");
    record.uid = QStringLiteral("0A6F2C1E-5B3D-4E8A-9C7F-1D2E3F4A5B61");
    record.Layer = 1300;
    return record;
}

// Generous, for a machine under load: the waits end as soon as the replies
// are in.
constexpr int ReplyWaitMs = 20000;

// Map metres of a point given in degrees.
QPointF mercator(double latitude, double longitude)
{
    double x = 0, y = 0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}
} // namespace

class TestWebMapVisual : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomLevelForTheWindow_data();
    void zoomLevelForTheWindow();
    void tilesFromTheCentreOutwards();
    void tileBudget_data();
    void tileBudget();
    void lateRepliesAfterAZoomChange();
    void panningBackReusesKeptQuads();
    void keptQuadsAreLimited();
    void quadGeometryAndTexture();

private:
    void showCanvas(int width, int height);
    // Centres the view on the middle of the tile, spanning the height in rows.
    void lookAtTile(ZOSM& map, int x, int y, int zoom, double rows);
    std::unique_ptr<ZOSM> streetMap();
    // Shows the map's tiles of the view, as the base-map folder does after a
    // view change, and waits until every reply is in.
    void refresh(VOSM& visual);
    bool shown(VOSMTile* tile) const;

    DevWeb m_Web;
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
};

void TestWebMapVisual::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
}

void TestWebMapVisual::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_Host->list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    m_App = std::make_unique<GAppData>();
    m_App->CheckOnline();
    m_Canvas = std::make_unique<XCanvas3D>();
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestWebMapVisual::cleanup()
{
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

void TestWebMapVisual::showCanvas(int width, int height)
{
    m_Canvas->resize(width, height);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    QCOMPARE(m_Canvas->m_RenderWindow->GetSize()[0], width);
}

void TestWebMapVisual::lookAtTile(ZOSM& map, int x, int y, int zoom, double rows)
{
    const double west = map.tileXToLongitude(x, zoom);
    const double east = map.tileXToLongitude(x + 1, zoom);
    const QPointF north = mercator(map.tileYToLatitude(y, zoom), west);
    const QPointF south = mercator(map.tileYToLatitude(y + 1, zoom), east);
    m_Canvas->jumpTo((north.x() + south.x()) / 2, (north.y() + south.y()) / 2, (north.y() - south.y()) * rows / 2);
}

std::unique_ptr<ZOSM> TestWebMapVisual::streetMap()
{
    auto map = std::make_unique<ZOSM>(streetRecord(m_Web.address()));
    map->m_ItemChecked = true;
    map->m_Drawn = true;
    return map;
}

void TestWebMapVisual::refresh(VOSM& visual)
{
    visual.stopLoading();
    visual.update();
    QTRY_VERIFY_WITH_TIMEOUT(visual.m_Data->m_Pending.isEmpty(), ReplyWaitMs);
}

bool TestWebMapVisual::shown(VOSMTile* tile) const
{
    return m_App->m_Renderer->HasViewProp(tile->m_Actor) != 0;
}

void TestWebMapVisual::zoomLevelForTheWindow_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<double>("viewWidth");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<int>("zoom");
    // A zoom level covers 160000 / 2^z metres per pixel over the window's
    // width and 15 % more; the finest level that covers the view wins.
    QTest::newRow("600 pixels for 30 km") << 600 << 30000.0 << 0 << 18 << 11;
    QTest::newRow("1200 pixels for 30 km") << 1200 << 30000.0 << 0 << 18 << 12;
    QTest::newRow("600 pixels for the world") << 600 << 4.0e7 << 0 << 18 << 1;
    QTest::newRow("capped by the maximum") << 600 << 30000.0 << 0 << 9 << 9;
    QTest::newRow("none fine enough: the minimum") << 600 << 30000.0 << 14 << 16 << 14;
}

void TestWebMapVisual::zoomLevelForTheWindow()
{
    QFETCH(int, windowWidth);
    QFETCH(double, viewWidth);
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(int, zoom);
    const int height = 400;
    showCanvas(windowWidth, height);
    m_Canvas->jumpTo(-13520000.0, 4650000.0, viewWidth * height / windowWidth / 2.0);
    ZOSM map;
    map.m_MinZoom = minZoom;
    map.m_MaxZoom = maxZoom;
    QVERIFY(map.chooseZoomLevel());
    QCOMPARE(map.m_CurrentZoom, zoom);
    QVERIFY(!map.chooseZoomLevel());
}

void TestWebMapVisual::tilesFromTheCentreOutwards()
{
    // A view one tile wide and five tiles high at zoom 10.
    showCanvas(100, 500);
    NotingMap map(streetRecord(m_Web.address()));
    map.m_MinZoom = map.m_MaxZoom = 10;
    map.m_ItemChecked = true;
    lookAtTile(map, 168, 395, 10, 4.6);
    VOSM visual(&map, nullptr);
    visual.update();
    // The centre, the ring above and below it, the next ring; the third
    // ring holds no tile of the view and ends the walk.
    const QStringList expected = { "10/168/395", "10/168/394", "10/168/396", "10/168/393", "10/168/397" };
    QCOMPARE(map.asked, expected);
}

void TestWebMapVisual::tileBudget_data()
{
    QTest::addColumn<double>("viewWidth");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("fewest");     // the view's tiles at the chosen zoom lie within these
    QTest::addColumn<int>("most");
    QTest::addColumn<bool>("loads");
    // 600 x 400 pixels over the valley; a minimum zoom finer than the view's
    // own multiplies its tiles by four a level.
    QTest::newRow("the zoom that suits the view") << 30000.0 << 0 << 2 << 30 << true;
    QTest::newRow("four levels finer: within the budget") << 30000.0 << 15 << 300 << TileBudget::MaxViewTiles << true;
    QTest::newRow("five levels finer: beyond it") << 30000.0 << 16 << TileBudget::MaxViewTiles + 1 << 3000 << false;
    QTest::newRow("the world at minimum zoom 10") << 4.0e7 << 10 << 400000 << 1100000 << false;
}

void TestWebMapVisual::tileBudget()
{
    QFETCH(double, viewWidth);
    QFETCH(int, minZoom);
    QFETCH(int, fewest);
    QFETCH(int, most);
    QFETCH(bool, loads);
    showCanvas(600, 400);
    m_Canvas->jumpTo(-13520000.0, 4650000.0, viewWidth * 400 / 600 / 2.0);
    NotingMap map(streetRecord(m_Web.address()));
    map.m_Name = QStringLiteral("Street map");     // as its item names it
    map.m_MinZoom = minZoom;
    map.m_ItemChecked = true;
    VOSM visual(&map, nullptr);
    visual.update();
    if (!loads) {
        QVERIFY(map.asked.isEmpty());
        const QRegularExpressionMatch notice
            = QRegularExpression(QStringLiteral("^Zoom in to see \"Street map\": this view needs (\\d+) of its "
                                                "tiles, more than the 512 a view may load.$"))
                  .match(visual.m_Budget.notice());
        QVERIFY2(notice.hasMatch(), qPrintable(visual.m_Budget.notice()));
        const int needed = notice.captured(1).toInt();
        QVERIFY2(needed >= fewest && needed <= most, qPrintable(QString::number(needed)));
        // The next view that fits takes the notice away.
        map.m_MinZoom = 0;
        visual.stopLoading();
        visual.update();
        QVERIFY(visual.m_Budget.notice().isEmpty());
        QVERIFY(!map.asked.isEmpty());
        return;
    }
    // Every tile of the view's rectangle at the chosen zoom, each once.
    QVERIFY(visual.m_Budget.notice().isEmpty());
    QVERIFY2(map.asked.size() >= fewest && map.asked.size() <= most, qPrintable(QString::number(map.asked.size())));
    QCOMPARE(QSet<QString>(map.asked.begin(), map.asked.end()).size(), map.asked.size());
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
    for (const QString& tile : qAsConst(map.asked)) {
        const QStringList parts = tile.split(QLatin1Char('/'));
        QCOMPARE(parts.at(0).toInt(), map.m_CurrentZoom);
        x0 = qMin(x0, parts.at(1).toInt());
        x1 = qMax(x1, parts.at(1).toInt());
        y0 = qMin(y0, parts.at(2).toInt());
        y1 = qMax(y1, parts.at(2).toInt());
    }
    QCOMPARE(map.asked.size(), (x1 - x0 + 1) * (y1 - y0 + 1));
}

void TestWebMapVisual::lateRepliesAfterAZoomChange()
{
    showCanvas(500, 500);
    std::unique_ptr<ZOSM> map = streetMap();
    VOSM visual(map.get(), nullptr);
    lookAtTile(*map, 336, 790, 11, 1.2);
    refresh(visual);
    const int zoom = map->m_CurrentZoom;
    const QList<VOSMTile*> before = visual.m_Tiles.values();
    QVERIFY(!before.isEmpty());

    // A tile of this level is still on its way when the zoom changes: it is
    // asked for, and the zoom changes before the event loop runs again (its
    // reply is also held back by devweb).
    const int lateX = 336, lateY = 810;
    const QString late = ZOSM::tileToQuadkey(lateX, lateY, zoom);
    QVERIFY(!visual.m_Tiles.contains(late) && !map->m_TileCache.contains(late));
    QVERIFY(m_Web.injectFault(QStringLiteral("/tiles/street/%1/%2/%3.png delay 1 500").arg(zoom).arg(lateX).arg(lateY)));
    map->requestTile(map->tileUrl(lateX, lateY, zoom), lateX, lateY, zoom);
    QVERIFY(map->m_Pending.contains(late));

    m_Canvas->jumpTo(m_App->m_Camera->GetFocalPoint()[0], m_App->m_Camera->GetFocalPoint()[1],
        m_App->m_Camera->GetParallelScale() / 4);
    visual.stopLoading();
    visual.update();
    QVERIFY(map->m_CurrentZoom > zoom);
    // The late reply is cached but makes no quad.
    QTRY_VERIFY_WITH_TIMEOUT(map->m_TileCache.contains(late), ReplyWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(map->m_Pending.isEmpty(), ReplyWaitMs);
    QVERIFY(!visual.m_Tiles.contains(late));

    visual.update();
    for (VOSMTile* tile : before) {
        QVERIFY(visual.m_Tiles.values().contains(tile));
        QVERIFY(!shown(tile));
        QVERIFY(!visual.m_MainProps->IsItemPresent(tile->m_Actor));
    }
    int current = 0;
    for (VOSMTile* tile : qAsConst(visual.m_Tiles)) {
        if (tile->m_Tile->m_Zoom == map->m_CurrentZoom) {
            QVERIFY(shown(tile));
            ++current;
        }
    }
    QVERIFY(current > 0);
}

void TestWebMapVisual::panningBackReusesKeptQuads()
{
    showCanvas(400, 400);
    std::unique_ptr<ZOSM> map = streetMap();
    map->m_MinZoom = map->m_MaxZoom = 12;
    VOSM visual(map.get(), nullptr);
    lookAtTile(*map, 660, 1570, 12, 1.5);
    refresh(visual);
    QHash<QString, VOSMTile*> first = visual.m_Tiles;
    QVERIFY(!first.isEmpty());
    const int received = m_Web.receivedCount();

    // Far to the east: the first quads leave the map but are kept.
    lookAtTile(*map, 680, 1570, 12, 1.5);
    refresh(visual);
    for (VOSMTile* tile : qAsConst(first)) {
        QVERIFY(!shown(tile));
        QCOMPARE(visual.m_Tiles.value(tile->m_Tile->m_Quadkey), tile);
    }
    const int afterPan = m_Web.receivedCount();
    QVERIFY(afterPan > received);

    lookAtTile(*map, 660, 1570, 12, 1.5);
    refresh(visual);
    QCOMPARE(m_Web.receivedCount(), afterPan);
    for (VOSMTile* tile : qAsConst(first)) {
        QCOMPARE(visual.m_Tiles.value(tile->m_Tile->m_Quadkey), tile);
        QVERIFY(shown(tile));
        QVERIFY(visual.m_MainProps->IsItemPresent(tile->m_Actor));
    }
}

void TestWebMapVisual::keptQuadsAreLimited()
{
    showCanvas(300, 300);
    std::unique_ptr<ZOSM> map = streetMap();
    map->m_CurrentZoom = 6;
    VOSM visual(map.get(), nullptr);
    for (int i = 0; i < 60; ++i) {
        const QString key = ZOSM::tileToQuadkey(i % 32, 7 + i / 32, 5);
        auto* quad = new VOSMTile(new OSMTile(map.get(), i % 32, 7 + i / 32, 5, key));
        quad->Build();
        visual.m_Tiles.insert(key, quad);
        visual.m_MainProps->AddItem(quad->m_Actor);
        m_App->m_Renderer->AddActor(quad->m_Actor);
    }
    visual.removeTiles(false);
    QCOMPARE(visual.m_Tiles.size(), 50);
    QCOMPARE(visual.m_MainProps->GetNumberOfItems(), 0);
    for (VOSMTile* tile : qAsConst(visual.m_Tiles))
        QVERIFY(!shown(tile));

    visual.removeTiles(true);
    QVERIFY(visual.m_Tiles.isEmpty());
}

void TestWebMapVisual::quadGeometryAndTexture()
{
    showCanvas(300, 300);
    std::unique_ptr<ZOSM> map = streetMap();
    map->m_Opacity = 70;
    auto* tile = new OSMTile(map.get(), 3, 5, 3, QStringLiteral("213"));
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::blue);
    XUtility::imageToVtkImageData(image, tile->m_Image);
    VOSMTile quad(tile);
    QVERIFY(quad.Build());

    // Padded by a 500th of the tile's width on every side, at layer x -20.
    const double pad = (tile->m_East - tile->m_West) / 500.0;
    QVERIFY(pad > 0);
    vtkPolyData* square = quad.m_Filter->GetOutput();
    QCOMPARE(square->GetNumberOfPoints(), vtkIdType(4));
    const double corners[4][2] = { { tile->m_West - pad, tile->m_South - pad }, { tile->m_East + pad, tile->m_South - pad },
        { tile->m_East + pad, tile->m_North + pad }, { tile->m_West - pad, tile->m_North + pad } };
    const double textureCorners[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (int i = 0; i < 4; ++i) {
        double p[3];
        square->GetPoint(i, p);
        QCOMPARE(p[0], corners[i][0]);
        QCOMPARE(p[1], corners[i][1]);
        QCOMPARE(p[2], -26000.0);
        double t[2];
        square->GetPointData()->GetTCoords()->GetTuple(i, t);
        QCOMPARE(t[0], textureCorners[i][0]);
        QCOMPARE(t[1], textureCorners[i][1]);
    }
    // The tile of column 3, row 5 at zoom 3: 45 degrees west to 0, from
    // the north edge of row 6 to that of row 5 (south of the equator).
    const QPointF southWest = mercator(map->tileYToLatitude(6, 3), -45.0);
    const QPointF northEast = mercator(map->tileYToLatitude(5, 3), 0.0);
    QCOMPARE(tile->m_West, southWest.x());
    QCOMPARE(tile->m_South, southWest.y());
    QCOMPARE(tile->m_East + 1.0, northEast.x() + 1.0);
    QCOMPARE(tile->m_North, northEast.y());
    QVERIFY(tile->m_South < tile->m_North && tile->m_North < 0);

    vtkTexture* texture = quad.m_Actor->GetTexture();
    QVERIFY(texture);
    QVERIFY(texture->GetInterpolate());
    QVERIFY(!texture->GetRepeat());
    QVERIFY(texture->GetEdgeClamp());
    QCOMPARE(vtkImageData::SafeDownCast(texture->GetInput())->GetDimensions()[0], 256);
    QCOMPARE(quad.m_Actor->GetProperty()->GetOpacity(), 0.7);
    QVERIFY(!quad.m_Actor->GetPickable());
}

QTEST_MAIN(TestWebMapVisual)
#include "tst_webmapvisual.moc"
