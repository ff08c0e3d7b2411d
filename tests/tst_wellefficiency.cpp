// The well efficiency and perforation retrievers through the real SOAP path: tests of a well with
// their index, paging with progress, the groups of 100 well ids, and how failed groups end.
#include "support/DevService.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "service/DBWellEfficiencyData.h"
#include "service/DBWellPerforationData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Formats one efficiency record as tab-joined text in the same column order and format as the
// SQLite select in efficiencyTestsOfAWell: rates to one decimal, IsDubious as 0 or 1, and empty
// comments matching `coalesce(Comments, '')`. This lets the two lists be compared as plain
// strings.
QString line(const WellEfficiencyRecord& r)
{
    return QStringList{QString::number(r.WellID), QString::number(r.WellEfficiencyID),
                       QString::number(r.PumpingRate, 'f', 1), QString::number(r.OverallEfficiency, 'f', 1),
                       QString::number(r.IsDubious ? 1 : 0), r.DataTrackingID, r.Comments}
        .join(QLatin1Char('\t'));
}

// Formats one perforation interval like the select in perforationsInGroups; Version is compared
// against the literal '1.0' that the query emits for every row.
QString line(const WellPerforationData& r)
{
    return QStringList{QString::number(r.WellID), QString::number(r.IntervalNumber),
                       QString::number(r.DepthTop, 'f', 1), QString::number(r.DepthBottom, 'f', 1), r.Version}
        .join(QLatin1Char('\t'));
}

// Returns the ids from first to last inclusive as text, so numbers(1, 3) gives "1", "2", "3"; when
// first is greater than last the list is empty.
QStringList numbers(int first, int last)
{
    QStringList ids;
    for (int id = first; id <= last; ++id)
        ids << QString::number(id);
    return ids;
}

} // namespace

// All tests share one DevService started once and one GAppData pointed at the DemoValley database.
// Each test gets a fresh hidden progress bar and an empty wait log.
class TestWellEfficiency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void efficiencyTestsOfAWell();
    void efficiencyPagesShowProgress();
    void efficiencyFailures();
    void groupText_data();
    void groupText();
    void perforationsInGroups();
    void perforationFailures();

private:
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // Counts how many times the service received the named operation with exactly this argument
    // text. The text is the request's arguments joined by spaces, for example "2 0 12" for well 2,
    // offset 0 and 12 records.
    int requests(const char* operation, const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(QLatin1String(operation));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // Each retry wait in milliseconds, recorded instead of slept through the hook installed in
    // initTestCase.
    QList<int> m_Waits;
};

void TestWellEfficiency::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Replaces the retry sleep, so failure tests run at once and can check the waits that would
    // have happened.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
}

void TestWellEfficiency::init()
{
    m_Waits.clear();
    // Drops faults left over from an earlier test, since the service lives for the whole run.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // A new bar each test starts with no events or steps, so checks like events.isEmpty() only see
    // this test's progress.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_App->m_ProgressBar = m_Bar.get();
}

void TestWellEfficiency::cleanupTestCase()
{
    // The app's pointer is cleared before the bar is destroyed, so GAppData never holds a pointer
    // to a deleted widget.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_App.reset();
    // A default-constructed Wait puts the normal retry wait back for anything that runs after
    // these tests.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestWellEfficiency::efficiencyTestsOfAWell()
{
    const QStringList expected = SqliteFile::rows(
        valley(), QStringLiteral("select WellID, WellEfficiencyID, printf('%.1f', PumpingRate),"
                                 " printf('%.1f', OverallEfficiency), IsDubious, DataTrackingID, coalesce(Comments, '')"
                                 " from WellEfficiency where WellID = 2 order by TestDate, WellEfficiencyID"));
    // More than three tests make the order, index and paging checks meaningful.
    QVERIFY(expected.size() > 3);
    // The retriever is built for well 2; the same SQLite filter `WellID = 2` gives the expected
    // rows, in the same order of test date then id.
    DBWellEfficiencyData tests(2, 0);
    QSignalSpy ends(&tests, &dataRetriever::actionEnds);
    tests.run();
    // In these tests status 5 follows a successful fetch and 4 a failed one.
    QCOMPARE(tests.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QStringList lines;
    for (const WellEfficiencyRecord& r : tests.m_Records)
        lines << line(r);
    QCOMPARE(lines, expected);
    // The whole set arrives in a single request at offset 0, whose count equals the number of rows
    // in the database.
    QCOMPARE(requests("GetWellEfficiencyRecords", QStringLiteral("2 0 %1").arg(expected.size())), 1);
    // A single page leaves the progress bar untouched.
    QVERIFY(m_Bar->events.isEmpty());
    // Each test id maps to its position.
    QCOMPARE(tests.m_RecordIndex.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(tests.m_RecordIndex.value(tests.m_Records[i].WellEfficiencyID), i);
    // The test time arrives as milliseconds since 1900.
    const QString first = SqliteFile::rows(valley(), QStringLiteral("select TestDate from WellEfficiency where"
                                                                     " WellID = 2 order by TestDate limit 1"))
                              .value(0);
    // TestDate holds milliseconds from 1900-01-01 UTC. Adding them to that origin must reproduce
    // SQLite's text for the earliest test.
    QCOMPARE(QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)
                 .addMSecs(qint64(tests.m_Records.front().TestDate))
                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             first);

    // Run again: the tests are appended once more.
    tests.run();
    // run does not clear m_Records, so a second run doubles the list.
    QCOMPARE(int(tests.m_Records.size()), 2 * expected.size());
}

void TestWellEfficiency::efficiencyPagesShowProgress()
{
    // 4001 tests of well 11: a page of 4000 and one of 1, on the progress widget.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4001)"
        " insert into WellEfficiency (WellEfficiencyID, WellID, TestDate, PumpingRate, IsDubious)"
        " select 100000 + i, 11, datetime('2000-01-01', '+' || i || ' days'), i, 0 from n")));
    // Well 11 now has 4001 tests, with ids 100001 to 104001 on consecutive days.
    DBWellEfficiencyData tests(11, 0);
    tests.run();
    QCOMPARE(tests.m_Status, 5);
    QCOMPARE(int(tests.m_Records.size()), 4001);
    // With pages of 4000, the 4001 records take two requests: offset 0 count 4000, then offset
    // 4000 count 1.
    QCOMPARE(tests.m_PageSize, 4000);
    QCOMPARE(requests("GetWellEfficiencyRecords", QStringLiteral("11 0 4000")), 1);
    QCOMPARE(requests("GetWellEfficiencyRecords", QStringLiteral("11 4000 1")), 1);
    QCOMPARE(m_Bar->message(), QStringLiteral("Downloading well efficiency data..."));
    QCOMPARE(m_Bar->secondMessage(), QStringLiteral("Well ID 11: "));
    // The second progress line starts at 0 of 2 pages and advances one step per page.
    QVERIFY(m_Bar->events.contains(QStringLiteral("second 0/2")));
    QCOMPARE(m_Bar->steps, 2);
    // The bar is hidden again once the fetch ends.
    QVERIFY(m_Bar->isHidden());
}

void TestWellEfficiency::efficiencyFailures()
{
    // The count request fails three times in a row. The two 1000 ms waits show three attempts,
    // after which the fetch fails with no records.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberofWellEfficiencyRecords fail 3")));
    DBWellEfficiencyData counted(2, 0);
    counted.run();
    QCOMPARE(counted.m_Status, 4);
    QVERIFY(counted.m_Records.empty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));

    // Two failed pages are asked again; a third one in a row fails the fetch.
    m_Waits.clear();
    // Two page failures followed by a success: the page is asked a third time after two 1000 ms
    // waits, and the fetch succeeds.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetWellEfficiencyRecords fail 2")));
    DBWellEfficiencyData retried(2, 0);
    retried.run();
    QCOMPARE(retried.m_Status, 5);
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QVERIFY(m_Service.injectFault(QStringLiteral("GetWellEfficiencyRecords fail 3")));
    DBWellEfficiencyData failed(2, 0);
    failed.run();
    QCOMPARE(failed.m_Status, 4);
}

void TestWellEfficiency::groupText_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QStringList{"7"} << "7";
    QTest::newRow("trimmed") << QStringList{" 7 ", "\t8"} << "7,8";
    QTest::newRow("inner blanks reduced") << QStringList{"7  8"} << "7 8";
    // An empty id stays in place, giving two adjacent commas.
    QTest::newRow("empty id keeps its place") << QStringList{"1", "", "3"} << "1,,3";
}

void TestWellEfficiency::groupText()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, text);
    // groupText trims each id, reduces inner runs of blanks to one space and joins the ids with
    // commas.
    QCOMPARE(DBWellPerforationData::groupText(ids), text);
}

void TestWellEfficiency::perforationsInGroups()
{
    // 250 wells: groups of 100, 100 and 50.
    const QStringList expected = SqliteFile::rows(
        valley(), QStringLiteral("select WellID, IntervalNumber, printf('%.1f', DepthTop), printf('%.1f', DepthBottom),"
                                 " '1.0' from WellPerforation where WellID between 1 and 250"
                                 " order by WellID, IntervalNumber"));
    QVERIFY(!expected.isEmpty());
    // Gives the perforation count for a range of wells as text; it is the last argument the
    // retriever sends with each group.
    auto countOf = [this](int first, int last) {
        return SqliteFile::rows(valley(), QStringLiteral("select count(*) from WellPerforation"
                                                         " where WellID between %1 and %2")
                                              .arg(first)
                                              .arg(last))
            .value(0);
    };
    // Each group's request is its space-joined ids, offset 0, and the group's interval count. The
    // 250 wells give groups 1–100, 101–200 and 201–250.
    const QStringList pages = {numbers(1, 100).join(QLatin1Char(' ')) + QStringLiteral(" 0 ") + countOf(1, 100),
                               numbers(101, 200).join(QLatin1Char(' ')) + QStringLiteral(" 0 ") + countOf(101, 200),
                               numbers(201, 250).join(QLatin1Char(' ')) + QStringLiteral(" 0 ") + countOf(201, 250)};
    DBWellPerforationData perforations(0);
    perforations.m_WellIDs = numbers(1, 250);
    // A padded id is trimmed before sending, since the first group's expected text has a plain
    // "4".
    perforations.m_WellIDs[3] = QStringLiteral(" 4 ");
    QSignalSpy ends(&perforations, &dataRetriever::actionEnds);
    perforations.run();
    QCOMPARE(perforations.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QStringList lines;
    // m_Records holds pointers to the intervals, in well then interval order.
    for (const WellPerforationData* r : perforations.m_Records)
        lines << line(*r);
    QCOMPARE(lines, expected);
    for (const QString& page : pages)
        QCOMPARE(requests("getWellPerforationFromIDs", page), 1);

    // A group of wells without perforations still asks for its (empty) page.
    DBWellPerforationData none(0);
    none.m_WellIDs = QStringList{QStringLiteral("99999")};
    none.run();
    QCOMPARE(none.m_Status, 5);
    QVERIFY(none.m_Records.isEmpty());
    // The empty group is sent with a count of 0.
    QCOMPARE(requests("getWellPerforationFromIDs", QStringLiteral("99999 0 0")), 1);
}

void TestWellEfficiency::perforationFailures()
{
    // No wells: nothing is asked.
    const int received = m_Service.receivedTextCount();
    DBWellPerforationData empty(0);
    empty.run();
    // An empty well list ends as a failure.
    QCOMPARE(empty.m_Status, 4);
    QCOMPARE(m_Service.receivedTextCount(), received);

    // The first group's page fails (sent once, no wait); the later groups arrive, yet the fetch
    // stays failed, since the first wells' intervals are missing.
    QVERIFY(m_Service.injectFault(QStringLiteral("getWellPerforationFromIDs fail 1")));
    DBWellPerforationData firstFails(0);
    firstFails.m_WellIDs = numbers(1, 250);
    firstFails.run();
    QCOMPARE(firstFails.m_Status, 4);
    QVERIFY(m_Waits.isEmpty());
    QVERIFY(!firstFails.m_Records.isEmpty());
    // The first group's intervals are missing, so the first record comes from well 101 or later.
    QVERIFY(firstFails.m_Records.first()->WellID > 100);

    // A failed count ends the whole fetch: no group after it is asked.
    const QString laterPage = numbers(101, 150).join(QLatin1Char(' ')) + QStringLiteral(" 0 ")
        + SqliteFile::rows(valley(), QStringLiteral("select count(*) from WellPerforation where WellID between 101"
                                                    " and 150"))
              .value(0);
    // The service is shared across tests, so the check compares against the number of earlier
    // sends of this text.
    const int before = requests("getWellPerforationFromIDs", laterPage);
    // The count fails once; no wait is recorded, so it is not retried.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberofWellPerforations fail 1")));
    DBWellPerforationData countFails(0);
    countFails.m_WellIDs = numbers(1, 150);
    countFails.run();
    QCOMPARE(countFails.m_Status, 4);
    QVERIFY(countFails.m_Records.isEmpty());
    QCOMPARE(requests("getWellPerforationFromIDs", laterPage), before);
    QVERIFY(m_Waits.isEmpty());
}

QTEST_MAIN(TestWellEfficiency)
#include "tst_wellefficiency.moc"
