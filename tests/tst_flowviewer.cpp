// The stream-flow and effluent viewers on a station collection served by the local data service:
// the unit factors, the flow table model with its write-back and sorting, the control table, picks
// between the viewers, the axis scaling, the current curve, the notifications of the station layer,
// opening and closing from the item, and the saved settings.
#include "support/MenuProbe.h"
#include "support/DubiousRight.h"
#include "support/PromptRecorder.h"
#include "support/ServiceOutage.h"
#include "support/SqliteFile.h"
#include "support/SWStationViewerBed.h"
#include "support/ZoomerClicks.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "charts/XPlotCurve.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XTableView.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XFlowPlot.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XFlowZoomer.h"
#include "layers/surfacewater/XQVFlowProxyModel.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QTest>

#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <memory>
#include <optional>

// Registers std::optional<double> with Qt's meta-type system so it can serve as a QTest data
// column.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Milliseconds on the program's time axis of a date at noon.
double flowMs(const QDate& date)
{
    // Counts whole seconds from 1900-01-01 00:00 to noon of the date, then scales to milliseconds:
    // 1900-01-02 gives 129600 s, hence 129600000.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(QDateTime(date, QTime(12, 0))) * 1000.0;
}

// Builds one heap record for a DBSWFlowData's m_Records; the measurement type is always 3, which
// the list filled in initTestCase names "Field measurement", and every record carries the same
// tracking id.
FlowRecord* flowRecord(int id, int type, const QDate& date, double value, int dubious, const QString& docNo = {})
{
    auto* record = new FlowRecord;
    record->FlowID = id;
    record->FlowTypeID = type;
    record->MeasurementTypeID = 3;
    record->MeasurementDateTime = flowMs(date);
    record->FlowValue = value;
    record->IsDubious = dubious;
    record->DocNo = docNo;
    record->DataTrackingID = QStringLiteral("DT-0001");
    return record;
}

} // namespace

// The test class is also the viewer bed, so it uses the bed's service, station data, item, folder
// and prompt recorder directly; the bed starts once per run and is opened and closed around each
// test.
class TestFlowViewer : public QObject, public SWStationViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void unitFactors_data();
    void unitFactors();
    void modelRows_data();
    void modelRows();
    void modelTexts();
    void dubiousWriteBack_data();
    void dubiousWriteBack();
    void editAfterTheCacheDroppedTheSeries();
    void docNoSortsAsNumber();
    void controlTable();
    void axisScaling_data();
    void axisScaling();
    void trackerText();
    void picksBetweenViewers();
    void quickRowMovesLoadOnce();
    void settingsPerFlowType();
    void dubiousColumnAfterRestoredHeader_data();
    void dubiousColumnAfterRestoredHeader();
    void headerSortAndLineColour();
    void curveSymbolChoice();
    void seamNotifications();
    void currentCurve();
    void dubiousDataSwitch();
    void outageAsksOncePerOperation_data();
    void outageAsksOncePerOperation();
    void openingAndClosing();
    void zoomWithoutStation();
    void stationMenuTimeSeries();
    void zoomerClicks();
    void viewerScreenshot();

private:
    std::unique_ptr<XFlowViewerDialog> openViewer(int flowType);
};

void TestFlowViewer::initTestCase()
{
    QString error;
    // The callback fills the application before the bed starts: measurement types 1 to 3 with
    // their names, and conversion factors keyed by unit pairs with the stored unit first, (16, 19)
    // and (16, 81). On failure the bed's error text is printed.
    const bool started = startBed(
        [](GAppData& app) {
            WellTestService::fillList(app.m_DBFlowMeasurementTypeList, { "1", "2", "3" },
                { "Mean daily discharge", "Instantaneous discharge", "Field measurement" });
            app.m_DBUnitConversionTable.m_Factors = { { { 16, 19 }, 0.646316889 }, { { 16, 81 }, 0.0283168466 } };
        },
        &error);
    QVERIFY2(started, qPrintable(error));
}

void TestFlowViewer::init()
{
    // Each test starts from a freshly opened bed, and cleanup closes it again.
    QVERIFY(openBed());
}

void TestFlowViewer::cleanup()
{
    closeBed();
}

void TestFlowViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XFlowViewerDialog> TestFlowViewer::openViewer(int flowType)
{
    // The viewer has no parent and belongs to the caller; flow type 1 is stream flow and 2
    // effluent, as their window titles in seamNotifications show.
    return std::make_unique<XFlowViewerDialog>(nullptr, m_Item, flowType, Qt::WindowFlags());
}

void TestFlowViewer::unitFactors_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("flowType");
    QTest::addColumn<int>("storedUnit");
    QTest::addColumn<std::optional<double>>("factor");
    QTest::addColumn<QString>("label");

    // Stream flow in unit system 1 stored as 16 is shown as stored, factor 1.
    QTest::newRow("cfs, stream flow") << 1 << 1 << 16 << std::optional<double>(1.0) << "[cfs]";
    // Effluent in unit system 1 is labelled [MGD]; stored as 16 it takes the table's (16, 19)
    // factor.
    QTest::newRow("cfs, effluent") << 1 << 2 << 16 << std::optional<double>(0.646316889) << "[MGD]";
    // Stored already as 19, the unit the effluent label shows, so factor 1.
    QTest::newRow("MGD, effluent") << 1 << 2 << 19 << std::optional<double>(1.0) << "[MGD]";
    // Unit system 2 labels both flow types m^3/sec and takes the (16, 81) factor from stored 16.
    QTest::newRow("metric, stream flow") << 2 << 1 << 16 << std::optional<double>(0.0283168466) << "[m^3/sec]";
    QTest::newRow("metric, effluent") << 2 << 2 << 16 << std::optional<double>(0.0283168466) << "[m^3/sec]";
    // Stored as 81, the pair's shown unit, so no conversion.
    QTest::newRow("metric, stored metric") << 2 << 1 << 81 << std::optional<double>(1.0) << "[m^3/sec]";
    // Stored 19 shown in unit system 2 needs a (19, 81) pair the table lacks, so there is no
    // factor at all.
    QTest::newRow("pair missing") << 2 << 2 << 19 << std::optional<double>() << "[m^3/sec]";
    // Unit system 3 gets factor 1 with the m^3/sec label.
    QTest::newRow("other unit system") << 3 << 1 << 19 << std::optional<double>(1.0) << "[m^3/sec]";
}

void TestFlowViewer::unitFactors()
{
    QFETCH(int, unitSystem);
    QFETCH(int, flowType);
    QFETCH(int, storedUnit);
    QFETCH(std::optional<double>, factor);
    // The unit system is read from the current user, so it is set per row before asking.
    g_CurrentUser->m_UnitSystemID = unitSystem;
    SWStationData station;
    station.FlowUnitID = station.EffluentUnitID = storedUnit;
    // Flow type 1 asks for the flow factor, type 2 for the effluent one.
    const std::optional<double> got = flowType == 1 ? station.GetFlowUnitFactor() : station.GetEffluentUnitFactor();
    QCOMPARE(got.has_value(), factor.has_value());
    if (factor)
        QCOMPARE(*got, *factor);

    // The table converts as the chart does; a missing pair leaves the rate empty, never negated.
    QVFlowModel model;
    model.m_FlowType = flowType;
    DBSWFlowData data(990, storedUnit, storedUnit);
    data.m_Records << flowRecord(1, flowType, QDate(2021, 3, 1), 100.0, 0);
    chartOptions options;
    // The range runs from 0 to 1e12 seconds, wide enough to keep the single record.
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    model.populate(&data, &options);
    QFETCH(QString, label);
    QCOMPARE(model.headerData(QVFlowModel::FlowColumn, Qt::Horizontal).toString(), QStringLiteral("Flow Rate ") + label);
    const QString rate = model.data(model.index(0, QVFlowModel::FlowColumn)).toString();
    // The rate is the factor applied and rounded to three decimals: for the effluent row 100 ×
    // 0.646316889 = 64.6316889, shown as "64.632"; the missing pair leaves the cell empty.
    QCOMPARE(rate, factor ? QString::number(std::round(100.0 * *factor * 1000.0) / 1000.0, 'g', 9) : QString());
}

void TestFlowViewer::modelRows_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<int>("flowType");
    QTest::addColumn<QStringList>("flowIds");
    QTest::addColumn<bool>("dubiousCheckable");

    // Records 1 and 5 lie exactly on the range's ends, 3 is dubious, 4 of the other flow type, 6
    // outside the range.
    QTest::newRow("with role 14") << QList<int>{ 14 } << 1 << QStringList{ "1", "2", "3", "5" } << true;
    // Without role 14 dubious record 3 is left out and the Dubious cell cannot be checked.
    QTest::newRow("without role 14") << QList<int>{ 11 } << 1 << QStringList{ "1", "2", "5" } << false;
    // Effluent keeps only record 4, the one record of type 2.
    QTest::newRow("effluent") << QList<int>{ 14 } << 2 << QStringList{ "4" } << true;
}

void TestFlowViewer::modelRows()
{
    QFETCH(QList<int>, roles);
    QFETCH(int, flowType);
    // signIn replaces the user's roles for this row.
    m_Service.signIn(roles);
    QVFlowModel model;
    model.m_FlowType = flowType;
    DBSWFlowData data(990, 16, 16);
    data.m_Records << flowRecord(1, 1, QDate(2021, 1, 1), 1.0, 0) << flowRecord(2, 1, QDate(2021, 1, 2), 2.0, 0)
                   << flowRecord(3, 1, QDate(2021, 1, 3), 3.0, 1) << flowRecord(4, 2, QDate(2021, 1, 4), 4.0, 0)
                   << flowRecord(5, 1, QDate(2021, 1, 5), 5.0, 0) << flowRecord(6, 1, QDate(2021, 1, 6), 6.0, 0);
    chartOptions options;
    // The range is in seconds while record times are in milliseconds, hence the division; records
    // 1 and 5 at noon fall exactly on its ends and are kept.
    options.m_X0 = flowMs(QDate(2021, 1, 1)) / 1000.0;
    options.m_X1 = flowMs(QDate(2021, 1, 5)) / 1000.0;
    model.populate(&data, &options);
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, QVFlowModel::FlowIdColumn)).toString();
    QTEST(ids, "flowIds");
    // Row 0's Dubious cell tells whether the column can be checked.
    const bool checkable = model.flags(model.index(0, QVFlowModel::DubiousColumn)) & Qt::ItemIsUserCheckable;
    QTEST(checkable, "dubiousCheckable");
    // Without role 14 no check is written.
    if (!roles.contains(14))
        QVERIFY(!model.setData(model.index(0, QVFlowModel::DubiousColumn), Qt::Checked, Qt::CheckStateRole));
}

void TestFlowViewer::modelTexts()
{
    QVFlowModel model;
    DBSWFlowData data(990, 16, 16);
    // One dubious record with a value of five decimals, a document number and, next, a comment.
    FlowRecord* record = flowRecord(77, 1, QDate(2021, 3, 4), 12.34567, 1, QStringLiteral("FM-9"));
    record->Comments = QStringLiteral("Estimated");
    data.m_Records << record;
    chartOptions options;
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    model.populate(&data, &options);
    QStringList headers;
    QStringList texts;
    for (int column = 0; column < QVFlowModel::ColumnCount; ++column) {
        headers << model.headerData(column, Qt::Horizontal).toString();
        texts << model.data(model.index(0, column)).toString();
    }
    QCOMPARE(headers, (QStringList{ "Date/Time", "Flow Rate [cfs]", "Mesurement Type", "Doc No", "DataTrackingID",
                                    "Dubious", "Comments", "FlowID" }));
    // The date reads month/day/year at noon, 12.34567 is rounded to "12.346", the measurement type
    // is named from the list, and the Dubious cell shows a single space as text while its check
    // state carries the flag.
    QCOMPARE(texts, (QStringList{ "03/04/2021 12:00:00", "12.346", "Field measurement", "FM-9", "DT-0001", " ",
                                  "Estimated", "77" }));
    QCOMPARE(model.data(model.index(0, QVFlowModel::DubiousColumn), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Rows have no vertical header text.
    QVERIFY(model.headerData(0, Qt::Vertical).isNull());
}

void TestFlowViewer::dubiousWriteBack_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("written") << false;
    QTest::newRow("refused by the service") << true;
}

void TestFlowViewer::dubiousWriteBack()
{
    QFETCH(bool, refused);
    // DubiousRight sets whether the service accepts the dubious update, and isSet confirms it took
    // effect.
    const DubiousRight right(m_Service, !refused);
    QVERIFY(right.isSet());

    // Station 3's flows come from the bed's service and must hold at least one record.
    DBSWFlowData* data = m_Data->GetFlowData(QStringLiteral("3"));
    QVERIFY(data && !data->m_Records.isEmpty());
    QVFlowModel model;
    // The spy shows whether charts were told to redraw after a write.
    QSignalSpy changed(&model, &QVFlowModel::TimeSeriesDataChanged);
    chartOptions options;
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    model.populate(data, &options);
    QVERIFY(model.rowCount() > 0);
    const QModelIndex cell = model.index(0, QVFlowModel::DubiousColumn);
    const int flowID = model.data(model.index(0, QVFlowModel::FlowIdColumn)).toInt();
    // The exact SQL text the service must receive for this row's FlowID.
    const QString sql = QStringLiteral("update Flow set IsDubious = '1' where FlowID = %1").arg(flowID);

    // Counting from the current total keeps the check independent of anything sent earlier.
    const int before = m_Service.commandsReceived(sql);
    // setData answers true even when the service refuses; the outcome shows in the cell, the
    // record and the messages below.
    QVERIFY(model.setData(cell, Qt::Checked, Qt::CheckStateRole));
    // The refused text is tried again as every failed call is.
    if (refused)
        QVERIFY(m_Service.commandsReceived(sql) > before);
    else
        QCOMPARE(m_Service.commandsReceived(sql), before + 1);
    const FlowRecord* record = nullptr;
    for (const FlowRecord* r : data->m_Records) {
        if (r->FlowID == flowID)
            record = r;
    }
    QVERIFY(record);
    if (refused) {
        // The cell, the record and the charts stay as they were; the failure was shown.
        QCOMPARE(model.data(cell, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(record->IsDubious, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_Prompts->messages.size(), 1);
    } else {
        QCOMPARE(model.data(cell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(record->IsDubious, 1);
        QCOMPARE(changed.count(), 1);
        // The signal carries 3, the key the station's series was fetched under.
        QCOMPARE(changed.first().first().toInt(), 3);
        // Clearing the check sends the matching '0' update once and resets the record.
        QVERIFY(model.setData(cell, Qt::Unchecked, Qt::CheckStateRole));
        const QString clear = QStringLiteral("update Flow set IsDubious = '0' where FlowID = %1").arg(flowID);
        QCOMPARE(m_Service.commandsReceived(clear), 1);
        QCOMPARE(record->IsDubious, 0);
    }
    // Another column answers true and sends nothing.
    const int sent = m_Service.service.receivedTextCount();
    QVERIFY(model.setData(model.index(0, QVFlowModel::CommentsColumn), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_Service.service.receivedTextCount(), sent);
}

void TestFlowViewer::editAfterTheCacheDroppedTheSeries()
{
    QVFlowModel model;
    // heldFlows puts a one-record series into the cache under station 3 and returns it.
    DBSWFlowData* data = heldFlows(QStringLiteral("3"), 16, 16, { flowRecord(1, 1, QDate(2021, 1, 1), 1.0, 0) });
    chartOptions options;
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    model.populate(data, &options);
    // Taking the series out of the cache and deleting it leaves the model's guarded pointer null.
    delete m_Data->m_FlowDataCache.take(QStringLiteral("3"));
    QVERIFY(model.m_FlowData.isNull());
    QSignalSpy changed(&model, &QVFlowModel::TimeSeriesDataChanged);
    // FlowID 1 is a real flow of the demo data, so the service changes one record.
    QVERIFY(model.setData(model.index(0, QVFlowModel::DubiousColumn), Qt::Checked, Qt::CheckStateRole));
    // The write still goes through and the redraw is still announced for station 3.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 3);
    // The demo database is shared with later tests, so the flag set on FlowID 1 is cleared again
    // on disk.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral("UPDATE Flow SET IsDubious = 0 WHERE FlowID = 1")));
}

void TestFlowViewer::docNoSortsAsNumber()
{
    QVFlowModel model;
    DBSWFlowData data(990, 16, 16);
    data.m_Records << flowRecord(1, 1, QDate(2021, 1, 1), 1.0, 0, QStringLiteral("10"))
                   << flowRecord(2, 1, QDate(2021, 1, 2), 2.0, 0, QStringLiteral("9"))
                   << flowRecord(3, 1, QDate(2021, 1, 3), 3.0, 0, QStringLiteral("FM-1"));
    chartOptions options;
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    model.populate(&data, &options);
    XQVFlowProxyModel proxy;
    proxy.setSourceModel(&model);
    // DocNo compares numerically where both texts are numbers, so "9" comes before "10", which a
    // text sort would reverse; the non-numeric "FM-1" sorts ahead of both.
    proxy.sort(QVFlowModel::DocNoColumn, Qt::AscendingOrder);
    QStringList order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order << proxy.data(proxy.index(row, QVFlowModel::DocNoColumn)).toString();
    QCOMPARE(order, (QStringList{ "FM-1", "9", "10" }));
}

void TestFlowViewer::controlTable()
{
    // Stations "100" and "20" of the collection come in key order, as text.
    for (int id : { 100, 20 }) {
        // Copies of loaded station 5 under ids 100 and 20, selected and displayed, join the
        // collection.
        SWStationData extra = m_Loaded.value(QStringLiteral("5"));
        extra.SWStationID = id;
        extra.Selected = extra.Displayed = true;
        m_Data->m_Stations.insert(QString::number(id), extra);
    }
    // Station 4 is not displayed, so the viewer does not list it.
    m_Data->m_Stations[QStringLiteral("4")].Displayed = false;
    // A unit pair the conversion table lacks: the station is listed but draws nothing.
    m_Data->m_Stations[QStringLiteral("5")].FlowUnitID = 4711;
    auto viewer = openViewer(1);
    QStringList rows;
    for (int row = 0; row < viewer->m_ControlTable->rowCount(); ++row)
        rows << viewer->StationIdAtRow(row);
    // Keys compare as text, so "100" follows "1" and "20" follows "2"; hidden station 4 is
    // missing.
    QCOMPARE(rows, (QStringList{ "1", "100", "2", "20", "3", "5" }));
    const int row = rowOf(*viewer, QStringLiteral("1"));
    QStringList texts;
    for (int column = XFlowViewerDialog::StationIdColumn; column < XFlowViewerDialog::ControlColumnCount; ++column)
        texts << viewer->m_ControlTable->item(row, column)->text();
    QCOMPARE(texts.mid(0, 2), (QStringList{ "1", "Sacramento River at Colusa" }));
    QCOMPARE(texts.mid(4), (QStringList{ "Sacramento River", "Stream gauge", "Colusa, CA" }));
    // The third column's number is shown with six decimals.
    QCOMPARE(texts.at(2).section('.', 1).size(), 6);
    QCOMPARE(viewer->m_ControlTable->horizontalHeaderItem(XFlowViewerDialog::CountyColumn)->text(),
             QStringLiteral("County"));
    // Every listed station with flows of the type has its curve, titled with its id.
    QVERIFY(viewer->FindCurve(QStringLiteral("1")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("4")));
    // Stations 100 and 5 are listed but have no curve.
    QVERIFY(!viewer->FindCurve(QStringLiteral("100")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("5")));
    // Adding a listed or an unknown station changes nothing.
    QVERIFY(!viewer->AddStation(QStringLiteral("1")));
    // AddStation answers false for a station already listed and for an id outside the collection.
    QVERIFY(!viewer->AddStation(QStringLiteral("4711")));
    // A station displayed later joins with SynchronizeStations, one that left goes.
    m_Data->m_Stations[QStringLiteral("4")].Displayed = true;
    m_Data->m_Stations[QStringLiteral("2")].Selected = false;
    // SynchronizeStations brings the list and curves in line with the Displayed and Selected flags
    // set just before.
    viewer->SynchronizeStations();
    QVERIFY(viewer->IsStationListed(QStringLiteral("4")));
    QVERIFY(viewer->FindCurve(QStringLiteral("4")));
    QVERIFY(!viewer->IsStationListed(QStringLiteral("2")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("2")));
    // A station that leaves also loses its cached flows.
    QVERIFY(!m_Data->m_FlowDataCache.contains(QStringLiteral("2")));
}

void TestFlowViewer::axisScaling_data()
{
    QTest::addColumn<QVector<QPointF>>("samples");
    QTest::addColumn<int>("xMode");
    QTest::addColumn<QVector<double>>("custom");  // y min, y max, y step with the custom switch; empty: none
    QTest::addColumn<bool>("period");             // the application has a current time period
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("xStepDays");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("yStep");

    // t is in seconds, the axis unit, and day is the seconds of one day; in every row the expected
    // x step is a tenth of the x span in days, rounded up.
    const double t = 3.8e9;
    const double day = 86400.0;
    // A single time is widened by 365 days each side: 730 days, step 73; a single value 5 gives 3
    // to 7 by 1.
    QTest::newRow("single time") << QVector<QPointF>{ { t, 5.0 } } << 1 << QVector<double>() << true
                                 << t - 365 * day << t + 365 * day << 73.0 << 3.0 << 7.0 << 1.0;
    // Two or more times get a pad of a fiftieth of their span each side; for 10 days that is 0.2
    // days, then here 100 more days each side, a span of 210.4 days and step 22.
    const double pad = 10 * day / 50.0;
    QTest::newRow("ten days") << QVector<QPointF>{ { t, 5.0 }, { t + 10 * day, 6.0 } } << 1 << QVector<double>() << true
                              << t - pad - 100 * day << t + 10 * day + pad + 100 * day << 22.0 << 3.0 << 7.0 << 1.0;
    // Over 400 days the pad is 8 days each side and nothing more, a span of 416 days and step 42;
    // values 3.2 to 7.9 expect 1 to 9 by 1.
    QTest::newRow("3.2 to 7.9") << QVector<QPointF>{ { t, 3.2 }, { t + 400 * day, 7.9 } } << 1 << QVector<double>() << true
                                << t - 8 * day << t + 408 * day << 42.0 << 1.0 << 9.0 << 1.0;
    QTest::newRow("0 to 1234") << QVector<QPointF>{ { t, 0.0 }, { t + 400 * day, 1234.0 } } << 1
                               << QVector<double>() << true << t - 8 * day << t + 408 * day << 42.0 << -10.0 << 1296.0
                               << 70.0;
    // A custom step of -1 leaves the automatic y scale in place, the given range included.
    QTest::newRow("custom step -1") << QVector<QPointF>{ { t, 3.2 }, { t + 400 * day, 7.9 } } << 1
                                    << QVector<double>{ 0.0, 100.0, -1.0 } << true << t - 8 * day << t + 408 * day << 42.0
                                    << 1.0 << 9.0 << 1.0;
    // A positive custom step takes the custom range and step as they are.
    QTest::newRow("custom range") << QVector<QPointF>{ { t, 3.2 }, { t + 400 * day, 7.9 } } << 1
                                  << QVector<double>{ 0.0, 100.0, 25.0 } << true << t - 8 * day << t + 408 * day << 42.0
                                  << 0.0 << 100.0 << 25.0;
    // No data: the current time period (here one day), widened by 100 days each side.
    const double p0 = flowMs(QDate(2022, 1, 1)) / 1000.0;
    // The period of one day widened by 100 days each side spans 201 days, step 21; without values
    // y runs from -1 to 1.
    QTest::newRow("no data") << QVector<QPointF>() << 1 << QVector<double>() << true << p0 - 100 * day
                             << p0 + day + 100 * day << 21.0 << -1.0 << 1.0 << 1.0;
    // Without a current time period, mode 0 takes the range of all data.
    QTest::newRow("mode 0 without a period") << QVector<QPointF>{ { t, 3.2 }, { t + 400 * day, 7.9 } } << 0
                                             << QVector<double>() << false << t - 8 * day << t + 408 * day << 42.0
                                             << 1.0 << 9.0 << 1.0;
}

void TestFlowViewer::axisScaling()
{
    QFETCH(QVector<QPointF>, samples);
    QFETCH(int, xMode);
    QFETCH(QVector<double>, custom);
    QFETCH(bool, period);
    // With every station deselected the viewer opens with no curves, so only the added samples
    // count.
    for (SWStationData& station : m_Data->m_Stations)
        station.Selected = false;
    // The period callback works in milliseconds, unlike the seconds of the expected x bounds, and
    // its result says whether a period exists.
    const double p0 = flowMs(QDate(2022, 1, 1));
    XViewerCurves::s_CurrentTimePeriod = [p0, period](double* start, double* end) {
        *start = p0;
        *end = p0 + 86400000.0;
        return period;
    };
    // The guard clears the static callback however the test ends, so no other test sees this
    // period.
    const auto restore = qScopeGuard([] { XViewerCurves::s_CurrentTimePeriod = {}; });
    auto viewer = openViewer(1);
    QVERIFY(viewer->m_Curves.isEmpty());
    if (!samples.isEmpty())
        addCurve(*viewer, viewer->m_FlowPlot, samples);
    chartOptions& options = m_Data->m_FlowChartOptions;
    // rescaleAxes is the bed's helper, given the viewer, its plot, the flow chart options, the x
    // mode and the custom y values.
    rescaleAxes(*viewer, viewer->m_FlowPlot, options, xMode, custom);
    const QwtScaleDiv& x = viewer->m_FlowPlot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& y = viewer->m_FlowPlot->axisScaleDiv(QwtPlot::yLeft);
    QTEST(x.lowerBound(), "x0");
    QTEST(x.upperBound(), "x1");
    // The x step is stored in the options in days, the y step in axis units.
    QTEST(options.m_StepX, "xStepDays");
    QTEST(y.lowerBound(), "y0");
    QTEST(y.upperBound(), "y1");
    QTEST(options.m_StepY, "yStep");
}

void TestFlowViewer::trackerText()
{
    auto viewer = openViewer(1);
    const double x = flowMs(QDate(2010, 1, 2)) / 1000.0;
    // The date part is whatever the x axis draws for this time in seconds.
    const QString date = viewer->m_FlowPlot->axisScaleDraw(QwtPlot::xBottom)->label(x).text();
    // The tracker text joins that date with the value at two decimals: 12.3456 gives "12.35".
    QCOMPARE(viewer->m_FlowPlot->m_FlowZoomer->trackerTextF(QPointF(x, 12.3456)).text(),
             date + QStringLiteral(", 12.35"));
}

void TestFlowViewer::picksBetweenViewers()
{
    auto flow = openViewer(1);
    auto effluent = openViewer(2);
    // The caller ids tell the two viewers apart in pick signals: 13 for stream flow, 14 for
    // effluent.
    QCOMPARE(flow->m_CallerID, 13);
    QCOMPARE(effluent->m_CallerID, 14);
    QSignalSpy sent(flow.get(), qOverload<int, int>(&XFlowViewerDialog::FeaturePickedSignal));
    // Making station 4's row current and updating the data table sends one pick of station 4 with
    // caller id 13.
    flow->m_ControlTable->setCurrentCell(rowOf(*flow, QStringLiteral("4")), 0);
    flow->UpdateDataTable();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first(), (QVariantList{ 4, 13 }));
    // The other viewer follows the pick through the item; the picking viewer took it itself.
    QCOMPARE(effluent->m_CurrentStationID, QStringLiteral("4"));
    QCOMPARE(effluent->m_ControlTable->currentRow(), rowOf(*effluent, QStringLiteral("4")));
    QVERIFY(effluent->m_DataLabel->text().startsWith(QStringLiteral("Station ID = [4]")));
    QCOMPARE(m_Item->m_PickedSWStationID, QStringLiteral("4"));
    // A pick carrying the viewer's own caller id is an echo and is ignored.
    flow->FeaturePicked(1, 13);
    QCOMPARE(flow->m_CurrentStationID, QStringLiteral("4"));
    // A caller id of -1 is not the viewer's own, so the pick of station 1 is taken.
    flow->FeaturePicked(1, -1);
    QCOMPARE(flow->m_CurrentStationID, QStringLiteral("1"));
}

void TestFlowViewer::quickRowMovesLoadOnce()
{
    auto viewer = openViewer(1);
    // A 50 ms timer keeps the wait short.
    viewer->m_UpdateTimer->setInterval(50);
    QSignalSpy loads(viewer->m_Model, &QAbstractItemModel::modelReset);
    QSignalSpy picks(viewer.get(), qOverload<int, int>(&XFlowViewerDialog::FeaturePickedSignal));
    const int rows = viewer->m_ControlTable->rowCount();
    // Ten moves in a row before the timer can fire, wrapping around the rows.
    for (int move = 0; move < 10; ++move)
        viewer->m_ControlTable->setCurrentCell(move % rows, 0);
    // Nothing loads while the moves go on; one timer shot then sends one pick and one model reset,
    // for the last row, 9 modulo the row count.
    QCOMPARE(loads.count(), 0);
    QTRY_COMPARE(picks.count(), 1);
    QCOMPARE(loads.count(), 1);
    QCOMPARE(viewer->m_CurrentStationID, viewer->StationIdAtRow(9 % rows));
}

void TestFlowViewer::settingsPerFlowType()
{
    {
        auto flow = openViewer(1);
        // Moving the id column to the front and resizing gives state to save; OK_Clicked stores
        // it, and the viewer is destroyed at the block's end.
        flow->m_ControlTable->horizontalHeader()->moveSection(XFlowViewerDialog::StationIdColumn, 0);
        flow->resize(1100, 600);
        flow->OK_Clicked();
    }
    // Settings go to XDialogSettings' INI file, in a group per flow type under its version group.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XFlowViewerDialogGeometry")));
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 1100);
    // The header is saved with state version 4, beside an "spv1" entry.
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QVERIFY(settings.contains(QStringLiteral("spv1")));
    settings.endGroup();
    // The effluent group holds no width, so stream-flow settings do not leak into it.
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XEffluentViewerDialogGeometry")));
    QVERIFY(!settings.contains(QStringLiteral("width")));
    settings.endGroup();

    // A new stream-flow viewer restores size and column order, while an effluent viewer keeps its
    // defaults.
    auto again = openViewer(1);
    QCOMPARE(again->size(), QSize(1100, 600));
    QCOMPARE(again->m_ControlTable->horizontalHeader()->visualIndex(XFlowViewerDialog::StationIdColumn), 0);
    auto effluent = openViewer(2);
    QVERIFY(effluent->size() != QSize(1100, 600));
    QCOMPARE(effluent->m_ControlTable->horizontalHeader()->visualIndex(XFlowViewerDialog::StationIdColumn),
             int(XFlowViewerDialog::StationIdColumn));
}

void TestFlowViewer::dubiousColumnAfterRestoredHeader_data()
{
    QTest::addColumn<bool>("savedWithRole");    // the login that left the header state
    QTest::addColumn<bool>("openedWithRole");   // the login that opens the viewer next

    QTest::newRow("role lacking") << true << false;
    QTest::newRow("role held") << false << true;
}

void TestFlowViewer::dubiousColumnAfterRestoredHeader()
{
    QFETCH(bool, savedWithRole);
    QFETCH(bool, openedWithRole);
    // The first viewer is opened and closed by a user with or without role 14, leaving a saved
    // header state behind.
    m_Service.signIn(savedWithRole ? QList<int> { 14 } : QList<int>());
    {
        auto first = openViewer(1);
        QCOMPARE(first->m_DataTable->isColumnHidden(QVFlowModel::DubiousColumn), !savedWithRole);
        first->OK_Clicked();
    }
    m_Service.signIn(openedWithRole ? QList<int> { 14 } : QList<int>());
    auto next = openViewer(1);
    // The next login alone decides whether the Dubious column shows, whatever the restored header
    // held.
    QCOMPARE(next->m_DataTable->isColumnHidden(QVFlowModel::DubiousColumn), !openedWithRole);
}

void TestFlowViewer::headerSortAndLineColour()
{
    auto viewer = openViewer(1);
    // Station 3's row is current before sorting, to see that the selection follows the station.
    viewer->m_ControlTable->setCurrentCell(rowOf(*viewer, QStringLiteral("3")), 0);
    // The first click on the name header sorts descending, and the current row moves with station
    // 3.
    viewer->ControlTableHeaderClicked(XFlowViewerDialog::StationNameColumn);
    QStringList names;
    for (int row = 0; row < viewer->m_ControlTable->rowCount(); ++row)
        names << viewer->m_ControlTable->item(row, XFlowViewerDialog::StationNameColumn)->text();
    QStringList descending = names;
    std::sort(descending.begin(), descending.end(), std::greater<QString>());
    QCOMPARE(names, descending);
    QCOMPARE(viewer->StationIdAtRow(viewer->m_ControlTable->currentRow()), QStringLiteral("3"));
    // A second click reverses the order, so the last name of the descending list comes first.
    viewer->ControlTableHeaderClicked(XFlowViewerDialog::StationNameColumn);
    QCOMPARE(viewer->m_ControlTable->item(0, XFlowViewerDialog::StationNameColumn)->text(), descending.last());

    // The "Line Color" header recolours every row; only switched-on stations are drawn again.
    m_Data->m_Stations[QStringLiteral("5")].SFShown = 0;
    // Station 5 is switched off and its curve removed before recolouring.
    viewer->RemoveCurve(QStringLiteral("5"));
    // The queued colour is the dialog's answer to the next colour request.
    m_Prompts->colorAnswers.enqueue(QColor(Qt::darkGreen));
    viewer->ControlTableHeaderClicked(XFlowViewerDialog::LineColorColumn);
    // Every station takes the colour, switched on or not.
    for (const SWStationData& station : qAsConst(m_Data->m_Stations))
        QCOMPARE(station.SFLineColor, QColor(Qt::darkGreen));
    QCOMPARE(viewer->FindCurve(QStringLiteral("1"))->pen().color(), QColor(Qt::darkGreen));
    // The switched-off station gets no curve from the recolouring.
    QVERIFY(!viewer->FindCurve(QStringLiteral("5")));
    // A cancelled colour dialog changes nothing.
    viewer->ControlTableHeaderClicked(XFlowViewerDialog::LineColorColumn);
    // No answer is queued this time, so the dialog counts as cancelled and the colour stays.
    QCOMPARE(m_Data->m_Stations[QStringLiteral("1")].SFLineColor, QColor(Qt::darkGreen));
}

void TestFlowViewer::curveSymbolChoice()
{
    // Symbol size setting 3, used for curves made from here on.
    m_Data->m_FlowChartOptions.m_SymbolSize = 3;
    auto viewer = openViewer(1);
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Diamond"));
    viewer->ControlTableHeaderClicked(XFlowViewerDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.size(), 1);
    QCOMPARE(m_Prompts->itemRequests.first().title, QStringLiteral("Curve Symbol"));
    QCOMPARE(m_Prompts->itemRequests.first().label, QStringLiteral("Symbol:"));
    // The choice is stored on station 2 as well, not only on the drawn curve's station, as 3 for
    // Diamond.
    QCOMPARE(m_Data->m_Stations[QStringLiteral("2")].SFSymbol, 3);
    const XPlotCurve* curve = viewer->FindCurve(QStringLiteral("1"));
    QVERIFY(curve && curve->symbol());
    QCOMPARE(curve->symbol()->style(), QwtSymbol::Diamond);
    // New curves take 2^n + 5 pixels.
    QCOMPARE(curve->symbol()->size(), QSize(13, 13));
    // optionsSymbolSize maps the same setting 3 to 11, not to the 13 of a new curve.
    QCOMPARE(XFlowViewerDialog::optionsSymbolSize(3), 11);
}

void TestFlowViewer::seamNotifications()
{
    // Stations 4 and 5 start deselected so the selection notifications have something to add.
    m_Data->m_Stations[QStringLiteral("4")].Selected = false;
    m_Data->m_Stations[QStringLiteral("5")].Selected = false;
    // Both viewers are put on the item, so the item's viewer set finds two open viewers to notify.
    m_Item->m_FlowViewer = new XFlowViewerDialog(nullptr, m_Item, 1, Qt::WindowFlags());
    m_Item->m_EffluentViewer = new XFlowViewerDialog(nullptr, m_Item, 2, Qt::WindowFlags());
    SWStationViewerSet* seam = m_Item->viewerSet();
    QCOMPARE(seam->openViewerCount(), 2);

    m_Data->m_Stations[QStringLiteral("4")].Selected = true;
    // A single selection reaches both viewers: flow lists station 4, effluent draws its curve.
    seam->oneSelected(QStringLiteral("4"), m_Data->m_Stations[QStringLiteral("4")]);
    QVERIFY(m_Item->m_FlowViewer->IsStationListed(QStringLiteral("4")));
    QVERIFY(m_Item->m_EffluentViewer->FindCurve(QStringLiteral("4")));

    m_Data->m_Stations[QStringLiteral("5")].Selected = true;
    // stationsAdded gives the newly selected station 5 its curve.
    seam->stationsAdded({ QStringLiteral("5") });
    QVERIFY(m_Item->m_FlowViewer->FindCurve(QStringLiteral("5")));

    // Deselecting 1 and 5 removes station 1 from both viewers.
    seam->stationsDeselected({ QStringLiteral("1"), QStringLiteral("5") });
    QVERIFY(!m_Item->m_FlowViewer->IsStationListed(QStringLiteral("1")));
    QVERIFY(!m_Item->m_EffluentViewer->FindCurve(QStringLiteral("1")));

    // Station 3 is made current first, so its leaving also empties the data page and label.
    m_Item->m_FlowViewer->FeaturePicked(3, -1);
    seam->stationsLeave({ QStringLiteral("3") }, true, true);
    QVERIFY(!m_Item->m_FlowViewer->IsStationListed(QStringLiteral("3")));
    // After stationsLeave the current station is unlisted, its table and label are empty and its
    // cached flows are gone.
    QCOMPARE(m_Item->m_FlowViewer->m_Model->rowCount(), 0);
    QVERIFY(m_Item->m_FlowViewer->m_DataLabel->text().isEmpty());
    QVERIFY(!m_Data->m_FlowDataCache.contains(QStringLiteral("3")));

    // A time-period change of the folder reaches both viewers.
    QSignalSpy resets(m_Item->m_EffluentViewer->m_Model, &QAbstractItemModel::modelReset);
    // A current station makes the effluent viewer reload on a period change; one model reset
    // follows.
    m_Item->m_EffluentViewer->m_CurrentStationID = QStringLiteral("4");
    m_Folder->setTimePeriod(0);
    QCOMPARE(resets.count(), 1);

    // A rename of the collection reaches the titles.
    m_Item->RenameViewers(QStringLiteral("Gauges"));
    // The titles take the collection's new name in brackets.
    QCOMPARE(m_Item->m_FlowViewer->windowTitle(), QStringLiteral("Stream Flow Time Series [Gauges]"));
    QCOMPARE(m_Item->m_EffluentViewer->windowTitle(), QStringLiteral("Effluent/Water Supply Time Series [Gauges]"));
}

void TestFlowViewer::currentCurve()
{
    // Station 3 is deselected so that picking it shows a current curve.
    m_Data->m_Stations[QStringLiteral("3")].Selected = false;
    auto viewer = openViewer(1);
    viewer->FeaturePicked(3, -1);
    XPlotCurve* current = viewer->m_ActiveCurve;
    QVERIFY(current);
    QCOMPARE(current->title().text(), QStringLiteral("3"));
    QCOMPARE(current->pen().color(), QColor(Qt::black));
    QCOMPARE(current->pen().widthF(), 2.0);
    // The current curve is black and two pixels wide, cannot be picked, and stays outside
    // m_Curves.
    QVERIFY(!current->m_Pickable);
    QVERIFY(!viewer->m_Curves.contains(current));
    // A selected station shows no current curve; its own curve is in the list.
    viewer->FeaturePicked(1, -1);
    // Picking selected station 1 shows no current curve; its own curve is already in the list.
    QVERIFY(!viewer->m_ActiveCurve);
    QVERIFY(viewer->FindCurve(QStringLiteral("1")));
}

void TestFlowViewer::dubiousDataSwitch()
{
    auto viewer = openViewer(1);
    // The bed's user holds role 14, so the switch is shown.
    QVERIFY(!viewer->cbShowDubiousData->isHidden());
    DBSWFlowData* data = m_Data->GetFlowData(QStringLiteral("3"));
    // Station 3's type 1 records are counted in all and without the dubious ones; the test needs
    // at least one dubious record.
    int plain = 0;
    int all = 0;
    for (const FlowRecord* record : data->m_Records) {
        if (record->FlowTypeID == 1) {
            ++all;
            plain += record->IsDubious == 0;
        }
    }
    QVERIFY(plain < all);
    // While dubious values are hidden the curve has only the plain points.
    QCOMPARE(int(viewer->FindCurve(QStringLiteral("3"))->dataSize()), plain);
    viewer->cbShowDubiousData->setChecked(true);
    // The switch is stored in the chart options, and the curve then holds every point.
    viewer->ShowDubiousDataClicked();
    QVERIFY(m_Data->m_FlowChartOptions.m_ShowDubiousData);
    QCOMPARE(int(viewer->FindCurve(QStringLiteral("3"))->dataSize()), all);

    // Without role 14 there is no box and no Dubious column.
    m_Service.signIn({ 11 });
    // A user with role 11 alone opens a viewer next.
    auto plainViewer = openViewer(1);
    QVERIFY(plainViewer->cbShowDubiousData->isHidden());
    QVERIFY(plainViewer->m_DataTable->isColumnHidden(QVFlowModel::DubiousColumn));
    // The saved switch does not show such a user the dubious values.
    QCOMPARE(int(plainViewer->FindCurve(QStringLiteral("3"))->dataSize()), plain);
}

void TestFlowViewer::outageAsksOncePerOperation_data()
{
    QTest::addColumn<bool>("periodChange");     // else the opening
    QTest::addColumn<QVector<int>>("asks");     // of stations 1 to 5, station 3 current before a period change

    QTest::newRow("opening") << false << QVector<int>{ 1, 1, 1, 1, 1 };
    QTest::newRow("period change") << true << QVector<int>{ 1, 1, 1, 1, 1 };
}

// The service fails for every station: one operation asks for each station's flows once, though the
// download, the curves and the data page each use them; the next operation asks again.
void TestFlowViewer::outageAsksOncePerOperation()
{
    QFETCH(bool, periodChange);
    QFETCH(QVector<int>, asks);
    const QVector<int> stations{ 1, 2, 3, 4, 5 };
    for (int id : stations) {
        // Each station's flows are dropped from the in-memory cache and from the service's cache,
        // so every request reaches the failing endpoint.
        delete m_Data->m_FlowDataCache.take(QString::number(id));
        m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("FLOW"),
            QStringLiteral("DBSWFlowData_") + QString::number(id));
    }
    // Every call to the service's endpoint fails while the outage lives, and it counts the calls
    // per station.
    ServiceOutage outage(m_Service.service.endpoint());

    auto viewer = openViewer(1);
    if (periodChange) {
        // Station 3 is made current so the period change reloads its data page too; the counts
        // from opening are then cleared.
        viewer->FeaturePicked(3, -1);
        outage.clear();
        viewer->TimePeriodChanged();
    }
    // For each station, how often the record-count call was made for it; the data rows expect one
    // each.
    const QVector<int> asked = outage.asks("GetNumberofSWFlowRecords", QStringLiteral("stationID"), stations);
    QVERIFY2(asked == asks, qPrintable(ServiceOutage::describe(stations, asked)));
    // No failed request leaves a series in the cache.
    QVERIFY(m_Data->m_FlowDataCache.isEmpty());
}

void TestFlowViewer::openingAndClosing()
{
    // The first DisplayFlow creates the stream-flow viewer, titled with the collection's name.
    m_Item->DisplayFlow();
    QPointer<XFlowViewerDialog> first = m_Item->m_FlowViewer;
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Stream Flow Time Series [stations]"));
    // A second call reuses the open viewer instead of making another.
    m_Item->DisplayFlow();
    QCOMPARE(m_Item->m_FlowViewer.data(), first.data());
    QVERIFY(!m_Item->m_EffluentViewer);
    // OK_Clicked clears the item's pointer at once, while the dialog object is destroyed later,
    // hence the QTRY wait.
    first->OK_Clicked();
    QVERIFY(!m_Item->m_FlowViewer);
    QTRY_VERIFY(first.isNull());
    // After the close, DisplayFlow makes a new viewer.
    m_Item->DisplayFlow();
    QVERIFY(m_Item->m_FlowViewer);
    // DisplayEffluent opens the type 2 viewer with its own title.
    m_Item->DisplayEffluent();
    QCOMPARE(m_Item->m_EffluentViewer->m_FlowType, 2);
    QCOMPARE(m_Item->m_EffluentViewer->windowTitle(), QStringLiteral("Effluent/Water Supply Time Series [stations]"));
}

void TestFlowViewer::zoomWithoutStation()
{
    auto viewer = openViewer(1);
    // Both commands need a picked station, so each only prompts.
    viewer->Goto_Clicked();
    viewer->Panto_Clicked();
    QCOMPARE(m_Prompts->texts(),
             (QStringList{ "Pick a surface water station first!", "Pick a surface water station first!" }));
}

void TestFlowViewer::stationMenuTimeSeries()
{
    QStringList lines;
    // whileOpen runs the lambda on the menu once it opens: it records the lines and triggers the
    // effluent entry.
    MenuProbe::whileOpen([&](QMenu* menu) {
        lines = MenuProbe::describe(menu);
        if (QAction* entry = MenuProbe::findAction(menu, QStringLiteral("Effluent/Water Supply")))
            entry->trigger();
    });
    // Opening the map feature menu of station 1 runs the lambda.
    m_Item->mapFeatureMenu(QStringLiteral("1"));
    const int at = lines.indexOf(QStringLiteral("Time Series"));
    QVERIFY2(at >= 0, qPrintable(lines.join('|')));
    // The two time-series entries follow "Time Series", indented under it.
    QCOMPARE(lines.value(at + 1).trimmed(), QStringLiteral("Stream Flow"));
    QCOMPARE(lines.value(at + 2).trimmed(), QStringLiteral("Effluent/Water Supply"));
    // Triggering the entry opened the effluent viewer only.
    QVERIFY(m_Item->m_EffluentViewer);
    QVERIFY(!m_Item->m_FlowViewer);
}

void TestFlowViewer::zoomerClicks()
{
    // The viewer is put on the item so its picks reach the item's FeaturePickedSignal.
    m_Item->m_FlowViewer = new XFlowViewerDialog(nullptr, m_Item, 1, Qt::WindowFlags());
    XFlowViewerDialog* viewer = m_Item->m_FlowViewer;
    viewer->resize(1000, 700);
    viewer->show();
    // The clicks need a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QSignalSpy picks(m_Item, &XSWStationItem::FeaturePickedSignal);
    // The bed's helper clicks on the plot, checks picks through the item's spy and asks the lambda
    // whether an id is listed.
    verifyZoomerClicks(viewer->m_FlowPlot, viewer->m_FlowPlot->m_FlowZoomer, m_Data->m_FlowChartOptions, picks,
                       [viewer](const QString& id) { return viewer->IsStationListed(id); });
}

void TestFlowViewer::viewerScreenshot()
{
    m_Data->m_Stations[QStringLiteral("3")].Selected = false;
    auto viewer = openViewer(1);
    // The window gets the title the item would give for stream flow.
    viewer->setWindowTitle(XFlowViewerDialog::titleFor(1, m_Data->m_Name));
    viewer->resize(1100, 760);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    // A station picked on the map but not selected: its black curve and its flows.
    viewer->FeaturePicked(3, -1);
    // The second tab, the table, is made current.
    viewer->m_TableTabs->m_TabWidget->setCurrentIndex(1);
    viewer->setPlotSize();
    // Waits until the plot fills the chart page to within 22 pixels before the picture is taken.
    QTRY_VERIFY(viewer->m_FlowPlot->width() >= viewer->m_ChartPage->width() - 22);
    QVERIFY(viewer->m_Model->rowCount() > 0);
    // Four curves in m_Curves, the black current curve not counted.
    QCOMPARE(viewer->m_Curves.size(), 4);
    saveScreenshot(viewer, QStringLiteral("flow-viewer.png"));
}

QTEST_MAIN(TestFlowViewer)
#include "tst_flowviewer.moc"
