// The files and tables of the environmental-site layers: the attribute table of each family, the
// tab-separated files byte for byte with their filters, the old file kept when a new one cannot be
// written, and the point shapefiles read back with OGR (fields, widths, cut texts, the display-type
// filter, the projection file, and the old shapefile kept when the new one cannot be written).
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/TestPaths.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/EnvSiteShapefile.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"
#include "layers/envsites/ZGTWells.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace {

// Deleter for the handle that openDataset returns. Each dataset read back is closed with GDALClose
// when its pointer leaves scope, even when a QCOMPARE returns early from a test.
struct EnvSiteDatasetCloser
{
    // std::unique_ptr calls this only for a non-null pointer, so a failed open never reaches
    // GDALClose.
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using EnvSiteDataset = std::unique_ptr<GDALDataset, EnvSiteDatasetCloser>;

// Opens the file read-only as a vector dataset. GDALOpenEx returns null when it cannot open the
// path, and this gives an empty pointer that the tests check with QVERIFY(dataset) before they
// touch a layer.
EnvSiteDataset openDataset(const QString& path)
{
    // GDALOpenEx returns a GDALDatasetH; the cast gives the C++ class that the tests call GetLayer
    // on.
    return EnvSiteDataset(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

// Whole file contents, or an empty array when the file cannot be opened. An unreadable file
// therefore compares equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an EnviroStor record in which only the ID, type, class and latitude vary. The contaminant
// and media fields hold raw codes, and the tests expect them decoded through the lists set up in
// initTestCase. "ARSENIC, XYZ, TCE" comes out as "Arsenic, Trichloroethylene (TCE)", and "NONE
// SPECIFIED LEAD" comes out as "NONE SPECIFIED".
ESSiteRecord enviroStorSite(const QString& globalId, const QString& siteType, int classIndex, double latitude)
{
    ESSiteRecord site;
    site.globalId = globalId;
    // The name is built from the ID, so rows can be told apart in the files, for example "Site
    // 60001".
    site.siteName = QStringLiteral("Site ") + globalId;
    site.siteType = siteType;
    site.classIndex = classIndex;
    site.latitude = latitude;
    site.longitude = -121.5;
    site.mapX = -13525000.0;
    // Ties the map position to the latitude, so two sites with different latitudes get different
    // points. For example, 34.1234567 gives 4650034.1234567.
    site.mapY = 4650000.0 + latitude;
    site.county = QStringLiteral("YOLO");
    site.status = QStringLiteral("ACTIVE");
    site.statusDate = QStringLiteral("01/02/2019");
    site.leadAgency = QStringLiteral("DTSC");
    site.confirmedContaminants = QStringLiteral("ARSENIC, XYZ, TCE");
    site.potentialContaminants = QStringLiteral("NONE SPECIFIED LEAD");
    site.potentialMedia = QStringLiteral("SOIL");
    site.acres = QStringLiteral("2.5");
    site.apn = QStringLiteral("001-02");
    site.address = QStringLiteral("1 Main St");
    site.city = QStringLiteral("Davis");
    site.zip = QStringLiteral("95616");
    site.lastUpdate = QStringLiteral("2023-04-05");
    return site;
}

// Builds a GeoTracker cleanup site. type is the site-type code that picks the written type name:
// the tests expect 5 to give "LUST Cleanup Site" and 0 to give "Land Disposal Site". closed is the
// raw case-closed code: 1 and 2 are written as "yes" and 0 as "no".
GTSiteRecord geoTrackerSite(const QString& globalId, int type, int closed)
{
    GTSiteRecord site;
    site.globalId = globalId;
    site.siteTypeCode = type;
    site.caseClosed = closed;
    site.latitude = 39.0;
    site.longitude = -121.75;
    site.mapX = -13553000.0;
    site.mapY = 4721000.0;
    site.businessName = QStringLiteral("Fuel ") + globalId;
    site.agency = QStringLiteral("RWQCB");
    site.city = QStringLiteral("Colusa");
    site.zip = QStringLiteral("95932");
    site.address = QStringLiteral("2 Oak Ave");
    site.lastUpdate = QStringLiteral("2022-01-31");
    return site;
}

// Builds a permitted tank facility. Its latitude has seven decimals, so the tab-separated file
// shows it rounded to six ("34.123457"), while the shapefile keeps the full double.
GTUSTRecord tankFacility(const QString& globalId)
{
    GTUSTRecord site;
    site.globalId = globalId;
    site.latitude = 34.1234567;
    site.longitude = -118.0;
    site.mapX = 1.5;
    site.mapY = 2.5;
    site.businessName = QStringLiteral("Corner Station");
    site.permittingAgency = QStringLiteral("YOLO EHD");
    site.address = QStringLiteral("3 Pine Rd");
    site.city = QStringLiteral("Woodland");
    site.zip = QStringLiteral("95695");
    return site;
}

// Builds a monitoring well whose Global ID and latitude come from the number. For example, id 7
// gives "T1000007", and id 10 gives "T10000010" with latitude 38.5 + 10/1000 = 38.51.
GTWellRecord monitoringWell(int id, const QString& name, double mapX, double mapY)
{
    GTWellRecord well;
    well.m_WellID = id;
    well.m_GlobalID = QStringLiteral("T100000") + QString::number(id);
    well.m_WellName = name;
    well.m_County = QStringLiteral("Yolo");
    well.m_LastUpdate = QStringLiteral("2019-04-02");
    well.m_Latitude = 38.5 + id / 1000.0;
    well.m_Longitude = -121.75;
    well.m_MapX = mapX;
    well.m_MapY = mapY;
    // The drawn position starts equal to the map position; monitoringWellShapefile moves it to
    // check which of the two positions is written.
    well.m_DisplayX = mapX;
    well.m_DisplayY = mapY;
    return well;
}

// One expected shapefile field: its name, OGR type and width. The list of these is compared in
// order against the layer definition that is read back.
struct ShapeField
{
    QString name;
    OGRFieldType type;
    int width;
};

} // namespace

// Registers the list type so QTest can use it as a data column in shapefileFields_data.
Q_DECLARE_METATYPE(QList<ShapeField>)

class TestEnvSiteFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void enviroStorAttributeTable();
    void geoTrackerAttributeTables();
    void enviroStorFile();
    void hiddenClassLeavesTheFileOnly();
    void geoTrackerFile_data();
    void geoTrackerFile();
    void tankFile();
    void unopenableFile();
    void unwritableFileKeepsTheOldOne();

    void shapefileFields_data();
    void shapefileFields();
    void enviroStorShapefile();
    void closedSitesOnlyShapefile();
    void tankShapefileCutsTheGlobalId();
    void shapefileWithoutRecords();
    void dottedShapefileName();
    void failedShapefileKeepsTheOldOne_data();
    void failedShapefileKeepsTheOldOne();
    void monitoringWellShapefile();

private:
    // Runs the export with the answer to its file dialog; the prompts it showed.
    template <typename Export>
    QStringList exportTo(const QString& path, Export run)
    {
        // The recorder exists only for the duration of the call. The queued path is the answer
        // given to the export's file dialog, and the texts of any messages shown are returned for
        // the caller to check.
        PromptRecorder prompts;
        prompts.fileAnswers.enqueue(path);
        run();
        return prompts.texts();
    }

    // Created once in initTestCase and shared by every test; it supplies the application name and
    // the code lists.
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// Runs once before all tests. GDAL drivers must be registered before any shapefile is written or
// opened. The application name becomes the title of warning boxes, and the three code lists turn
// the records' contaminant and media codes into the names the files expect.
void TestEnvSiteFiles::initTestCase()
{
    GDALAllRegister();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    WellTestService::fillList(m_App->m_DBConfirmedCOCList, { "ARSENIC", "TCE" },
        { "Arsenic", "Trichloroethylene (TCE)" });
    WellTestService::fillList(m_App->m_DBPotentialCOCList, { "LEAD" }, { "Lead" });
    WellTestService::fillList(m_App->m_DBPotentialMediaAffectedList, { "SOIL" }, { "Soil" });
}

// Runs before each test. Every test gets a fresh temporary folder, so folder listings see only
// that test's files. The program-data folder points at the build tree, which is where the
// projection file mercator_wgs84.prj is read from.
void TestEnvSiteFiles::init()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    // Replacing the pointer destroys the previous QTemporaryDir, which removes the previous test's
    // folder by default.
    m_Dir = std::make_unique<QTemporaryDir>();
}

// Checks the layout of the EnviroStor attribute table: 20 columns, all of kind 5, and 70 pixels
// wide except Site Name at 140. The ID column is hidden, the coordinate columns are numeric, and
// rows come from every record whatever its class's visibility.
void TestEnvSiteFiles::enviroStorAttributeTable()
{
    ZESSite data;
    data.records << enviroStorSite("60001", "Historical", 4, 34.1234567)
                 << enviroStorSite("60002", "Evaluation", 2, 34);
    // Hides the class of the first record; the table must still list that record.
    data.parameters.classVisible[4] = false;
    AttributeTableModel model(&data);
    QCOMPARE(model.m_HeaderTexts,
        QStringList({ "ID", "Global ID", "Site Name", "Site Type", "County", "Status Date", "Status", "Lead Agency",
            "Project Manager", "Supervisor", "Regulatory Agencies", "Restricted Use", "Past Use", "Potential COC",
            "Confirmed COC", "Potential Media Affected", "Acres Use", "APN", "Longitude", "Latitude" }));
    QCOMPARE(model.m_HeaderToolTips, model.m_HeaderTexts);
    QCOMPARE(model.m_ColumnKinds, QVector<int>(20, 5).toList());
    QVector<int> widths(20, 70);
    widths[2] = 140;
    QCOMPARE(model.m_ColumnWidths, widths.toList());
    QCOMPARE(model.m_LatitudeColumn, 19);
    QCOMPARE(model.m_LongitudeColumn, 18);
    // Only column 0, the running row index, is hidden.
    QCOMPARE(model.m_HiddenColumns, QList<int> { 0 });
    QCOMPARE(model.m_NumericColumns, QList<int>({ 19, 18 }));
    // Every record, the hidden class's too, in list order.
    QCOMPARE(model.rowCount(), 2);
    // Column 0 holds the row's position in the list, counted from 0.
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 0)).toInt(), 0);
    QCOMPARE(model.m_Cells.value(model.cellIndex(1, 0)).toInt(), 1);
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 1)).toString(), QStringLiteral("60001"));
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 13)).toString(), QStringLiteral("NONE SPECIFIED"));
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 14)).toString(),
        QStringLiteral("Arsenic, Trichloroethylene (TCE)"));
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 15)).toString(), QStringLiteral("Soil"));
    // Coordinates are shown with six decimals: -121.5 gives "-121.500000", and 34.1234567 rounds
    // to "34.123457".
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 18)).toString(), QStringLiteral("-121.500000"));
    QCOMPARE(model.m_Cells.value(model.cellIndex(0, 19)).toString(), QStringLiteral("34.123457"));
    QCOMPARE(model.m_Cells.value(model.cellIndex(1, 19)).toString(), QStringLiteral("34.000000"));
}

// Checks the GeoTracker cleanup table (10 columns, with Closed) and the tank table (9 columns,
// without Closed). In both, Business Name and Address are 140 wide and the coordinates sit in the
// last two columns.
void TestEnvSiteFiles::geoTrackerAttributeTables()
{
    ZGTSite cleanup;
    cleanup.records << geoTrackerSite("T01", 5, 2);
    AttributeTableModel sites(&cleanup);
    QCOMPARE(sites.m_HeaderTexts, QStringList({ "ID", "Global ID", "Business Name", "Address", "Zip", "City",
                                      "Permitting Agency", "Closed", "Longitude", "Latitude" }));
    QCOMPARE(sites.m_ColumnWidths, QList<int>({ 70, 70, 140, 140, 70, 70, 70, 70, 70, 70 }));
    QCOMPARE(sites.m_LatitudeColumn, 9);
    QCOMPARE(sites.m_LongitudeColumn, 8);
    QCOMPARE(sites.m_NumericColumns, QList<int>({ 9, 8 }));
    QCOMPARE(sites.rowCount(), 1);
    QCOMPARE(sites.m_Cells.value(sites.cellIndex(0, 6)).toString(), QStringLiteral("RWQCB"));
    // The table holds the raw case-closed code, here 2, while the tab-separated export writes
    // "yes" for it.
    QCOMPARE(sites.m_Cells.value(sites.cellIndex(0, 7)).toInt(), 2);
    QCOMPARE(sites.m_Cells.value(sites.cellIndex(0, 9)).toString(), QStringLiteral("39.000000"));

    // The tank table uses the same layout as the cleanup table minus Closed, so its latitude and
    // longitude columns move down by one.
    ZGTUST tanks;
    tanks.records << tankFacility("FA1") << tankFacility("FA2");
    AttributeTableModel facilities(&tanks);
    QCOMPARE(facilities.m_HeaderTexts, QStringList({ "ID", "Global ID", "Business Name", "Address", "Zip", "City",
                                           "Permitting Agency", "Longitude", "Latitude" }));
    QCOMPARE(facilities.m_ColumnWidths, QList<int>({ 70, 70, 140, 140, 70, 70, 70, 70, 70 }));
    QCOMPARE(facilities.m_LatitudeColumn, 8);
    QCOMPARE(facilities.m_LongitudeColumn, 7);
    QCOMPARE(facilities.rowCount(), 2);
    QCOMPARE(facilities.m_Cells.value(facilities.cellIndex(1, 1)).toString(), QStringLiteral("FA2"));
    QCOMPARE(facilities.m_Cells.value(facilities.cellIndex(1, 8)).toString(), QStringLiteral("34.123457"));
}

// Checks the EnviroStor tab-separated file byte for byte. The file has CRLF line ends and a
// header, coordinates with six decimals, decoded contaminant names, and a profile link built from
// each Global ID.
void TestEnvSiteFiles::enviroStorFile()
{
    ZESSite data;
    // The second record has an empty type and class 12. Its row is still written, with an empty
    // Site Type field.
    data.records << enviroStorSite("60001", "Historical", 4, 34.1234567) << enviroStorSite("60002", "", 12, 34);
    const QString path = m_Dir->filePath(QStringLiteral("sites.tsv"));
    // The recorder is used directly here so that the caption and filter of the file dialog can be
    // checked.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    data.ExportTSV();
    // A successful export shows no message.
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    QCOMPARE(readAll(path),
        QByteArray("GlobalID\tSiteName\tLatitude\tLongitude\tSiteType\tStatus\tStatus Date\tLead Agency\t"
                   "Potential COC\tConfirmed COC\tPotential Media Affected\tLink to SiteDetails\r\n"
                   "60001\tSite 60001\t34.123457\t-121.500000\tHistorical\tACTIVE\t01/02/2019\tDTSC\t"
                   "NONE SPECIFIED\tArsenic, Trichloroethylene (TCE)\tSoil\t"
                   "http://www.envirostor.dtsc.ca.gov/public/profile_report.asp?global_id=60001\r\n"
                   "60002\tSite 60002\t34.000000\t-121.500000\t\tACTIVE\t01/02/2019\tDTSC\t"
                   "NONE SPECIFIED\tArsenic, Trichloroethylene (TCE)\tSoil\t"
                   "http://www.envirostor.dtsc.ca.gov/public/profile_report.asp?global_id=60002\r\n"));
}

// Shows that a hidden class keeps its records out of the tab-separated file but not out of the
// attribute table.
void TestEnvSiteFiles::hiddenClassLeavesTheFileOnly()
{
    ZESSite data;
    data.records << enviroStorSite("60001", "Historical", 4, 34) << enviroStorSite("60002", "Evaluation", 2, 35);
    data.parameters.classVisible[4] = false;
    const QString path = m_Dir->filePath(QStringLiteral("visible.tsv"));
    QVERIFY(exportTo(path, [&] { data.ExportTSV(); }).isEmpty());
    const QList<QByteArray> lines = readAll(path).split('\n');
    // Splitting on '\n' gives the header, the one visible record, and an empty piece after the
    // final CRLF, so 3 pieces.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].startsWith("60002\t"));
    AttributeTableModel model(&data);
    QCOMPARE(model.rowCount(), 2);
}

// displayType 0 selects all sites, 1 closed sites only, 2 open sites only, and 3 writes no rows.
// ids lists the Global IDs expected in file order, separated by spaces.
void TestEnvSiteFiles::geoTrackerFile_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QByteArray>("ids");
    QTest::newRow("all sites") << 0 << QByteArray("T0 T1 T2 T4");
    QTest::newRow("closed only") << 1 << QByteArray("T1 T2");
    QTest::newRow("open only") << 2 << QByteArray("T0 T4");
    QTest::newRow("unknown type") << 3 << QByteArray("");
}

// Exports five cleanup sites with each display type, then checks the header, which IDs are
// written, the closed flag, the link, and the fields of T1 and T4.
void TestEnvSiteFiles::geoTrackerFile()
{
    QFETCH(int, displayType);
    QFETCH(QByteArray, ids);
    ZGTSite data;
    // T3's type is switched off; T4 has a site-type code outside the names.
    data.records << geoTrackerSite("T0", 0, 0) << geoTrackerSite("T1", 5, 1) << geoTrackerSite("T2", 2, 2)
                 << geoTrackerSite("T3", 3, 0) << geoTrackerSite("T4", 8, 0);
    // T3's class is hidden, so T3 is absent under every display type.
    data.parameters.classVisible[3] = false;
    data.displayType = displayType;
    const QString path = m_Dir->filePath(QStringLiteral("cleanup.tsv"));
    QVERIFY(exportTo(path, [&] { data.ExportTSV(); }).isEmpty());
    // Each piece after the split still ends in '\r', because the lines end in CRLF and only '\n'
    // is split on.
    const QList<QByteArray> lines = readAll(path).split('\n');
    QCOMPARE(lines.first(), QByteArray("GlobalID\tSiteType\tLatitude\tLongitude\tBusinessName\tAgency\tCity\tZip\t"
                                       "Address\tLastUpdate\tCaseClosed\tLink to SiteDetails\r"));
    QByteArrayList written;
    // mid(1, size - 2) drops the header and the empty piece after the last line. The text before
    // the first tab is the Global ID.
    for (const QByteArray& line : lines.mid(1, lines.size() - 2))
        written << line.left(line.indexOf('\t'));
    // For the unknown display type only the header is written, so the list is empty and joins to
    // "", which matches the empty ids.
    QCOMPARE(written.join(' '), ids);
    for (const QByteArray& line : lines.mid(1, lines.size() - 2)) {
        const QByteArrayList fields = line.split('\t');
        QCOMPARE(fields.size(), 12);
        // Codes 1 and 2 count as closed; code 0 is open.
        const bool closed = fields[0] == "T1" || fields[0] == "T2";
        QCOMPARE(fields[10], QByteArray(closed ? "yes" : "no"));
        // The link is the last field, so it carries the line's '\r'.
        QCOMPARE(fields[11], "http://geotracker.waterboards.ca.gov/profile_report.asp?global_id=" + fields[0] + '\r');
        if (fields[0] == "T1")
            QCOMPARE(fields.mid(1, 9).join('\t'), QByteArray("LUST Cleanup Site\t39.000000\t-121.750000\tFuel T1\t"
                                                             "RWQCB\tColusa\t95932\t2 Oak Ave\t2022-01-31"));
        if (fields[0] == "T4")
            QCOMPARE(fields[1], QByteArray());
    }
}

// Checks the tank facilities' tab-separated file byte for byte. It has no link column, and
// Permitting Agency is the last column.
void TestEnvSiteFiles::tankFile()
{
    ZGTUST data;
    data.records << tankFacility("FA1") << tankFacility("FA2");
    const QString path = m_Dir->filePath(QStringLiteral("tanks.tsv"));
    QVERIFY(exportTo(path, [&] { data.ExportTSV(); }).isEmpty());
    QCOMPARE(readAll(path),
        QByteArray("GlobalID\tBusinessName\tAddress\tCity\tZip\tLatitude\tLongitude\tPermitting Agency\r\n"
                   "FA1\tCorner Station\t3 Pine Rd\tWoodland\t95695\t34.123457\t-118.000000\tYOLO EHD\r\n"
                   "FA2\tCorner Station\t3 Pine Rd\tWoodland\t95695\t34.123457\t-118.000000\tYOLO EHD\r\n"));
}

// An answer path inside a folder that does not exist cannot be opened. The export must then show
// exactly one warning, titled with the application name, with a text that ends in a newline.
void TestEnvSiteFiles::unopenableFile()
{
    ZGTUST data;
    data.records << tankFacility("FA1");
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(m_Dir->filePath(QStringLiteral("missing/tanks.tsv")));
    data.ExportTSV();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().text, QStringLiteral("Could not open the selected file for writing.\n"));

    // A cancelled dialog writes nothing and says nothing.
    PromptRecorder cancelled;
    // Nothing is queued for this recorder, so the file dialog gets no answer.
    data.ExportTSV();
    QVERIFY(cancelled.messages.isEmpty());
    // Neither call left a file in the temporary folder.
    QVERIFY(QDir(m_Dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// When the chosen file exists but is read-only, the export must warn and leave the old contents as
// they were.
void TestEnvSiteFiles::unwritableFileKeepsTheOldOne()
{
    const QString path = m_Dir->filePath(QStringLiteral("old.tsv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old export\r\n");
    }
    ReadOnlyFile readOnly(path);
    // Some environments cannot make a file read-only; the test is skipped there instead of
    // failing.
    if (!readOnly.isReadOnly())
        QSKIP("the file cannot be made read-only here");
    ZGTSite data;
    data.records << geoTrackerSite("T0", 0, 0);
    // Display type 0 writes every site, so the only reason for the export to fail is the file
    // itself.
    data.displayType = 0;
    QCOMPARE(exportTo(path, [&] { data.ExportTSV(); }),
        QStringList { QStringLiteral("Could not open the selected file for writing.\n") });
    QCOMPARE(readAll(path), QByteArray("the old export\r\n"));
}

// Widths as asked, except that the driver holds text fields to 254 characters (the three
// decoded code lists and the links ask for 255 and 300).
void TestEnvSiteFiles::shapefileFields_data()
{
    // family picks which of the four exports shapefileFields runs: 0 EnviroStor, 1 GeoTracker, 2
    // permitted tanks, 3 monitoring wells. The tank layout differs from the others, with Address
    // 100 and Zip 50 wide.
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<ShapeField>>("fields");
    QTest::newRow("EnviroStor") << 0
                                << QList<ShapeField> { { "GlobalID", OFTString, 20 }, { "SiteName", OFTString, 200 },
                                       { "SiteType", OFTString, 50 }, { "Latitude", OFTReal, 24 },
                                       { "Longitude", OFTReal, 24 }, { "Status", OFTString, 50 },
                                       { "StatusDate", OFTString, 10 }, { "Agency", OFTString, 100 },
                                       { "Address", OFTString, 250 }, { "City", OFTString, 100 },
                                       { "Zip", OFTString, 20 }, { "PtnlCOC", OFTString, 254 },
                                       { "CfmCOC", OFTString, 254 }, { "PtnlMedia", OFTString, 254 },
                                       { "LastUpdate", OFTString, 10 }, { "Link", OFTString, 254 } };
    QTest::newRow("GeoTracker") << 1
                                << QList<ShapeField> { { "GlobalID", OFTString, 20 }, { "SiteType", OFTString, 50 },
                                       { "Latitude", OFTReal, 24 }, { "Longitude", OFTReal, 24 },
                                       { "Business", OFTString, 200 }, { "Agency", OFTString, 200 },
                                       { "Address", OFTString, 250 }, { "City", OFTString, 100 },
                                       { "Zip", OFTString, 20 }, { "LastUpdate", OFTString, 10 },
                                       { "CaseClosed", OFTString, 3 }, { "Link", OFTString, 254 } };
    QTest::newRow("permitted UST") << 2
                                   << QList<ShapeField> { { "GlobalID", OFTString, 20 }, { "Business", OFTString, 200 },
                                          { "Agency", OFTString, 100 }, { "Address", OFTString, 100 },
                                          { "City", OFTString, 100 }, { "Zip", OFTString, 50 },
                                          { "Latitude", OFTReal, 24 }, { "Longitude", OFTReal, 24 } };
    QTest::newRow("monitoring wells") << 3
                                      << QList<ShapeField> { { "GlobalID", OFTString, 20 },
                                             { "WellName", OFTString, 50 }, { "Latitude", OFTReal, 24 },
                                             { "Longitude", OFTReal, 24 }, { "County", OFTString, 50 },
                                             { "LastUpdate", OFTString, 10 }, { "Link", OFTString, 254 } };
}

// Builds one record for each family but exports only the chosen family to sites.shp. It then reads
// the layer back and checks the point geometry, each field's name, type and width in order, the
// single feature, and the projection file.
void TestEnvSiteFiles::shapefileFields()
{
    QFETCH(int, family);
    QFETCH(QList<ShapeField>, fields);
    const QString path = m_Dir->filePath(QStringLiteral("sites.shp"));
    ZESSite es;
    es.records << enviroStorSite("60001", "Evaluation", 2, 38.5);
    ZGTSite gt;
    gt.records << geoTrackerSite("T01", 1, 0);
    gt.displayType = 0;
    ZGTUST ust;
    ust.records << tankFacility("FA1");
    ZGTWells wells;
    wells.m_Wells.insert(QStringLiteral("7"), monitoringWell(7, QStringLiteral("MW-7"), 1.5, 2.5));
    const QStringList prompts = exportTo(path, [&] {
        QVERIFY(family == 0 ? EnvSiteShapefile::exportESSites(es)
                : family == 1 ? EnvSiteShapefile::exportGTSites(gt)
                : family == 2 ? EnvSiteShapefile::exportGTUST(ust)
                              : EnvSiteShapefile::exportGTWells(wells));
    });
    // On failure, the message texts shown by the export are printed with the failure.
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(' ')));
    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    // wkbFlatten removes the 2.5D flag, so a point layer that has Z values still compares equal to
    // wkbPoint.
    QCOMPARE(wkbFlatten(layer->GetGeomType()), wkbPoint);
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    QCOMPARE(definition->GetFieldCount(), fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const OGRFieldDefn* field = definition->GetFieldDefn(i);
        QCOMPARE(QString::fromUtf8(field->GetNameRef()), fields[i].name);
        QCOMPARE(field->GetType(), fields[i].type);
        QCOMPARE(field->GetWidth(), fields[i].width);
    }
    QCOMPARE(layer->GetFeatureCount(), GIntBig(1));
    // The projection file takes the shapefile's base name, so sites.shp gets sites.prj.
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("sites.prj"))));
}

// Reads an EnviroStor shapefile back feature by feature. A 24-character Global ID is kept whole
// while a 250-character name is cut to 200. Contaminants are decoded, the link is built from the
// ID, and the Latitude and Longitude fields hold geographic degrees while the point uses mapX and
// mapY.
void TestEnvSiteFiles::enviroStorShapefile()
{
    ZESSite data;
    ESSiteRecord site = enviroStorSite("600012345678901234567890", "Historical", 4, 38.5);
    site.siteName = QString(250, QLatin1Char('n'));
    data.records << site << enviroStorSite("60002", "Evaluation", 2, 38.25);
    // Every site, whatever its class's visibility.
    data.parameters.classVisible[4] = false;
    const QString path = m_Dir->filePath(QStringLiteral("es.shp"));
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportESSites(data)); }).isEmpty());
    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(2));
    // Reading starts at the first feature, which is the first record in the list.
    layer->ResetReading();
    // The caller owns the feature that GetNextFeature returns, so unique_ptr deletes it.
    std::unique_ptr<OGRFeature> first(layer->GetNextFeature());
    QVERIFY(first);
    // The Global ID goes uncut (the driver widens its field), the name is cut to 200 characters.
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("GlobalID")), site.globalId);
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("SiteName")), QString(200, QLatin1Char('n')));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("PtnlCOC")), QStringLiteral("NONE SPECIFIED"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("CfmCOC")), QStringLiteral("Arsenic, Trichloroethylene (TCE)"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("PtnlMedia")), QStringLiteral("Soil"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("Link")),
        QStringLiteral("http://www.envirostor.dtsc.ca.gov/public/profile_report.asp?global_id=") + site.globalId);
    QCOMPARE(first->GetFieldAsDouble("Latitude"), 38.5);
    QCOMPARE(first->GetFieldAsDouble("Longitude"), -121.5);
    const OGRPoint* point = first->GetGeometryRef()->toPoint();
    QCOMPARE(point->getX(), site.mapX);
    QCOMPARE(point->getY(), site.mapY);
}

// With displayType 1 only the closed sites T1 and T2 are written, both as "yes". Exporting again
// to the same path with displayType 0 replaces the file: four features, the first being T0 with
// its full 23-character ID and type code 0 written as "Land Disposal Site".
void TestEnvSiteFiles::closedSitesOnlyShapefile()
{
    ZGTSite data;
    data.records << geoTrackerSite("T0123456789012345678901", 0, 0) << geoTrackerSite("T1", 5, 1)
                 << geoTrackerSite("T2", 2, 2) << geoTrackerSite("T3", 3, 0);
    data.displayType = 1;
    const QString path = m_Dir->filePath(QStringLiteral("closed.shp"));
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportGTSites(data)); }).isEmpty());
    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QStringList written;
    layer->ResetReading();
    // Reads until GetNextFeature returns null, deleting each feature before fetching the next.
    for (std::unique_ptr<OGRFeature> feature(layer->GetNextFeature()); feature;
         feature.reset(layer->GetNextFeature())) {
        written << QString::fromUtf8(feature->GetFieldAsString("GlobalID"));
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("CaseClosed")), QStringLiteral("yes"));
    }
    QCOMPARE(written, QStringList({ "T1", "T2" }));

    // All sites: the 23-character Global ID goes uncut.
    data.displayType = 0;
    // Four features, not six, show that the second export replaced the first file rather than
    // adding to it.
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportGTSites(data)); }).isEmpty());
    EnvSiteDataset all = openDataset(path);
    QVERIFY(all);
    std::unique_ptr<OGRFeature> first(all->GetLayer(0)->GetNextFeature());
    QVERIFY(first);
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("GlobalID")), QStringLiteral("T0123456789012345678901"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("SiteType")), QStringLiteral("Land Disposal Site"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("CaseClosed")), QStringLiteral("no"));
    QCOMPARE(all->GetLayer(0)->GetFeatureCount(), GIntBig(4));
}

// Unlike EnviroStor and GeoTracker IDs, a long tank Global ID is cut to its field width of 20.
// "FA" followed by 23 characters becomes "FA" plus 18 zeros. The latitude keeps all seven
// decimals, where the tab-separated file rounds to six.
void TestEnvSiteFiles::tankShapefileCutsTheGlobalId()
{
    ZGTUST data;
    data.records << tankFacility(QStringLiteral("FA00000000000000000012345"));
    const QString path = m_Dir->filePath(QStringLiteral("tanks.shp"));
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportGTUST(data)); }).isEmpty());
    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    std::unique_ptr<OGRFeature> feature(dataset->GetLayer(0)->GetNextFeature());
    QVERIFY(feature);
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("GlobalID")), QStringLiteral("FA000000000000000000"));
    QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Agency")), QStringLiteral("YOLO EHD"));
    QCOMPARE(feature->GetFieldAsDouble("Latitude"), 34.1234567);
}

// An empty record list still produces a shapefile with all 8 tank fields and no features. Its
// projection file is a byte-for-byte copy of mercator_wgs84.prj from the program-data folder.
void TestEnvSiteFiles::shapefileWithoutRecords()
{
    ZGTUST data;
    const QString path = m_Dir->filePath(QStringLiteral("none.shp"));
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportGTUST(data)); }).isEmpty());
    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    QCOMPARE(dataset->GetLayer(0)->GetLayerDefn()->GetFieldCount(), 8);
    QCOMPARE(dataset->GetLayer(0)->GetFeatureCount(), GIntBig(0));
    QCOMPARE(readAll(m_Dir->filePath(QStringLiteral("none.prj"))),
        readAll(XUtility::programDataFolder() + QStringLiteral("/mercator_wgs84.prj")));

    // A cancelled dialog writes nothing.
    PromptRecorder cancelled;
    // With no dialog answer the export returns false and shows no message.
    QVERIFY(!EnvSiteShapefile::exportGTUST(data));
    QVERIFY(cancelled.messages.isEmpty());
}

// For the name "x.y.shp", every companion file keeps "x.y" as its base name; only the last suffix
// is replaced. The export writes exactly five files, the code-page file included.
void TestEnvSiteFiles::dottedShapefileName()
{
    ZESSite data;
    data.records << enviroStorSite("60001", "Evaluation", 2, 38.5);
    QVERIFY(exportTo(m_Dir->filePath(QStringLiteral("x.y.shp")), [&] { EnvSiteShapefile::exportESSites(data); })
                .isEmpty());
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files, QDir::Name),
        QStringList({ "x.y.cpg", "x.y.dbf", "x.y.prj", "x.y.shp", "x.y.shx" }));
}

// Runs the failure check for both the EnviroStor export and the monitoring-well export.
void TestEnvSiteFiles::failedShapefileKeepsTheOldOne_data()
{
    QTest::addColumn<bool>("wells");
    QTest::newRow("EnviroStor") << false;
    QTest::newRow("monitoring wells") << true;
}

// A first export into the folder "kept" must succeed, and the bytes of every file it wrote are
// saved. Each data set then gains a record, so a successful second export would change the files.
// The folder is made read-only, and the second export must fail with one message while leaving the
// same file names with the same bytes.
void TestEnvSiteFiles::failedShapefileKeepsTheOldOne()
{
    QFETCH(bool, wells);
    ZESSite data;
    data.records << enviroStorSite("60001", "Evaluation", 2, 38.5);
    ZGTWells wellData;
    wellData.m_Wells.insert(QStringLiteral("7"), monitoringWell(7, QStringLiteral("MW-7"), 1.5, 2.5));
    const auto exportData = [&]() {
        return wells ? EnvSiteShapefile::exportGTWells(wellData) : EnvSiteShapefile::exportESSites(data);
    };
    const QString folder = m_Dir->filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/sites.shp");
    QVERIFY(exportTo(path, [&] { QVERIFY(exportData()); }).isEmpty());
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        before.insert(name, readAll(folder + QLatin1Char('/') + name));

    // The extra EnviroStor site and the extra well make any overwrite show up in the byte
    // comparison.
    data.records << enviroStorSite("60002", "Evaluation", 2, 38.25);
    wellData.m_Wells.insert(QStringLiteral("8"), monitoringWell(8, QStringLiteral("MW-8"), 3.5, 4.5));
    QStringList prompts;
    {
        ReadOnlyFile readOnly(folder);
        // The second export runs only if the folder really became unwritable; otherwise prompts
        // stays empty and the test is skipped below.
        if (!QFileInfo(folder).isWritable() || readOnly.isReadOnly()) {
            // Keeps GDAL's error output for this expected failure out of the test log; the handler
            // is popped straight after the call.
            CPLPushErrorHandler(CPLQuietErrorHandler);
            prompts = exportTo(path, [&] { QVERIFY(!exportData()); });
            CPLPopErrorHandler();
        }
    }
    // Gives the owner read, write and search rights back to the folder, so the files can be read
    // below and the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (prompts.isEmpty())
        QSKIP("the folder cannot be made read-only here");
    QCOMPARE(prompts.size(), 1);
    // The message depends on whether the driver fails when creating the dataset or when creating
    // its layer.
    QVERIFY2(prompts[0] == QLatin1String("Creation of shapefile failed.\n")
            || prompts[0] == QLatin1String("Layer creation failed.\n"),
        qPrintable(prompts[0]));
    // Hidden files are listed too, so a leftover temporary file from the failed export would also
    // fail the check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(readAll(folder + QLatin1Char('/') + it.key()) == it.value(), qPrintable(it.key()));
}

// Checks the monitoring-well shapefile and its companion files. A dotted base name must be kept
// whole, the projection file must be copied, and the fields, the link, the cut name and the point
// position must be written as expected.
void TestEnvSiteFiles::monitoringWellShapefile()
{
    // Wells 9 and 10: "10" comes first; the drawn position of a spread well is written.
    const QString longName = QStringLiteral("MW-") + QString(57, QLatin1Char('x'));
    // "MW-" plus 57 characters gives 60, which is more than the WellName width of 50.
    QCOMPARE(longName.size(), 60);
    ZGTWells data;
    GTWellRecord spread = monitoringWell(9, longName, -13550000.0, 4650000.0);
    // The well is drawn 120.5 to the right of its map position and 60.25 below it; the shapefile
    // must carry this drawn position.
    spread.m_DisplayX += 120.5;
    spread.m_DisplayY -= 60.25;
    data.m_Wells.insert(QStringLiteral("9"), spread);
    // The name contains spaces and an ampersand. The link is checked against the output of
    // EnvSiteLinks::geoTrackerWellProfile.
    data.m_Wells.insert(QStringLiteral("10"), monitoringWell(10, QStringLiteral("MW & 10"), -13551000.0, 4651000.0));
    // A dotted name keeps its whole base name for the projection file.
    const QString path = m_Dir->filePath(QStringLiteral("wells.old.shp"));
    QVERIFY(exportTo(path, [&] { QVERIFY(EnvSiteShapefile::exportGTWells(data)); }).isEmpty());
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files, QDir::Name),
        QStringList({ "wells.old.cpg", "wells.old.dbf", "wells.old.prj", "wells.old.shp", "wells.old.shx" }));
    QCOMPARE(readAll(m_Dir->filePath(QStringLiteral("wells.old.prj"))),
        readAll(XUtility::programDataFolder() + QStringLiteral("/mercator_wgs84.prj")));

    EnvSiteDataset dataset = openDataset(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(2));
    std::unique_ptr<OGRFeature> first(layer->GetNextFeature());
    std::unique_ptr<OGRFeature> second(layer->GetNextFeature());
    QVERIFY(first && second);
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("GlobalID")), QStringLiteral("T10000010"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("WellName")), QStringLiteral("MW & 10"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("County")), QStringLiteral("Yolo"));
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("LastUpdate")), QStringLiteral("2019-04-02"));
    // Well 10's latitude is 38.5 + 10/1000 = 38.51.
    QCOMPARE(first->GetFieldAsDouble("Latitude"), 38.51);
    QCOMPARE(first->GetFieldAsDouble("Longitude"), -121.75);
    // The expected links are built with the same EnvSiteLinks functions, from each well's Global
    // ID and full name.
    const QString host = EnvSiteLinks::geoTrackerHost();
    QCOMPARE(QString::fromUtf8(first->GetFieldAsString("Link")),
        EnvSiteLinks::geoTrackerWellProfile(host, QStringLiteral("T10000010"), QStringLiteral("MW & 10")));
    // The name is cut to 50 characters in its field but stays whole in the link.
    QCOMPARE(QString::fromUtf8(second->GetFieldAsString("WellName")), longName.left(50));
    QCOMPARE(QString::fromUtf8(second->GetFieldAsString("Link")),
        EnvSiteLinks::geoTrackerWellProfile(host, QStringLiteral("T1000009"), longName));
    const OGRPoint* point = second->GetGeometryRef()->toPoint();
    // The spread well's point is its drawn position, not its map position of -13550000, 4650000.
    QCOMPARE(point->getX(), spread.m_DisplayX);
    QCOMPARE(point->getY(), spread.m_DisplayY);
    point = first->GetGeometryRef()->toPoint();
    // Well 10 was not moved, so its point equals its map position.
    QCOMPARE(point->getX(), -13551000.0);
    QCOMPARE(point->getY(), 4651000.0);
}

// Creates the application object and runs every private slot in declaration order. The moc include
// is needed because the QObject class is declared in this .cpp file.
QTEST_MAIN(TestEnvSiteFiles)
#include "tst_envsitefiles.moc"
