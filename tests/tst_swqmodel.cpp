// The surface-water quality result table on results served by the local data service: which
// results it lists, the texts of its cells, the dubious flag written back, the series replaced by
// the collection's cache, and the sort order of its proxy.
#include "support/DubiousRight.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/XQVSWQProxyModel.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWQData.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Milliseconds on the program's time axis of a date at noon.
double swqMs(const QDate& date)
{
    // Seconds from 1900-01-01 00:00 to noon of the given date, times 1000, so a result is always
    // at midday; for 1900-01-02 that is (86400 + 43200) s = 129,600,000 ms.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(QDateTime(date, QTime(12, 0))) * 1000.0;
}

// Builds a new heap record for analyte 49 with detection limit 0.5 and tracking text "DT-0001",
// which the texts test expects in every row; each test appends the records it makes to a
// DBSWQData's m_Records.
SWQRecord* swqRecord(int id, const QDate& date, double result, int dubious, const QString& method = QStringLiteral("1"))
{
    auto* record = new SWQRecord;
    record->SampleResultID = id;
    record->AnalyteID = 49;
    record->MeasurementDateTime = swqMs(date);
    record->Result = result;
    record->DetectionLimit = 0.5;
    record->IsDubious = dubious;
    record->MeasurementMethod = method;
    record->DataTrackingID = QStringLiteral("DT-0001");
    return record;
}

// The X range is in seconds (rows divides the millisecond values by 1000), so 0 to 1e12 takes in
// every date used here; a ParameterID of "0" keeps results of every measurement method, as the
// rows data shows.
chartOptions allTimes(const QString& method = QStringLiteral("0"))
{
    chartOptions options;
    options.m_X0 = 0.0;
    options.m_X1 = 1e12;
    options.m_ParameterID = method;
    return options;
}

// Reads the display text of one column in every row; it accepts any item model, so sorting can
// read the order through the proxy rather than the source model.
QStringList columnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

// Runs QVSWQModel and XQVSWQProxyModel against the StationTestService started once for the whole
// case, with the service's lookup lists filled so that ids become the texts the cells show.
class TestSWQModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rows_data();
    void rows();
    void texts();
    void dubiousWriteBack_data();
    void dubiousWriteBack();
    void editAfterTheAnalyteChanged();
    void sorting_data();
    void sorting();

private:
    // Started in initTestCase and shared by every test; init signs in again and clears injected
    // faults before each test.
    StationTestService m_Service;
    // Recreated in init, so each test counts only the messages shown during that test;
    // dubiousWriteBack expects exactly one when the service refuses.
    std::unique_ptr<PromptRecorder> m_Prompts;
};

// Fails the whole case with the service's own error text if it cannot start; the lists filled
// below map qualifier 3 to "E", analysis type 2 to "Field" and method 3 to "Pressure transducer",
// the texts the texts test compares.
void TestSWQModel::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    GAppData& app = *m_Service.app;
    WellTestService::fillList(app.m_DBQualifierList, { "1", "3" }, { "<", "E" });
    WellTestService::fillList(app.m_DBQualifierNameList, { "1", "3" }, { "Below the detection limit", "Estimated" });
    WellTestService::fillList(app.m_DBAnalyteIDUnitNameList, { "49" }, { "mg/L" });
    WellTestService::fillList(app.m_DBAnalysisTypeList, { "1", "2" }, { "Laboratory", "Field" });
    WellTestService::fillList(app.m_MeasurementMethodList, { "1", "3" }, { "Steel tape", "Pressure transducer" });
}

// Every test starts signed in with role 14; rows signs in again with the roles of its data row.
void TestSWQModel::init()
{
    m_Service.signIn({ 14 });
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Prompts = std::make_unique<PromptRecorder>();
}

// The recorder is released before the application data is reset.
void TestSWQModel::cleanupTestCase()
{
    m_Prompts.reset();
    m_Service.app.reset();
}

// Each row gives the roles to sign in with, the measurement method filter and the SampleResultIDs
// the model must list, in order.
void TestSWQModel::rows_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("ids");

    // Records 1 and 5 lie exactly on the range's ends, 0 and 6 a millisecond outside; 3 is dubious,
    // 4 of method 3.
    QTest::newRow("all methods, role 14") << QList<int>{ 14 } << "0" << QStringList{ "1", "2", "3", "4", "5" };
    // Without role 14 the dubious record 3 is left out.
    QTest::newRow("all methods, no role 14") << QList<int>{ 11 } << "0" << QStringList{ "1", "2", "4", "5" };
    // Method "1" drops record 4, the only record of method 3; the dubious record stays because
    // role 14 is held.
    QTest::newRow("method 1") << QList<int>{ 14 } << "1" << QStringList{ "1", "2", "3", "5" };
    QTest::newRow("method 3") << QList<int>{ 14 } << "3" << QStringList{ "4" };
}

// Seven records span the range, and the two outermost are moved one millisecond past its ends, so
// the test checks that both ends are inclusive and nothing beyond them is listed.
void TestSWQModel::rows()
{
    QFETCH(QList<int>, roles);
    QFETCH(QString, method);
    m_Service.signIn(roles);
    const double start = swqMs(QDate(2021, 1, 1));
    const double end = swqMs(QDate(2021, 1, 5));
    // Station 990 is checked against model.m_StationID at the end, so the model takes its station
    // from the data it is given.
    DBSWQData data(990, 49, -1);
    data.m_Records << swqRecord(0, QDate(2021, 1, 1), 0.5, 0) << swqRecord(1, QDate(2021, 1, 1), 1.0, 0)
                   << swqRecord(2, QDate(2021, 1, 2), 2.0, 0) << swqRecord(3, QDate(2021, 1, 3), 3.0, 1)
                   << swqRecord(4, QDate(2021, 1, 4), 4.0, 0, QStringLiteral("3"))
                   << swqRecord(5, QDate(2021, 1, 5), 5.0, 0) << swqRecord(6, QDate(2021, 1, 5), 6.0, 0);
    // swqRecord puts records 0 and 6 at noon on the same days as start and end; these two lines
    // move them just outside the range.
    data.m_Records.first()->MeasurementDateTime = start - 1.0;
    data.m_Records.last()->MeasurementDateTime = end + 1.0;
    chartOptions options = allTimes(method);
    // The options hold seconds while records hold milliseconds, so the range ends are divided by
    // 1000.
    options.m_X0 = start / 1000.0;
    options.m_X1 = end / 1000.0;
    QVSWQModel model;
    model.populate(&data, &options);
    QTEST(columnTexts(model, QVSWQModel::SampleResultIdColumn), "ids");
    QCOMPARE(model.m_StationID, 990);
}

// Three records cover a measured value with qualifier, a non-detect with qualifier and a missing
// value without one, and the test compares every header and cell text, the check state of the
// dubious column and the item flags.
void TestSWQModel::texts()
{
    DBSWQData data(990, 49, -1);
    // The result 12.34567 must be shown with three decimals, "12.346"; dubious 1 gives a checked
    // Dubious cell whose text is a single space.
    SWQRecord* measured = swqRecord(71, QDate(2021, 3, 4), 12.34567, 1, QStringLiteral("3"));
    measured->QualifierID = 3;
    measured->AnalysisTypeID = 2;
    measured->DocNo = QStringLiteral("SW-9");
    measured->Comments = QStringLiteral("Bank sample");
    // A non-detect with a qualifier and no detection limit, and one without a qualifier.
    SWQRecord* nonDetect = swqRecord(72, QDate(2021, 3, 5), -999999.0, 0);
    nonDetect->QualifierID = 1;
    nonDetect->DetectionLimit = -999999.0;
    nonDetect->AnalysisTypeID = 1;
    // The same missing result without a qualifier leaves the Result cell empty while the detection
    // limit stays 0.5.
    SWQRecord* plain = swqRecord(73, QDate(2021, 3, 6), -999999.0, 0);
    data.m_Records << measured << nonDetect << plain;
    const chartOptions options = allTimes();
    QVSWQModel model;
    model.populate(&data, &options);

    QStringList headers;
    for (int column = 0; column < QVSWQModel::ColumnCount; ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{ "Date/Time", "Result", "Detection Limit", "Qualifier", "Unit", "Analysis Type",
                                    "Measurement Method", "Doc_No", "DataTrackingID", "Dubious", "Comments",
                                    "SampleResultID" }));
    // Dates are shown as month/day/year with seconds; the Dubious text is " " for the dubious row
    // and empty for the others.
    const QList<QStringList> expected = {
        { "03/04/2021 12:00:00", "12.346", "0.5", "E", "mg/L", "Field", "Pressure transducer", "SW-9", "DT-0001", " ",
          "Bank sample", "71" },
        { "03/05/2021 12:00:00", "Below the detection limit", "", "<", "mg/L", "Laboratory", "Steel tape", "", "DT-0001",
          "", "", "72" },
        { "03/06/2021 12:00:00", "", "0.5", "", "mg/L", "", "Steel tape", "", "DT-0001", "", "", "73" },
    };
    for (int row = 0; row < expected.size(); ++row) {
        QStringList texts;
        for (int column = 0; column < QVSWQModel::ColumnCount; ++column)
            texts << model.data(model.index(row, column)).toString();
        QCOMPARE(texts, expected.at(row));
    }
    QCOMPARE(model.data(model.index(0, QVSWQModel::DubiousColumn), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.data(model.index(1, QVSWQModel::DubiousColumn), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Only "Dubious" is checkable; no cell is editable; no row numbers.
    QVERIFY(model.flags(model.index(0, QVSWQModel::DubiousColumn)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, QVSWQModel::ResultColumn)) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)));
    // A null vertical header means the view shows no row numbers.
    QVERIFY(model.headerData(0, Qt::Vertical).isNull());
}

void TestSWQModel::dubiousWriteBack_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("written") << false;
    QTest::newRow("refused by the service without right 14") << true;
}

// Ticks the Dubious cell of the first row of a series loaded through the collection and checks the
// SQL text sent, the cell, the record, the edited flag, the chart signal and, when refused, the
// single message shown.
void TestSWQModel::dubiousWriteBack()
{
    QFETCH(bool, refused);
    // DubiousRight prepares the service with or without the right for this data row; isSet
    // confirms that the preparation took effect.
    const DubiousRight right(m_Service, !refused);
    QVERIFY(right.isSet());

    ZSWStationData collection;
    DBSWQData* data = collection.GetSWQData(QStringLiteral("1"), QStringLiteral("49"), true);
    QVERIFY(data && !data->m_Records.isEmpty());
    QVSWQModel model;
    // Counts TimeSeriesDataChanged so the test can see whether the charts were told to redraw.
    QSignalSpy changed(&model, &QVSWQModel::TimeSeriesDataChanged);
    const chartOptions options = allTimes();
    model.populate(data, &options);
    QVERIFY(model.rowCount() > 0);
    const QModelIndex cell = model.index(0, QVSWQModel::DubiousColumn);
    const int resultID = model.data(model.index(0, QVSWQModel::SampleResultIdColumn)).toInt();
    // The exact update text the model must send; the service counts how many times it has received
    // each text.
    const QString sql = QStringLiteral("update SWSampleResult set IsDubious = '1' where ID = %1").arg(resultID);

    // The count is taken first because earlier tests may already have sent the same text to the
    // shared service.
    const int before = m_Service.commandsReceived(sql);
    QVERIFY(model.setData(cell, Qt::Checked, Qt::CheckStateRole));
    const SWQRecord* record = nullptr;
    // Row 0 of the model need not be the first record of the list, so the record is looked up by
    // its SampleResultID.
    for (const SWQRecord* r : qAsConst(data->m_Records)) {
        if (r->SampleResultID == resultID)
            record = r;
    }
    QVERIFY(record);
    if (refused) {
        // The service refused the text; cell, row, record and charts stay; the failure was shown.
        QVERIFY(m_Service.commandsReceived(sql) > before);
        QCOMPARE(model.data(cell, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(record->IsDubious, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_Prompts->messages.size(), 1);
        return;
    }
    // Exactly one update must have been sent for one tick.
    QCOMPARE(m_Service.commandsReceived(sql), before + 1);
    QCOMPARE(model.data(cell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The first cell entry of the row carries the RowEdited bit once the write succeeded.
    QCOMPARE(model.m_Cells.at(0).toInt() & XBaseTableModel::RowEdited, int(XBaseTableModel::RowEdited));
    QCOMPARE(record->IsDubious, 1);
    QCOMPARE(changed.count(), 1);
    // The signal's first argument is 1 after the write.
    QCOMPARE(changed.first().first().toInt(), 1);
    // Unticking sends the matching '0' text once and puts the record back to 0.
    QVERIFY(model.setData(cell, Qt::Unchecked, Qt::CheckStateRole));
    const QString clear = QStringLiteral("update SWSampleResult set IsDubious = '0' where ID = %1").arg(resultID);
    QCOMPARE(m_Service.commandsReceived(clear), 1);
    QCOMPARE(record->IsDubious, 0);
    // Another column answers true and sends nothing.
    const int sent = m_Service.service.receivedTextCount();
    QVERIFY(model.setData(model.index(0, QVSWQModel::CommentsColumn), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_Service.service.receivedTextCount(), sent);
}

// The model must still write the flag and signal the charts after the collection has deleted the
// series it was built from.
void TestSWQModel::editAfterTheAnalyteChanged()
{
    ZSWStationData collection;
    DBSWQData* chloride = collection.GetSWQData(QStringLiteral("1"), QStringLiteral("49"), true);
    QVERIFY(chloride && !chloride->m_Records.isEmpty());
    QVSWQModel model;
    const chartOptions options = allTimes();
    model.populate(chloride, &options);
    const int resultID = model.data(model.index(0, QVSWQModel::SampleResultIdColumn)).toInt();
    // Another analyte replaces (and deletes) the station's series in the cache.
    QVERIFY(collection.GetSWQData(QStringLiteral("1"), QStringLiteral("25"), true));
    QVERIFY(model.m_SWQData.isNull());
    QSignalSpy changed(&model, &QVSWQModel::TimeSeriesDataChanged);
    // With no series left the write still succeeds and the chart signal still fires, with 1 as its
    // argument.
    QVERIFY(model.setData(model.index(0, QVSWQModel::DubiousColumn), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    // The write reached the station database, so the flag is reset there directly; otherwise later
    // tests would find this result dubious.
    QVERIFY(SqliteFile::exec(m_Service.valley(),
                             QStringLiteral("UPDATE SWSampleResult SET IsDubious = 0 WHERE ID = %1").arg(resultID)));
}

void TestSWQModel::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("order");

    // Results 9, 10 and 2.5; document numbers "10", "9" and "SW-1" (no number: 0); comments as texts.
    QTest::newRow("Result as number") << int(QVSWQModel::ResultColumn) << QStringList{ "3", "1", "2" };
    // "SW-1" counts as 0, so the order is 0, 9, 10, giving ids 3, 2, 1; sorted as text it would be
    // 1, 2, 3.
    QTest::newRow("Doc_No as number") << int(QVSWQModel::DocNoColumn) << QStringList{ "3", "2", "1" };
    // Comments "a", "b", "c" belong to ids 2, 3, 1.
    QTest::newRow("Comments as text") << int(QVSWQModel::CommentsColumn) << QStringList{ "2", "3", "1" };
    QTest::newRow("SampleResultID as number") << int(QVSWQModel::SampleResultIdColumn) << QStringList{ "1", "2", "3" };
}

void TestSWQModel::sorting()
{
    QFETCH(int, column);
    DBSWQData data(990, 49, -1);
    data.m_Records << swqRecord(1, QDate(2021, 1, 1), 9.0, 0) << swqRecord(2, QDate(2021, 1, 2), 10.0, 0)
                   << swqRecord(3, QDate(2021, 1, 3), 2.5, 0);
    const QStringList docs = { "10", "9", "SW-1" };
    const QStringList comments = { "c", "a", "b" };
    // Record i gets the i-th document number and comment, so ids 1, 2, 3 carry "10"/"c", "9"/"a"
    // and "SW-1"/"b".
    for (int i = 0; i < 3; ++i) {
        data.m_Records[i]->DocNo = docs.at(i);
        data.m_Records[i]->Comments = comments.at(i);
    }
    const chartOptions options = allTimes();
    QVSWQModel model;
    model.populate(&data, &options);
    XQVSWQProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy sorts the source model's rows; the ids are then read through the proxy to get the
    // displayed order.
    proxy.sort(column, Qt::AscendingOrder);
    QTEST(columnTexts(proxy, QVSWQModel::SampleResultIdColumn), "order");
}

QTEST_MAIN(TestSWQModel)
#include "tst_swqmodel.moc"
