// The exports of a station layer: the displayed stations as a point shapefile read back with OGR,
// its projection file, an overwrite that fails, and the export dialogs the layer runs with their
// usage lines.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/ShapefileReadBack.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>

namespace {

// Tests the station layer's exports, building a fresh XSWStationItem with a ZSWStationData of
// three stations for each test and deleting it afterwards. PromptRecorder supplies the file name
// the save prompt answers with and records any messages, and ShapefileReadBack reads the written
// shapefile with OGR to check its fields, values and points. GDAL drivers are registered once, and
// one test deregisters the shapefile driver for a single export to make it fail. The report tests
// answer each modal dialog with a reject and count usage lines in the service's SQLite log.
SWStationData exportedStation(int id, bool displayed, const QString& name, int group)
{
    SWStationData station;
    station.SWStationID = id;
    station.Displayed = displayed;
    station.Selected = id == 2;
    station.Name = name;
    station.MapX = -13500000.0 + id;
    station.MapY = 4650000.0 - id;
    station.Latitude = 38.5 + id / 10.0;
    station.Longitude = -121.25;
    station.StationGroupID = group;
    station.StationTypeID = 1;
    station.CountyID = 57;
    return station;
}

// Gives an empty array when the file cannot be opened, which is why
// failedOverwriteKeepsTheOldFiles first checks that the first export is not empty.
QByteArray swExportFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test works on the item and data created by init, and most pass the save prompt its path
// through PromptRecorder.
class TestSWStationExports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shapefileOfDisplayedStations();
    void shapefileWithoutDisplayedStations();
    void projectionFileName_data();
    void projectionFileName();
    void failedOverwriteKeepsTheOldFiles();
    void cancelledSaveWritesNothing();
    void reportDialogsAndUsageLines_data();
    void reportDialogsAndUsageLines();

private:
    // Returns the run-time log messages that end with the given method name.
    QStringList usageLines(const QString& method) const;

    StationTestService m_Service;
    // This folder is shared by all the tests, so each test writes under its own file name.
    QTemporaryDir m_Files;
    // cleanup deletes only the item and just clears m_Data, which init also hands to the item.
    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Data = nullptr;
};

void TestSWStationExports::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // The export copies mercator_wgs84.prj from this folder, and shapefileOfDisplayedStations
    // compares the two files byte for byte.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    GDALAllRegister();
}

void TestSWStationExports::init()
{
    m_Item = new XSWStationItem(nullptr, nullptr, QStringLiteral("stations"));
    m_Data = new ZSWStationData;
    // The same data object is set as both the collection data and the layer data.
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    // Key order "10", "2", "3"; "3" belongs to a hidden legend class (not displayed); "10" has a
    // group the list lacks.
    m_Data->m_Stations.insert(QStringLiteral("2"), exportedStation(2, true, QStringLiteral("Mühle am Fluß"), 2));
    m_Data->m_Stations.insert(QStringLiteral("3"), exportedStation(3, false, QStringLiteral("Hidden"), 3));
    m_Data->m_Stations.insert(QStringLiteral("10"), exportedStation(10, true, QStringLiteral("Weir"), 7));
    m_Data->m_StationIDs = m_Data->m_Stations.keys();
}

void TestSWStationExports::cleanup()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
}

QStringList TestSWStationExports::usageLines(const QString& method) const
{
    // The method name goes straight into the LIKE pattern, with a leading % only, so a message
    // matches when it ends with that name.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%") + method + QStringLiteral("'"));
}

void TestSWStationExports::shapefileOfDisplayedStations()
{
    PromptRecorder prompts;
    const QString path = m_Files.filePath(QStringLiteral("stations.shp"));
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportStationsToShapefile();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.value(0).caption, QStringLiteral("Save As Shapefile"));

    const ShapefileReadBack shapefile(path);
    QVERIFY(shapefile.opened);
    // A dBASE text field holds at most 254 characters: OGR narrows the name's 255.
    QCOMPARE(shapefile.fields, QStringList({ "StationID String 10", "Name String 254", "Latitude Real 24",
                                             "Longitude Real 24", "Group String 200", "Type String 200",
                                             "County String 100" }));
    // Only stations 10 and 2 are written, in key order; station 3 is left out because it is not
    // displayed.
    QCOMPARE(shapefile.values.size(), 2);
    QCOMPARE(shapefile.value(0, QStringLiteral("StationID")), QStringLiteral("10"));
    // Group 7 of station 10 is not in the group list, so the field is left empty.
    QCOMPARE(shapefile.value(0, QStringLiteral("Group")), QString());
    QCOMPARE(shapefile.value(1, QStringLiteral("StationID")), QStringLiteral("2"));
    QCOMPARE(shapefile.value(1, QStringLiteral("Name")), QStringLiteral("Mühle am Fluß"));
    QCOMPARE(shapefile.value(1, QStringLiteral("Latitude")).toDouble(), 38.7);
    QCOMPARE(shapefile.value(1, QStringLiteral("Longitude")).toDouble(), -121.25);
    QCOMPARE(shapefile.value(1, QStringLiteral("Group")), QStringLiteral("Feather River"));
    QCOMPARE(shapefile.value(1, QStringLiteral("Type")), QStringLiteral("Stream gauge"));
    QCOMPARE(shapefile.value(1, QStringLiteral("County")), QStringLiteral("Yolo, CA"));
    // The points are the stations' map coordinates, not their latitude and longitude.
    QCOMPARE(shapefile.points, QList<QPointF>({ QPointF(-13499990.0, 4649990.0), QPointF(-13499998.0, 4649998.0) }));
    QCOMPARE(swExportFileBytes(m_Files.filePath(QStringLiteral("stations.prj"))),
             swExportFileBytes(XUtility::programDataFolder() + QStringLiteral("/mercator_wgs84.prj")));
}

void TestSWStationExports::shapefileWithoutDisplayedStations()
{
    // With no station displayed, the export still writes a shapefile with all seven fields and no
    // rows, plus its projection file.
    for (SWStationData& station : m_Data->m_Stations)
        station.Displayed = false;
    PromptRecorder prompts;
    const QString path = m_Files.filePath(QStringLiteral("none.shp"));
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportStationsToShapefile();
    const ShapefileReadBack shapefile(path);
    QVERIFY(shapefile.opened);
    QCOMPARE(shapefile.fields.size(), 7);
    QVERIFY(shapefile.values.isEmpty());
    QVERIFY(QFile::exists(m_Files.filePath(QStringLiteral("none.prj"))));
}

void TestSWStationExports::projectionFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("files");

    // The entry list is sorted by name. The .cpg file is written as well.
    QTest::newRow("one dot") << "flow.shp" << QStringList { "flow.cpg", "flow.dbf", "flow.prj", "flow.shp", "flow.shx" };
    // The projection file named after the base name up to its first "." as well, and the one that
    // other programs look for beside the shapefile.
    QTest::newRow("two dots") << "flow.sites.shp"
                              << QStringList { "flow.prj", "flow.sites.cpg", "flow.sites.dbf", "flow.sites.prj",
                                     "flow.sites.shp", "flow.sites.shx" };
}

void TestSWStationExports::projectionFileName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, files);

    // A fresh folder for each row keeps the listing down to this one export.
    QTemporaryDir dir;
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(dir.filePath(name));
    m_Item->ExportStationsToShapefile();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
}

void TestSWStationExports::failedOverwriteKeepsTheOldFiles()
{
    PromptRecorder prompts;
    const QString path = m_Files.filePath(QStringLiteral("kept.shp"));
    prompts.fileAnswers.enqueue(path);
    // The first export writes the file that the failed overwrite must leave in place.
    m_Item->ExportStationsToShapefile();
    const QByteArray before = swExportFileBytes(path);
    QVERIFY(!before.isEmpty());

    // The stations are cleared and the shapefile driver is removed, so the second export fails
    // before it touches the files. The driver is registered again right away so the read-back
    // below and later tests can use it.
    m_Data->m_Stations.clear();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GetGDALDriverManager()->DeregisterDriver(driver);
    prompts.fileAnswers.enqueue(path);
    m_Item->ExportStationsToShapefile();
    GetGDALDriverManager()->RegisterDriver(driver);
    // The only prompt is the driver message, and the file keeps its bytes and its two rows.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("ESRI Shapefile driver not available.\n") });
    QCOMPARE(swExportFileBytes(path), before);
    QCOMPARE(ShapefileReadBack(path).values.size(), 2);
}

void TestSWStationExports::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    // No file answer is queued, so the save prompt is answered with nothing. The current folder is
    // set to an empty one so that any file written anyway would show up here.
    QDir::setCurrent(dir.path());
    PromptRecorder prompts;
    m_Item->ExportStationsToShapefile();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestSWStationExports::reportDialogsAndUsageLines_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");

    QTest::newRow("stream flow") << "FlowReport" << "Export Stream Flow Data";
    QTest::newRow("effluent") << "EffluentReport" << "Export Effluent/Water Supply Data";
    QTest::newRow("water quality") << "WaterQualityReport" << "Export Surface Water Data";
}

void TestSWStationExports::reportDialogsAndUsageLines()
{
    QFETCH(QString, slot);
    QFETCH(QString, title);

    // Each slot must add one log line that ends with "XSWStationItem::" and the slot name.
    const QString usage = QStringLiteral("XSWStationItem::") + slot;
    const int before = usageLines(usage).size();
    QString shownTitle;
    QObject scope;
    // The handler records the dialog's title and rejects it, so the slot comes back without
    // exporting anything.
    const auto answer = [&shownTitle](QDialog* dialog) {
        shownTitle = dialog->windowTitle();
        dialog->reject();
    };
    // The water quality slot opens XSWQReportDialog. The stream flow and effluent slots both open
    // XFlowReportDialog, and only the title tells them apart.
    if (slot == QLatin1String("WaterQualityReport"))
        answerModal<XSWQReportDialog>(&scope, answer);
    else
        answerModal<XFlowReportDialog>(&scope, answer);
    // The slot is called by its name through the meta-object system, so each name must stay an
    // invokable slot of the item.
    QVERIFY(QMetaObject::invokeMethod(m_Item, slot.toLatin1().constData()));
    QCOMPARE(shownTitle, title);
    QCOMPARE(usageLines(usage).size(), before + 1);
}

QTEST_MAIN(TestSWStationExports)
#include "tst_swstationexports.moc"
