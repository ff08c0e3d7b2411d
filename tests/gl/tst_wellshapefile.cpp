// Shapefile export of a well collection, read back with OGR: the wells of a
// collection loaded through the local data service as points with their 24
// fields in the user's units (no-data values kept), the shown baselines as
// polylines, the projection file, and an old shapefile that survives a failed
// export over it.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace {

// Closes the dataset through GDALClose when the owning pointer is destroyed; a null pointer never
// reaches it, because std::unique_ptr does not call its deleter when it is empty.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// Opens the path read-only as a vector dataset and returns an empty Dataset when GDAL cannot open
// it, so callers check it with QVERIFY before use.
Dataset openShapefile(const QString& path)
{
    return Dataset(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

// Maps each file name in the folder to its bytes, so two snapshots can be compared byte for byte.
// Hidden files are included so that no file escapes the comparison, and files that cannot be
// opened are left out.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
    }
    return contents;
}

// The features of the layer by their "WellID".
QMap<QString, std::shared_ptr<OGRFeature>> featuresById(OGRLayer* layer)
{
    // QMap keeps its keys sorted, and a second feature with the same WellID replaces the first
    // one, whose shared_ptr then deletes it.
    QMap<QString, std::shared_ptr<OGRFeature>> features;
    // Rewinds the layer so that every feature is read, even if the layer was iterated before.
    layer->ResetReading();
    while (OGRFeature* feature = layer->GetNextFeature())
        features.insert(QString::fromUtf8(feature->GetFieldAsString("WellID")), std::shared_ptr<OGRFeature>(feature));
    return features;
}

} // namespace

class TestWellShapefile : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase once, then wraps each test slot in init and cleanup, so every test
    // starts from freshly loaded wells and an empty temporary folder.
    void initTestCase();
    void init();
    void cleanup();

    void wellFieldsAndValues_data();
    void wellFieldsAndValues();
    void unconvertibleLengthsAreNoData();
    void noDisplayedWellWritesAnEmptyLayer();
    void cancelledExportWritesNothing();
    void failedExportKeepsTheOldShapefile();
    void shownBaselinesArePolylines();
    void noShownBaselineAsksForNoFile();

private:
    QString exportWells(const QString& name);

    WellTestService m_Service;
    QStringList m_WellIDs;
    // Holds the collection under test; cleanup destroys it, and init builds a new one.
    std::unique_ptr<XStationItem> m_Item;
    // Recreated in init, so each export writes into an empty folder that is removed with it.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestWellShapefile::initTestCase()
{
    // Registers the GDAL drivers, which both the exports and openShapefile look up by name.
    GDALAllRegister();
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    m_Service.app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Factors are keyed by a pair of unit IDs, one pair for each direction: the data rows read 86
    // to 85 as metres shown in feet, with 3.2808399, and 85 to 86 as feet shown in metres, with
    // 0.3048. Any pair not listed, such as 105 to 86, has no factor.
    m_Service.app->m_DBUnitConversionTable.m_Factors = { { { 86, 85 }, 3.2808399 }, { { 85, 86 }, 0.3048 } };
    // The tests need three wells: one with full values, one with no data and one that is hidden.
    m_WellIDs = SqliteFile::rows(m_Service.valley(), QStringLiteral("select WellID from Well order by WellID limit 3"));
    QCOMPARE(m_WellIDs.size(), 3);
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
}

void TestWellShapefile::init()
{
    // Resets the unit system, because wellFieldsAndValues and unconvertibleLengthsAreNoData change
    // it.
    g_CurrentUser->m_UnitSystemID = 1;
    auto* data = new ZStationData;
    data->m_WellIDs = m_WellIDs;
    QVERIFY(data->LoadStationData(m_WellIDs));
    m_Item = std::make_unique<XStationItem>(nullptr, QStringLiteral("Wells"));
    m_Item->m_CollectionData = data;
    m_Item->m_Data = data;
    // Starts with every well shown, so each test hides only the wells it needs to hide.
    for (WellData& well : data->m_Wells)
        well.Displayed = true;
    m_Dir = std::make_unique<QTemporaryDir>();
}

void TestWellShapefile::cleanup()
{
    m_Item.reset();
    // Clears the level records set by wellFieldsAndValues, so they cannot feed GWL values into
    // later tests.
    m_Service.app->m_DBGWLByTimePeriodData.m_Records.clear();
}

QString TestWellShapefile::exportWells(const QString& name)
{
    const QString path = m_Dir->filePath(name);
    PromptRecorder prompts;
    // Queues the path as the answer to the save-file prompt, so the export runs without a user.
    // The recorder is destroyed when this method returns.
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportWellsToShapefile();
    return path;
}

void TestWellShapefile::wellFieldsAndValues_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("factor");
    // Columns are the user's unit system, the well's length unit, the expected "Unit" text and the
    // factor applied to each length. For example, the second row expects GS to be 101.25 × 0.3048
    // = 30.861.
    QTest::newRow("feet shown in feet") << 1 << 85 << "[ft]" << 1.0;
    QTest::newRow("feet shown in metres") << 2 << 85 << "[m]" << 0.3048;
    QTest::newRow("metres shown in feet") << 1 << 86 << "[ft]" << 3.2808399;
}

void TestWellShapefile::wellFieldsAndValues()
{
    QFETCH(int, unitSystem);
    QFETCH(int, lengthUnit);
    QFETCH(QString, unit);
    QFETCH(double, factor);
    g_CurrentUser->m_UnitSystemID = unitSystem;
    ZStationData* data = m_Item->m_CollectionData;

    // The first well carries chosen values, the second no data in every
    // length, the third is hidden.
    WellData& full = data->m_Wells[m_WellIDs[0]];
    full.LengthUnitID = lengthUnit;
    full.GSElevation = 101.25;
    full.RPElevation = 102.5;
    full.WellDepth = 300.0;
    full.MinPerforatedDepth = 120.0;
    full.MaxPerforatedDepth = 180.0;
    full.SustainabilityMetric = 40.0;
    full.PumpingThreshold = 60.0;
    full.BOAElevation = -50.5;
    full.WellStatusID = 2;
    full.WellSiteUseID = 3;
    full.WellSiteTypeID = 1;
    full.CompletionDate = QDateTime(QDate(1998, 7, 4), QTime(10, 30));
    full.MapX = 1000.5;
    full.MapY = -2000.25;
    WellData& empty = data->m_Wells[m_WellIDs[1]];
    empty.LengthUnitID = lengthUnit;
    empty.WellStatusID = 99;
    // Every length field of the second well is set to the no-data value. Its status ID 99 has no
    // lookup name, so WS_Status is expected to be empty.
    for (double* value : { &empty.GSElevation, &empty.RPElevation, &empty.WellDepth, &empty.MinPerforatedDepth,
             &empty.MaxPerforatedDepth, &empty.SustainabilityMetric, &empty.PumpingThreshold, &empty.BOAElevation })
        *value = -999999.0;
    // The hidden well must be left out of the layer, so only two features are expected.
    data->m_Wells[m_WellIDs[2]].Displayed = false;
    // The alias has leading, trailing and repeated spaces. The export is expected to trim them and
    // collapse the repeats to single spaces.
    data->m_AliasList.m_IDToName = { { m_WellIDs[0], QStringLiteral("  North  field   well ") } };
    m_Service.app->m_TimePeriodID = 7;
    const double levelTime = XUtility::dateTimeToSeconds(QDateTime(QDate(2021, 3, 9), QTime(8, 0)));
    // Only the first record has the current time period, 7, so only the first well gets a GWL and
    // a DateGWL. The second well's record, with period 6, leaves its GWL at no data.
    m_Service.app->m_DBGWLByTimePeriodData.m_Records = { GWLByTimePeriodRecord(m_WellIDs[0].toInt(), 7, 88.125, levelTime),
        GWLByTimePeriodRecord(m_WellIDs[1].toInt(), 6, 10.0, levelTime) };

    const QString path = exportWells(QStringLiteral("wells.shp"));
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("wells.prj"))));
    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(wkbFlatten(layer->GetGeomType()), wkbPoint);

    struct Expected { const char* name; OGRFieldType type; int width; };
    // The driver makes the requested 255 characters of "AliasID" its largest
    // text width, 254 (the fields are created with approximation allowed).
    const Expected fields[] = { { "WellID", OFTString, 10 }, { "AliasID", OFTString, 254 },
        { "WellName", OFTString, 150 }, { "Owner", OFTString, 150 }, { "Status", OFTInteger, 0 },
        { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 }, { "NoData", OFTReal, 0 }, { "Unit", OFTString, 10 },
        { "GS", OFTReal, 0 }, { "RP", OFTReal, 0 }, { "WellDepth", OFTReal, 0 }, { "MinSD", OFTReal, 0 },
        { "MaxSD", OFTReal, 0 }, { "Metric", OFTReal, 0 }, { "Threshold", OFTReal, 0 }, { "Completion", OFTString, 10 },
        { "GWL", OFTReal, 0 }, { "DateGWL", OFTString, 10 }, { "WS_Status", OFTString, 50 },
        { "WS_Use", OFTString, 50 }, { "WS_Type", OFTString, 50 }, { "Bedrock", OFTString, 8 },
        { "BOAElev", OFTReal, 0 } };
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    QCOMPARE(definition->GetFieldCount(), 24);
    // A width of 0 in the table means the width of that field is not checked.
    for (int i = 0; i < 24; ++i) {
        OGRFieldDefn* field = definition->GetFieldDefn(i);
        QCOMPARE(QString::fromUtf8(field->GetNameRef()), QString::fromUtf8(fields[i].name));
        QCOMPARE(field->GetType(), fields[i].type);
        if (fields[i].width > 0)
            QCOMPARE(field->GetWidth(), fields[i].width);
    }

    const auto features = featuresById(layer);
    // Both keys come back sorted, and they are expected in the same order as the IDs from the
    // ordered query.
    QCOMPARE(features.keys(), (QStringList { m_WellIDs[0], m_WellIDs[1] }));
    const OGRFeature* a = features.value(m_WellIDs[0]).get();
    auto text = [](const OGRFeature* f, const char* name) { return QString::fromUtf8(f->GetFieldAsString(name)); };
    QCOMPARE(text(a, "AliasID"), QStringLiteral("North field well"));
    QCOMPARE(text(a, "WellName"), full.WellName);
    QCOMPARE(text(a, "Owner"), full.Owner);
    // "Status" holds the raw status ID, while "WS_Status" holds its name from the lookup lists.
    QCOMPARE(a->GetFieldAsInteger("Status"), 2);
    QCOMPARE(a->GetFieldAsDouble("Latitude"), full.Latitude);
    QCOMPARE(a->GetFieldAsDouble("Longitude"), full.Longitude);
    QCOMPARE(a->GetFieldAsDouble("NoData"), -999999.0);
    QCOMPARE(text(a, "Unit"), unit);
    // GS and RP are compared after rounding with 6 decimals. In the "metres shown in feet" row,
    // 101.25 × 3.2808399 = 332.185039875.
    QCOMPARE(a->GetFieldAsDouble("GS"), XUtility::roundToDecimals(101.25 * factor, 6));
    QCOMPARE(a->GetFieldAsDouble("RP"), XUtility::roundToDecimals(102.5 * factor, 6));
    // The other lengths are compared fuzzily, because the export may round them.
    QVERIFY(qFuzzyCompare(a->GetFieldAsDouble("WellDepth"), 300.0 * factor));
    QVERIFY(qFuzzyCompare(a->GetFieldAsDouble("MinSD"), 120.0 * factor));
    QVERIFY(qFuzzyCompare(a->GetFieldAsDouble("MaxSD"), 180.0 * factor));
    QVERIFY(qFuzzyCompare(a->GetFieldAsDouble("Metric"), 40.0 * factor));
    QVERIFY(qFuzzyCompare(a->GetFieldAsDouble("Threshold"), 60.0 * factor));
    // "Completion" is written month first, while "DateGWL" is written year first with slashes.
    QCOMPARE(text(a, "Completion"), QStringLiteral("07/04/1998"));
    // GWL is compared after rounding with 2 decimals. In the feet-to-metres row, 88.125 × 0.3048 =
    // 26.8605.
    QCOMPARE(a->GetFieldAsDouble("GWL"), XUtility::roundToDecimals(88.125 * factor, 2));
    QCOMPARE(text(a, "DateGWL"), QStringLiteral("2021/03/09"));
    QCOMPARE(text(a, "WS_Status"), QStringLiteral("Inactive"));
    QCOMPARE(text(a, "WS_Use"), QStringLiteral("Municipal"));
    QCOMPARE(text(a, "WS_Type"), QStringLiteral("Single Well"));
    QCOMPARE(text(a, "Bedrock"), QStringLiteral("unknown"));
    QCOMPARE(a->GetFieldAsDouble("BOAElev"), XUtility::roundToDecimals(-50.5 * factor, 6));
    // The point geometry comes from MapX and MapY, not from Latitude and Longitude.
    const OGRPoint* point = a->GetGeometryRef()->toPoint();
    QCOMPARE(point->getX(), 1000.5);
    QCOMPARE(point->getY(), -2000.25);

    // No data stays exactly -999999 in every length field, whatever the factor.
    const OGRFeature* b = features.value(m_WellIDs[1]).get();
    for (const char* field : { "GS", "RP", "WellDepth", "MinSD", "MaxSD", "Metric", "Threshold", "GWL", "BOAElev" })
        QVERIFY2(b->GetFieldAsDouble(field) == -999999.0, field);
    QCOMPARE(text(b, "AliasID"), QString());
    QCOMPARE(text(b, "DateGWL"), QString());
    QCOMPARE(text(b, "WS_Status"), QString());
}

void TestWellShapefile::unconvertibleLengthsAreNoData()
{
    // The conversion table has no factor from unit 105 to metres.
    g_CurrentUser->m_UnitSystemID = 2;
    WellData& well = m_Item->m_CollectionData->m_Wells[m_WellIDs[0]];
    // In the metres unit system, unit 105 has no entry in the conversion table, so each converted
    // length is expected to fall back to no data.
    well.LengthUnitID = 105;
    well.GSElevation = 101.25;
    well.WellDepth = 300.0;
    Dataset dataset = openShapefile(exportWells(QStringLiteral("unconverted.shp")));
    QVERIFY(dataset);
    const auto features = featuresById(dataset->GetLayer(0));
    const OGRFeature* feature = features.value(m_WellIDs[0]).get();
    QVERIFY(feature);
    for (const char* field : { "GS", "RP", "WellDepth", "MinSD", "MaxSD", "Metric", "Threshold", "BOAElev" })
        QVERIFY2(feature->GetFieldAsDouble(field) == -999999.0, field);
}

void TestWellShapefile::noDisplayedWellWritesAnEmptyLayer()
{
    for (WellData& well : m_Item->m_CollectionData->m_Wells)
        well.Displayed = false;
    Dataset dataset = openShapefile(exportWells(QStringLiteral("none.shp")));
    QVERIFY(dataset);
    // Even with no wells shown, the layer must still be written with all 24 fields and no
    // features.
    QCOMPARE(dataset->GetLayer(0)->GetFeatureCount(), GIntBig(0));
    QCOMPARE(dataset->GetLayer(0)->GetLayerDefn()->GetFieldCount(), 24);
}

void TestWellShapefile::cancelledExportWritesNothing()
{
    PromptRecorder prompts;
    // An empty answer cancels the file dialog. The export must ask exactly once and must write
    // nothing.
    prompts.fileAnswers.enqueue(QString());
    m_Item->ExportWellsToShapefile();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QVERIFY(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestWellShapefile::failedExportKeepsTheOldShapefile()
{
    const QString path = exportWells(QStringLiteral("wells.shp"));
    const QMap<QString, QByteArray> before = folderContents(m_Dir->path());
    QVERIFY(before.contains(QStringLiteral("wells.shp")) && before.contains(QStringLiteral("wells.prj")));

    // The export over it fails once the name is chosen.
    for (WellData& well : m_Item->m_CollectionData->m_Wells)
        well.WellName = QStringLiteral("changed");
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    // Removing the shapefile driver makes the export fail after the file name has been chosen.
    GetGDALDriverManager()->DeregisterDriver(driver);
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportWellsToShapefile();
    // Re-registering comes before the checks, because a failing QCOMPARE returns at once and would
    // leave later tests without the driver.
    GetGDALDriverManager()->RegisterDriver(driver);

    // The failure must be reported once, under the application name, and must leave every file in
    // the folder unchanged.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("ESRI Shapefile driver not available.\n") });
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(folderContents(m_Dir->path()), before);
}

void TestWellShapefile::shownBaselinesArePolylines()
{
    ZStationData* data = m_Item->m_CollectionData;
    auto* shown = new CrossSectionBaseline;
    // The middle vertex has ID 0 but is still expected in the line, so all three vertices are
    // written.
    shown->m_Vertices = { ZVertex2D(m_WellIDs[0].toInt(), 10, 20), ZVertex2D(0, 15, 25), ZVertex2D(m_WellIDs[1].toInt(), 30, 40) };
    auto* hidden = new CrossSectionBaseline;
    hidden->m_Visible = false;
    hidden->m_Vertices = { ZVertex2D(0, 1, 1), ZVertex2D(0, 2, 2) };
    // The hidden baseline comes first, so this test also checks that only visible baselines are
    // exported, not that the first one is taken.
    data->m_Baselines = { hidden, shown };

    const QString path = m_Dir->filePath(QStringLiteral("baselines.shp"));
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportBaselines();
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("baselines.prj"))));
    Dataset dataset = openShapefile(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(1));
    std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), QStringLiteral("polyline"));
    const OGRLineString* line = feature->GetGeometryRef()->toLineString();
    QCOMPARE(line->getNumPoints(), 3);
    // Index 1 is the middle vertex (15, 25), and index 2 is the last vertex (30, 40).
    QCOMPARE(line->getX(1), 15.0);
    QCOMPARE(line->getY(2), 40.0);
}

void TestWellShapefile::noShownBaselineAsksForNoFile()
{
    auto* hidden = new CrossSectionBaseline;
    hidden->m_Visible = false;
    hidden->m_Vertices = { ZVertex2D(0, 1, 1), ZVertex2D(0, 2, 2) };
    // With no visible baseline, no answer is queued. The check is that the export never asks for a
    // file at all.
    m_Item->m_CollectionData->m_Baselines = { hidden };
    PromptRecorder prompts;
    m_Item->ExportBaselines();
    QVERIFY(prompts.fileRequests.isEmpty());
}

QTEST_MAIN(TestWellShapefile)
#include "tst_wellshapefile.moc"
