// Stiff pattern maps in a shown main window, through the local data service:
// new layers from the creation dialog (names, the usage line, cancelled and
// empty retrievals), restored layers with their sections and a restore whose
// samples cannot be loaded, the tree icon and legend picture, the polygon
// shapefile read back with OGR, the setting and property tables, the time
// span, station removal, zooming, and a picture of the demo layer.
#include "support/ChemistryMapBed.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XColorPicker.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XvtkLogoWidget.h"
#include "layers/chemistry/VStiff.h"
#include "layers/chemistry/XStiffFolder.h"
#include "layers/chemistry/XStiffItem.h"
#include "layers/chemistry/XStiffPropertyTable.h"
#include "layers/chemistry/XStiffSettingTable.h"
#include "layers/chemistry/ZStiff.h"
#include "platform/QtColorPicker.h"
#include "shell/Mainform.h"

#include <QDateEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkPropCollection.h>

#include <cmath>
#include <memory>

namespace {

// The Stiff layers as ChemistryMapBed drives them.
struct StiffMapFamily {
    using Folder = XStiffFolder;
    using Item = XStiffItem;
    // Hands the bed the application's Stiff folder, so the folder() calls in the tests below reach
    // the folder that new and restored Stiff layers are added to.
    static XFolder* folder(GAppData& app) { return app.m_StiffFolder; }
    // The tag the bed expects for this family's usage lines; the tests count usageLines() around
    // each addLayer call to see one new line per created layer and none for a failed one.
    static QString usageTag() { return QStringLiteral("XStiffFolder::AddXItem"); }
};

// Deleter that closes the GDAL dataset, so a shapefile opened in a test is closed on every return
// path, including an early return from a failed QVERIFY.
struct StiffDatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

using StiffDataset = std::unique_ptr<GDALDataset, StiffDatasetCloser>;

// Opens the file read-only as vector data and gives back an owning pointer, which is null when
// GDAL cannot open it; callers test it before use.
StiffDataset openStiffShapefile(const QString& path)
{
    // GDALOpenEx returns an opaque handle, hence the cast; the three null arguments leave the
    // driver choice, open options and sibling files to GDAL.
    return StiffDataset(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

// The exterior rings of a polygon shapefile by station id.
QMap<QString, QList<QPointF>> stiffRings(const QString& path)
{
    // When the file cannot be opened, the empty map is returned, so a failed export shows up as an
    // empty result rather than as a crash.
    QMap<QString, QList<QPointF>> rings;
    StiffDataset dataset = openStiffShapefile(path);
    if (!dataset)
        return rings;
    // A shapefile holds a single layer, at index 0.
    OGRLayer* layer = dataset->GetLayer(0);
    // Reading restarts at the first feature, so the loop sees every polygon whatever was read
    // before.
    layer->ResetReading();
    // GetNextFeature hands over a feature the caller must destroy and returns null after the last
    // one, which ends the loop.
    while (OGRFeature* feature = layer->GetNextFeature()) {
        QList<QPointF> points;
        // Only the exterior ring is read; the geometry is taken to be a polygon, as the export
        // writes.
        const OGRLinearRing* ring = feature->GetGeometryRef()->toPolygon()->getExteriorRing();
        // Points are copied in ring order, including the closing point that repeats the first; a
        // hexagon therefore gives 7 points.
        for (int i = 0; i < ring->getNumPoints(); ++i)
            points << QPointF(ring->getX(i), ring->getY(i));
        // Keyed by the StationID text; if two features share an ID, QMap::insert keeps only the
        // later ring.
        rings.insert(QString::fromUtf8(feature->GetFieldAsString("StationID")), points);
        // The feature was handed over by GetNextFeature and is freed here, before the next one is
        // fetched.
        OGRFeature::DestroyFeature(feature);
    }
    return rings;
}

// Scans the visual's main props for the actor that draws with the pattern mapper; it returns null
// when no such actor exists, for example before any draw.
vtkActor* patternActor(VStiff* visual)
{
    for (int i = 0; i < visual->m_MainProps->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(i));
        // The cast brings the pattern mapper to vtkMapper*, the type GetMapper returns, so the two
        // pointers can be compared.
        if (actor && actor->GetMapper() == static_cast<vtkMapper*>(visual->m_PatternMapper))
            return actor;
    }
    return nullptr;
}

// The colour of the patterns' actor; invalid while none is drawn.
QColor actorColor(VStiff* visual)
{
    // Uses the same search as patternActor but returns the first matching actor's colour instead
    // of the actor itself.
    for (int i = 0; i < visual->m_MainProps->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(i));
        if (!actor || actor->GetMapper() != static_cast<vtkMapper*>(visual->m_PatternMapper))
            continue;
        double rgb[3];
        actor->GetProperty()->GetColor(rgb);
        // VTK colours are doubles from 0 to 1; a red of (1, 0, 0) becomes QColor(255, 0, 0), the
        // value the setting tests compare with.
        return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
    }
    // An invalid QColor compares unequal to any real colour, so a missing actor fails the
    // comparison without crashing.
    return QColor();
}

} // namespace

// Mixes QObject, which QTest needs to find the slots, with the bed, which supplies addLayer,
// folder, the window, the local service and the prompt and usage hooks.
class TestStiffMap : public QObject, public ChemistryMapBed<StiffMapFamily>
{
    Q_OBJECT
private slots:
    // QTest runs initTestCase once, init before and cleanup after each test function and each data
    // row, and cleanupTestCase at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndLogged();
    // Each _data function fills a table of rows; QTest then runs the matching test once per row,
    // with init and cleanup around each run.
    void newLayerTakesLowestFreeNumber_data();
    void newLayerTakesLowestFreeNumber();
    void cancelledAndEmptyRetrievals_data();
    void cancelledAndEmptyRetrievals();
    void restoredLayerKeepsSections();
    void failedRestoreKeepsLayer();
    void legendPicture();
    void shapefileExport();
    void shapefileFollowsChecksAndZoom();
    void settingEdits_data();
    void settingEdits();
    void propertyTable();
    void timeSpan();
    void removeFromDisplay();
    void zoomToAllData();
    void visibility();
    void demoLayerScreenshot();

private:
    // qobject_cast gives null when the item's table is not of this class;
    // newLayersAreNamedAndLogged checks that both tables are present.
    XStiffSettingTable* settings(XStiffItem* item) const
    {
        return qobject_cast<XStiffSettingTable*>(item->m_SettingTable);
    }
    XStiffPropertyTable* properties(XStiffItem* item) const
    {
        return qobject_cast<XStiffPropertyTable*>(item->m_PropertyTable);
    }
    // One pixel at height 0 spans units map units.
    void setPixelScale(double units);
    // The view on the layer's first sample, close enough for patterns.
    void zoomIn(XStiffItem* item);
    // The bytes begin with the type name, which the restore tests read off before they hand the
    // stream to restoreItem.
    QByteArray streamOf(XStiffItem* item) const;

    // Returned by the creation-dialog callback; false makes the dialog count as cancelled. init
    // resets it for each test.
    bool m_Accept = true;
    // West edge of the requested area, which always spans 1.5 degrees of longitude from here; the
    // empty-retrieval row moves it to -140.
    double m_West = -122.5;
};

void TestStiffMap::initTestCase()
{
    // The service is started only once, but the lambda reads m_Accept and m_West on every call, so
    // a change a test makes applies to its next addLayer.
    startService(
        [this](ZStiff* data) {
            // Fills the creation dialog's fields: longitude from m_West to m_West + 1.5, latitude
            // from 38 to 40, and the years 2018 and 2019.
            data->m_DataType = 0;
            data->m_MinLongitude = m_West;
            data->m_MaxLongitude = m_West + 1.5;
            data->m_MinLatitude = 38.0;
            data->m_MaxLatitude = 40.0;
            data->m_StartDate = QDateTime(QDate(2018, 1, 1), QTime(0, 0));
            // The end is the last second of the day, so the whole of the last day lies in the
            // span; timeSpan expects end dates stored the same way.
            data->m_EndDate = QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59));
            return m_Accept;
        },
        { 33, 34, 43, 44 });
}

void TestStiffMap::init()
{
    // Resets what cancelledAndEmptyRetrievals changes, so each test begins with an accepted dialog
    // over the default area.
    m_Accept = true;
    m_West = -122.5;
    // Each test gets a fresh window with an empty folder, which the checks rely on: layer names
    // start at #1 and childCount starts at 0.
    showWindow();
}

void TestStiffMap::cleanup()
{
    // Closing the window after each test keeps layers and tables from carrying over into the next
    // one.
    closeWindow();
}

void TestStiffMap::cleanupTestCase()
{
    stopService();
}

void TestStiffMap::setPixelScale(double units)
{
    // Sets the scale at height 0, the height at which worldUnitsPerPixel is later read back.
    ChemistryMapBed::setPixelScale(0.0, units);
}

void TestStiffMap::zoomIn(XStiffItem* item)
{
    // Needs at least one sample, since first() is taken on the sample list.
    const SampleResultForStiffDiagram& first = item->m_StiffData->m_Samples.first();
    m_Service.app->m_Canvas->jumpTo(first.m_X, first.m_Y, 20000.0);
    // At 40 map units per pixel the patterns are large enough to be drawn; Redraw then builds the
    // actors before any test reads m_Drawn or the actor colour.
    setPixelScale(40.0);
    item->Redraw(true);
}

QByteArray TestStiffMap::streamOf(XStiffItem* item) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Uses the same stream version as the restore tests use to read the bytes back.
    out.setVersion(ZObjectData::StreamVersion);
    item->m_StiffData->write(out);
    return bytes;
}

void TestStiffMap::newLayersAreNamedAndLogged()
{
    PromptRecorder prompts;
    // Lines are counted before the additions, so only this test's additions are compared.
    const int logged = usageLines().size();
    XStiffItem* first = addLayer();
    QVERIFY(first && first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Stiff Pattern Map #1"));
    QCOMPARE(first->m_StiffData->m_Name, QStringLiteral("Stiff Pattern Map #1"));
    QCOMPARE(first->type(), 119);
    QCOMPARE(folder()->type(), 3008);
    // A new layer and its folder both start checked, and the new layer becomes the current row of
    // the object list.
    QVERIFY(first->isChecked() && folder()->isChecked());
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(usageLines().size(), logged + 1);
    // A successful creation raises no prompt.
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!first->m_StiffData->m_Samples.isEmpty());
    QVERIFY(settings(first) && properties(first));

    // The tree icon: a black frame round the layer's colour on white.
    const QImage icon = first->data(0, Qt::DecorationRole).value<QPixmap>().toImage();
    // In the 15 by 15 icon, (0,0) lies outside the frame on white, (1,7) is on the frame's left
    // edge, and (7,7) is the centre, filled with the default red.
    QCOMPARE(icon.size(), QSize(15, 15));
    QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(icon.pixelColor(1, 7), QColor(Qt::black));
    QCOMPARE(icon.pixelColor(7, 7), QColor(255, 0, 0));

    XStiffItem* second = addLayer();
    // The second layer takes the next number, and it too adds exactly one usage line.
    QCOMPARE(second->text(0), QStringLiteral("Stiff Pattern Map #2"));
    QCOMPARE(usageLines().size(), logged + 2);
}

void TestStiffMap::newLayerTakesLowestFreeNumber_data()
{
    QTest::addColumn<QStringList>("numbers");   // of the layers already in the folder
    QTest::addColumn<QString>("expected");

    // The expected name takes the lowest number not used by a tree text: {2, 3} gives #1, {1, 3}
    // gives #2, and {1, 2} gives #3.
    QTest::newRow("#1 removed") << QStringList { "2", "3" } << "Stiff Pattern Map #1";
    QTest::newRow("#2 removed") << QStringList { "1", "3" } << "Stiff Pattern Map #2";
    QTest::newRow("#1 and #2 removed") << QStringList { "3", "4" } << "Stiff Pattern Map #1";
    QTest::newRow("none free") << QStringList { "1", "2" } << "Stiff Pattern Map #3";
}

void TestStiffMap::newLayerTakesLowestFreeNumber()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, expected);
    for (const QString& number : numbers) {
        XStiffItem* layer = addLayer();
        QVERIFY(layer);
        // Only the tree text is renamed. With {3, 4}, the first layer is made as #1 and renamed
        // #3, the second is again made as #1 and renamed #4, so the next layer gets #1.
        layer->setText(0, QStringLiteral("Stiff Pattern Map #") + number);
    }
    XStiffItem* added = addLayer();
    QVERIFY(added);
    QCOMPARE(added->text(0), expected);
    // The data's name must follow the tree text that was chosen.
    QCOMPARE(added->m_StiffData->m_Name, expected);
}

void TestStiffMap::cancelledAndEmptyRetrievals_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("west");
    QTest::addColumn<QString>("message");

    // A refused dialog cancels quietly: no layer and no prompt.
    QTest::newRow("cancelled") << false << -122.5 << QString();
    // An area from -140 to -138.5 degrees returns no samples, so the layer is dropped and this
    // message is shown.
    QTest::newRow("nothing in the area") << true << -140.0
                                         << "Could not find any data within the selected area and time period.";
}

void TestStiffMap::cancelledAndEmptyRetrievals()
{
    QFETCH(bool, accept);
    QFETCH(double, west);
    QFETCH(QString, message);
    m_Accept = accept;
    m_West = west;
    PromptRecorder prompts;
    const int logged = usageLines().size();
    // addLayer gives null; the folder stays empty and no usage line is written in either case.
    QVERIFY(!addLayer());
    QCOMPARE(folder()->childCount(), 0);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(usageLines().size(), logged);
}

void TestStiffMap::restoredLayerKeepsSections()
{
    XStiffItem* item = addLayer();
    XStiffSettingTable* table = settings(item);
    // Clicking the header cells of the pattern and legend sections hides their rows, and the
    // restore must bring this hidden state back, as checked below.
    table->CellClicked(XStiffSettingTable::PatternRow, 0);
    table->CellClicked(XStiffSettingTable::LegendSectionRow, 0);
    properties(item)->showSample(0);
    // Collapses the anion group of the property table; after the restore, Sulfate must be hidden
    // while Calcium stays visible.
    properties(item)->CellClicked(XStiffPropertyTable::AnionRow, 0);
    // A main label that is not the default, so the restore has to carry it over.
    item->m_StiffData->m_MainLabel = 2;
    const QByteArray bytes = streamOf(item);

    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    QCOMPARE(type, QStringLiteral("Stiff Pattern Map"));
    PromptRecorder prompts;
    folder()->restoreItem(in);
    // The original layer is child 0, so the restored one is child 1.
    QCOMPARE(folder()->childCount(), 2);
    auto* restored = dynamic_cast<XStiffItem*>(folder()->child(1));
    QVERIFY(restored && restored->m_Created);
    QVERIFY(prompts.messages.isEmpty());
    // The restored layer keeps its stored name #1 and does not take the lowest free number, which
    // would be #2 because #1 is in use.
    QCOMPARE(restored->text(0), QStringLiteral("Stiff Pattern Map #1"));
    // The restored item's data key is the GUID key of the saved data.
    QCOMPARE(restored->m_DataKey, item->m_StiffData->m_GuidKey);
    QCOMPARE(restored->m_StiffData->m_Samples.size(), item->m_StiffData->m_Samples.size());
    QCOMPARE(restored->m_StiffData->m_MainLabel, 2);
    XStiffSettingTable* again = settings(restored);
    QVERIFY(again->isRowHidden(XStiffSettingTable::ShapeRow));
    QVERIFY(again->isRowHidden(XStiffSettingTable::LegendWidthRow));
    QVERIFY(!again->isRowHidden(XStiffSettingTable::NameRow));
    QVERIFY(!again->isRowHidden(XStiffSettingTable::EndDateRow));
    // The start-date editor shows the stored first day of 2018.
    QCOMPARE(again->cellWidget(XStiffSettingTable::StartDateRow, 1)->property("date").toDate(), QDate(2018, 1, 1));
    // The property rows are filled only by showSample, so it runs before their hidden state is
    // checked.
    properties(restored)->showSample(0);
    QVERIFY(properties(restored)->isRowHidden(XStiffPropertyTable::SulfateRow));
    QVERIFY(!properties(restored)->isRowHidden(XStiffPropertyTable::CalciumRow));
}

void TestStiffMap::failedRestoreKeepsLayer()
{
    XStiffItem* item = addLayer();
    // A size index other than the default, tracked through the failed restore and the save that
    // follows.
    item->m_StiffData->m_SizeIndex = 4;
    const QByteArray bytes = streamOf(item);
    // Collects every service operation that received either query while the layer was created, so
    // that a restore which reruns them can be made to fail.
    const QStringList operations = m_Service.service.operationsReceiving(item->m_StiffData->groundwaterSamplesSql())
        + m_Service.service.operationsReceiving(item->m_StiffData->wellsInAreaSql());
    QVERIFY(operations.size() >= 2);

    // The service fails, and then no sample is left in the stored span.
    for (int round = 0; round < 2; ++round) {
        QByteArray stored = bytes;
        if (round == 0) {
            // Each operation is given the same fault command, so every reload fails in the first
            // round.
            for (const QString& operation : operations)
                QVERIFY(m_Service.service.injectFault(operation + QStringLiteral(" fail 20")));
        } else {
            // The faults are cleared, so in the second round only the stored time span leaves the
            // result empty.
            QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
            ZStiff empty;
            QDataStream in(bytes);
            in.setVersion(ZObjectData::StreamVersion);
            QString type;
            in >> type;
            // read takes the body after the type name, while write puts out both, as streamOf's
            // output shows; the type is therefore read off first.
            empty.read(in);
            // Two days in 1950, far outside the span of the test data, so the working service
            // returns no sample.
            empty.m_StartDate = QDateTime(QDate(1950, 1, 1), QTime(0, 0));
            empty.m_EndDate = QDateTime(QDate(1950, 1, 2), QTime(0, 0));
            stored.clear();
            QDataStream out(&stored, QIODevice::WriteOnly);
            out.setVersion(ZObjectData::StreamVersion);
            empty.write(out);
        }
        QDataStream in(stored);
        in.setVersion(ZObjectData::StreamVersion);
        QString type;
        in >> type;
        PromptRecorder prompts;
        const int before = folder()->childCount();
        folder()->restoreItem(in);
        // The layer is kept despite the failure: one child more, marked created, with no samples,
        // its size index intact, and one prompt naming it.
        QCOMPARE(folder()->childCount(), before + 1);
        auto* restored = dynamic_cast<XStiffItem*>(folder()->child(before));
        QVERIFY(restored && restored->m_Created);
        QVERIFY(restored->m_StiffData->m_Samples.isEmpty());
        QCOMPARE(restored->m_StiffData->m_SizeIndex, 4);
        QCOMPARE(prompts.texts(), QStringList { XStiffItem::restoreFailureText(QStringLiteral("Stiff Pattern Map #1")) });

        // Saved again, the layer keeps its stations and settings.
        const QByteArray resaved = streamOf(restored);
        // Clears the faults again, so the next round and later tests get a working service.
        QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
        ZStiff back;
        QDataStream reread(resaved);
        reread.setVersion(ZObjectData::StreamVersion);
        reread >> type;
        back.read(reread);
        const QStringList& ids = item->m_StiffData->m_StationIDs;
        // Compared as sets, so the order of the station IDs is not checked, only that the re-saved
        // layer lists the same stations.
        QCOMPARE(QSet<QString>(back.m_StationIDs.begin(), back.m_StationIDs.end()),
            QSet<QString>(ids.begin(), ids.end()));
        QCOMPARE(back.m_SizeIndex, 4);
    }
}

void TestStiffMap::legendPicture()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    item->DrawOnMapLegend();
    const QImage picture = data->m_Legend.m_Picture;
    QCOMPARE(picture.size(), QSize(400, 260));
    // Each corner of the hexagon, give or take the rasteriser's pixel, is
    // the layer's colour, and the pixel beyond it outward is not.
    const QPoint corners[] = { { 100, 78 }, { 266, 78 }, { 300, 148 }, { 240, 218 }, { 177, 218 }, { 80, 148 } };
    // Offsets pair with the corners by index and point away from the hexagon's centre.
    const QPoint outward[] = { { -2, -2 }, { 2, -2 }, { 2, 0 }, { 2, 2 }, { -2, 2 }, { -2, 0 } };
    for (int i = 0; i < 6; ++i) {
        bool coloured = false;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy)
                coloured = coloured || picture.pixelColor(corners[i] + QPoint(dx, dy)) == data->m_Color;
        }
        QVERIFY2(coloured, qPrintable(QStringLiteral("corner %1").arg(i)));
        // The pixel two steps outward must differ, so the shape does not run past its corner.
        QVERIFY(picture.pixelColor(corners[i] + outward[i]) != data->m_Color);
    }
    // Inside the pattern and outside it on the white background.
    QCOMPARE(picture.pixelColor(150, 148), data->m_Color);
    QCOMPARE(picture.pixelColor(40, 100), QColor(Qt::white));
    // The scale text for the default size; at size index 4 it becomes 35.00.
    QCOMPARE(XStiffItem::legendScaleText(*data), QStringLiteral("65.33"));

    // Without a name the picture is lower; at width 0 there is none.
    data->m_Name = QStringLiteral("  ");
    item->DrawOnMapLegend();
    QCOMPARE(data->m_Legend.m_Picture.size(), QSize(400, 200));
    data->m_Legend.m_WidthSetting = 0;
    item->DrawOnMapLegend();
    QVERIFY(data->m_Legend.m_Picture.isNull());

    // Made on the map, the legend can be moved but not resized.
    data->m_Legend.m_WidthSetting = 20;
    data->m_Legend.m_Visible = true;
    item->CreateOnMapLegend();
    QVERIFY(item->m_LegendWidget);
    QVERIFY(!item->m_LegendWidget->GetResizable());
}

void TestStiffMap::shapefileExport()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    // With the ion-balance check off, every station exports its first sample, which the feature
    // count below relies on.
    data->m_CheckIonBalance = false;
    // At 8 map units per pixel the ring positions can be worked out from the sample values.
    setPixelScale(8.0);
    QTemporaryDir dir;
    // Another shapefile's projection file of the first-dot name stays.
    QFile other(dir.filePath(QStringLiteral("a.prj")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("other");
    other.close();
    const QString path = dir.filePath(QStringLiteral("a.b.shp"));
    PromptRecorder prompts;
    // The recorder answers the save-file dialog with this path.
    prompts.fileAnswers.enqueue(path);
    item->ExportToShapefile();
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.b.prj"))));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("other"));
    other.close();

    StiffDataset dataset = openStiffShapefile(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(layer->GetGeomType(), wkbPolygon);
    OGRFeatureDefn* fields = layer->GetLayerDefn();
    QStringList names;
    for (int i = 0; i < fields->GetFieldCount(); ++i)
        names << QString::fromUtf8(fields->GetFieldDefn(i)->GetNameRef());
    QCOMPARE(names,
        QStringList({ "StationID", "Name", "SampleID", "SampleDT", "Conc_unit", "Ca", "Mg", "K", "Na", "CACO3", "CO3",
            "HCO3", "SO4", "Cl", "Silica", "F", "TDS", "meq_unit", "Ca_meq", "Mg_meq", "K_meq", "Na_meq", "CACO3_meq",
            "CO3_meq", "HCO3_meq", "SO4_meq", "Cl_meq", "IonBalance", "TDSBalance" }));
    // Asked for 255 characters; the driver keeps at most 254.
    QCOMPARE(fields->GetFieldDefn(1)->GetWidth(), 254);

    // One polygon per station, from its first sample.
    QMap<int, SampleResultForStiffDiagram> first;
    // Keeps the first sample of each station in sample order, the one the export turns into a
    // polygon.
    for (const SampleResultForStiffDiagram& s : qAsConst(data->m_Samples)) {
        if (!first.contains(s.m_StationID))
            first.insert(s.m_StationID, s);
    }
    QCOMPARE(int(layer->GetFeatureCount()), first.size());
    layer->ResetReading();
    OGRFeature* feature = layer->GetNextFeature();
    QVERIFY(feature);
    // StationID is stored as text and is turned back into an int to find the matching sample.
    const SampleResultForStiffDiagram s = first.value(QString::fromUtf8(feature->GetFieldAsString("StationID")).toInt());
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("SampleID")), QString::number(s.m_SampleID));
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Conc_unit")), QStringLiteral("mg/L"));
    QCOMPARE(feature->GetFieldAsDouble("Silica"), s.m_Silica);
    QVERIFY(s.m_Silica > 0.0);
    // Calcium in meq/L is mg/L times its charge of 2 divided by 40.08; for example 40.08 mg/L
    // gives 2 meq/L.
    QVERIFY(qAbs(feature->GetFieldAsDouble("Ca_meq") - 2.0 * s.m_Calcium / 40.08) < 1e-9);
    QCOMPARE(feature->GetFieldAsInteger("IonBalance"), s.m_IonBalanceOK ? 1 : 0);
    // The sample time is stored in seconds and written as text in the form year/month/day
    // hour:minute:second.
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("SampleDT")),
        XUtility::secondsToDateTime(s.m_SampleDate).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    // The clockwise ring from Cl at the upper right: 15 px rows, 0.1 x 15 px per meq/L.
    const OGRLinearRing* ring = feature->GetGeometryRef()->toPolygon()->getExteriorRing();
    // Six corners plus the closing point that repeats the first.
    QCOMPARE(ring->getNumPoints(), 7);
    const double pixel = m_Service.app->m_Canvas->worldUnitsPerPixel(0.0);
    // Confirms that the scale took effect before ring positions are derived from it.
    QVERIFY(qAbs(pixel - 8.0) < 1e-6);
    // Point 0 is chloride, on the right: 1 meq/L (35.45 mg/L) at 8 units per pixel lies 12 map
    // units east, and half of a 15 px row lies 60 units up.
    QVERIFY(qAbs(ring->getX(0) - (s.m_X + s.m_Chloride / 35.45 * pixel * 1.5)) < 1e-6);
    QVERIFY(qAbs(ring->getY(0) - (s.m_Y + pixel * 7.5)) < 1e-6);
    // Point 4 is calcium, the same distance rule applied to the left of the station.
    QVERIFY(qAbs(ring->getX(4) - (s.m_X - 2.0 * s.m_Calcium / 40.08 * pixel * 1.5)) < 1e-6);
    QVERIFY(ring->isClockwise());
    OGRFeature::DestroyFeature(feature);
}

void TestStiffMap::shapefileFollowsChecksAndZoom()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    // A station whose first sample fails the ion balance, with a later one that passes.
    int station = -1;
    // Looks for the first two neighbouring samples of one station, marks the earlier as failing
    // and the later as passing; this relies on a station's samples lying next to each other.
    for (int i = 1; i < data->m_Samples.size() && station < 0; ++i) {
        const SampleResultForStiffDiagram& s = data->m_Samples.at(i);
        if (s.m_StationID == data->m_Samples.at(i - 1).m_StationID) {
            station = s.m_StationID;
            data->m_Samples[i - 1].m_IonBalanceOK = false;
            data->m_Samples[i].m_IonBalanceOK = true;
        }
    }
    // Fails when no station has two neighbouring samples.
    QVERIFY(station > 0);
    QTemporaryDir dir;
    // Each export answers the dialog with a new file in the same folder and reads its rings back
    // by station.
    const auto exported = [&](const QString& name) {
        PromptRecorder prompts;
        prompts.fileAnswers.enqueue(dir.filePath(name));
        item->ExportToShapefile();
        return stiffRings(dir.filePath(name));
    };
    setPixelScale(8.0);
    data->m_CheckIonBalance = true;
    const auto checked = exported(QStringLiteral("checked.shp"));
    QVERIFY(!checked.isEmpty());
    // With the check on, the station is left out, because its first sample fails even though a
    // later one passes.
    QVERIFY(!checked.contains(QString::number(station)));
    data->m_CheckIonBalance = false;
    const auto wide = exported(QStringLiteral("wide.shp"));
    // With the check off, the same station is exported.
    QVERIFY(wide.contains(QString::number(station)));

    // Zoomed in by two the patterns are half as large; below half a map unit
    // per pixel they keep that size.
    const auto width = [](const QList<QPointF>& ring) { return ring.at(0).x() - ring.at(4).x(); };
    const QString id = wide.firstKey();
    // Half the units per pixel gives half the width.
    setPixelScale(4.0);
    QVERIFY(qAbs(width(exported(QStringLiteral("half.shp")).value(id)) - width(wide.value(id)) / 2.0) < 1e-6);
    setPixelScale(0.1);
    // 0.1 is below 0.5, so the width is that at 0.5 units per pixel: 8 / 0.5 gives one sixteenth
    // of the width at 8.
    QVERIFY(qAbs(width(exported(QStringLiteral("least.shp")).value(id)) - width(wide.value(id)) / 16.0) < 1e-6);
}

void TestStiffMap::settingEdits_data()
{
    // Each row names the setting row, the value for its widget and the effect checked after
    // ValueChanged.
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("effect");

    QTest::newRow("legend width 20 to 40") << int(XStiffSettingTable::LegendWidthRow) << QVariant(40) << "width";
    QTest::newRow("reset while hidden") << int(XStiffSettingTable::ResetRow) << QVariant() << "reset";
    // Index 0 is taken here to be the label already shown, so nothing is redrawn and the actor
    // stays red although the data says green.
    QTest::newRow("same display label") << int(XStiffSettingTable::LabelDisplayRow) << QVariant(0) << "no redraw";
    QTest::newRow("other display label") << int(XStiffSettingTable::LabelDisplayRow) << QVariant(2) << "redraw";
    // Index 1 gives a tolerance of 1.0, after which every sample is checked again.
    QTest::newRow("ion tolerance") << int(XStiffSettingTable::IonToleranceRow) << QVariant(1) << "recheck";
    QTest::newRow("colour") << int(XStiffSettingTable::ColorRow) << QVariant(QColor(Qt::blue)) << "icon";
    QTest::newRow("size") << int(XStiffSettingTable::SizeRow) << QVariant(4) << "size";
    QTest::newRow("blank name") << int(XStiffSettingTable::NameRow) << QVariant(QStringLiteral("  ")) << "blank";
}

void TestStiffMap::settingEdits()
{
    QFETCH(int, row);
    QFETCH(QVariant, value);
    QFETCH(QString, effect);
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    XStiffSettingTable* table = settings(item);
    // The setting table has 25 rows.
    QCOMPARE(table->rowCount(), 25);
    // Draws the patterns, so the actor exists and shows the default red.
    zoomIn(item);
    QCOMPARE(actorColor(item->m_StiffVisual), QColor(255, 0, 0));
    // Display sizes before the edit, used by the width case.
    const double displayWidth = data->m_Legend.m_Size.x;
    const double displayHeight = data->m_Legend.m_Size.y;
    // A colour only a redraw brings to the map.
    data->m_Color = QColor(Qt::green);
    // Opacity and position are set away from their defaults, so the reset case can see them go
    // back.
    data->m_Legend.m_Opacity = 50.0;
    data->m_Legend.m_Position = ZPoint2D(30.0, 70.0);
    PromptRecorder prompts;

    // The new value is set through whatever widget the row holds; a row without a handled widget
    // keeps its current value.
    if (auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(row, 1)))
        slider->setValue(value.toFloat());
    else if (auto* box = qobject_cast<XComboBox*>(table->cellWidget(row, 1)))
        box->setCurrentIndex(value.toInt());
    else if (auto* picker = qobject_cast<XColorPicker*>(table->cellWidget(row, 1)))
        picker->m_Picker->setCurrentColor(value.value<QColor>());
    else if (row == XStiffSettingTable::NameRow)
        table->item(row, 1)->setText(value.toString());
    // Applies the cell the way an edit by the user would.
    table->ValueChanged(row, 1);

    if (effect == QLatin1String("width")) {
        QCOMPARE(data->m_Legend.m_WidthSetting, 40);
        // Going from 20 to 40 doubles the display width and leaves the height as it was.
        QCOMPARE(data->m_Legend.m_Size.x, 2.0 * displayWidth);
        QCOMPARE(data->m_Legend.m_Size.y, displayHeight);
        // From a stored width of 0 nothing scales: the display width stays.
        data->m_Legend.m_WidthSetting = 0;
        qobject_cast<XSliderControl*>(table->cellWidget(row, 1))->setValue(30.0f);
        table->ValueChanged(row, 1);
        QCOMPARE(data->m_Legend.m_WidthSetting, 30);
        QCOMPARE(data->m_Legend.m_Size.x, 2.0 * displayWidth);
    } else if (effect == QLatin1String("reset")) {
        // After the reset the legend is hidden, with width 20, opacity 85, position (6, 50) and
        // width 200, and the opacity slider shows 85 as well.
        QVERIFY(!data->m_Legend.m_Visible);
        QCOMPARE(data->m_Legend.m_WidthSetting, 20);
        QCOMPARE(data->m_Legend.m_Opacity, 85.0);
        QCOMPARE(data->m_Legend.m_Position.x, 6.0);
        QCOMPARE(data->m_Legend.m_Position.y, 50.0);
        QCOMPARE(data->m_Legend.m_Size.x, 200.0);
        auto* opacity = qobject_cast<XSliderControl*>(table->cellWidget(XStiffSettingTable::LegendOpacityRow, 1));
        QCOMPARE(opacity->value(), 85.0f);
    } else if (effect == QLatin1String("no redraw")) {
        QCOMPARE(actorColor(item->m_StiffVisual), QColor(255, 0, 0));
    } else if (effect == QLatin1String("redraw")) {
        QCOMPARE(data->m_LabelDisplay, 2);
        QCOMPARE(actorColor(item->m_StiffVisual), QColor(Qt::green));
    } else if (effect == QLatin1String("recheck")) {
        QCOMPARE(data->m_IonBalanceTolerance, 1.0);
        int failing = 0;
        for (const SampleResultForStiffDiagram& s : qAsConst(data->m_Samples)) {
            // Every sample's flag matches the check at tolerance 1.0, and at least one fails, so
            // the new tolerance made a difference.
            QCOMPARE(s.m_IonBalanceOK, ZStiff::ionBalanceOK(s, 1.0));
            failing += s.m_IonBalanceOK ? 0 : 1;
            // The redraw followed the recheck: no failing sample is drawn.
            QVERIFY(!s.m_Drawn || s.m_IonBalanceOK);
        }
        QVERIFY(failing > 0);
    } else if (effect == QLatin1String("icon")) {
        QCOMPARE(data->m_Color, QColor(Qt::blue));
        QCOMPARE(actorColor(item->m_StiffVisual), QColor(Qt::blue));
        const QImage icon = item->data(0, Qt::DecorationRole).value<QPixmap>().toImage();
        // The centre pixel of the tree icon follows the new colour.
        QCOMPARE(icon.pixelColor(7, 7), QColor(Qt::blue));
    } else if (effect == QLatin1String("size")) {
        QCOMPARE(data->m_SizeIndex, 4);
        QCOMPARE(XStiffItem::legendScaleText(*data), QStringLiteral("35.00"));
    } else if (effect == QLatin1String("blank")) {
        // A blank name is refused with this prompt; the cell and the tree text go back to the old
        // name.
        QCOMPARE(prompts.texts(), QStringList { "The name of the object may not be blank.\n\n" });
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("Stiff Pattern Map #1"));
        QCOMPARE(item->text(0), QStringLiteral("Stiff Pattern Map #1"));
    }
    if (effect != QLatin1String("blank"))
        QVERIFY(prompts.messages.isEmpty());
}

void TestStiffMap::propertyTable()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    SampleResultForStiffDiagram& s = data->m_Samples[0];
    // Seven decimals show as six significant digits, 0.123457, and the meq value in brackets is 2
    // × 0.1234567 / 40.08 ≈ 0.006161.
    s.m_Calcium = 0.1234567;
    // A negative TDS is shown as it is, as -1.
    s.m_TDS = -1.0;
    XStiffPropertyTable* table = properties(item);
    table->showSample(0);
    // The property table has 19 rows once a sample is shown.
    QCOMPARE(table->rowCount(), 19);
    QCOMPARE(table->item(XStiffPropertyTable::CalciumRow, 0)->text(), QStringLiteral("Calcium [Ca 2+]"));
    QCOMPARE(table->item(XStiffPropertyTable::CalciumRow, 1)->text(), QStringLiteral("0.123457 (0.006161)"));
    QCOMPARE(table->item(XStiffPropertyTable::MeasuredTdsRow, 0)->text(), QStringLiteral("Measured TDS "));
    QCOMPARE(table->item(XStiffPropertyTable::MeasuredTdsRow, 1)->text(), QStringLiteral("-1"));
    QCOMPARE(table->item(XStiffPropertyTable::StationIdRow, 1)->text(), QString::number(s.m_StationID));
    QCOMPARE(table->item(XStiffPropertyTable::SampleDateRow, 1)->text(),
        XUtility::secondsToDateTime(s.m_SampleDate).toString(QStringLiteral("MM/dd/yyyy")));
    // The expected calculated TDS: 4.43 times the nitrate-N plus 0.6 times the alkalinity, plus
    // the other ions and silica.
    const double calculated = 4.43 * s.m_NitrateN + 0.6 * s.m_Alkalinity + s.m_Calcium + s.m_Magnesium + s.m_Sodium
        + s.m_Potassium + s.m_Chloride + s.m_Sulfate + s.m_Fluoride + s.m_Silica;
    QCOMPARE(table->item(XStiffPropertyTable::CalculatedTdsRow, 1)->text(), XStiffPropertyTable::valueText(calculated));
    // Six significant digits, in exponent form for large values: 1234567 becomes 1.23457E+06.
    QCOMPARE(XStiffPropertyTable::valueText(1234567.0), QStringLiteral("1.23457E+06"));

    // A pick fills it; an index beyond the samples empties it.
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(table->item(XStiffPropertyTable::SampleIdRow, 1)->text(), QString::number(data->m_Samples[1].m_SampleID));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("1"));
    QCOMPARE(item->m_CurrentRecord, QStringLiteral("1"));
    // An index one past the last sample empties the table.
    table->showSample(data->m_Samples.size());
    QCOMPARE(table->rowCount(), 0);
}

void TestStiffMap::timeSpan()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    XStiffSettingTable* table = settings(item);
    properties(item)->showSample(0);
    const int before = data->m_Samples.size();

    table->m_StartDate->setDate(QDate(2019, 1, 1));
    table->startDateEditFinished();
    // The new start is stored at midnight, the samples are queried again and fewer remain, the
    // property table is emptied, and the end editor's minimum moves to the new start.
    QCOMPARE(data->m_StartDate, QDateTime(QDate(2019, 1, 1), QTime(0, 0)));
    QVERIFY(!m_Service.service.operationsReceiving(data->groundwaterSamplesSql()).isEmpty());
    QVERIFY(data->m_Samples.size() < before);
    QCOMPARE(properties(item)->rowCount(), 0);
    QCOMPARE(table->m_EndDate->minimumDate(), QDate(2019, 1, 1));

    table->m_EndDate->setDate(QDate(2019, 6, 30));
    table->endDateEditFinished();
    // The new end is stored as the last second of that day, and the samples are queried again.
    QCOMPARE(data->m_EndDate, QDateTime(QDate(2019, 6, 30), QTime(23, 59, 59)));
    QVERIFY(!m_Service.service.operationsReceiving(data->groundwaterSamplesSql()).isEmpty());

    // A start after the end is refused and changes nothing.
    PromptRecorder prompts;
    // Raises the maximum, so the editor's range does not hold back the 2020 date.
    table->m_StartDate->setMaximumDate(QDate(2030, 1, 1));
    table->m_StartDate->setDate(QDate(2020, 1, 1));
    table->startDateEditFinished();
    QCOMPARE(prompts.texts(), QStringList { "Start Date may not be later than End Date." });
    // The refused start leaves the stored start as it was.
    QCOMPARE(data->m_StartDate, QDateTime(QDate(2019, 1, 1), QTime(0, 0)));
}

void TestStiffMap::removeFromDisplay()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    zoomIn(item);
    int drawn = -1;
    // Index of the first drawn sample; the loop stops once one is found.
    for (int i = 0; i < data->m_Samples.size() && drawn < 0; ++i)
        drawn = data->m_Samples.at(i).m_Drawn ? i : -1;
    QVERIFY(drawn >= 0);
    const int station = data->m_Samples.at(drawn).m_StationID;
    const int stations = data->m_StationIDs.size();

    // A text that is not a number and an index equal to the sample count both remove nothing.
    item->RemoveFeature(QStringLiteral("x"));
    item->RemoveFeature(QString::number(data->m_Samples.size()));
    QCOMPARE(data->m_StationIDs.size(), stations);

    // Removing one sample removes its whole station: one station fewer, and no sample of it is
    // left.
    item->RemoveFeature(QString::number(drawn));
    QCOMPARE(data->m_StationIDs.size(), stations - 1);
    QVERIFY(!data->m_StationIDs.contains(QString::number(station)));
    for (const SampleResultForStiffDiagram& s : qAsConst(data->m_Samples))
        QVERIFY(s.m_StationID != station);
    // The next drawn sample is the pick and fills the property table.
    int next = -1;
    // The first drawn sample after the removal must become the current record and fill the
    // property table.
    for (int i = 0; i < data->m_Samples.size() && next < 0; ++i)
        next = data->m_Samples.at(i).m_Drawn ? i : -1;
    QVERIFY(next >= 0);
    QCOMPARE(item->m_CurrentRecord, QString::number(next));
    QCOMPARE(properties(item)->item(XStiffPropertyTable::SampleIdRow, 1)->text(),
        QString::number(data->m_Samples.at(next).m_SampleID));
}

void TestStiffMap::zoomToAllData()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    const SampleResultForStiffDiagram one = data->m_Samples.first();
    // Two copies of one sample, the second 300 map units east.
    data->m_Samples = { one, one };
    data->m_Samples[1].m_X += 300.0;
    // The flight's scale comes from the map's size when it starts (the canvas may still settle).
    m_Service.app->UpdateViewSizePerScale();
    const double expected
        = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    item->ZoomToAllData();
    double focal[3];
    canvas->m_Camera->GetFocalPoint(focal);
    // The camera centres on the midpoint, 150 east of the first sample, within 1 map unit.
    QVERIFY(qAbs(focal[0] - (one.m_X + 150.0)) < 1.0);
    QVERIFY(qAbs(focal[1] - one.m_Y) < 1.0);
    // Relative tolerance, since the expected scale depends on the window's size.
    QVERIFY(qAbs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestStiffMap::visibility()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    zoomIn(item);
    vtkRenderer* renderer = m_Service.app->m_Renderer;
    vtkActor* actor = patternActor(item->m_StiffVisual);
    // After zoomIn, the pattern actor is part of the renderer.
    QVERIFY(actor && renderer->HasViewProp(actor));
    item->FeaturePicked(QStringLiteral("0"), -1);
    // Picking sample 0 makes this layer's visual the selected item.
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);

    // Unchecked: off the map, the pick released, the flag stored.
    item->setChecked(false, true);
    // Unchecking stores the flag, undraws the layer, removes the actor from the renderer and
    // releases the selection.
    QVERIFY(!data->m_ItemChecked && !data->m_Drawn);
    QVERIFY(!renderer->HasViewProp(actor));
    QVERIFY(m_Service.app->m_SelectedItem != item->m_Visual);

    item->setChecked(true, true);
    QVERIFY(data->m_ItemChecked && data->m_Drawn);
    // The actor is looked up again after the redraw, and the check is made on whatever actor now
    // carries the pattern mapper.
    actor = patternActor(item->m_StiffVisual);
    QVERIFY(actor && renderer->HasViewProp(actor));

    // Without child rows, hiding and showing all items redraw the layer.
    item->hideAllItems();
    QVERIFY(data->m_Drawn);
    item->showAllItems();
    QVERIFY(data->m_Drawn && renderer->HasViewProp(patternActor(item->m_StiffVisual)));
}

void TestStiffMap::demoLayerScreenshot()
{
    XStiffItem* item = addLayer();
    ZStiff* data = item->m_StiffData;
    // Labels and the legend are turned on, so the picture shows them along with the patterns.
    data->m_MainLabel = 2;
    data->m_LabelDisplay = 2;
    data->m_Legend.m_Visible = true;
    zoomIn(item);
    item->CreateOnMapLegend();
    QVERIFY(item->m_LegendWidget);
    saveScreenshot(m_Window, QStringLiteral("stiff-map.png"));
    int drawn = 0;
    for (const SampleResultForStiffDiagram& s : qAsConst(data->m_Samples))
        drawn += s.m_Drawn ? 1 : 0;
    // At least one pattern was drawn, so the picture is not an empty map.
    QVERIFY(drawn > 0);
}

// Creates the application and runs the slots; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestStiffMap)
#include "tst_stiffmap.moc"
