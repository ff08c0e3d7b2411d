// Piper layers on the map in a shown main window, through the local data
// service: new layers from the creation dialog (names, the usage line,
// cancelled, failed and empty retrievals), restored layers, the site squares
// and their texture coordinates, labels by zoom, the edge of the drawing
// extent, the fan-out of a picked cluster, picks, zooms, the shapefile
// export read back with OGR, and a picture of a layer with a spread crowd.
#include "support/ChemistryMapBed.h"
#include "support/PromptRecorder.h"
#include "support/PropGeometry.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectList.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "shell/Mainform.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCell.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>

namespace {

// The actors of a collection whose geometry has lines (the fan-out's).
int lineActors(vtkPropCollection* props)
{
    // Counts the props whose geometry has at least one line; a prop for which no poly data is
    // found is skipped, not counted.
    int count = 0;
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        vtkPolyData* data = PropGeometry::of(vtkProp::SafeDownCast(props->GetItemAsObject(i)));
        if (data && data->GetNumberOfLines() > 0)
            ++count;
    }
    return count;
}

// The Piper layers as ChemistryMapBed drives them.
struct PiperMapFamily {
    using Folder = XPiperFolder;
    using Item = XPiperItem;
    // Both members are static, so the bed can use them through the type alone, without an
    // instance.
    static XFolder* folder(GAppData& app) { return app.m_PiperFolder; }
    static QString usageTag() { return QStringLiteral("XPiperFolder::AddXItem"); }
};

// Deleter for a unique_ptr over a GDAL dataset: a failing QCOMPARE or QVERIFY returns from the
// test early, and GDALClose still runs when the pointer leaves scope.
struct PiperDatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

} // namespace

// The bed supplies the service, the shown window, addLayer, folder, usageLines, m_Service,
// m_Window and the pixel-scale and screenshot helpers that the slots below call.
class TestPiperMap : public QObject, public ChemistryMapBed<PiperMapFamily>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndLogged();
    void cancelledFailedAndEmptyRetrievals_data();
    void cancelledFailedAndEmptyRetrievals();
    void restoredLayerEqualsSaved();
    void squaresPerKind();
    void labelsByZoom_data();
    void labelsByZoom();
    void siteOnTheExtentEdgeIsDrawn();
    void pickedClusterFansOut();
    void picksReachTheItem();
    void zoomToOneSite();
    void shapefileExport();
    void failedExportKeepsTheOldFiles();
    void demoLayerScreenshot();

private:
    // The view centred on a site, one pixel spanning about units world units.
    void centreOn(XPiperItem* item, const QString& id, double units);
    // The displayed sites of a kind inside the drawing extent, in key order.
    QStringList drawableSites(XPiperItem* item, int kind) const;
    // Sets the camera so that one pixel spans about units world units at the layer's depth.
    void setPixelScale(XPiperItem* item, double units);

    // Read by the service callback each time a layer asks for data, so a test that changes these
    // before addLayer changes what that layer gets; init puts them back for each test and data
    // row.
    bool m_Accept = true;
    double m_Bounds[4] = { -122.5, -121.0, 38.0, 40.0 };
    int m_DataType = 2;
    ZPolygon2D m_Area;
};

// The service starts once for the whole run; the lambda captures this, so it reads the fields at
// call time rather than their values here.
void TestPiperMap::initTestCase()
{
    startService([this](ZPiper* data) {
        data->m_DataType = m_DataType;
        data->m_MinLongitude = m_Bounds[0];
        data->m_MaxLongitude = m_Bounds[1];
        data->m_MinLatitude = m_Bounds[2];
        data->m_MaxLatitude = m_Bounds[3];
        // A wide date window, so the date range doesn't limit what the bounds and area select.
        data->m_StartDate = QDateTime(QDate(1950, 1, 1), QTime(0, 0));
        data->m_EndDate = QDateTime(QDate(2040, 1, 1), QTime(0, 0));
        data->m_Area = m_Area;
        // A false return is the row named cancelled below: no layer, no prompt, no usage line.
        return m_Accept;
    });
}

// Data rows change m_Accept, the west and east bounds and m_Area, so each test starts from the
// defaults again; the latitude bounds are never changed and are not reset.
void TestPiperMap::init()
{
    m_Accept = true;
    m_DataType = 2;
    m_Bounds[0] = -122.5;
    m_Bounds[1] = -121.0;
    m_Area = ZPolygon2D();
    // Each test gets a freshly shown main window, closed again in cleanup.
    showWindow();
}

void TestPiperMap::cleanup()
{
    closeWindow();
}

void TestPiperMap::cleanupTestCase()
{
    // Stopped only after the last test, matching the single start in initTestCase.
    stopService();
}

// Jumps to the site's home position, not its current one, which a fan-out may have moved; the
// third argument sets the parallel scale, which setPixelScale then tunes, and Redraw rebuilds the
// visual at the new scale.
void TestPiperMap::centreOn(XPiperItem* item, const QString& id, double units)
{
    const PiperSite& site = item->m_PiperData->m_Sites[id];
    m_Service.app->m_Canvas->jumpTo(site.m_HomeX, site.m_HomeY, 10000.0);
    setPixelScale(item, units);
    item->Redraw(false);
}

// The extent test is inclusive on all four sides, so a site exactly on the edge counts; the test
// uses the current position m_X and m_Y, and the loop runs over m_Sites in key order.
QStringList TestPiperMap::drawableSites(XPiperItem* item, int kind) const
{
    double xmin, xmax, ymin, ymax;
    item->m_PiperVisual->getExtent(xmin, xmax, ymin, ymax);
    QStringList ids;
    for (const PiperSite& site : qAsConst(item->m_PiperData->m_Sites)) {
        if (site.m_Kind == kind && site.m_Displayed && site.m_X >= xmin && site.m_X <= xmax && site.m_Y >= ymin
            && site.m_Y <= ymax)
            ids << site.m_ID;
    }
    return ids;
}

void TestPiperMap::setPixelScale(XPiperItem* item, double units)
{
    // Each test scales at the depth of its own layer's visual.
    ChemistryMapBed::setPixelScale(item->m_PiperVisual->depth(), units);
}

void TestPiperMap::newLayersAreNamedAndLogged()
{
    // The recorder catches every prompt the layer code raises, so the empty list below shows that
    // no dialog appeared.
    PromptRecorder prompts;
    // Only the usage lines added from here on are counted; earlier tests may already have logged
    // some.
    const int logged = usageLines().size();
    XPiperItem* first = addLayer();
    QVERIFY(first);
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(first->m_PiperData->m_Name, QStringLiteral("Collection #1"));
    QCOMPARE(first->type(), 120);
    QCOMPARE(folder()->type(), 3024);
    QVERIFY(first->isChecked() && folder()->isChecked());
    // A new layer also becomes the tree's current item.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(usageLines().size(), logged + 1);
    QVERIFY(prompts.messages.isEmpty());
    // Kinds 0 and 1 are the two site kinds that later tests compare as wells and stations.
    QVERIFY(first->m_PiperData->hasSitesOfKind(0) && first->m_PiperData->hasSitesOfKind(1));

    XPiperItem* second = addLayer();
    QCOMPARE(second->text(0), QStringLiteral("Collection #2"));
    XPiperItem* third = addLayer();
    QCOMPARE(third->text(0), QStringLiteral("Collection #3"));
    // With #1 and #3 left, three children count: 3 is taken, so 4.
    delete second;
    XPiperItem* fourth = addLayer();
    QCOMPARE(fourth->text(0), QStringLiteral("Collection #4"));
    // Four layers added, four lines: deleting a layer removes none.
    QCOMPARE(usageLines().size(), logged + 4);
}

// The rows cover three outcomes: refused data, bounds with no sites, and sites whose outline
// misses them all, which keeps an empty layer.
void TestPiperMap::cancelledFailedAndEmptyRetrievals_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("west");
    QTest::addColumn<bool>("triangleElsewhere");
    QTest::addColumn<bool>("layerKept");
    QTest::addColumn<QString>("message");

    QTest::newRow("cancelled") << false << -122.5 << false << false << QString();
    // West at -140 gives bounds from -140 to -138.5, where the service finds nothing.
    QTest::newRow("nothing in the area") << true << -140.0 << false << false
                                         << "Could not find any wells/stations within the selected area.";
    // A triangle with corners at 0 and 1000 units, outside the sites, so none falls inside the
    // outline.
    QTest::newRow("rows, none in the outline") << true << -122.5 << true << true
                                               << "Could not find any site within the selected area.";
}

void TestPiperMap::cancelledFailedAndEmptyRetrievals()
{
    QFETCH(bool, accept);
    QFETCH(double, west);
    QFETCH(bool, triangleElsewhere);
    QFETCH(bool, layerKept);
    QFETCH(QString, message);
    m_Accept = accept;
    m_Bounds[0] = west;
    // The width stays 1.5 degrees, the same as the defaults -122.5 to -121.0.
    m_Bounds[1] = west + 1.5;
    if (triangleElsewhere) {
        m_Area.m_Points = { ZPoint2D(0, 0), ZPoint2D(1000, 0), ZPoint2D(0, 1000) };
        // A single part, starting at the first point.
        m_Area.m_PartStarts = { 0 };
    }
    PromptRecorder prompts;
    const int logged = usageLines().size();
    XPiperItem* item = addLayer();
    // addLayer gives null when no layer is kept.
    QCOMPARE(item != nullptr, layerKept);
    // A cancelled retrieval shows no prompt at all, while the empty ones show exactly one.
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    // A usage line is written only for a kept layer.
    QCOMPARE(usageLines().size(), logged + (layerKept ? 1 : 0));
    if (item) {
        QVERIFY(item->m_PiperData->m_Sites.isEmpty());
        // Even an empty kept layer takes the first number in the name sequence.
        QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    }
}

// The layer is written to bytes and read back through the folder; the type string is read here
// first, so restoreItem starts at the data that follows it.
void TestPiperMap::restoredLayerEqualsSaved()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    data->m_LabelContent = 2;
    data->m_Sites.first().m_Selected = true;
    // Displayed flags follow the kinds: the legend entries write them again at restore.
    data->setKindShown(data->m_Sites.last().m_Kind, false);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        data->write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Piper Diagram"));
    folder()->restoreItem(in);
    // The original layer stays, so the restored one is the second child.
    QCOMPARE(folder()->childCount(), 2);
    auto* restored = dynamic_cast<XPiperItem*>(folder()->child(1));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Collection #1"));
    // The restored item's data key equals the saved data's key.
    QCOMPARE(restored->m_DataKey, data->m_GuidKey);
    QCOMPARE(restored->m_PiperData->m_Sites.keys(), data->m_Sites.keys());
    QVERIFY(restored->m_PiperData->m_Sites.first().m_Selected);
    QVERIFY(!restored->m_PiperData->m_Sites.last().m_Displayed);
    QCOMPARE(restored->m_PiperData->m_KindShown, data->m_KindShown);
    QCOMPARE(restored->m_PiperData->m_LabelContent, 2);

    // A damaged stream makes no layer.
    QDataStream cut(bytes.left(bytes.size() / 2));
    cut.setVersion(ZObjectData::StreamVersion);
    cut >> type;
    folder()->restoreItem(cut);
    QCOMPARE(folder()->childCount(), 2);
}

// The station is moved 3000 units east and 2000 south of the well so both kinds fall in view at 60
// units per pixel.
void TestPiperMap::squaresPerKind()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    // A station beside the well in the middle of the view.
    PiperSite& well = data->m_Sites[data->m_Sites.lastKey()];
    PiperSite& station = data->m_Sites[data->m_Sites.firstKey()];
    station.m_HomeX = well.m_HomeX + 3000.0;
    station.m_HomeY = well.m_HomeY - 2000.0;
    centreOn(item, well.m_ID, 60.0);
    VPiper* visual = item->m_PiperVisual;
    const double s = visual->pixelScale();
    // Half the square's side is 8 pixels in world units; at s = 60, h = 480, so a site at (x, y)
    // has its top-left corner at (x - 480, y + 480).
    const double h = 8.0 * s;
    QCOMPARE(visual->depth(), -20000.0);
    for (int kind : { 0, 1 }) {
        const QStringList ids = drawableSites(item, kind);
        QVERIFY(!ids.isEmpty());
        // Fewer squares than sites shows that sites outside the extent are left out.
        QVERIFY(ids.size() < int(data->m_Sites.size()));
        vtkPolyData* squares = PropGeometry::of(visual->m_PropByKind.value(kind));
        QVERIFY(squares);
        QCOMPARE(int(squares->GetNumberOfCells()), ids.size());
        QCOMPARE(int(squares->GetNumberOfPoints()), 4 * ids.size());
        for (int k = 0; k < ids.size(); ++k) {
            const PiperSite& site = data->m_Sites[ids.at(k)];
            // Each row is the corner's x and y offset in units of h, then its texture coordinates:
            // top-left, top-right, bottom-right, bottom-left.
            static const double corners[4][4] = { { -1, 1, 0, 1 }, { 1, 1, 1, 1 }, { 1, -1, 1, 0 }, { -1, -1, 0, 0 } };
            for (int c = 0; c < 4; ++c) {
                double p[3], t[2];
                squares->GetPoint(4 * k + c, p);
                squares->GetPointData()->GetTCoords()->GetTuple(4 * k + c, t);
                // The tolerance is relative to the coordinate, since world coordinates are large.
                QVERIFY(qAbs(p[0] - (site.m_X + corners[c][0] * h)) < 1e-6 * qAbs(site.m_X));
                QVERIFY(qAbs(p[1] - (site.m_Y + corners[c][1] * h)) < 1e-6 * qAbs(site.m_Y));
                QCOMPARE(p[2], -20000.0);
                QCOMPARE(t[0], corners[c][2]);
                QCOMPARE(t[1], corners[c][3]);
            }
            // Cell k of a kind's squares maps back to the k-th drawable site of that kind in key
            // order; one past the last gives an empty id.
            QCOMPARE(visual->pickedFeatureId(visual->m_PropByKind.value(kind), k), ids.at(k));
        }
        QCOMPARE(visual->pickedFeatureId(visual->m_PropByKind.value(kind), ids.size()), QString());
    }
    // With nothing fanned there are two main props, one per kind, and no line actor.
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 2);
    QCOMPARE(lineActors(visual->m_MainProps), 0);

    // A hidden kind draws no squares; zoomed far out nothing is built.
    item->hideAllItems();
    QVERIFY(visual->m_PropByKind.isEmpty());
    item->showAllItems();
    QCOMPARE(visual->m_PropByKind.size(), 2);
    // 1000 / 7 * 1.01 is about 144.3 units per pixel; at that scale no prop is built for either
    // kind.
    setPixelScale(item, 1000.0 / 7.0 * 1.01);
    item->Redraw(false);
    QVERIFY(visual->m_PropByKind.isEmpty());
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 0);
}

// By the row names, display 0 is on hover, 1 zoomed in, 2 always and 3 never; content 0 draws no
// label.
void TestPiperMap::labelsByZoom_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("labelled");

    QTest::newRow("always") << 1 << 2 << 50.0 << true;
    // At exactly 7 units per pixel the zoomed-in setting draws no labels, while 6.99 does.
    QTest::newRow("zoomed in, at 7") << 1 << 1 << 7.0 << false;
    QTest::newRow("zoomed in, just below 7") << 2 << 1 << 6.99 << true;
    QTest::newRow("on hover") << 1 << 0 << 2.0 << false;
    QTest::newRow("never") << 2 << 3 << 2.0 << false;
    QTest::newRow("no content") << 0 << 2 << 2.0 << false;
}

void TestPiperMap::labelsByZoom()
{
    QFETCH(int, content);
    QFETCH(int, display);
    QFETCH(double, scale);
    QFETCH(bool, labelled);
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    data->m_LabelContent = content;
    data->m_LabelDisplay = display;
    centreOn(item, data->m_Sites.lastKey(), scale);
    VPiper* visual = item->m_PiperVisual;
    const double s = visual->pixelScale();
    // The camera gives the scale to a few parts in a million.
    QVERIFY(qAbs(s - scale) < 1e-4 * scale);
    // At 7 exactly: the parallel scale is set in proportion until one pixel spans exactly 7 units. The
    // pixel's length is found through display coordinates, which round it to a grid that the canvas's
    // size and the focal point decide; where 7 is not on it, the focal point moves by half a unit.
    if (scale == 7.0) {
        XCanvas3D* canvas = m_Service.app->m_Canvas;
        double focal[3];
        canvas->m_Camera->GetFocalPoint(focal);
        double p = canvas->m_Camera->GetParallelScale();
        // Up to 200 half-unit shifts of the focal point, each with up to three rescales; if the
        // scale reads 7.02, p is multiplied by 7 / 7.02, about 0.99715.
        for (int shift = 0; shift < 200 && visual->pixelScale() != 7.0; ++shift) {
            for (int i = 0; i < 3 && visual->pixelScale() != 7.0; ++i) {
                p *= 7.0 / visual->pixelScale();
                canvas->jumpTo(focal[0] + 0.5 * shift, focal[1], p);
            }
        }
        // The exact compare matters: the row tests the boundary, so 7 must be hit exactly, not
        // approximately.
        QCOMPARE(visual->pixelScale(), 7.0);
        // Rebuilds the labels at the exact scale reached by the loop.
        item->Redraw(false);
    }
    // Label props exist exactly when the row expects labels.
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, labelled);
    if (!labelled)
        return;
    // One label actor per kind with sites in view, anchored right of the
    // square (further right for a selected site).
    vtkPolyData* labels = PropGeometry::first(visual->m_FourthProps);
    QVERIFY(labels && labels->GetNumberOfCells() > 0);
    double bounds[6];
    labels->GetBounds(bounds);
    // The expected anchor is the leftmost right edge, x + 8s, among the kind-0 squares in view.
    double leftmost = 1e300;
    for (const QString& id : drawableSites(item, 0))
        leftmost = std::min(leftmost, data->m_Sites[id].m_X + 8.0 * s);
    // Allowed from a hair left of that edge to 3 pixels right of it, which leaves room for the
    // larger offset of a selected site.
    QVERIFY2(bounds[0] >= leftmost - 1e-3 * qAbs(leftmost) && bounds[0] <= leftmost + 3.0 * s,
        qPrintable(QStringLiteral("%1 %2").arg(bounds[0]).arg(leftmost)));
}

void TestPiperMap::siteOnTheExtentEdgeIsDrawn()
{
    XPiperItem* item = addLayer();
    centreOn(item, item->m_PiperData->m_Sites.lastKey(), 60.0);
    VPiper* visual = item->m_PiperVisual;
    double xmin, xmax, ymin, ymax;
    // The extent must be available, or the edge test means nothing.
    QVERIFY(visual->getExtent(xmin, xmax, ymin, ymax));
    PiperSite& site = item->m_PiperData->m_Sites.first();
    // The site is put exactly on the corner (xmax, ymin), where the inclusive bounds still hold.
    site.m_HomeX = xmax;
    site.m_HomeY = ymin;
    item->Redraw(false);
    const QString id = site.m_ID;
    const int kind = site.m_Kind;
    bool found = false;
    vtkPolyData* squares = PropGeometry::of(visual->m_PropByKind.value(kind));
    QVERIFY(squares);
    // Scans every cell of the site's kind, since its index among them is not known.
    for (vtkIdType c = 0; c < squares->GetNumberOfCells(); ++c)
        found = found || visual->pickedFeatureId(visual->m_PropByKind.value(kind), c) == id;
    QVERIFY(found);
    // Just beyond the edge it is not.
    site.m_HomeX = xmax + 1.0;
    item->Redraw(false);
    squares = PropGeometry::of(visual->m_PropByKind.value(kind));
    // The squares may now be null if the kind has no other site in view.
    for (vtkIdType c = 0; squares && c < squares->GetNumberOfCells(); ++c)
        QVERIFY(visual->pickedFeatureId(visual->m_PropByKind.value(kind), c) != id);
}

void TestPiperMap::pickedClusterFansOut()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    VPiper* visual = item->m_PiperVisual;
    // A well and a station on the same spot, far from every other site.
    PiperSite& well = data->m_Sites[data->m_Sites.lastKey()];
    PiperSite& station = data->m_Sites[data->m_Sites.firstKey()];
    QCOMPARE(station.m_Kind, 1);
    station.m_HomeX = well.m_HomeX;
    station.m_HomeY = well.m_HomeY;
    // At 2 units per pixel, below the 7 at which fanned sites return home further down.
    m_Service.app->m_Canvas->jumpTo(well.m_HomeX, well.m_HomeY, 2000.0);
    setPixelScale(item, 2.0);

    // The pick of a lone site (another one) fans nothing.
    PiperSite& lone = data->m_Sites[data->m_Sites.keys().at(data->m_Sites.size() / 2)];
    // The middle key is some other site, away from the coincident pair.
    item->FeaturePicked(lone.m_ID, -1);
    QCOMPARE(lineActors(visual->m_MainProps), 0);

    item->FeaturePicked(well.m_ID, -1);
    const double s = visual->pixelScale();
    QVERIFY(s < 7.0);
    QVERIFY(well.m_Fanned && station.m_Fanned);
    QCOMPARE(lineActors(visual->m_MainProps), 1);
    // The station comes first in key order: angle pi/6, then the well half a
    // turn and 30 degrees further.
    const double f = 30.0 * s;
    const double a0 = 3.1415 / 6.0;
    const double a1 = a0 + 6.2831853 / 2 + 0.523598775;
    QVERIFY(qAbs(station.m_X - (well.m_HomeX + f * std::sin(a0))) < 1e-6);
    QVERIFY(qAbs(station.m_Y - (well.m_HomeY + f * std::cos(a0))) < 1e-6);
    QVERIFY(qAbs(well.m_X - (well.m_HomeX + f * std::sin(a1))) < 1e-6);
    QVERIFY(qAbs(well.m_Y - (well.m_HomeY + f * std::cos(a1))) < 1e-6);
    // Only the coincident pair fans out; every other site stays in place.
    int others = 0;
    for (const PiperSite& site : qAsConst(data->m_Sites))
        others += site.m_Fanned ? 1 : 0;
    QCOMPARE(others, 2);

    // Zoomed out the sites go home.
    setPixelScale(item, 8.0);
    item->Redraw(false);
    QVERIFY(!well.m_Fanned && !station.m_Fanned);
    // The well goes back exactly to its home position, not to a near one.
    QCOMPARE(well.m_X, well.m_HomeX);
    QCOMPARE(lineActors(visual->m_MainProps), 0);
}

void TestPiperMap::picksReachTheItem()
{
    XPiperItem* item = addLayer();
    centreOn(item, item->m_PiperData->m_Sites.lastKey(), 20.0);
    item->m_PiperData->m_LabelContent = 2;
    QSignalSpy picked(item, &XPiperItem::FeaturePickedSignal);
    const QString id = item->m_PiperData->m_Sites.lastKey();
    // The folder is made current first, so the check below shows that the pick moved the current
    // item to the layer.
    m_Service.app->m_ObjectList->setCurrentItem(folder());
    // The 52 is passed through unchanged as the signal's second argument.
    item->FeaturePicked(id, 52);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
    QCOMPARE(item->m_PickedSiteID, id);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, id);
    QCOMPARE(m_Service.app->m_SelectedItem, static_cast<VObject*>(item->m_PiperVisual));
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().at(0).toString(), id);
    QCOMPARE(picked.first().at(1).toInt(), 52);
    // The cross and the pick label.
    item->m_PiperVisual->highlightFeature(id, false);
    // Highlighting puts one prop on the canvas.
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 1);
    QVERIFY(item->m_PiperVisual->onFeaturePicked(id));
    // An id that is not in the data gives false.
    QVERIFY(!item->m_PiperVisual->onFeaturePicked(QStringLiteral("W999999")));
    item->m_PiperData->m_LabelContent = 0;
    // With label content 0 a known id gives false as well.
    QVERIFY(!item->m_PiperVisual->onFeaturePicked(id));
    // An empty id only makes the item current.
    item->FeaturePicked(QString(), -1);
    // The empty pick emits no further signal.
    QCOMPARE(picked.size(), 1);
}

void TestPiperMap::zoomToOneSite()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double before[3];
    canvas->m_Camera->GetFocalPoint(before);
    // On a fresh layer this leaves the focal x unchanged.
    item->ZoomToSelectedLocations();
    double after[3];
    canvas->m_Camera->GetFocalPoint(after);
    QCOMPARE(after[0], before[0]);

    // A copy, not a reference: clear() destroys the map's elements.
    const PiperSite site = data->m_Sites.first();
    data->m_Sites.clear();
    data->m_Sites.insert(site.m_ID, site);
    item->ZoomToAllLocations();
    canvas->m_Camera->GetFocalPoint(after);
    QVERIFY(qAbs(after[0] - site.m_X) < 1.0);
    QVERIFY(qAbs(after[1] - site.m_Y) < 1.0);
    // E.g. with 2 and 1.5 view units per scale, the expected scale is max(500, 666.7) * 1.1, about
    // 733.3.
    const double expected = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(qAbs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestPiperMap::shapefileExport()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    // Kind 0 is hidden, yet the check below expects every station, so hiding wells does not change
    // which sites are written.
    data->setKindShown(0, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sites.shp"));
    PromptRecorder prompts;
    // The queued answer is taken by the file dialog the export opens.
    prompts.fileAnswers.enqueue(path);
    item->ExportStationsToShapefile();
    QVERIFY(prompts.messages.isEmpty());
    // The export also writes the projection file next to the shapefile.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sites.prj"))));
    std::unique_ptr<GDALDataset, PiperDatasetCloser> dataset(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(QString::fromUtf8(layer->GetName()), QStringLiteral("sites"));
    OGRFeatureDefn* fields = layer->GetLayerDefn();
    QStringList names;
    for (int i = 0; i < fields->GetFieldCount(); ++i)
        names << QString::fromUtf8(fields->GetFieldDefn(i)->GetNameRef());
    QCOMPARE(names, QStringList({ "StationID", "Name", "Type", "Latitude", "Longitude" }));
    // The Name field is 200 characters wide.
    QCOMPARE(fields->GetFieldDefn(1)->GetWidth(), 200);
    QStringList ids;
    layer->ResetReading();
    while (OGRFeature* feature = layer->GetNextFeature()) {
        const QString id = QString::fromUtf8(feature->GetFieldAsString("StationID"));
        const PiperSite& site = data->m_Sites[id];
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), site.m_Name);
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Type")), QStringLiteral("Station"));
        QVERIFY(qAbs(feature->GetFieldAsDouble("Latitude") - site.m_Latitude) < 1e-9);
        auto* point = feature->GetGeometryRef()->toPoint();
        QVERIFY(qAbs(point->getX() - site.m_X) < 1e-6);
        ids << id;
        // Each feature is released with GDAL's own call as soon as it has been read.
        OGRFeature::DestroyFeature(feature);
    }
    QStringList stations;
    for (const PiperSite& site : qAsConst(data->m_Sites)) {
        if (site.m_Kind == 1)
            stations << site.m_ID;
    }
    // Only stations are written, every one of them, in key order.
    QCOMPARE(ids, stations);
}

void TestPiperMap::failedExportKeepsTheOldFiles()
{
    XPiperItem* item = addLayer();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sites.shp"));
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    // The first export writes the files that the failed one must leave alone.
    item->ExportStationsToShapefile();
    QFile shp(path);
    QVERIFY(shp.open(QIODevice::ReadOnly));
    const QByteArray before = shp.readAll();
    shp.close();

    item->m_PiperData->m_Sites.clear();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    // Without the shapefile driver the second export has to fail.
    GetGDALDriverManager()->DeregisterDriver(driver);
    prompts.fileAnswers.enqueue(path);
    item->ExportStationsToShapefile();
    // Registered again right after the call, before any check that could return early, so later
    // tests still have the driver.
    GetGDALDriverManager()->RegisterDriver(driver);
    // The failure is reported with exactly this one message.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("ESRI Shapefile driver not available.\n") });
    QVERIFY(shp.open(QIODevice::ReadOnly));
    // The existing .shp bytes are unchanged.
    QCOMPARE(shp.readAll(), before);
}

void TestPiperMap::demoLayerScreenshot()
{
    XPiperItem* item = addLayer();
    ZPiper* data = item->m_PiperData;
    data->m_LabelContent = 1;
    // Content 1 with display 2, the always row above, so labels show at any scale.
    data->m_LabelDisplay = 2;
    // A station and a second well within a pixel of the last well: a crowd
    // of three that the pick spreads on the fan circle, both kinds on the map.
    const QStringList keys = data->m_Sites.keys();
    PiperSite& well = data->m_Sites[keys.last()];
    PiperSite& neighbour = data->m_Sites[keys.at(keys.size() - 2)];
    PiperSite& station = data->m_Sites[keys.first()];
    QCOMPARE(well.m_Kind, 0);
    QCOMPARE(neighbour.m_Kind, 0);
    QCOMPARE(station.m_Kind, 1);
    m_Service.app->m_Canvas->jumpTo(well.m_HomeX, well.m_HomeY, 2000.0);
    setPixelScale(item, 5.0);
    const double s = item->m_PiperVisual->pixelScale();
    // Offsets of 0.6 and 0.3 pixels keep both sites within a pixel of the well.
    neighbour.m_HomeX = well.m_HomeX + 0.6 * s;
    neighbour.m_HomeY = well.m_HomeY + 0.3 * s;
    station.m_HomeX = well.m_HomeX - 0.6 * s;
    station.m_HomeY = well.m_HomeY;
    item->FeaturePicked(well.m_ID, -1);
    VPiper* visual = item->m_PiperVisual;
    // Both kinds drawn, one line actor for the fan, all three sites fanned, and two label props.
    QCOMPARE(visual->m_PropByKind.size(), 2);
    QCOMPARE(lineActors(visual->m_MainProps), 1);
    QVERIFY(well.m_Fanned && neighbour.m_Fanned && station.m_Fanned);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 2);
    // The picture is taken of the whole window once the checks above have passed.
    saveScreenshot(m_Window, QStringLiteral("piper-map.png"));
}

QTEST_MAIN(TestPiperMap)
#include "tst_pipermap.moc"
