// What a data map gives out: its attribute table in the production, quality and level layouts, its
// tab-separated file byte for byte, and its point shapefiles of the three field sets read back with
// OGR (fields, values, the sites of hidden classes left out, the projection file beside them).
#include "support/PromptRecorder.h"
#include "support/ShapefileReadBack.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "layers/grids/DataMapShapefileExport.h"
#include "layers/grids/ZDM.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>

#include <memory>

namespace {

// Builds one site record whose map position comes from its ID, so every expected shapefile point
// can be worked out by hand: ID 101 gives X = 101000 and Y = -1010.
DataMappingRecord site(int id, const QString& name, double latitude, double longitude, double average,
                       double min, double max, int count, bool inVisibleClass)
{
    DataMappingRecord record;
    record.m_ID = id;
    record.m_IDText = QString::number(id);
    record.m_SiteName = name;
    record.m_Latitude = latitude;
    record.m_Longitude = longitude;
    record.m_X = id * 1000.0;
    record.m_Y = -id * 10.0;
    record.m_Average = average;
    record.m_MinValue = min;
    record.m_MaxValue = max;
    record.m_ValueCount = count;
    record.m_InVisibleClass = inVisibleClass;
    return record;
}

// Three sites of 2010: the second in a hidden class (values 10 to 20), the third without a minimum,
// a count or perforations.
void fillMap(ZDM& map, int dataType, int unitSystem)
{
    // Only the data type and unit system vary between rows. The analyte ID 12 matches the names
    // and units that initTestCase enters into the application lists.
    map.m_DataType = dataType;
    map.m_AnalyteID = 12;
    map.m_UnitSystem = unitSystem;
    map.m_SpanStart = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
    map.m_SpanEnd = QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59));
    map.m_Records = {
        site(101, QStringLiteral("North well"), 38.5, -121.75, 4.1234567, 1.5, 7.0, 4, true),
        site(102, QStringLiteral("Ford, creek"), 38.6, -121.8, 15.0, 12.0, 18.0, 7, false),
        site(103, QStringLiteral("S\u00fcdbrunnen"), 38.7123456789, -121.9, 2.0, DataMappingRecord::NoData, 3.0, 0,
             true),
    };
    // Only the first site gets perforation depths. The other two keep their defaults, which the
    // level layout shows as "N/A" and the level shapefile writes as NoData.
    map.m_Records[0].m_MinPerforation = 20.0;
    map.m_Records[0].m_MaxPerforation = 80.25;
    // The visibility list is read in the order of the limits 0, 10 and 20. The class from 10 is
    // hidden, so site 102 (average 15) drops out of the table and the shapefiles.
    for (double limit : {0.0, 10.0, 20.0})
        map.m_SpanClasses.m_ClassColors.insert(limit, Qt::red);
    map.m_SpanClasses.m_ClassVisible = {true, false, true};
}

// Collects the display text of every column in one row, so a whole row can be compared with one
// string list.
QStringList rowTexts(const AttributeTableModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

// Returns an empty array when the file cannot be opened, so a missing file never matches a
// non-empty expectation.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot builds its own map with fillMap and checks one export path. These are the attribute
// table model, ExportTSV, and the shapefile writer called either directly or through its save
// prompt.
class TestDataMapExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void attributeTableLayouts_data();
    void attributeTableLayouts();
    void tabSeparatedFile_data();
    void tabSeparatedFile();
    void tabSeparatedFileCancelled();

    void shapefileFieldSets_data();
    void shapefileFieldSets();
    void shapefileOfHiddenClassesOnly();
    void shapefileThroughTheSaveDialog();

private:
    // Created once in initTestCase and kept for every test, so the analyte and unit names stay
    // available to all exports.
    std::unique_ptr<GAppData> m_App;
    // Replaced in each init. Resetting the unique_ptr destroys the previous QTemporaryDir, which
    // removes its folder, so no test sees another test's files.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestDataMapExport::initTestCase()
{
    // Registers the GDAL and OGR drivers, which the shapefile writing and the read-back need.
    GDALAllRegister();
    m_App = std::make_unique<GAppData>();
    // Analyte 12 gets one name and three units, one each for water, soil and air. The expectations
    // show which one is used: ug/L for groundwater and surface water quality, mg/kg for soil.
    m_App->m_DBAnalyteList.m_IDToName.insert(QStringLiteral("12"), QStringLiteral("Arsenic"));
    m_App->m_DBAnalyteIDUnitNameList.m_IDToName.insert(QStringLiteral("12"), QStringLiteral("ug/L"));
    m_App->m_DBAnalyteID_SoilUnitNameList.m_IDToName.insert(QStringLiteral("12"), QStringLiteral("mg/kg"));
    m_App->m_DBAnalyteID_AirUnitNameList.m_IDToName.insert(QStringLiteral("12"), QStringLiteral("ug/m3"));
}

void TestDataMapExport::init()
{
    // Set before every test, pointing the program data folder at the data folder under the test
    // binary directory.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    m_Dir = std::make_unique<QTemporaryDir>();
}

void TestDataMapExport::attributeTableLayouts_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("numeric");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // The span fillMap sets, shown in the month/day/year form that the table, the file header and
    // the shapefile Start and End fields all expect.
    const QString span = QStringLiteral("01/01/2010 - 12/31/2010");
    // Production with unit system 2 has a volume column in m^3. The average 4.1234567 shows as
    // "4.123", and the whole number 2.0 shows as "2" with no decimals.
    QTest::newRow("production") << int(ZDM::Production) << 2
        << QStringList{"ID", "Well ID", "Well Name", "Time Span", "Volume [m^3]", "Longitude", "Latitude"}
        << QList<int>{5, 6, 4} << 6 << 5
        << QStringList{"0", "101", "North well", span, "4.123", "-121.750000", "38.500000"}
        << QStringList{"2", "103", "S\u00fcdbrunnen", span, "2", "-121.900000", "38.712346"};
    // Soil quality shows the average at full precision, "4.1234567". For site 103 it shows
    // "-999999" for its NoData minimum and "unknown" for its count of 0.
    QTest::newRow("soil quality") << int(ZDM::SoilConcentration) << 1
        << QStringList{"_ID", "ID", "Station/Well Name", "Analyte", "Time Span", "Average Value [mg/kg]",
                       "Min Value [mg/kg]", "Max Value [mg/kg]", "Number of Values", "Longitude", "Latitude"}
        << QList<int>{5, 6, 7, 8, 9, 10} << 10 << 9
        << QStringList{"0", "101", "North well", "Arsenic", span, "4.1234567", "1.5", "7", "4", "-121.750000",
                       "38.500000"}
        << QStringList{"2", "103", "S\u00fcdbrunnen", "Arsenic", span, "2", "-999999", "3", "unknown",
                       "-121.900000", "38.712346"};
    // Levels in unit system 1 use feet. The two-line perforation headers and the three-decimal
    // depths "20.000" and "80.250" apply only to this layout, with "N/A" where a site has no
    // depths.
    QTest::newRow("levels") << int(ZDM::LevelElevation) << 1
        << QStringList{"ID", "Well ID", "Well Name", "Time Span", "Average [ft]", "Min [ft]", "Max [ft]",
                       "Number of Values", "Longitude", "Latitude", "Min Perforation\nDepth [ft]",
                       "Max Perforation\nDepth [ft]"}
        << QList<int>{8, 9, 4, 5, 6, 7, 10, 11} << 9 << 8
        << QStringList{"0", "101", "North well", span, "4.123", "1.5", "7", "4", "-121.750000", "38.500000",
                       "20.000", "80.250"}
        << QStringList{"2", "103", "S\u00fcdbrunnen", span, "2", "-999999", "3", "unknown", "-121.900000",
                       "38.712346", "N/A", "N/A"};
}

void TestDataMapExport::attributeTableLayouts()
{
    QFETCH(int, dataType);
    QFETCH(int, unitSystem);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, numeric);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    ZDM map;
    fillMap(map, dataType, unitSystem);
    AttributeTableModel model(&map);
    // The numeric column list is compared in order: longitude and latitude come first, then the
    // value columns.
    QCOMPARE(model.m_HeaderTexts, headers);
    QCOMPARE(model.columnCount(), headers.size());
    QCOMPARE(model.m_HiddenColumns, QList<int>{0});
    QCOMPARE(model.m_IdColumn, 0);
    QCOMPARE(model.m_NumericColumns, numeric);
    QCOMPARE(model.m_LatitudeColumn, latitude);
    QCOMPARE(model.m_LongitudeColumn, longitude);
    // Every column is 125 wide except column 2, which is the name column in all three layouts and
    // is 140 wide.
    QList<int> widths = QVector<int>(headers.size(), 125).toList();
    widths[2] = 140;
    QCOMPARE(model.m_ColumnWidths, widths);
    // Column 0 is the hidden index column in every layout, and all columns share kind 5 and the
    // same sort-and-move tool tip.
    QCOMPARE(model.m_ColumnKinds, QVector<int>(headers.size(), 5).toList());
    QCOMPARE(model.m_HeaderToolTips,
             QStringList(QVector<QString>(headers.size(), QStringLiteral("Click header to sort\nDrag header to move column"))
                             .toList()));
    // Only the sites in a visible class, each led by its index in the map's list.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(rowTexts(model, 0), first);
    QCOMPARE(rowTexts(model, 1), second);
}

void TestDataMapExport::tabSeparatedFile_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QByteArray>("expected");
    // Unlike the table and the shapefiles, the file lists all three sites, including 102 of the
    // hidden class. Averages have six significant digits ("4.12346"), the comma in "Ford, creek"
    // is left unquoted, and "S\xc3\xbc" is the UTF-8 form of the name's first two letters.
    const QByteArray rows = "101\tNorth well\t38.500000\t-121.750000\t4.12346\t7\t1.5\t4\r\n"
                            "102\tFord, creek\t38.600000\t-121.800000\t15\t18\t12\t7\r\n"
                            "103\tS\xc3\xbc" "dbrunnen\t38.712346\t-121.900000\t2\t3\t-999999\tunknown\r\n";
    // Quality data adds analyte, analyte ID and unit lines before the column header, which ends in
    // Average, Max, Min and Number of Values.
    QTest::newRow("quality, every site") << int(ZDM::GWQuality) << 1 << int(ZDM::SpanAverage)
        << QByteArray("Time Frame: \t01/01/2010\t to \t12/31/2010\r\n"
                      "Analyte: \tArsenic\r\nAnalyte ID: \t12\r\nUnit: \t[ug/L]\r\n"
                      "Station/Well ID\tStation/Well Name\tLatitude\tLongitude\tAverage\tMax\tMin\tNumber of Values\r\n")
            + rows;
    // Level depth in unit system 2 puts [m] on each value header and ends the header with one more
    // tab. It has no analyte lines, and its site rows are the same as for quality even though the
    // display type differs.
    QTest::newRow("metric levels: the header's extra separator") << int(ZDM::LevelDepth) << 2 << int(ZDM::SpanMax)
        << QByteArray("Time Frame: \t01/01/2010\t to \t12/31/2010\r\n"
                      "Well ID\tWell Name\tLatitude\tLongitude\tAverage [m]\tMax [m]\tMin [m]\tNumber of Values\t\r\n")
            + rows;
    // Production writes only one value column, in acre-ft for unit system 1.
    QTest::newRow("production") << int(ZDM::Production) << 1 << int(ZDM::SpanSum)
        << QByteArray("Time Frame: \t01/01/2010\t to \t12/31/2010\r\n"
                      "Well ID\tWell Name\tLatitude\tLongitude\tProduction Volume [acre-ft]\r\n"
                      "101\tNorth well\t38.500000\t-121.750000\t4.12346\r\n"
                      "102\tFord, creek\t38.600000\t-121.800000\t15\r\n"
                      "103\tS\xc3\xbc" "dbrunnen\t38.712346\t-121.900000\t2\r\n");
}

void TestDataMapExport::tabSeparatedFile()
{
    QFETCH(int, dataType);
    QFETCH(int, unitSystem);
    QFETCH(int, displayType);
    QFETCH(QByteArray, expected);
    ZDM map;
    fillMap(map, dataType, unitSystem);
    // The display type is the only setting beyond fillMap. The expected rows show it does not
    // change the values written.
    map.m_DisplayType = displayType;
    PromptRecorder prompts;
    const QString path = m_Dir->filePath(QStringLiteral("sites.tsv"));
    // The queued path is the answer to the single save prompt that ExportTSV is expected to raise.
    prompts.fileAnswers.enqueue(path);
    map.ExportTSV();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests[0].caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests[0].filter, QStringLiteral("Tab-separated files (*.tsv)"));
    // A successful export must not show any message.
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(fileBytes(path), expected);
}

void TestDataMapExport::tabSeparatedFileCancelled()
{
    // A file written in advance checks that cancelling leaves existing output untouched.
    const QString path = m_Dir->filePath(QStringLiteral("kept.tsv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ZDM map;
    fillMap(map, ZDM::GWQuality, 1);
    PromptRecorder prompts;
    // No file answer is queued, so the one save prompt goes unanswered and the old bytes must
    // stay.
    map.ExportTSV();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(fileBytes(path), QByteArray("old"));
}

void TestDataMapExport::shapefileFieldSets_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("fields");
    // Each field is given as name, type and width, as the read-back reports it.
    QTest::addColumn<QStringList>("texts");     // "<field>=<value of the first feature>"
    // Surface water quality with unit system 1 takes its unit from the water list ("ug/L"). The
    // first feature is site 101.
    QTest::newRow("quality") << int(ZDM::SWQuality) << 1
        << QStringList{"StationID String 10", "Name String 200", "Analyte String 254", "AnalyteID String 10",
                       "Latitude Real 24", "Longitude Real 24", "Unit String 20", "Average Real 24", "Max Real 24",
                       "Min Real 24", "nValues Integer 9", "Start String 10", "End String 10"}
        << QStringList{"StationID=101", "Name=North well", "Analyte=Arsenic", "AnalyteID=12", "Unit=ug/L",
                       "nValues=4", "Start=01/01/2010", "End=12/31/2010"};
    // Production in unit system 2 writes the volume in m^3, with the Property text "Groundwater
    // Production".
    QTest::newRow("production") << int(ZDM::Production) << 2
        << QStringList{"WellID String 10", "WellName String 200", "Latitude Real 24", "Longitude Real 24",
                       "Property String 50", "Unit String 10", "Volume Real 24", "Start String 10",
                       "End String 10"}
        << QStringList{"WellID=101", "WellName=North well", "Property=Groundwater Production", "Unit=m^3",
                       "Start=01/01/2010", "End=12/31/2010"};
    // Levels add the perforation depths as MinScrnDpt and MaxScrnDpt, in metres for unit system 2.
    QTest::newRow("levels") << int(ZDM::LevelElevation) << 2
        << QStringList{"WellID String 10", "WellName String 200", "Latitude Real 24", "Longitude Real 24",
                       "Property String 50", "Unit String 10", "Average Real 24", "Max Real 24", "Min Real 24",
                       "nValues Integer 9", "Start String 10", "End String 10", "MinScrnDpt Real 24",
                       "MaxScrnDpt Real 24"}
        << QStringList{"WellID=101", "Property=Groundwater Level Elevation", "Unit=m", "nValues=4"};
}

void TestDataMapExport::shapefileFieldSets()
{
    QFETCH(int, dataType);
    QFETCH(int, unitSystem);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    ZDM map;
    fillMap(map, dataType, unitSystem);
    DataMapShapefileExport::FieldSet set;
    // fieldSetOf must accept each data type in this table and fill in its field set.
    QVERIFY(DataMapShapefileExport::fieldSetOf(dataType, set));
    PromptRecorder prompts;
    // The dot inside the base name checks that only the .shp suffix is treated as the extension.
    const QString path = m_Dir->filePath(QStringLiteral("wells.2020.shp"));
    // write is called directly, so no save prompt is raised. The recorder is still there to catch
    // any message the writer shows.
    QVERIFY(DataMapShapefileExport::write(map, set, path));
    QVERIFY(prompts.messages.isEmpty());

    const ShapefileReadBack shapefile(path);
    QVERIFY(shapefile.opened);
    QCOMPARE(shapefile.layerName, QStringLiteral("wells.2020"));
    QCOMPARE(shapefile.fields, fields);
    // The site of the hidden class is left out; the points are the map positions.
    QCOMPARE(shapefile.points, (QList<QPointF>{QPointF(101000.0, -1010.0), QPointF(103000.0, -1030.0)}));
    for (const QString& text : texts) {
        const QString field = text.section(QLatin1Char('='), 0, 0);
        QCOMPARE(shapefile.value(0, field), text.section(QLatin1Char('='), 1));
    }
    // Feature 1 is site 103, because site 102 of the hidden class is left out. Quality names the
    // column "Name" and the other sets name it "WellName".
    QCOMPARE(shapefile.value(1, set == DataMapShapefileExport::FieldSet::Quality ? "Name" : "WellName"),
             QStringLiteral("S\u00fcdbrunnen"));
    QCOMPARE(shapefile.value(0, QStringLiteral("Latitude")).toDouble(), 38.5);
    // The shapefile keeps the full latitude 38.7123456789, where the table rounds it to
    // "38.712346".
    QCOMPARE(shapefile.value(1, QStringLiteral("Latitude")).toDouble(), 38.7123456789);
    if (set == DataMapShapefileExport::FieldSet::Production) {
        QCOMPARE(shapefile.value(0, QStringLiteral("Volume")).toDouble(), 4.1234567);
    } else {
        QCOMPARE(shapefile.value(0, QStringLiteral("Average")).toDouble(), 4.1234567);
        QCOMPARE(shapefile.value(0, QStringLiteral("Max")).toDouble(), 7.0);
        // No data is written as it is.
        QCOMPARE(shapefile.value(1, QStringLiteral("Min")).toDouble(), DataMappingRecord::NoData);
        // A count of 0 is written as "0" here, while the table shows "unknown".
        QCOMPARE(shapefile.value(1, QStringLiteral("nValues")), QStringLiteral("0"));
    }
    if (set == DataMapShapefileExport::FieldSet::Level) {
        QCOMPARE(shapefile.value(0, QStringLiteral("MinScrnDpt")).toDouble(), 20.0);
        QCOMPARE(shapefile.value(0, QStringLiteral("MaxScrnDpt")).toDouble(), 80.25);
        QCOMPARE(shapefile.value(1, QStringLiteral("MaxScrnDpt")).toDouble(), DataMappingRecord::NoData);
    }
    // The projection file is named after the whole base name.
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("wells.2020.prj"))));
    QVERIFY(!QFile::exists(m_Dir->filePath(QStringLiteral("wells.prj"))));
}

void TestDataMapExport::shapefileOfHiddenClassesOnly()
{
    ZDM map;
    fillMap(map, ZDM::GWQuality, 1);
    // With every class hidden, no site is written.
    map.m_SpanClasses.m_ClassVisible = {false, false, false};
    PromptRecorder prompts;
    const QString path = m_Dir->filePath(QStringLiteral("none.shp"));
    // The write still succeeds, producing all 13 quality fields and a projection file but no
    // features.
    QVERIFY(DataMapShapefileExport::write(map, DataMapShapefileExport::FieldSet::Quality, path));
    const ShapefileReadBack shapefile(path);
    QVERIFY(shapefile.opened);
    QCOMPARE(shapefile.fields.size(), 13);
    QVERIFY(shapefile.values.isEmpty());
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("none.prj"))));
}

void TestDataMapExport::shapefileThroughTheSaveDialog()
{
    ZDM map;
    fillMap(map, ZDM::LevelDepth, 1);
    DataMapShapefileExport::FieldSet set;
    // LevelDepth maps to the Level field set, while data type 10 is rejected.
    QVERIFY(DataMapShapefileExport::fieldSetOf(ZDM::LevelDepth, set));
    QCOMPARE(set, DataMapShapefileExport::FieldSet::Level);
    QVERIFY(!DataMapShapefileExport::fieldSetOf(10, set));

    PromptRecorder prompts;
    // Cancelled: nothing is written.
    DataMapShapefileExport::exportShapefile(map, set);
    QCOMPARE(prompts.fileRequests.size(), 1);
    // After cancelling, the temporary folder must hold no files at all, not even a projection
    // file.
    QVERIFY(QDir(m_Dir->path()).entryList(QDir::Files).isEmpty());

    const QString path = m_Dir->filePath(QStringLiteral("depths.shp"));
    prompts.fileAnswers.enqueue(path);
    // The second call gets the queued path. Level depth in unit system 1 writes its property as
    // "Depth to Groundwater Level" in feet.
    DataMapShapefileExport::exportShapefile(map, set);
    const ShapefileReadBack shapefile(path);
    QVERIFY(shapefile.opened);
    // Two features, for the two sites in visible classes.
    QCOMPARE(shapefile.values.size(), 2);
    QCOMPARE(shapefile.value(0, QStringLiteral("Property")), QStringLiteral("Depth to Groundwater Level"));
    QCOMPARE(shapefile.value(0, QStringLiteral("Unit")), QStringLiteral("ft"));
    QVERIFY(QFile::exists(m_Dir->filePath(QStringLiteral("depths.prj"))));
}

QTEST_MAIN(TestDataMapExport)
#include "tst_datamapexport.moc"
