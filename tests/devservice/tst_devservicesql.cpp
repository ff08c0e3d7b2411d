// The data service's SQL path: T-SQL texts as the program sends them, run on
// small SQLite databases through the adaptation layer.
#include "devservice/DatabaseCatalog.h"
#include "devservice/PasswordHash.h"
#include "devservice/SqlRunner.h"
#include "devservice/SqliteConnection.h"

#include <QTemporaryDir>
#include <QTest>

// Data-driven slots pair with their _data tables. Each test row runs through a fresh SqlRunner
// over one catalog that is built once, so rows see the databases as earlier slots left them. QTest
// runs the slots in declaration order, so commands changes Alpha and Beta only after queries and
// refusedQueries have run.
class TestDevServiceSql : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void queries_data();
    void queries();
    void refusedQueries_data();
    void refusedQueries();
    void commands_data();
    void commands();
    void refusedCommands_data();
    void refusedCommands();
    void oneRunnerAnswersInTurn_data();
    void oneRunnerAnswersInTurn();

private:
    // Runs sql through a new SqlRunner and returns one string per result row, with the columns
    // joined by tabs as the expected lists show. On failure it returns a single entry of "error: "
    // plus the runner's message, so a failed comparison prints the message. A database given as
    // its default Alpha, with nValues 0, asks for every column.
    QStringList rows(const QString& sql, const QString& database = QStringLiteral("Alpha"), int nValues = 0);
    // Holds the three .sqlite files for the whole test case; QTemporaryDir removes the directory
    // when it is destroyed.
    QTemporaryDir m_Dir;
    // Built only after the three files exist. Names used by Use and by three-part names (Alpha,
    // Beta, Gamma) are found among the files of this directory, and the rows show that case does
    // not matter.
    std::unique_ptr<DatabaseCatalog> m_Catalog;
};

void TestDevServiceSql::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    SqliteConnection alpha;
    QVERIFY(alpha.open(m_Dir.filePath("Alpha.sqlite"), SqliteConnection::Create));
    // Well row 2 has a NULL Owner and row 3 a NULL Depth and Drilled, for the NULL cases. Drilled
    // is stored as ISO text but comes back in M/d/yyyy h:mm:ss AP form. Reading row (1, 2000, 3)
    // has a NULL Day. The [User] password is stored as a PasswordHash, in a column with the PWHASH
    // collation. On failure lastError is printed.
    QVERIFY2(alpha.exec(QStringLiteral(
                 "CREATE TABLE Well (WellID INTEGER PRIMARY KEY, WellName TEXT, Depth REAL, Drilled TEXT, Owner TEXT);"
                 "INSERT INTO Well VALUES (1, 'A-1', 100.5, '2001-03-04 10:20:30', 'Ann');"
                 "INSERT INTO Well VALUES (2, 'A-2', 200, '1999-12-31 23:59:59', NULL);"
                 "INSERT INTO Well VALUES (3, 'B-7', NULL, NULL, 'Bo');"
                 "CREATE TABLE Reading (WellID INTEGER, [YEAR] INTEGER, [MONTH] INTEGER, [Day] INTEGER, Value REAL);"
                 "INSERT INTO Reading VALUES (1, 2000, 3, NULL, 1.5), (1, 2001, 11, 20, 2.5), (2, 1998, 7, 4, 0.25);"
                 "CREATE TABLE [User] (UserId INTEGER, UserName TEXT, [Password] TEXT COLLATE PWHASH,"
                 " IsAuthorized INTEGER);"
                 "INSERT INTO [User] VALUES (1, 'ann', '")
                 + PasswordHash::make("s3cret", "0123456789abcdef") + "', 1);"),
             qPrintable(alpha.lastError()));
    alpha.close();
    SqliteConnection beta;
    QVERIFY(beta.open(m_Dir.filePath("Beta.sqlite"), SqliteConnection::Create));
    QVERIFY(beta.exec(QStringLiteral("CREATE TABLE Station (StationID INTEGER, Name TEXT);"
                                     "INSERT INTO Station VALUES (10, 'North'), (11, 'South');")));
    beta.close();
    SqliteConnection gamma;
    QVERIFY(gamma.open(m_Dir.filePath("Gamma.sqlite"), SqliteConnection::Create));
    // WellSite has no WellID column, yet queries ask for ws.WellID. Site 1 has well 10, site 2 has
    // wells 20 and 21 and is expected to give 20, and site 3 has no well and gives an empty value.
    QVERIFY(gamma.exec(QStringLiteral("CREATE TABLE WellSite (WellSiteID INTEGER PRIMARY KEY, Name TEXT);"
                                      "INSERT INTO WellSite VALUES (1, 'north'), (2, 'south'), (3, 'empty');"
                                      "CREATE TABLE Well (WellID INTEGER PRIMARY KEY, WellSiteID INTEGER);"
                                      "INSERT INTO Well VALUES (10, 1), (20, 2), (21, 2);")));
    gamma.close();
    m_Catalog.reset(new DatabaseCatalog(m_Dir.path()));
}

QStringList TestDevServiceSql::rows(const QString& sql, const QString& database, int nValues)
{
    QStringList out;
    QString error;
    SqlRunner runner(*m_Catalog);
    if (!runner.query(sql, database, nValues, out, error))
        return {QStringLiteral("error: ") + error};
    return out;
}

void TestDevServiceSql::queries_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("nValues");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("constant") << "select 1" << "Alpha" << 1 << QStringList{"1"};
    // Use switches the database for the rest of the text, even though the row's own database is
    // Alpha.
    QTest::newRow("use switches the database") << "Use Beta; select Name from Station order by StationID" << "Alpha"
                                               << 1 << QStringList{"North", "South"};
    QTest::newRow("use with brackets, lower case") << "use [beta]; select count(*) from Station" << "Alpha" << 1
                                                   << QStringList{"2"};
    QTest::newRow("three-part name of another database")
        << "select s.Name from Beta.[dbo].[Station] as s where s.StationID = 11" << "Alpha" << 1
        << QStringList{"South"};
    QTest::newRow("three-part name of the current database")
        << "select w.WellName from Alpha.[dbo].Well as w where w.WellID = 2" << "Alpha" << 1 << QStringList{"A-2"};
    // Sites are read in WellSiteID order: north gets 10, south gets 20 of its two wells, and empty
    // has no well, so its column is empty after the tab.
    QTest::newRow("derived well of a site, by alias")
        << "select ws.Name, ws.WellID from WellSite as ws order by ws.WellSiteID" << "Gamma" << 2
        << QStringList{"north\t10", "south\t20", "empty\t"};
    QTest::newRow("derived well of a site, by table name and bracketed alias")
        << "select WellSite.wellid, [s].WELLID from WellSite, WellSite [s] where WellSite.WellSiteID = 1 and "
           "s.WellSiteID = 2"
        << "Gamma" << 2 << QStringList{"10\t20"};
    // Both ws.WellID = 20 and the join keep only site 2, whose wells are 20 and 21; the bare
    // WellID must resolve to Well's own column to give both.
    QTest::newRow("unqualified WellID of a join stays the well's")
        << "select WellID from Well as w, WellSite as ws where w.WellSiteID = ws.WellSiteID and ws.WellID = 20 "
           "order by WellID"
        << "Gamma" << 1 << QStringList{"20", "21"};
    QTest::newRow("top") << "select top 2 WellName from Well order by WellID desc" << "Alpha" << 1
                         << QStringList{"B-7", "A-2"};
    QTest::newRow("top in a subquery")
        << "select WellName from Well where WellID = (select top 1 WellID from Well order by WellID desc)" << "Alpha"
        << 1 << QStringList{"B-7"};
    // The + operator joins texts; well 2's NULL Owner makes its whole expression NULL, which shows
    // as an empty string.
    QTest::newRow("plus joins texts, NULL gives NULL")
        << "select WellName + ' (' + Owner + ')' from Well order by WellID" << "Alpha" << 1
        << QStringList{"A-1 (Ann)", "", "B-7 (Bo)"};
    QTest::newRow("plus joins two text columns") << "select WellName + Owner from Well where WellID = 1" << "Alpha"
                                                 << 1 << QStringList{"A-1Ann"};
    // For well 2: WellID 2 + 1 = 3, and Depth 200 * 2 + 1 = 401.
    QTest::newRow("plus adds numbers") << "select WellID + 1, Depth * 2 + 1 from Well where WellID = 2" << "Alpha"
                                       << 2 << QStringList{"3\t401"};
    // Evaluated left to right: (10 - 2) + 3 = 11, not 10 - (2 + 3) = 5.
    QTest::newRow("minus and plus keep their order") << "select 10 - 2 + 3" << "Alpha" << 1 << QStringList{"11"};
    // The result shows as 0.3, not as the longer binary-float form of the sum.
    QTest::newRow("decimal sums in short form") << "select 0.1 + 0.2" << "Alpha" << 1 << QStringList{"0.3"};
    // Statements here are separated only by spaces. The text values '1' and '3' must match integer
    // WellIDs, and the table variable is named both bare and in brackets.
    QTest::newRow("table variable joined as @t and [@t]")
        << "DECLARE @t table (WellId int)  INSERT INTO @t (WellId) VALUES('1')  INSERT INTO @t (WellId) VALUES('3') "
           " SELECT w.WellName FROM Well as w INNER JOIN @t ON [@t].WellId = w.WellID order by w.WellID"
        << "Alpha" << 1 << QStringList{"A-1", "B-7"};
    // Of the inserted 2 and 9, only 9 is not a well.
    QTest::newRow("table variable with semicolons")
        << "DECLARE @t table (wellID int); insert into @t values(2);insert into @t values(9);"
           "select t.wellid from @t as t where t.wellid not in (select wellid from well);"
        << "Alpha" << 1 << QStringList{"9"};
    // A table variable declared before Use Beta can still be joined after the switch.
    QTest::newRow("table variable, then use")
        << "DECLARE @t table (StationID int)  INSERT INTO @t (StationID) VALUES('11') Use Beta; "
           "select Name from Station INNER JOIN @t ON [@t].StationID = Station.StationID"
        << "Alpha" << 1 << QStringList{"South"};
    // The cast shows Depth 200 as "200.0" but 100.5 as "100.5"; a plain select of 200 shows "200",
    // as in the NULL row below.
    QTest::newRow("leading ;WITH, row_number, cast to varchar")
        << ";WITH result as (SELECT row_number() over (order by w.WellID) as RN, w.WellID, (w.WellName + '~~' + "
           "cast(w.Depth as varchar(15))) as WN from Well as w) select RN, WN from result where RN between 1 and 2"
        << "Alpha" << 2 << QStringList{"1\tA-1~~100.5", "2\tA-2~~200.0"};
    // Well 1's readings give '3/1/2000' (NULL Day becomes 1) as the minimum and '11/20/2001' as
    // the maximum; style 101 reads them month first, and a date shows with 12:00:00 AM.
    QTest::newRow("convert to date of joined parts, coalesce")
        << "select MIN(Convert(date, CAST((case when ([MONTH] IS NULL) THEN 1 when ([MONTH] > 12) THEN 12 ELSE "
           "[MONTH] END) as varchar(2))  + '/' + CAST(coalesce([Day], 1) as varchar(2)) + '/' + CAST([YEAR] as "
           "varchar(4)),101)), MAX(Convert(date, CAST([MONTH] as varchar(2)) + '/' + CAST(coalesce([Day], 1) as "
           "varchar(2)) + '/' + CAST([YEAR] as varchar(4)),101)) from Reading where WellID = 1"
        << "Alpha" << 2 << QStringList{"3/1/2000 12:00:00 AM\t11/20/2001 12:00:00 AM"};
    QTest::newRow("cast to datetime") << "select cast('7/4/1998 13:05' as datetime)" << "Alpha" << 1
                                      << QStringList{"7/4/1998 1:05:00 PM"};
    // Compared as text, '1999-...' and '2001-...' would both sort after '01/...'; only a date
    // comparison leaves A-1 alone. B-7's NULL Drilled never matches.
    QTest::newRow("date literal compared as a date")
        << "select WellName from Well where Drilled > '01/01/2000 00:00:00'" << "Alpha" << 1 << QStringList{"A-1"};
    // Only A-2, drilled on 1999-12-31, is earlier than 1/1/2000.
    QTest::newRow("short date literal") << "select WellName from Well where Drilled < '1/1/2000'" << "Alpha" << 1
                                        << QStringList{"A-2"};
    QTest::newRow("left and right") << "select left(WellName, 1), right(WellName, 1) from Well where WellID = 3"
                                    << "Alpha" << 2 << QStringList{"B\t7"};
    QTest::newRow("coalesce") << "select coalesce(Owner, 'none') from Well order by WellID" << "Alpha" << 1
                              << QStringList{"Ann", "none", "Bo"};
    QTest::newRow("date-time display") << "select Drilled from Well where WellID = 2" << "Alpha" << 1
                                       << QStringList{"12/31/1999 11:59:59 PM"};
    QTest::newRow("NULL as empty text") << "select Owner, Depth from Well where WellID = 2" << "Alpha" << 2
                                        << QStringList{"\t200"};
    QTest::newRow("nValues cuts the columns") << "select WellID, WellName, Depth from Well where WellID = 1"
                                              << "Alpha" << 2 << QStringList{"1\tA-1"};
    // With nValues 0, no columns are cut.
    QTest::newRow("nValues out of range gives every column")
        << "select WellID, WellName, Depth from Well where WellID = 1" << "Alpha" << 0
        << QStringList{"1\tA-1\t100.5"};
    QTest::newRow("quote doubled in a literal") << "select 'it''s'" << "Alpha" << 1 << QStringList{"it's"};
    QTest::newRow("unicode literal") << "select N'caf\u00e9'" << "Alpha" << 1 << QStringList{"caf\u00e9"};
    // A plain-text password matches the stored hash through the column's PWHASH collation; the
    // next row shows that the match is case-sensitive.
    QTest::newRow("password compared with its hash")
        << "select UserId from [User] where IsAuthorized = 1 and UserName = 'ann' and [Password] = 's3cret'"
        << "Alpha" << 1 << QStringList{"1"};
    QTest::newRow("wrong password") << "select UserId from [User] where UserName = 'ann' and [Password] = 'S3cret'"
                                    << "Alpha" << 1 << QStringList{};
    // Reaches Alpha's [User] table from Beta, with the table and column names in lower case.
    QTest::newRow("password through a three-part name")
        << "Use Beta; select userid from Alpha.[dbo].[user] where [password] = 's3cret' and [username] = 'ann'"
        << "Beta" << 1 << QStringList{"1"};
    // The variable matches although written @nd_option in one place; it is used only after its
    // SET, and @ND_Option * 2 gives 2.
    QTest::newRow("scalar variable in the statements after its SET")
        << "DECLARE @ND_Option INT; SET @ND_Option = 1; select case when @nd_option = 0 then 'a' "
           "     when @ND_Option = 1 then 'b' else 'c' end, @ND_Option * 2"
        << "Alpha" << 2 << QStringList{"b\t2"};
    // A scalar that is declared but never set is NULL, so coalesce falls back to 'unset'.
    QTest::newRow("scalar variable NULL until set")
        << "DECLARE @v int; select coalesce(@v, 'unset'); " << "Alpha" << 1 << QStringList{"unset"};
    QTest::newRow("negative scalar") << "DECLARE @v int; SET @v = -3; select @v + 1" << "Alpha" << 1
                                     << QStringList{"-2"};
    // Wells 1 and 2 fall in the date range (well 3's NULL date does not). Well 1 has readings for
    // 2000 and 2001, and well 2 one for 1998, and each well has a reading above 0.2. The WellID
    // desc, YEAR asc order must survive into @r. Well 2's NULL Owner falls to 'no owner' because
    // @n is 0. This row relies on running before commands sets that Owner to 'Cy'.
    QTest::newRow("table variable filled in order, first result of a sub-select, having exists, between dates")
        << "DECLARE @n INT; SET @n = 0; "
           "DECLARE @r table (WellID int NOT NULL, Year int not null, Drilled datetime not null);"
           "Insert into @r select w.WellID, r.[YEAR], w.Drilled from Well as w, Reading as r "
           "where w.Drilled between '01/01/1999' and '03/05/2001' and r.WellID = w.WellID "
           "group by w.WellID, r.[YEAR], w.Drilled having  exists (select * from Reading as x where x.WellID = w.WellID "
           "and x.Value > 0.2)  order by w.WellID desc, r.[YEAR] ASC;"
           "Select S.WellID, S.Year, S.Drilled, case when (select top 1 Owner from Well q where q.WellID = s.WellID) is not null "
           "then (select top 1 Owner from Well q where q.WellID = s.WellID)      when @n = 0 then 'no owner' else 0 end "
           "as Owner from  @r as s "
        << "Alpha" << 4
        << QStringList{"2\t1998\t12/31/1999 11:59:59 PM\tno owner", "1\t2000\t3/4/2001 10:20:30 AM\tAnn",
               "1\t2001\t3/4/2001 10:20:30 AM\tAnn"};
    // No matching row gives an empty list, not an error.
    QTest::newRow("no rows") << "select WellName from Well where WellID = 99" << "Alpha" << 1 << QStringList{};
}

void TestDevServiceSql::queries()
{
    QFETCH(QString, sql);
    QFETCH(QString, database);
    QFETCH(int, nValues);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(sql, database, nValues), expected);
}

// Every row must fail in query, and the check after each one proves Well still has its three rows.
void TestDevServiceSql::refusedQueries_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("update") << "update Well set WellName = 'x'";
    QTest::newRow("two queries") << "select 1; select 2";
    QTest::newRow("query, then delete") << "select * from Well; delete from Well";
    QTest::newRow("drop") << "drop table Well";
    QTest::newRow("attach") << "attach database 'x.sqlite' as x";
    QTest::newRow("pragma") << "pragma writable_schema = 1";
    // Variables must be declared before they are set, set only to plain values, and declared once
    // per text.
    QTest::newRow("scalar variable set before its declaration") << "SET @x = 1; DECLARE @x int; select 1";
    QTest::newRow("scalar variable set to a query") << "DECLARE @x int; SET @x = (select 1); select @x";
    QTest::newRow("scalar variable declared twice") << "DECLARE @x int; DECLARE @x int; select 1";
    QTest::newRow("undeclared table variable") << "select * from @t";
    QTest::newRow("unknown database") << "Use Nowhere; select 1";
    // A bracketed relative path is refused as a database name, so Use cannot leave the catalog's
    // directory.
    QTest::newRow("path as database") << "Use [../Alpha]; select 1";
    QTest::newRow("insert into a table") << "insert into Well (WellID) values (9); select 1";
    // A table variable in the text does not make a write to a real table acceptable.
    QTest::newRow("insert into a table variable from a write") << "DECLARE @t table (a int) insert into Well values (9, 'x', 1, null, null) select 1";
    QTest::newRow("unterminated literal") << "select 'abc";
    QTest::newRow("unbalanced parenthesis") << "select (1";
    QTest::newRow("syntax error") << "select from where";
}

void TestDevServiceSql::refusedQueries()
{
    QFETCH(QString, sql);
    const QStringList out = rows(sql);
    QCOMPARE(out.size(), 1);
    QVERIFY2(out.first().startsWith("error: "), qPrintable(out.first()));
    // Three is the seeded count. No earlier slot removes a well, so a refused statement that still
    // wrote would change it.
    QCOMPARE(rows("select count(*) from Well"), QStringList{"3"}); // nothing changed
}

// Each command runs through execute in its database and must report the number of rows it changed.
// A one-column check query, which may run in another database, must then return exactly the
// expected single row.
void TestDevServiceSql::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("checkDatabase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("update") << "update Well set Owner = 'Cy' where WellID = 2" << "Alpha" << 1
                            << "select Owner from Well where WellID = 2" << "Alpha" << "Cy";
    // The date literal is stored and read back in display form: 02/03/2004 05:06:07 shows as
    // 2/3/2004 5:06:07 AM.
    QTest::newRow("update with a date literal")
        << "update Well set Drilled = '02/03/2004 05:06:07' where WellID = 3" << "Alpha" << 1
        << "select Drilled from Well where WellID = 3" << "Alpha" << "2/3/2004 5:06:07 AM";
    // Use Beta redirects the insert, so the check reads Beta.
    QTest::newRow("use, then insert") << "Use Beta; insert into Station (StationID, Name) values (12, 'East')"
                                      << "Alpha" << 1 << "select Name from Station where StationID = 12" << "Beta"
                                      << "East";
    // Deleting nothing succeeds and reports 0 changed rows.
    QTest::newRow("delete of no row") << "delete from Well where WellID = 99" << "Alpha" << 0
                                      << "select count(*) from Well" << "Alpha" << "3";
}

void TestDevServiceSql::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, database);
    QFETCH(int, changed);
    QFETCH(QString, check);
    QFETCH(QString, checkDatabase);
    QFETCH(QString, expected);
    SqlRunner runner(*m_Catalog);
    // Starts at -1 so that an execute that never writes the count fails the comparison, even in
    // the row that expects 0.
    int count = -1;
    QString error;
    QVERIFY2(runner.execute(command, database, count, error), qPrintable(error));
    QCOMPARE(count, changed);
    QCOMPARE(rows(check, checkDatabase, 1), QStringList{expected});
}

// Each row must be refused by execute with a message. execute takes one write to the current
// database, with no queries, schema changes or table variables.
void TestDevServiceSql::refusedCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("query") << "select 1";
    QTest::newRow("two commands") << "update Well set Owner = 'x'; delete from Well";
    // Three-part names reach other databases in queries, but a command may not write through one.
    QTest::newRow("other database through its name") << "update Beta.dbo.Station set Name = 'x'";
    QTest::newRow("create table") << "create table x (a int)";
    QTest::newRow("table variable") << "DECLARE @t table (a int) insert into @t values (1)";
}

void TestDevServiceSql::refusedCommands()
{
    QFETCH(QString, command);
    const QString wells = "select WellID, WellName, Owner from Well order by WellID";
    const QString stations = "select StationID, Name from Station order by StationID";
    // Both Alpha's wells and Beta's stations are captured, because a refused command could target
    // either one.
    const QStringList wellsBefore = rows(wells);
    const QStringList stationsBefore = rows(stations, "Beta");
    SqlRunner runner(*m_Catalog);
    int count = -1;
    QString error;
    QVERIFY(!runner.execute(command, "Alpha", count, error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rows(wells), wellsBefore);
    QCOMPARE(rows(stations, "Beta"), stationsBefore);
}

// The count only looks at StationID 13 and above, which keeps station 12, inserted by the commands
// slot, out of it.
void TestDevServiceSql::oneRunnerAnswersInTurn_data()
{
    // Requests of one runner in turn: a command (its rows changed as the answer) or a query, each
    // with the answer it must get. Queries reuse the connections of earlier ones.
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("answers");
    const QString count = "Use Beta; select count(*) from Station where StationID >= 13";
    // Trace: 0 before, the insert changes 1 row, the count then sees 1, the delete changes 1, and
    // the count is 0 again. A query that reuses a connection must see the runner's own writes.
    QTest::newRow("a change between two queries")
        << QStringList{count, "!Use Beta; insert into Station (StationID, Name) values (13, 'West')", count,
                       "!Use Beta; delete from Station where StationID = 13", count}
        << QStringList{"0", "1", "1", "1", "0"};
    const QString variables = "DECLARE @t table (wellID int); insert into @t values(2); "
                              "select WellName from Well where WellID in (select wellID from @t)";
    // The same DECLARE @t text runs twice on one runner. Within one text a second declaration is
    // refused, so no table variable may carry over from one request to the next.
    QTest::newRow("table variables twice, a plain query between")
        << QStringList{variables, count, variables} << QStringList{"A-2", "0", "A-2"};
    // An error must not leave the runner unable to answer the next request.
    QTest::newRow("a failed query, then a good one")
        << QStringList{"select from where", count} << QStringList{"error", "0"};
}

void TestDevServiceSql::oneRunnerAnswersInTurn()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, answers);
    SqlRunner runner(*m_Catalog);
    // A leading '!' marks a command, which runs without the '!' and answers with its changed
    // count. Anything else is a query for every column, with its rows joined by '|'.
    for (int i = 0; i < requests.size(); ++i) {
        QString error;
        QString answer;
        if (requests[i].startsWith('!')) {
            int changed = -1;
            answer = runner.execute(requests[i].mid(1), "Alpha", changed, error) ? QString::number(changed)
                                                                                  : QStringLiteral("error");
        } else {
            QStringList out;
            answer = runner.query(requests[i], "Alpha", 0, out, error) ? out.join('|') : QStringLiteral("error");
        }
        QCOMPARE(answer, answers[i]);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestDevServiceSql)
#include "tst_devservicesql.moc"
