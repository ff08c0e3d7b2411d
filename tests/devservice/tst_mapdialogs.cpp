// The creation dialogs of the gridded and data maps through the real SOAP path: the grid types,
// intervals, available range and proposed span of the "Raster Map" dialog; the data types, analyte
// lists and measurement methods of the "Scatter Map" dialog; the areas both hand over (project area,
// saved views, refusals), what OK writes, and where both keep their place.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/grids/DataMappingDialog.h"
#include "layers/grids/RasterMapDialog.h"
#include "layers/grids/ZDM.h"
#include "layers/grids/ZRM.h"
#include "service/DBGetMappedList.h"
#include "service/ZTimePeriod.h"

#include <QCloseEvent>
#include <QSettings>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Grid types of their own for the interval cases: 30 reported annually (0x40) with a first row
// without month and a last without day; 31 daily and hourly (0x14) with a month above 12 in its last
// row. Both of the plain gridded data type 603. The demo's monthly CMIP grid type 5 loses its dates
// for the case of a grid type without any.
const char* const kIntervalGridTypes =
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID) VALUES"
    " (30, 'Annual recharge', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 92, 1.0, 5, 64, 1, 603),"
    " (31, 'Hourly rain', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 92, 1.0, 5, 20, 1, 603);"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 30), (1, 31);"
    "INSERT INTO Grid (GridTypeID, [YEAR], [MONTH], [Day]) VALUES (30, 2001, NULL, 15), (30, 2010, 6, NULL),"
    " (31, 2015, 2, 10), (31, 2016, 13, 5);"
    "DELETE FROM Grid WHERE GridTypeID = 5;";

// Passed as both datum arguments of each conversion in toMap and toDegrees.
const QString kWGE = QStringLiteral("WGE");

// Turns longitude and latitude in degrees into map coordinates. The utility takes latitude first,
// while this helper takes longitude first to match QPointF's x and y. The return code is ignored,
// so on failure the point is whatever the conversion left in x and y, which start at zero.
QPointF toMap(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kWGE, &x, &y, kWGE);
    return QPointF(x, y);
}

// Inverse of toMap: returns (longitude, latitude) as (x, y), so a result compares directly with
// the dialogs' minimum and maximum longitude and latitude fields.
QPointF toDegrees(double x, double y)
{
    double latitude = 0.0, longitude = 0.0;
    XUtility::mercatorToGeodetic(x, y, kWGE, &latitude, &longitude, kWGE);
    return QPointF(longitude, latitude);
}

// Texts in index order; an empty combo gives an empty list.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Item data as the combo stores it, so a comparison also checks the stored type. The grid combos
// hold ids as strings ("603"), the analyte combo holds them as numbers (12).
QVariantList itemData(const QComboBox* combo)
{
    QVariantList data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i);
    return data;
}

// Flattens all points of the polygon into one list; part starts are not kept.
QList<QPointF> pointsOf(const ZPolygon2D& polygon)
{
    QList<QPointF> points;
    for (const ZPoint2D& point : polygon.m_Points)
        points << QPointF(point.x, point.y);
    return points;
}

// Absolute tolerance of 1e-6 on each coordinate. An infinite coordinate never counts as near,
// because inf minus inf is NaN and NaN < 1e-6 is false. For that reason the infinite vertex below
// is checked with QCOMPARE instead.
bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// Selects the entry of a combo box by its item data, or by text when no data matches.
void choose(QComboBox* combo, const QVariant& data)
{
    // findData gives -1 when no item carries the data. The text lookup then decides, and if it
    // also finds nothing the index -1 clears the selection. Selecting the already current item
    // changes nothing, so no change signal follows.
    const int index = combo->findData(data);
    combo->setCurrentIndex(index >= 0 ? index : combo->findText(data.toString()));
}

} // namespace

// One service instance serves all tests: it is started and signed in once in initTestCase. init
// and cleanup reset the per-test state: the settings file, the cache rows, the prompts, the
// project id and the saved views.
class TestMapDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Raster Map
    void rasterOpening();
    void initialSpan_data();
    void initialSpan();
    void gridTypeChanged_data();
    void gridTypeChanged();
    void gridTypeWithoutDates();
    void startLaterThanEnd();
    void projectAreaWithoutRecord();
    void savedViewOutlineInDegrees();
    void missingSavedView();
    void fillDataObjectTimes();

    // Scatter Map
    void dataMapOpening();
    void analyteLists_data();
    void analyteLists();
    void typesWithoutAnalytes_data();
    void typesWithoutAnalytes();
    void mergedAnalytesOncePerId();
    void acceptHandsOver_data();
    void acceptHandsOver();
    void dataMapSavedViews();

    // Both
    void geometryRestoredOnlyWithAllKeys_data();
    void geometryRestoredOnlyWithAllKeys();
    void geometryStoredByOkAndClose_data();
    void geometryStoredByOkAndClose();

private:
    std::unique_ptr<RasterMapDialog> openRaster();
    std::unique_ptr<DataMappingDialog> openDataMap(ZDM& data);
    // A saved view under the Views folder: its polygon and extent in map coordinates.
    XObjectItem* addView(const QString& key, const QString& name, const QList<QPointF>& points);

    // Started once for the whole run; its app object is shared by every dialog the tests open.
    WellTestService m_Service;
    // Recreated for each test, so texts() and messages hold only the prompts of the current test.
    std::unique_ptr<PromptRecorder> m_Prompts;
    // Owns the Views folder; views under it become area choices of both dialogs.
    QTreeWidget m_Tree;
    // Set as the app's view folder in initTestCase and emptied after each test by cleanup.
    XFolder* m_Views = nullptr;
};

void TestMapDialogs::initTestCase()
{
    // The settings groups read and written below start with this version
    // ("4.1.12/RasterMapDialogGeometry").
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // Runs before signing in, so the extra grid types and their Grid rows are already in the
    // database when the demo session loads.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QLatin1String(kIntervalGridTypes)));
    m_Service.signInDemo();
    GAppData* app = m_Service.app.get();
    QCOMPARE(app->m_DBGridTypeTable.m_Status, 5);
    // The current time period runs from 2021-03-15 to 2021-12-31. The raster dialog opens on the
    // month of its start (15 to 31 March). The scatter dialog opens on the whole span. The app's
    // list takes the pointer.
    auto* year = new ZTimePeriod;
    year->m_TimePeriodID = 9031;
    year->m_StartDateTime = QDateTime(QDate(2021, 3, 15), QTime(0, 0));
    year->m_EndDateTime = QDateTime(QDate(2021, 12, 31), QTime(23, 59, 59));
    app->m_DBTimePeriod.m_TimePeriods.append(year);
    app->m_TimePeriodID = 9031;
    // Saved views added by addView sit under this folder and follow "Current View" and "Project
    // Area" in the area combos, in the order they were added.
    m_Views = new XFolder(&m_Tree, QStringLiteral("Views"));
    app->m_ViewFolder = m_Views;
}

void TestMapDialogs::init()
{
    // Without this, geometry stored by an earlier test would be restored when the next dialog
    // opens.
    QFile::remove(XDialogSettings::fileName());
    // Each test starts with no Objects rows in the cache, whatever an earlier test stored there.
    QVERIFY(m_Service.app->m_Cache->deleteAllRows(QStringLiteral("Objects")));
    m_Prompts = std::make_unique<PromptRecorder>();
    // projectAreaWithoutRecord switches to a project without a record; every test starts again
    // from project 1.
    m_Service.app->m_UserData->m_ProjectID = 1;
}

void TestMapDialogs::cleanup()
{
    // Deleting child 0 takes it out of the folder, so the count drops by one each pass until the
    // folder is empty.
    while (m_Views->childCount() > 0)
        delete m_Views->child(0);
    m_Prompts.reset();
}

std::unique_ptr<RasterMapDialog> TestMapDialogs::openRaster()
{
    // No parent: the returned pointer is the only owner. initialize fills the combos and the date
    // editors.
    auto dialog = std::make_unique<RasterMapDialog>(nullptr, Qt::WindowFlags());
    dialog->initialize();
    return dialog;
}

std::unique_ptr<DataMappingDialog> TestMapDialogs::openDataMap(ZDM& data)
{
    auto dialog = std::make_unique<DataMappingDialog>(nullptr, Qt::WindowFlags());
    // Must be set before initialize, because the opening state reads it: typesWithoutAnalytes
    // opens on the data type preset here. OK also writes the choices back into it. In every test
    // the ZDM is declared before the dialog, so it outlives it.
    dialog->m_Data = &data;
    dialog->initialize();
    return dialog;
}

XObjectItem* TestMapDialogs::addView(const QString& key, const QString& name, const QList<QPointF>& points)
{
    auto* view = new ZViewData;
    view->m_GuidKey = key;
    // Cleared first so the polygon holds exactly the given points.
    view->m_Polygon.m_Points.clear();
    for (const QPointF& point : points)
        view->m_Polygon.m_Points.append(ZPoint2D(point.x(), point.y()));
    // A single part starting at the first point.
    view->m_Polygon.m_PartStarts = { 0 };
    // Called after the points are in place, so the extent covers them. Points appended later (as
    // in savedViewOutlineInDegrees) are not part of it.
    view->updateExtent();
    // Appended under the folder, so views appear in the area combo in the order of their addView
    // calls. The item's text is the listed name, and the view's key is what m_AreaKeys holds.
    auto* item = new XObjectItem(m_Views, name);
    item->m_Data = view;
    return item;
}

// --- Raster Map ---

void TestMapDialogs::rasterOpening()
{
    auto dialog = openRaster();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Raster Map"));
    // The data types of the project's grid types, by id; the grid types of the first, by name.
    QCOMPARE(itemTexts(dialog->cbDataType),
        QStringList({ "ASCII grid", "Precipitation (NEXRAD Stage IV)", "Climate projection (daily)",
            "Climate projection (monthly)", "Rectilinear model grid" }));
    // Ids are stored as strings; the first, 603, is current after opening.
    QCOMPARE(itemData(dialog->cbDataType), QVariantList({ "603", "604", "605", "606", "607" }));
    QCOMPARE(dialog->m_DataTypeID, 603);
    QCOMPARE(itemTexts(dialog->cbGridType),
        QStringList({ "Annual recharge", "Hourly rain", "Maximum temperature", "Monthly precipitation" }));
    // Sorted by name, not by id: 30 and 31 come before 2 and 1.
    QCOMPARE(itemData(dialog->cbGridType), QVariantList({ "30", "31", "2", "1" }));
    QCOMPARE(itemTexts(dialog->cbArea), QStringList({ "Current View", "Project Area" }));
    // Runs in step with cbArea. For the two fixed entries the key equals the text; saved views use
    // their keys.
    QCOMPARE(dialog->m_AreaKeys, QStringList({ "Current View", "Project Area" }));
    // The first grid type's years replaced the current time period's month.
    QCOMPARE(dialog->deStartDate->date(), QDate(2010, 1, 1));
    QCOMPARE(dialog->deEndDate->date(), QDate(2010, 12, 31));

    // Another data type lists its own grid types and runs the first one.
    choose(dialog->cbDataType, "607");
    QCOMPARE(dialog->m_DataTypeID, 607);
    QCOMPARE(itemTexts(dialog->cbGridType),
        QStringList({ "Delta model heads", "Layer 1 heads", "Sutter model layer 2 heads", "Valley model recharge" }));
    // The interval list comes from the AvailableData of grid type 8, asked for through getContent
    // and through no other operation.
    QCOMPARE(itemTexts(dialog->cbInterval), QStringList({ "Monthly Data" }));
    QCOMPARE(m_Service.service.operationsReceiving(
                 QStringLiteral("select AvailableData from GridType where [GridTypeID] = 8")),
        QStringList({ "getContent" }));
}

void TestMapDialogs::initialSpan_data()
{
    QTest::addColumn<int>("timePeriod");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const QDate today = QDate::currentDate();
    // Starts on the day the period starts (15 March), not on the first of the month, and ends on
    // the month's last day.
    QTest::newRow("the month in which the current time period starts")
        << 9031 << QDate(2021, 3, 15) << QDate(2021, 3, 31);
    // Computed when the rows are built, from today's month.
    QTest::newRow("no current time period: the current month")
        << 0 << QDate(today.year(), today.month(), 1) << QDate(today.year(), today.month(), today.daysInMonth());
}

void TestMapDialogs::initialSpan()
{
    QFETCH(int, timePeriod);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // Only the monthly projections, whose grid type has no dates: the first span stays.
    GAppData& app = *m_Service.app;
    const QMap<QString, QString> dataTypes = app.m_DBGridTypeTable.m_DataTypeNameByID;
    app.m_DBGridTypeTable.m_DataTypeNameByID = { { "606", dataTypes.value("606") } };
    app.m_TimePeriodID = timePeriod;
    auto dialog = openRaster();
    // Restored right after opening and before any check, so a failing comparison cannot leave the
    // shared app with a single data type or another time period.
    app.m_DBGridTypeTable.m_DataTypeNameByID = dataTypes;
    app.m_TimePeriodID = 9031;
    QCOMPARE(dialog->cbGridType->currentText(), QStringLiteral("CMIP monthly runoff"));
    QCOMPARE(dialog->deStartDate->date(), start);
    QCOMPARE(dialog->deEndDate->date(), end);
}

void TestMapDialogs::gridTypeChanged_data()
{
    QTest::addColumn<QString>("gridType");
    QTest::addColumn<QStringList>("intervals");
    QTest::addColumn<QVariantList>("codes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("startFormat");
    QTest::addColumn<QString>("endFormat");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    // The start editor keeps the format "d.M.yy" the test gives it, unless a rule sets one.
    QTest::newRow("0x40: annual alone, whole years")
        << "30" << QStringList { "Annual Data" } << QVariantList { 64 } << false << "d.M.yy" << "yyyy"
        << QDate(2001, 1, 1) << QDate(2010, 12, 31) << QDate(2010, 1, 1) << QDate(2010, 12, 31);
    // 0x60 is 64 | 32, so both intervals are listed and the combo is enabled. The first, annual,
    // sets the whole year 2023 as the span.
    QTest::newRow("0x60: annual and monthly, the annual rule for the dates")
        << "2" << QStringList { "Annual Data", "Monthly Data" } << QVariantList { 64, 32 } << true << "M/yyyy"
        << "M/yyyy" << QDate(2000, 1, 1) << QDate(2023, 12, 31) << QDate(2023, 1, 1) << QDate(2023, 12, 31);
    // The span is only December 2023, the last month of the available range.
    QTest::newRow("0x20: monthly, the last month")
        << "1" << QStringList { "Monthly Data" } << QVariantList { 32 } << false << "M/yyyy" << "M/yyyy"
        << QDate(2000, 1, 1) << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
    // Row (2016, 13, 5) yields 2016-12-05, with the month held at 12. Start and end both sit on
    // that last day, without rounding to a month or year.
    QTest::newRow("0x14: daily and hourly, unrounded, the last day")
        << "31" << QStringList { "Daily Data", "Hourly Data" } << QVariantList { 16, 4 } << true << "MM/dd/yyyy"
        << "MM/dd/yyyy" << QDate(2015, 2, 10) << QDate(2016, 12, 5) << QDate(2016, 12, 5) << QDate(2016, 12, 5);
}

void TestMapDialogs::gridTypeChanged()
{
    QFETCH(QString, gridType);
    QFETCH(QStringList, intervals);
    QFETCH(QVariantList, codes);
    QFETCH(bool, enabled);
    QFETCH(QString, startFormat);
    QFETCH(QString, endFormat);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QDate, start);
    QFETCH(QDate, end);

    auto dialog = openRaster();
    // From another grid type of the data type, so that the change signal runs the slot.
    const QString other = gridType == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    choose(dialog->cbGridType, other);
    // Set only after the first switch, so the formats checked below show what the final grid
    // type's rule leaves. "d.M.yy" surviving on the start editor means that rule did not touch it.
    dialog->deStartDate->setDisplayFormat(QStringLiteral("d.M.yy"));
    dialog->deEndDate->setDisplayFormat(QStringLiteral("d.M.yy"));
    choose(dialog->cbGridType, gridType);

    QCOMPARE(itemTexts(dialog->cbInterval), intervals);
    QCOMPARE(itemData(dialog->cbInterval), codes);
    QCOMPARE(dialog->cbInterval->currentIndex(), 0);
    QCOMPARE(dialog->cbInterval->isEnabled(), enabled);
    QCOMPARE(dialog->deStartDate->displayFormat(), startFormat);
    QCOMPARE(dialog->deEndDate->displayFormat(), endFormat);
    QCOMPARE(dialog->m_FirstDate, first);
    QCOMPARE(dialog->m_LastDate, last);
    // Both editors get the same range and tool tip, the dates written as MM/dd/yyyy, for example
    // 01/01/2001.
    for (QDateEdit* editor : { dialog->deStartDate, dialog->deEndDate }) {
        QCOMPARE(editor->minimumDate(), first);
        QCOMPARE(editor->maximumDate(), last);
        QCOMPARE(editor->toolTip(),
            QStringLiteral("The earliest date of the avaiable data is %1.\nThe latest date of the avaiable data is %2")
                .arg(first.toString("MM/dd/yyyy"), last.toString("MM/dd/yyyy")));
    }
    QCOMPARE(dialog->deStartDate->date(), start);
    QCOMPARE(dialog->deEndDate->date(), end);
    // The dialog's own date members follow what the slot put into the editors.
    QCOMPARE(dialog->m_StartDate, start);
    QCOMPARE(dialog->m_EndDate, end);
}

void TestMapDialogs::gridTypeWithoutDates()
{
    // Grid type 5 (monthly) has no rows in Grid: the answer's two fields are empty, and the editors
    // keep their range, dates and tool tips; the intervals are still offered.
    auto dialog = openRaster();
    const QDate from(2010, 1, 1), to(2010, 12, 31);
    // A marker to show whether switching the grid type rewrites the tool tip.
    dialog->deStartDate->setToolTip(QStringLiteral("before"));
    choose(dialog->cbDataType, "606");
    QCOMPARE(dialog->cbGridType->currentText(), QStringLiteral("CMIP monthly runoff"));
    QCOMPARE(itemTexts(dialog->cbInterval), QStringList({ "Monthly Data" }));
    QCOMPARE(dialog->deStartDate->displayFormat(), QStringLiteral("M/yyyy"));
    // 2001-01-01 and the 2010 span are what grid type 30 set at opening; switching to a grid type
    // without dates leaves them.
    QCOMPARE(dialog->deStartDate->minimumDate(), QDate(2001, 1, 1));
    QCOMPARE(dialog->deStartDate->date(), from);
    QCOMPARE(dialog->deEndDate->date(), to);
    QCOMPARE(dialog->deStartDate->toolTip(), QStringLiteral("before"));
    QCOMPARE(dialog->m_FirstDate, QDate(2001, 1, 1));
}

void TestMapDialogs::startLaterThanEnd()
{
    auto dialog = openRaster();
    dialog->deStartDate->setDate(QDate(2010, 12, 31));
    dialog->deEndDate->setDate(QDate(2010, 1, 1));
    // The check stops OK before anything is stored. The result stays Rejected, the state of a
    // dialog never accepted.
    dialog->accept();
    QCOMPARE(m_Prompts->texts(), QStringList { "Start Date may not be later than End Date." });
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->m_GridTypeID, 0);      // nothing collected
    // The settings file was removed in init; either it is still absent, or it holds no raster
    // geometry.
    QVERIFY(!QFile::exists(XDialogSettings::fileName())
        || !QSettings(XDialogSettings::fileName(), QSettings::IniFormat).contains("4.1.12/RasterMapDialogGeometry/x"));
}

void TestMapDialogs::projectAreaWithoutRecord()
{
    auto dialog = openRaster();
    // Index 1 is "Project Area".
    dialog->cbArea->setCurrentIndex(1);
    // Project 999 has no record, so the project's extent cannot be found.
    m_Service.app->m_UserData->m_ProjectID = 999;
    dialog->accept();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the project area." });
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));

    // With the project's record the box is the project's rectangle in degrees.
    m_Prompts->messages.clear();
    m_Service.app->m_UserData->m_ProjectID = 1;
    // The project's rectangle is held in map coordinates; toDegrees turns its corners into what
    // the dialog should hand over.
    const ZProject* project = m_Service.app->m_DBProject.getProject(1);
    QVERIFY(project);
    dialog->accept();
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->m_AreaType, 1);
    QVERIFY(near(QPointF(dialog->m_AreaXMin, dialog->m_AreaYMin), toDegrees(project->m_XMin, project->m_YMin)));
    QVERIFY(near(QPointF(dialog->m_AreaXMax, dialog->m_AreaYMax), toDegrees(project->m_XMax, project->m_YMax)));
    // The project area is handed over as a box only, with no outline.
    QVERIFY(dialog->m_AreaPolygon.m_Points.isEmpty());
}

void TestMapDialogs::savedViewOutlineInDegrees()
{
    // A view reaching beyond the Mercator limits in the north and east; one vertex (infinite) cannot
    // be converted and keeps its map coordinates.
    const QPointF west = toMap(-122.0, 38.0);
    const double limit = GAppData::WebMercatorLimit;
    double latitude = 0.0, longitude = 0.0;
    // Checks up front that an infinite x fails to convert, which the expectations for the fourth
    // vertex rely on.
    QVERIFY(XUtility::mercatorToGeodetic(qInf(), 0.0, kWGE, &latitude, &longitude, kWGE) != 0);
    addView(QStringLiteral("{first}"), QStringLiteral("First view"), { west, west + QPointF(1000.0, 0.0) });
    // The second vertex lies 5e6 beyond the limit in the east; the third lies beyond it in both
    // the east and the north.
    XObjectItem* item = addView(QStringLiteral("{wide}"), QStringLiteral("Wide view"),
        { west, QPointF(limit + 5e6, west.y()), QPointF(limit + 5e6, limit + 5e6) });
    auto* view = static_cast<ZViewData*>(item->m_Data);
    // Appended after addView computed the extent, so the box below is built from the three finite
    // points only.
    view->m_Polygon.m_Points.append(ZPoint2D(qInf(), 0.0));

    auto dialog = openRaster();
    QCOMPARE(itemTexts(dialog->cbArea), QStringList({ "Current View", "Project Area", "First view", "Wide view" }));
    QCOMPARE(dialog->m_AreaKeys, QStringList({ "Current View", "Project Area", "{first}", "{wide}" }));
    // Index 3 is "Wide view": two fixed entries, then "First view" at 2.
    dialog->cbArea->setCurrentIndex(3);
    dialog->accept();
    QVERIFY2(m_Prompts->messages.isEmpty(), qPrintable(m_Prompts->texts().join(" | ")));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->m_AreaType, 3);

    const QList<QPointF> outline = pointsOf(dialog->m_AreaPolygon);
    // The three given points plus the infinite one; none is dropped.
    QCOMPARE(outline.size(), 4);
    QVERIFY(near(outline.at(0), QPointF(-122.0, 38.0)));
    // Converted even though it lies beyond the limit; only the box is clamped.
    QVERIFY(near(outline.at(1), toDegrees(limit + 5e6, west.y())));
    // Checked with QCOMPARE because near never matches infinity.
    QCOMPARE(outline.at(3).x(), qInf());
    QCOMPARE(dialog->m_AreaPolygon.m_PartStarts, QList<int>({ 0 }));
    // The box: the view's rectangle clamped to the limits, then converted.
    QVERIFY(near(QPointF(dialog->m_AreaXMin, dialog->m_AreaYMin), QPointF(-122.0, 38.0)));
    // The corner at (limit + 5e6, limit + 5e6) is clamped to (limit, limit) before conversion.
    QVERIFY(near(QPointF(dialog->m_AreaXMax, dialog->m_AreaYMax), toDegrees(limit, limit)));
}

void TestMapDialogs::missingSavedView()
{
    XObjectItem* item = addView(QStringLiteral("{gone}"), QStringLiteral("Soon gone"),
        { toMap(-122.0, 38.0), toMap(-121.0, 39.0) });
    auto dialog = openRaster();
    // Index 2 is the view added above.
    dialog->cbArea->setCurrentIndex(2);
    // Removed after opening, so the area key list still names it while the folder no longer holds
    // it.
    delete item;
    dialog->accept();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The choices were collected all the same.
    QCOMPARE(dialog->m_GridTypeID, 30);
    QCOMPARE(dialog->m_AreaType, 2);
}

void TestMapDialogs::fillDataObjectTimes()
{
    auto dialog = openRaster();
    // Grid type 1 reports monthly data only (0x20), from 2000-01-01 to 2023-12-31.
    choose(dialog->cbGridType, "1");
    dialog->cbArea->setCurrentIndex(1);
    dialog->deStartDate->setDate(QDate(2005, 3, 1));
    dialog->deEndDate->setDate(QDate(2006, 2, 28));
    dialog->accept();
    // Accepting collects the choices that fillDataObject copies below.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    ZRM map;
    dialog->fillDataObject(&map);
    QCOMPARE(map.m_GridTypeID, 1);
    QCOMPARE(map.m_DisplayType, 0);
    QCOMPARE(map.m_AreaType, 1);
    // 32, the monthly code, which is the only interval of grid type 1.
    QCOMPARE(map.m_Interval, 32);
    QCOMPARE(map.m_AreaXMin, dialog->m_AreaXMin);
    QCOMPARE(map.m_AreaYMax, dialog->m_AreaYMax);
    // Whole days: the start at midnight, the end at the last millisecond of its day.
    QCOMPARE(map.m_ObservationStart, QDateTime(QDate(2005, 3, 1), QTime(0, 0, 0, 0)));
    QCOMPARE(map.m_ObservationEnd, QDateTime(QDate(2006, 2, 28), QTime(23, 59, 59, 999)));
    // The available range is the grid type's first and last date, widened to whole days in the
    // same way.
    QCOMPARE(map.m_AvailableFrom, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QCOMPARE(map.m_AvailableTo, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
}

// --- Scatter Map ---

void TestMapDialogs::dataMapOpening()
{
    // Added before opening, so the view is listed after the two fixed entries.
    addView(QStringLiteral("{a}"), QStringLiteral("North"), { toMap(-122.0, 38.0), toMap(-121.0, 39.0) });
    ZDM data;
    auto dialog = openDataMap(data);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Scatter Map"));
    QCOMPARE(itemTexts(dialog->cbDataType),
        QStringList({ "GW Quality/Subsurface Parameter", "Surface Water Parameter",
            "GGW Quality/SW Quality/Subsurface Parameter", "Groundwater Production", "Groundwater Level Elevation",
            "Depth from RP to Groundwater Level", "Element Concentrations in Soil",
            "Element Concentrations in Soil-gas" }));
    // The list order differs from the code order (3 and 4 come last), so lookups must go by item
    // data, not by index.
    QCOMPARE(itemData(dialog->cbDataType), QVariantList({ 0, 1, 2, 7, 8, 9, 3, 4 }));
    QCOMPARE(dialog->cbDataType->currentIndex(), 0);
    // The analytes of the groundwater samples of matrix 1, by name, with their ids as numbers.
    QCOMPARE(itemTexts(dialog->cbDataField),
        QStringList({ "Alkalinity", "Arsenic", "Bicarbonate", "Calcium", "Carbonate", "Chloride", "Fluoride",
            "Magnesium", "Nitrate as N", "Potassium", "Silica", "Sodium", "Specific conductance", "Sulfate",
            "Total dissolved solids", "pH" }));
    // Arsenic, the second name, carries 12 as an integer.
    QCOMPARE(dialog->cbDataField->itemData(1), QVariant(12));
    QCOMPARE(dialog->cbDataField->currentIndex(), 0);
    // The measurement methods in the text order of their ids, "All" (0) first and current.
    QCOMPARE(itemTexts(dialog->cbMeasurementMethod).first(), QStringLiteral("All"));
    // Method ids are stored as strings.
    QCOMPARE(itemData(dialog->cbMeasurementMethod),
        QVariantList({ "0", "1", "2", "3", "4" }));
    QCOMPARE(dialog->cbMeasurementMethod->currentIndex(), 0);
    QVERIFY(dialog->cbDataField->isEnabled() && dialog->cbMeasurementMethod->isEnabled());
    QCOMPARE(itemTexts(dialog->cbArea), QStringList({ "Current View", "Project Area", "North" }));
    QCOMPARE(dialog->cbArea->currentIndex(), 0);
    // The span of the current time period.
    QCOMPARE(dialog->deStartDate->date(), QDate(2021, 3, 15));
    QCOMPARE(dialog->deEndDate->date(), QDate(2021, 12, 31));

    // The form's translation brings its uncoded designer items back; the coded ones replace them,
    // so that OK still hands over the chosen code.
    choose(dialog->cbDataType, 9);
    dialog->languageChange();
    QCOMPARE(itemData(dialog->cbDataType), QVariantList({ 0, 1, 2, 7, 8, 9, 3, 4 }));
    QCOMPARE(dialog->cbDataType->currentData(), QVariant(9));
    dialog->accept();
    QCOMPARE(data.m_DataType, 9);
}

void TestMapDialogs::analyteLists_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QStringList>("analytes");
    QTest::addColumn<QString>("sql");

    const QStringList water { "Alkalinity", "Bicarbonate", "Calcium", "Carbonate", "Chloride", "Fluoride",
        "Magnesium", "Nitrate as N", "Potassium", "Silica", "Sodium", "Specific conductance", "Sulfate",
        "Total dissolved solids", "pH" };
    // The expected SQL is compared as text with what the service received.
    QTest::newRow("surface water (query S1)") << 1 << water
        << "select a.AnalyteId, a.Name from Analyte as a where AnalyteId in (select distinct sr.AnalyteId from "
           "SWSampleResult as sr, SWSample as s where sr.SWSampleId = s.ID and s.MatrixID = 1) order by a.Name";
    // The groundwater list joins the surface-water one: Arsenic appears only through the
    // groundwater side.
    QTest::newRow("both waters (query S2 beside G)") << 2
        << QStringList { "Alkalinity", "Arsenic", "Bicarbonate", "Calcium", "Carbonate", "Chloride", "Fluoride",
               "Magnesium", "Nitrate as N", "Potassium", "Silica", "Sodium", "Specific conductance", "Sulfate",
               "Total dissolved solids", "pH" }
        << "select a.AnalyteId, a.Name from SWSampleResult as sr, SWSample as s, analyte as a where s.ID= sr.SWSampleId "
           "and sr.AnalyteId = a.AnalyteId and s.MatrixID = 1 group by a.AnalyteId, a.Name order by a.Name";
    QTest::newRow("soil (matrix 3)") << 3 << QStringList { "Arsenic" }
        << "select a.AnalyteId, a.Name from SampleResult as sr, Sample as s, analyte as a where s.SampleID= "
           "sr.SampleId and sr.AnalyteId = a.AnalyteId and s.MatrixID = 3 group by a.AnalyteId, a.Name order by a.Name";
    QTest::newRow("soil gas (matrix 4)") << 4 << QStringList { "Arsenic" }
        << "select a.AnalyteId, a.Name from SampleResult as sr, Sample as s, analyte as a where s.SampleID= "
           "sr.SampleId and sr.AnalyteId = a.AnalyteId and s.MatrixID = 4 group by a.AnalyteId, a.Name order by a.Name";
}

void TestMapDialogs::analyteLists()
{
    QFETCH(int, dataType);
    QFETCH(QStringList, analytes);
    QFETCH(QString, sql);
    ZDM data;
    auto dialog = openDataMap(data);
    // Chosen by the numeric code, which the data-type combo stores.
    choose(dialog->cbDataType, dataType);
    QCOMPARE(itemTexts(dialog->cbDataField), analytes);
    // The analyte query went out through GetMappedList2GZip.
    QVERIFY(m_Service.service.operationsReceiving(sql).contains(QStringLiteral("GetMappedList2GZip")));
}

void TestMapDialogs::typesWithoutAnalytes_data()
{
    QTest::addColumn<int>("dataType");
    QTest::newRow("production") << 7;
    QTest::newRow("level elevation") << 8;
    QTest::newRow("depth") << 9;
}

void TestMapDialogs::typesWithoutAnalytes()
{
    QFETCH(int, dataType);
    ZDM data;
    // Opening on soil concentration makes Arsenic the only analyte, so the list left behind by a
    // type without analytes can be recognized.
    data.m_DataType = ZDM::SoilConcentration;
    auto dialog = openDataMap(data);
    QCOMPARE(itemTexts(dialog->cbDataField), QStringList { "Arsenic" });
    choose(dialog->cbDataType, dataType);
    for (QWidget* widget : { static_cast<QWidget*>(dialog->labelData), static_cast<QWidget*>(dialog->cbDataField),
             static_cast<QWidget*>(dialog->labelMeasurementMethod),
             static_cast<QWidget*>(dialog->cbMeasurementMethod) })
        QVERIFY(!widget->isEnabled());
    // The list is left as it was, not cleared.
    QCOMPARE(itemTexts(dialog->cbDataField), QStringList { "Arsenic" });
    // Back to a quality type: the rows come back with its list.
    choose(dialog->cbDataType, int(ZDM::GWQuality));
    QVERIFY(dialog->cbDataField->isEnabled() && dialog->labelMeasurementMethod->isEnabled());
    // Back to the 16 groundwater analytes listed at opening.
    QCOMPARE(dialog->cbDataField->count(), 16);
}

void TestMapDialogs::mergedAnalytesOncePerId()
{
    // The surface-water list as cached: Arsenic (12) under a name sorting first, Calcium (7) under
    // one sorting after its groundwater name, and Boron (5) only in surface water.
    DBGetMappedList cached;
    cached.m_CacheStore = m_Service.app->m_Cache;
    cached.m_CacheKey = QStringLiteral("DemoValley_AnalyteListSWQ");
    // Ids and names pair by position: 12 with "Aa arsenic", 7 with "Zz calcium", 5 with "Boron",
    // 14 with "pH".
    WellTestService::fillList(cached, { "12", "7", "5", "14" }, { "Aa arsenic", "Zz calcium", "Boron", "pH" });
    cached.saveToCache();

    ZDM data;
    data.m_DataType = ZDM::GWSWQuality;
    // Opening on GWSWQuality merges the groundwater list with the cached surface-water list.
    auto dialog = openDataMap(data);
    const QStringList names = itemTexts(dialog->cbDataField);
    // Each id appears once, under the name that sorts first. Arsenic (12) shows as "Aa arsenic"
    // and Calcium (7) keeps "Calcium" over "Zz calcium". Boron, only in surface water, joins in
    // name order.
    QCOMPARE(names,
        QStringList({ "Aa arsenic", "Alkalinity", "Bicarbonate", "Boron", "Calcium", "Carbonate", "Chloride", "Fluoride",
            "Magnesium", "Nitrate as N", "Potassium", "Silica", "Sodium", "Specific conductance", "Sulfate",
            "Total dissolved solids", "pH" }));
    QCOMPARE(dialog->cbDataField->itemData(0), QVariant(12));
    QCOMPARE(dialog->cbDataField->itemData(names.indexOf("Boron")), QVariant(5));
    QCOMPARE(dialog->cbDataField->itemData(names.indexOf("Calcium")), QVariant(7));
}

void TestMapDialogs::acceptHandsOver_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("analyte");
    QTest::addColumn<int>("analyteID");
    QTest::addColumn<QString>("subKind");
    QTest::addColumn<int>("displayType");

    QTest::newRow("groundwater quality") << 0 << "Chloride" << 49 << "DataType_0" << 0;
    // The production row also expects display type 6.
    QTest::newRow("production: sum, the analyte handed over though disabled")
        << 7 << "Chloride" << 49 << "DataType_7" << 6;
    QTest::newRow("depth") << 9 << "Sulfate" << 47 << "DataType_9" << 0;
}

void TestMapDialogs::acceptHandsOver()
{
    QFETCH(int, dataType);
    QFETCH(QString, analyte);
    QFETCH(int, analyteID);
    QFETCH(QString, subKind);
    QFETCH(int, displayType);

    ZDM data;
    // Preset span and outline that OK should replace or clear.
    data.m_SpanStart = QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    data.m_SpanEnd = QDateTime(QDate(2021, 12, 31), QTime(23, 59, 59));
    data.m_AreaPolygon.m_Points = { ZPoint2D(1, 1) };
    auto dialog = openDataMap(data);
    // The analyte is picked before the data type changes, so it stays selected even where the new
    // type disables the combo.
    dialog->cbDataField->setCurrentIndex(dialog->cbDataField->findText(analyte));
    // Index 2 carries the method id "2", handed over as 2.
    dialog->cbMeasurementMethod->setCurrentIndex(2);
    choose(dialog->cbDataType, dataType);
    dialog->cbArea->setCurrentIndex(1);
    // Start after end goes over unchecked; the times of day stay.
    dialog->deStartDate->setDate(QDate(2019, 5, 6));
    dialog->deEndDate->setDate(QDate(2018, 7, 8));
    dialog->accept();

    QVERIFY2(m_Prompts->messages.isEmpty(), qPrintable(m_Prompts->texts().join(" | ")));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(data.m_DataType, dataType);
    QCOMPARE(data.m_AnalyteID, analyteID);
    QCOMPARE(data.m_MeasurementMethod, 2);
    QCOMPARE(data.m_SubKind, subKind);
    QCOMPARE(data.m_DisplayType, displayType);
    QCOMPARE(data.m_AreaType, 1);
    // The project area clears the preset outline.
    QVERIFY(data.m_AreaPolygon.m_Points.isEmpty());
    // Only the dates change: the preset times of day (00:00 and 23:59:59) stay.
    QCOMPARE(data.m_SpanStart, QDateTime(QDate(2019, 5, 6), QTime(0, 0)));
    QCOMPARE(data.m_SpanEnd, QDateTime(QDate(2018, 7, 8), QTime(23, 59, 59)));
    const ZProject* project = m_Service.app->m_DBProject.getProject(1);
    QVERIFY(near(QPointF(data.m_MinLongitude, data.m_MinLatitude), toDegrees(project->m_XMin, project->m_YMin)));
    QVERIFY(near(QPointF(data.m_MaxLongitude, data.m_MaxLatitude), toDegrees(project->m_XMax, project->m_YMax)));
}

void TestMapDialogs::dataMapSavedViews()
{
    const double limit = GAppData::WebMercatorLimit;
    // The first vertex lies beyond the limits in the west and the south. The other two convert
    // back to (-121, -10) and (-121, 39).
    const QList<QPointF> second { QPointF(-limit - 1e6, -limit - 2e6), toMap(-121.0, -10.0), toMap(-121.0, 39.0) };
    addView(QStringLiteral("{one}"), QStringLiteral("One"), { toMap(-122.0, 38.0), toMap(-121.0, 39.0) });
    addView(QStringLiteral("{two}"), QStringLiteral("Two"), second);
    addView(QStringLiteral("{gone}"), QStringLiteral("Gone"), { toMap(-122.0, 38.0), toMap(-121.0, 39.0) });
    ZDM data;
    auto dialog = openDataMap(data);
    QCOMPARE(itemTexts(dialog->cbArea), QStringList({ "Current View", "Project Area", "One", "Two", "Gone" }));
    QCOMPARE(dialog->m_AreaKeys, QStringList({ "Current View", "Project Area", "{one}", "{two}", "{gone}" }));

    // A view gone since the dialog opened.
    delete m_Views->child(2);
    dialog->cbArea->setCurrentIndex(4);
    dialog->accept();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(dialog->result(), int(QDialog::Rejected));

    // The second view: its outline as it is (map coordinates), its box clamped to the limits.
    m_Prompts->messages.clear();
    // Index 3 is "Two"; the dialog refused a moment ago is accepted now.
    dialog->cbArea->setCurrentIndex(3);
    dialog->accept();
    QVERIFY(m_Prompts->messages.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(data.m_AreaType, 3);
    // Unlike the raster dialog, the outline goes over in map coordinates, point for point.
    QCOMPARE(pointsOf(data.m_AreaPolygon), second);
    // The south-west vertex is clamped to (-limit, -limit) before conversion. The north-east
    // corner is toMap(-121, 39), so it converts back to (-121, 39).
    QVERIFY(near(QPointF(data.m_MinLongitude, data.m_MinLatitude), toDegrees(-limit, -limit)));
    QVERIFY(near(QPointF(data.m_MaxLongitude, data.m_MaxLatitude), QPointF(-121.0, 39.0)));
}

// --- Both ---

void TestMapDialogs::geometryRestoredOnlyWithAllKeys_data()
{
    QTest::addColumn<bool>("raster");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("restored");
    // The same three key sets for each dialog: only the full set of four restores.
    for (bool raster : { true, false }) {
        const char* name = raster ? "Raster Map" : "Scatter Map";
        QTest::addRow("%s: all four", name) << raster << QStringList { "x", "y", "width", "height" } << true;
        QTest::addRow("%s: x and y only", name) << raster << QStringList { "x", "y" } << false;
        QTest::addRow("%s: no height", name) << raster << QStringList { "x", "y", "width" } << false;
    }
}

void TestMapDialogs::geometryRestoredOnlyWithAllKeys()
{
    QFETCH(bool, raster);
    QFETCH(QStringList, keys);
    QFETCH(bool, restored);
    // The group starts with the version set in initTestCase.
    const QString group = raster ? QStringLiteral("4.1.12/RasterMapDialogGeometry")
                                 : QStringLiteral("4.1.12/DataMappingDialogGeometry");
    const QMap<QString, int> values { { "x", 40 }, { "y", 50 }, { "width", 610 }, { "height", 420 } };
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        for (const QString& key : keys)
            settings.setValue(group + QLatin1Char('/') + key, values.value(key));
    }
    ZDM data;
    std::unique_ptr<QDialog> dialog;
    if (raster)
        dialog = openRaster();
    else
        dialog = openDataMap(data);
    // The sizes each dialog has when nothing is restored.
    const QSize defaultSize = raster ? QSize(500, 359) : QSize(482, 393);
    QCOMPARE(dialog->size(), restored ? QSize(610, 420) : defaultSize);
    if (restored)
        QCOMPARE(dialog->pos(), QPoint(40, 50));
}

void TestMapDialogs::geometryStoredByOkAndClose_data()
{
    QTest::addColumn<bool>("raster");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("closedSignal");
    for (bool raster : { true, false }) {
        const char* name = raster ? "Raster Map" : "Scatter Map";
        // OK and the close event both store the geometry and emit closed; Cancel does neither.
        QTest::addRow("%s: OK", name) << raster << "ok" << true << true;
        QTest::addRow("%s: close button", name) << raster << "close" << true << true;
        QTest::addRow("%s: Cancel", name) << raster << "cancel" << false << false;
    }
}

void TestMapDialogs::geometryStoredByOkAndClose()
{
    QFETCH(bool, raster);
    QFETCH(QString, how);
    QFETCH(bool, stored);
    QFETCH(bool, closedSignal);
    const QString group = raster ? QStringLiteral("4.1.12/RasterMapDialogGeometry")
                                 : QStringLiteral("4.1.12/DataMappingDialogGeometry");
    ZDM data;
    std::unique_ptr<QDialog> dialog;
    if (raster)
        dialog = openRaster();
    else
        dialog = openDataMap(data);
    // Project 1's area lets OK pass the area check, so it does get to store the geometry.
    dialog->findChild<QComboBox*>(QStringLiteral("cbArea"))->setCurrentIndex(1);
    // A size unlike either default, so the stored width and height can only come from this resize.
    dialog->resize(530, 410);
    QSignalSpy closed(dialog.get(), SIGNAL(closed()));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("pbOK"));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("pbCancel"));
    if (how == QLatin1String("ok")) {
        ok->click();
    } else if (how == QLatin1String("cancel")) {
        cancel->click();
    } else {
        // Delivered straight to the dialog, which is the path the title bar's close button takes.
        QCloseEvent event;
        QCoreApplication::sendEvent(dialog.get(), &event);
    }
    QCOMPARE(closed.count(), closedSignal ? 1 : 0);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    // All four keys (x, y, width and height), or none.
    QCOMPARE(settings.childKeys().size(), stored ? 4 : 0);
    if (stored) {
        QCOMPARE(settings.value("width").toInt(), 530);
        QCOMPARE(settings.value("height").toInt(), 410);
    }
}

// Creates the application object that the dialogs and their widgets need before running every slot
// of the class.
QTEST_MAIN(TestMapDialogs)
#include "tst_mapdialogs.moc"
