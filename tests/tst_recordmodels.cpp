// The record tables of the well viewers and Piper dialogs on series that the local data service
// delivers: which records become rows, the columns by unit system and roles, the unit factors (a
// pair the conversion table lacks leaves cells empty) and the display texts.
#include "support/RecordTableLoader.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/WellEfficiencyModel.h"

#include <QTest>

namespace {

// Mirrors the loader's kinds so data rows can store int(Kind) and tests can compare a fetched kind
// with Production directly.
enum Kind {
    Level = RecordTableLoader::Level,
    Production = RecordTableLoader::Production,
    Quality = RecordTableLoader::Quality,
    Efficiency = RecordTableLoader::Efficiency,
    Piper = RecordTableLoader::Piper
};

} // namespace

// All slots share one WellTestService, which is started and filled once; init puts the user's
// roles, unit system and time period back to fixed defaults before each test, so a slot that
// changes them does not leak into the next.
class TestRecordModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void columns_data();
    void columns();
    void rowChoice_data();
    void rowChoice();
    void productionRates_data();
    void productionRates();
    void unitFactors_data();
    void unitFactors();
    void displayTexts_data();
    void displayTexts();
    void piperPeriod_data();
    void piperPeriod();

private:
    // Holds the running service and its app object; the tests reach user data and the time period
    // through m_Service.app.
    WellTestService m_Service;
};

void TestRecordModels::initTestCase()
{
    QString error;
    // QVERIFY2 prints the error text from start, so a failed start names its cause.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    // Loads the fixture series into the valley database once; every record ID the tests look up
    // (99001, 99101, 99211 and so on) comes from this SQL.
    QVERIFY(SqliteFile::exec(m_Service.valley(), WellSeriesFixture::sql()));
}

void TestRecordModels::init()
{
    // Default roles include 14 and 15, the two roles that decide which rows and check boxes
    // appear; unit system 1 is the one whose headers show feet and acre-feet.
    m_Service.app->m_UserData->m_RoleIDs = {11, 14, 15, 16, 17, 19};
    m_Service.app->m_UserData->m_UnitSystemID = 1;
    m_Service.app->m_TimePeriodID = 1;
}

void TestRecordModels::cleanupTestCase()
{
    // Destroys the app object held by the service once all tests have run.
    m_Service.app.reset();
}

void TestRecordModels::columns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("kinds");

    // One header list serves all three level rows; only the check-box pattern in kinds changes
    // with the roles.
    const QStringList level = {"Date/Time", "GWL Elevation [ft]", "Depth (RP to GWL) [ft]", "Vertical Datum",
                               "Well Activity", "Data Provider", "DataTrackingID", "Dubious", "EDD", "Comments",
                               "GroundwaterElevationID"};
    const QList<int> levelWidths = {120, 130, 140, 100, 100, 140, 100, 60, 60, 60, 100};
    // In kinds, 0 marks a user-checkable column and 5 one that is not (see the flags check in
    // columns); with roles 14 and 15 both Dubious (index 7) and EDD (index 8) are checkable.
    QTest::newRow("levels, both roles") << int(Level) << QList<int>{14, 15} << level << levelWidths
                                        << QList<int>{5, 5, 5, 5, 5, 5, 5, 0, 0, 5, 5};
    // With only role 15, EDD stays checkable but Dubious does not, so role 14 gates the Dubious
    // check box on level rows.
    QTest::newRow("levels, EDD role only") << int(Level) << QList<int>{15} << level << levelWidths
                                           << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 0, 5, 5};
    QTest::newRow("levels, no role") << int(Level) << QList<int>{} << level << levelWidths
                                     << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    // The Dubious column of the other models is checkable whatever the roles.
    QTest::newRow("production")
        << int(Production) << QList<int>{}
        << QStringList{"Start", "End", "Production Volume [acre-ft]", "Production Rate [acre-ft/day]",
                       "Measurement Method", "Dubious", "Data Provider", "DataTrackingID", "Comments",
                       "WellProductionID"}
        << QList<int>{100, 100, 120, 120, 120, 60, 140, 100, 60, 100} << QList<int>{5, 5, 5, 5, 5, 0, 5, 5, 5, 5};
    QTest::newRow("quality")
        << int(Quality) << QList<int>{}
        << QStringList{"Date/Time", "Sample Depth [ft]", "Result", "Detection Limit", "Qualifier", "Unit",
                       "Analysis Type", "Measurement Method", "Data Provider", "DataTrackingID", "Dubious",
                       "Comments", "SampleResultID"}
        << QList<int>{120, 100, 120, 120, 100, 100, 100, 100, 100, 100, 60, 100, 100}
        << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 5, 5};
    QTest::newRow("efficiency")
        << int(Efficiency) << QList<int>{}
        << QStringList{"Date/Time", "Discharge Pressure [PSI]", "Static Level [ft]", "Pumping Level [ft]",
                       "Friction Loss [ft]", "Pumping Rate [GPM]", "Input [KW]", "Motor Efficiency [%]", "Motor HP",
                       "Motor Load [%]", "Total head [ft]", "Pump Efficiency [%]", "Overall Efficiency [%]",
                       "DataTrackingID", "Dubious", "Comments", "WellEfficiencyID"}
        << QList<int>{130, 130, 100, 100, 100, 100, 100, 130, 100, 100, 100, 100, 100, 100, 60, 60, 100}
        << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 5, 5};
    // The Piper table gets roles 14 and 15, yet no column is checkable.
    QTest::newRow("piper")
        << int(Piper) << QList<int>{14, 15}
        << QStringList{"Sample ID", "Date/Time", "CACO3", "CO3", "HCO3", "SO4", "Cl", "Ca", "Mg", "Na", "K",
                       "Comments"}
        << QList<int>{100, 120, 60, 60, 60, 60, 60, 60, 60, 60, 60, 140}
        << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
}

void TestRecordModels::columns()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, roles);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, kinds);

    m_Service.app->m_UserData->m_RoleIDs = roles;
    RecordTableLoader table;
    // Loads series 85, the unit ID that unitFactors treats as feet, so the headers carry [ft];
    // rowCount below must be positive, so the fixture must hold records for it.
    QVERIFY(table.load(kind, 85));
    const RecordTableModel& model = *table.model;
    QCOMPARE(model.m_ColumnNames, headers);
    // Header texts equal the column names, and no tooltips are set.
    QCOMPARE(model.m_HeaderTexts, headers);
    QVERIFY(model.m_HeaderToolTips.isEmpty());
    QTEST(model.m_ColumnWidths, "widths");
    QCOMPARE(model.m_ColumnKinds, kinds);
    QCOMPARE(model.columnCount(), headers.size());
    QVERIFY(model.rowCount() > 0);
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
        const Qt::ItemFlags flags = model.flags(model.index(0, column));
        // A column is checkable exactly where its kind is 0, and no cell in the first row is
        // editable.
        QCOMPARE(bool(flags & Qt::ItemIsUserCheckable), kinds.at(column) == 0);
        QVERIFY(!(flags & Qt::ItemIsEditable));
    }
    // No row-state icons and no row numbers.
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DecorationRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

void TestRecordModels::rowChoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("ids");

    const QList<int> all = {14, 15};
    const QString jan1 = QStringLiteral("2010-01-01 00:00:00");
    const QString jan31 = QStringLiteral("2010-01-31 00:00:00");
    // Both range ends are inclusive: records stamped at 2010-01-01 and 2010-01-03 00:00:00 are
    // kept along with the one between.
    QTest::newRow("levels: both ends of the range included")
        << int(Level) << all << jan1 << "2010-01-03 00:00:00" << "0" << QStringList{"99001", "99002", "99003"};
    // Moving each end one second inwards drops both boundary records and leaves only 99002.
    QTest::newRow("levels: just inside the ends")
        << int(Level) << all << "2010-01-01 00:00:01" << "2010-01-02 23:59:59" << "0" << QStringList{"99002"};
    // Without role 14, dubious record 99002 is left out even though it lies in the range.
    QTest::newRow("levels: dubious hidden without role 14")
        << int(Level) << QList<int>{15} << jan1 << "2010-01-03 00:00:00" << "0" << QStringList{"99001", "99003"};
    // 99103 covers the whole range, 99104 ends at its start and 99105 starts at its end.
    QTest::newRow("production: start or end inside")
        << int(Production) << all << "2010-01-05 00:00:00" << "2010-01-25 00:00:00" << "0"
        << QStringList{"99104", "99101", "99106", "99102", "99105"};
    // Without role 14, 99106 drops out and the remaining order is unchanged.
    QTest::newRow("production: dubious hidden without role 14")
        << int(Production) << QList<int>{} << "2010-01-05 00:00:00" << "2010-01-25 00:00:00" << "0"
        << QStringList{"99104", "99101", "99102", "99105"};
    // The method filter is passed as a string, and "0" means no filter.
    QTest::newRow("quality: method 0 lists every method")
        << int(Quality) << all << jan1 << jan31 << "0" << QStringList{"99301", "99302", "99303", "99304"};
    QTest::newRow("quality: method 1 only")
        << int(Quality) << all << jan1 << jan31 << "1" << QStringList{"99301", "99303", "99304"};
    // Only 99302 was recorded with method 2, while method 1 keeps the other three.
    QTest::newRow("quality: method 2 only") << int(Quality) << all << jan1 << jan31 << "2" << QStringList{"99302"};
    QTest::newRow("quality: dubious hidden without role 14")
        << int(Quality) << QList<int>{15} << jan1 << jan31 << "0" << QStringList{"99301", "99302", "99303"};
    // Quality ranges are inclusive at both ends like level ranges.
    QTest::newRow("quality: both ends of the range included")
        << int(Quality) << all << "2010-01-02 00:00:00" << "2010-01-03 00:00:00" << "0"
        << QStringList{"99302", "99303"};
    QTest::newRow("efficiency: both ends of the range included")
        << int(Efficiency) << all << "2010-01-02 00:00:00" << "2011-01-01 00:00:00" << "0"
        << QStringList{"99402", "99403"};
    // Without role 14, 99402 is dropped from an otherwise full range.
    QTest::newRow("efficiency: dubious hidden without role 14")
        << int(Efficiency) << QList<int>{} << jan1 << "2011-06-01 00:00:00" << "0"
        << QStringList{"99401", "99403"};
}

void TestRecordModels::rowChoice()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, roles);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, method);

    m_Service.app->m_UserData->m_RoleIDs = roles;
    RecordTableLoader table;
    // Production records live on series 103; every other kind reads series 85.
    QVERIFY(table.load(kind, kind == Production ? 103 : 85, from, to, method));
    QTEST(table.rowIDs(), "ids");
    // Each row is its state cell (0 for a row as fetched) and one cell per column.
    const RecordTableModel& model = *table.model;
    // For the 11 level columns, each row holds 12 cells: the state cell found by stateIndex plus
    // one per column.
    QCOMPARE(model.m_Cells.size(), model.rowCount() * (model.columnCount() + 1));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.m_Cells.at(model.stateIndex(row)).toInt(), 0);
}

void TestRecordModels::productionRates_data()
{
    QTest::addColumn<int>("recordID");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("rate");

    // The rate is volume divided by the period length in days: 10 over 2 days gives 5.
    QTest::newRow("volume 10 over 2 days") << 99101 << 10.0 << 5.0;
    // A zero-length period yields a rate of 0 instead of a division by zero.
    QTest::newRow("a period without length") << 99102 << 3.0 << 0.0;
    QTest::newRow("volume 4 over 4 days") << 99104 << 4.0 << 1.0;
}

void TestRecordModels::productionRates()
{
    QFETCH(int, recordID);
    RecordTableLoader table;
    QVERIFY(table.load(Production, 103));
    const int row = table.rowOf(recordID);
    QVERIFY(row >= 0);
    // EditRole returns the raw number, not the formatted text, so it can be compared as a double.
    QTEST(table.model->index(row, GWProductionModel::VolumeColumn).data(Qt::EditRole).toDouble(), "volume");
    QTEST(table.model->index(row, GWProductionModel::RateColumn).data(Qt::EditRole).toDouble(), "rate");
}

void TestRecordModels::unitFactors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("unitID");
    QTest::addColumn<int>("recordID");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<double>>("stored");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QVariant>("factor");     // invalid: the conversion table lacks the pair

    const QList<int> levelColumns = {GWLevelModel::ElevationColumn, GWLevelModel::DepthColumn};
    const QList<double> levels = {12.34567, 1234567.891};
    const QStringList levelFeet = {"GWL Elevation [ft]", "Depth (RP to GWL) [ft]"};
    const QStringList levelMetres = {"GWL Elevation [m]", "Depth (RP to GWL) [m]"};
    // Each expected cell value is the stored value times factor: feet shown to a feet user
    // multiply by 1.0.
    QTest::newRow("levels in feet to a feet user")
        << int(Level) << 1 << 85 << 99001 << levelColumns << levels << levelFeet << QVariant(1.0);
    // A metre user sees 12.34567 * 0.3048 and metre headers.
    QTest::newRow("levels in feet to a metre user")
        << int(Level) << 2 << 85 << 99001 << levelColumns << levels << levelMetres << QVariant(0.3048);
    QTest::newRow("levels in metres to a feet user")
        << int(Level) << 1 << 86 << 99001 << levelColumns << levels << levelFeet << QVariant(3.280839895);
    // Under unit system 3 the factor is 1.0 and the headers stay in feet, even though the series
    // is stored in metres.
    QTest::newRow("levels in metres under unit system 3")
        << int(Level) << 3 << 86 << 99001 << levelColumns << levels << levelFeet << QVariant(1.0);
    QTest::newRow("levels in millimetres to a metre user")
        << int(Level) << 2 << 105 << 99001 << levelColumns << levels << levelMetres << QVariant(0.001);
    // Unit 105 to a feet user has no conversion pair, so the cells must be empty, not scaled.
    QTest::newRow("levels in millimetres to a feet user: pair missing")
        << int(Level) << 1 << 105 << 99001 << levelColumns << levels << levelFeet << QVariant();

    const QList<int> productionColumns = {GWProductionModel::VolumeColumn, GWProductionModel::RateColumn};
    const QList<double> production = {10.0, 5.0};
    const QStringList acreFeet = {"Production Volume [acre-ft]", "Production Rate [acre-ft/day]"};
    QTest::newRow("production in acre-feet to an acre-feet user")
        << int(Production) << 1 << 103 << 99101 << productionColumns << production << acreFeet << QVariant(1.0);
    // 10 acre-feet become 10 * 1233.48183754752, about 12334.8 cubic metres, and the rate 5
    // becomes about 6167.4 per day.
    QTest::newRow("production in acre-feet to a metric user")
        << int(Production) << 2 << 103 << 99101 << productionColumns << production
        << QStringList{"Production Volume [m^3]", "Production Rate [m^3/day]"} << QVariant(1233.48183754752);
    QTest::newRow("production in unit 121 to a metric user: pair missing")
        << int(Production) << 2 << 121 << 99101 << productionColumns << production
        << QStringList{"Production Volume [m^3]", "Production Rate [m^3/day]"} << QVariant();
    // Unit system 3 keeps acre-feet headers and factor 1.0 for unit 99.
    QTest::newRow("production in cubic metres under unit system 3")
        << int(Production) << 3 << 99 << 99101 << productionColumns << production << acreFeet << QVariant(1.0);

    const QList<int> depthColumn = {GWQModel::DepthColumn};
    QTest::newRow("sample depth in metres to a feet user")
        << int(Quality) << 1 << 86 << 99301 << depthColumn << QList<double>{50.0} << QStringList{"Sample Depth [ft]"}
        << QVariant(3.280839895);
    QTest::newRow("sample depth in feet to a metre user")
        << int(Quality) << 2 << 85 << 99301 << depthColumn << QList<double>{50.0} << QStringList{"Sample Depth [m]"}
        << QVariant(0.3048);
    QTest::newRow("sample depth in millimetres to a feet user: pair missing")
        << int(Quality) << 1 << 105 << 99301 << depthColumn << QList<double>{50.0}
        << QStringList{"Sample Depth [ft]"} << QVariant();
    // The efficiency tests are shown as stored, under fixed headers.
    QTest::newRow("efficiency to a metre user")
        << int(Efficiency) << 2 << 85 << 99401 << QList<int>{WellEfficiencyModel::StaticLevelColumn}
        << QList<double>{80.0} << QStringList{"Static Level [ft]"} << QVariant(1.0);
}

void TestRecordModels::unitFactors()
{
    QFETCH(int, kind);
    QFETCH(int, unitSystem);
    QFETCH(int, unitID);
    QFETCH(int, recordID);
    QFETCH(QList<int>, columns);
    QFETCH(QList<double>, stored);
    QFETCH(QStringList, headers);
    QFETCH(QVariant, factor);

    // Set before loading because the model reads the unit system when it loads.
    m_Service.app->m_UserData->m_UnitSystemID = unitSystem;
    RecordTableLoader table;
    QVERIFY(table.load(kind, unitID));
    const int row = table.rowOf(recordID);
    QVERIFY(row >= 0);
    for (int i = 0; i < columns.size(); ++i) {
        const QModelIndex index = table.model->index(row, columns.at(i));
        QCOMPARE(table.model->headerData(columns.at(i), Qt::Horizontal).toString(), headers.at(i));
        if (factor.isValid()) {
            // qFuzzyCompare allows for rounding in the product, such as 1234567.891 * 0.3048.
            QVERIFY(qFuzzyCompare(index.data(Qt::EditRole).toDouble(), stored.at(i) * factor.toDouble()));
        } else {
            // With no pair, EditRole gives an invalid QVariant and DisplayRole an empty string,
            // not zero.
            QVERIFY(!index.data(Qt::EditRole).isValid());
            QCOMPARE(index.data(Qt::DisplayRole).toString(), QString());
        }
    }
    // A missing pair never shows a negated value anywhere in the table.
    for (int r = 0; r < table.model->rowCount(); ++r) {
        for (int column : columns)
            QVERIFY(!table.model->index(r, column).data().toString().startsWith(QLatin1Char('-')));
    }
}

void TestRecordModels::displayTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordID");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // Display rounding differs by size: 12.34567 keeps three decimals, while 1234567.891 keeps
    // two.
    QTest::newRow("12.34567") << int(Level) << 99001 << int(GWLevelModel::ElevationColumn) << "12.346";
    QTest::newRow("1234567.891") << int(Level) << 99001 << int(GWLevelModel::DepthColumn) << "1234567.89";
    QTest::newRow("date and time") << int(Level) << 99001 << int(GWLevelModel::DateTimeColumn)
                                   << "01/01/2010 00:00:00";
    QTest::newRow("vertical datum") << int(Level) << 99001 << int(GWLevelModel::VerticalDatumColumn) << "NAVD88";
    // A datum ID missing from the lookup list displays as empty text, not as the raw ID.
    QTest::newRow("datum the list lacks") << int(Level) << 99003 << int(GWLevelModel::VerticalDatumColumn) << "";
    QTest::newRow("well activity") << int(Level) << 99002 << int(GWLevelModel::WellActivityColumn)
                                   << "Recently pumped";
    QTest::newRow("data provider") << int(Level) << 99001 << int(GWLevelModel::DataProviderColumn)
                                   << "Valley Water Agency";
    QTest::newRow("no data provider") << int(Level) << 99002 << int(GWLevelModel::DataProviderColumn) << "";
    QTest::newRow("provider the list lacks") << int(Level) << 99003 << int(GWLevelModel::DataProviderColumn) << "";
    // A set EDD flag shows a single space, leaving the cell to its check box, while a clear flag
    // shows nothing.
    QTest::newRow("EDD set: a check box") << int(Level) << 99003 << int(GWLevelModel::EddColumn) << " ";
    QTest::newRow("EDD clear") << int(Level) << 99001 << int(GWLevelModel::EddColumn) << "";
    QTest::newRow("comments") << int(Level) << 99001 << int(GWLevelModel::CommentsColumn) << "first";
    QTest::newRow("production rate 5") << int(Production) << 99101 << int(GWProductionModel::RateColumn) << "5";
    QTest::newRow("production end") << int(Production) << 99101 << int(GWProductionModel::EndColumn)
                                    << "01/12/2010 00:00:00";
    QTest::newRow("production method") << int(Production) << 99105 << int(GWProductionModel::MethodColumn)
                                       << "Estimated from crop demand";
    QTest::newRow("production tracking id") << int(Production) << 99105
                                            << int(GWProductionModel::DataTrackingColumn) << "7";
    QTest::newRow("result") << int(Quality) << 99301 << int(GWQModel::ResultColumn) << "1.5";
    // The stored result -999999 is shown as the qualifier's description; with no qualifier the
    // cell is empty.
    QTest::newRow("-999999 with a qualifier") << int(Quality) << 99302 << int(GWQModel::ResultColumn)
                                              << "Below the detection limit";
    QTest::newRow("-999999 without a qualifier") << int(Quality) << 99303 << int(GWQModel::ResultColumn) << "";
    QTest::newRow("qualifier") << int(Quality) << 99302 << int(GWQModel::QualifierColumn) << "<";
    QTest::newRow("no qualifier") << int(Quality) << 99301 << int(GWQModel::QualifierColumn) << "";
    QTest::newRow("detection limit") << int(Quality) << 99301 << int(GWQModel::DetectionLimitColumn) << "0.05";
    // Both a depth of 0 and a missing depth display as N/A.
    QTest::newRow("depth 0") << int(Quality) << 99302 << int(GWQModel::DepthColumn) << "N/A";
    QTest::newRow("no depth") << int(Quality) << 99303 << int(GWQModel::DepthColumn) << "N/A";
    QTest::newRow("depth 50") << int(Quality) << 99301 << int(GWQModel::DepthColumn) << "50";
    QTest::newRow("unit") << int(Quality) << 99301 << int(GWQModel::UnitColumn) << "mg/L";
    QTest::newRow("analysis type") << int(Quality) << 99303 << int(GWQModel::AnalysisTypeColumn) << "Field";
    QTest::newRow("measurement method") << int(Quality) << 99302 << int(GWQModel::MethodColumn)
                                        << "Electric sounder";
    QTest::newRow("efficiency 12.3") << int(Efficiency) << 99401
                                     << int(WellEfficiencyModel::DischargePressureColumn) << "12.3";
    QTest::newRow("efficiency 70.25") << int(Efficiency) << 99401 << int(WellEfficiencyModel::PumpEfficiencyColumn)
                                      << "70.25";
    QTest::newRow("efficiency date") << int(Efficiency) << 99401 << int(WellEfficiencyModel::DateTimeColumn)
                                     << "01/01/2010 00:00:00";
    // In the Piper table -999999 shows as empty, and 1234.5678 is rounded to 1234.57.
    QTest::newRow("Piper -999999") << int(Piper) << 99211 << int(GWPiperModel::CO3Column) << "";
    QTest::newRow("Piper 1234.5678") << int(Piper) << 99211 << int(GWPiperModel::CaColumn) << "1234.57";
    QTest::newRow("Piper 180") << int(Piper) << 99211 << int(GWPiperModel::CaCO3Column) << "180";
    QTest::newRow("Piper comments") << int(Piper) << 99211 << int(GWPiperModel::CommentsColumn) << "period start";
}

void TestRecordModels::displayTexts()
{
    QFETCH(int, kind);
    QFETCH(int, recordID);
    QFETCH(int, column);

    RecordTableLoader table;
    // Like rowChoice, production is read from series 103 and every other kind from series 85.
    QVERIFY(table.load(kind, kind == Production ? 103 : 85));
    const int row = table.rowOf(recordID);
    QVERIFY(row >= 0);
    QTEST(table.model->index(row, column).data(Qt::DisplayRole).toString(), "text");
}

void TestRecordModels::piperPeriod_data()
{
    QTest::addColumn<int>("timePeriodID");
    QTest::addColumn<QStringList>("ids");

    // Piper rows come from the app's current time period, not from a date range; period 1 keeps
    // records at both of its ends.
    QTest::newRow("the first period, both ends included") << 1 << QStringList{"99211", "99212"};
    QTest::newRow("the next period") << 2 << QStringList{"99213"};
    // A period ID with no matching period yields an empty table rather than every record.
    QTest::newRow("no current period") << 999 << QStringList{};
}

void TestRecordModels::piperPeriod()
{
    QFETCH(int, timePeriodID);
    // Set before loading because the Piper model reads the period when it loads.
    m_Service.app->m_TimePeriodID = timePeriodID;
    RecordTableLoader table;
    QVERIFY(table.load(Piper, 85));
    QTEST(table.rowIDs(), "ids");
    // Nothing is editable.
    if (table.model->rowCount() > 0) {
        const QModelIndex first = table.model->index(0, GWPiperModel::CommentsColumn);
        // setData refuses both a text edit and a check-state change, so the Piper table is
        // read-only.
        QVERIFY(!table.model->setData(first, QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!table.model->setData(first, Qt::Checked, Qt::CheckStateRole));
    }
}

QTEST_MAIN(TestRecordModels)
#include "tst_recordmodels.moc"
