/*
 * Tests PreferencesData Load, Save and the standard-name lookups against FakeService. FakeService
 * replaces the remote SQL callbacks with canned answers keyed by exact SQL text, and it records
 * every query, its value count and clear-code flag, and every executed statement. Load runs the
 * unit-system query first, then the 18-column preferences query, then the soil and water
 * standard-name queries. When the preferences query succeeds without a usable row, Load deletes
 * the user's rows and inserts one built from the object's current fields. Expectations compare
 * whole SQL strings, so any change in spacing, column order or casing of the statements shows up
 * here.
 */
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"

#include <QMap>
#include <QTest>

namespace {
// Each constant must match the SQL sent for user 7 character for character, since FakeService
// finds answers by exact text.
const QString UnitQuery = QStringLiteral("select UnitSystemID from [user] where userid = 7");
const QString PreferencesQuery = QStringLiteral(
    "select GWLSymbolID, GWQSymbolID, TimeSeriesSymbolID, WESymbolID, SFSymbolID, EFSymbolID, SWQSymbolID, "
    "GWLSymbolSizeID, GWQSymbolSizeID, TimeSeriesSymbolSizeID, WESymbolSizeID, SFSymbolSizeID, EFSymbolSizeID, "
    "SWQSymbolSizeID, WQStandardID, SoilStandardID, NonDetectOption, MapCacheLimit from QVXPreferences where "
    "UserID = 7");
const QString DeleteRows = QStringLiteral("delete from QVXPreferences where UserID = 7");
// Column list of the insert. Tests append the values and the closing parenthesis.
const QString InsertColumns = QStringLiteral(
    "Insert into QVXPreferences (UserID, GWLSymbolID, GWQSymbolID, TimeSeriesSymbolID, WESymbolID, SFSymbolID, "
    "EFSymbolID, SWQSymbolID, GWLSymbolSizeID, GWQSymbolSizeID, TimeSeriesSymbolSizeID, WESymbolSizeID, "
    "SFSymbolSizeID, EFSymbolSizeID, SWQSymbolSizeID, WQStandardID, SoilStandardID, NonDetectOption, "
    "MapCacheLimit) VALUES(");
// The write-back Load sends when the stored unit system is not accepted.
const QString WriteUnitOne = QStringLiteral("Update [User] set UnitSystemID = 1 where userid = 7");

// Name lookup for a standard id and matrix. Water standards use matrix 1 and soil standards matrix
// 3, as the standardNames test shows.
QString standardQuery(int id, int matrix)
{
    return QStringLiteral("select Name from WQStandard where WQStandardID = %1 and MatrixID = %2").arg(id).arg(matrix);
}

// One stored preferences row: values 10 .. 27 in column order.
const QString NumberedRow = QStringLiteral("10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22\t23\t24\t25\t26\t27");

// The data service as far as preferences see it: canned answers by SQL
// text, and every text it was sent, in order.
class FakeService
{
public:
    // Outcome for one SQL text. With ok false the query callback fails and leaves the caller's
    // rows untouched.
    struct Answer {
        bool ok = true;
        QStringList rows;
    };

    // The lambdas capture this, so the service must outlive the PreferencesData they are installed
    // in. Each test declares the service first on its stack.
    PreferencesData::RemoteSql remoteSql()
    {
        PreferencesData::RemoteSql sql;
        sql.query = [this](const QString& text, int nValues, bool allowClearCode, QStringList* rows) {
            queries << text;
            columns << nValues;
            clearCode << allowClearCode;
            // QMap::value returns a default Answer for unknown text, so such queries succeed with
            // no rows.
            const Answer answer = answers.value(text);
            if (answer.ok)
                *rows = answer.rows;
            return answer.ok;
        };
        sql.execute = [this](const QString& text) {
            statements << text;
            return executeResult;
        };
        return sql;
    }

    void answer(const QString& sql, const QStringList& rows) { answers[sql] = Answer { true, rows }; }
    void fail(const QString& sql) { answers[sql] = Answer { false, {} }; }

    QMap<QString, Answer> answers;      // an unknown query succeeds without rows
    int executeResult = 1;
    // Every query text in call order, including those without a canned answer.
    QStringList queries;
    // The value count each query asked for, parallel to queries.
    QList<int> columns;
    QList<bool> clearCode;
    QStringList statements;
};
}

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void constructionValues();
    void globalHoldsConstructionValues();
    void newUserGetsRowOfCurrentValues();
    void unitSystemAnswer_data();
    void unitSystemAnswer();
    void failedUnitSystemQueryKeepsValue();
    void loadFillsFieldsByColumn();
    void unusableAnswerReplacesRows_data();
    void unusableAnswerReplacesRows();
    void laterInsertCarriesEarlierLoad();
    void failedPreferencesQueryLeavesServerRows();
    void saveWritesEveryColumn();
    void standardNames_data();
    void standardNames();
};

void TestPreferences::constructionValues()
{
    const PreferencesData p;
    // Listed in struct order with TimeSeries last: GWQ and SWQ default to symbol 1, the rest to 0.
    const QList<int> symbols { p.GWLSymbolID, p.GWQSymbolID, p.WESymbolID, p.SFSymbolID, p.EFSymbolID,
        p.SWQSymbolID, p.TimeSeriesSymbolID };
    QCOMPARE(symbols, QList<int>({ 0, 1, 0, 0, 0, 1, 0 }));
    const QList<int> sizes { p.GWLSymbolSizeID, p.GWQSymbolSizeID, p.WESymbolSizeID, p.SFSymbolSizeID,
        p.EFSymbolSizeID, p.SWQSymbolSizeID, p.TimeSeriesSymbolSizeID };
    QCOMPARE(sizes, QList<int>({ 2, 2, 2, 2, 2, 2, 2 }));
    QCOMPARE(p.UnitSystemID, 1);
    QCOMPARE(p.WQStandardID, 3);
    QCOMPARE(p.SoilStandardID, 12);
    QCOMPARE(p.NonDetectOption, 0);
    QVERIFY(p.WQStandardName.isEmpty());
    QVERIFY(p.SoilStandardName.isEmpty());
    QCOMPARE(p.MapCacheLimit, 50);
    QVERIFY(p.UseMapCache);
}

void TestPreferences::globalHoldsConstructionValues()
{
    // Nothing in this binary loads g_Preferences, so it still holds the construction values.
    QCOMPARE(g_Preferences.MapCacheLimit, 50);
    QCOMPARE(g_Preferences.UnitSystemID, 1);
    QCOMPARE(g_Preferences.GWQSymbolID, 1);
}

void TestPreferences::newUserGetsRowOfCurrentValues()
{
    FakeService service;
    // Only the unit query is answered. The preferences query returns no rows, which Load treats as
    // a new user.
    service.answer(UnitQuery, { QStringLiteral("1") });
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    // The user's rows are deleted, then one row is inserted: user id 7, then the current fields in
    // insert column order. These are symbols 0,1,0,0,0,0,1, seven sizes of 2, standards 3 and 12,
    // non-detect 0 and cache limit 50.
    QCOMPARE(service.statements,
        QStringList({ DeleteRows, InsertColumns + QStringLiteral("7,0,1,0,0,0,0,1,2,2,2,2,2,2,2,3,12,0,50)") }));
    QCOMPARE(service.queries.mid(0, 2), QStringList({ UnitQuery, PreferencesQuery }));
    // The second query, for preferences, asks for 18 values and allows the clear code.
    QCOMPARE(service.columns.at(1), 18);
    QVERIFY(service.clearCode.at(1));
}

void TestPreferences::unitSystemAnswer_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<bool>("writtenBack");
    // Only 1 and 2 are kept. Any other answer, whether an empty value, no row or text, becomes 1
    // and is written back with WriteUnitOne.
    QTest::newRow("1 stays") << QStringList { "1" } << 1 << false;
    QTest::newRow("2 stays") << QStringList { "2" } << 2 << false;
    QTest::newRow("0 becomes 1") << QStringList { "0" } << 1 << true;
    QTest::newRow("3 becomes 1") << QStringList { "3" } << 1 << true;
    QTest::newRow("empty value becomes 1") << QStringList { "" } << 1 << true;
    QTest::newRow("no row becomes 1") << QStringList() << 1 << true;
    QTest::newRow("no number becomes 1") << QStringList { "metric" } << 1 << true;
}

void TestPreferences::unitSystemAnswer()
{
    QFETCH(QStringList, rows);
    QFETCH(int, unitSystem);
    QFETCH(bool, writtenBack);
    FakeService service;
    service.answer(UnitQuery, rows);
    service.answer(PreferencesQuery, { NumberedRow });
    PreferencesData p;
    // Starting from 2 shows that an accepted answer replaces the field.
    p.UnitSystemID = 2;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    QCOMPARE(p.UnitSystemID, unitSystem);
    QCOMPARE(service.statements, writtenBack ? QStringList { WriteUnitOne } : QStringList());
}

void TestPreferences::failedUnitSystemQueryKeepsValue()
{
    FakeService service;
    // A failed unit query keeps the current value and writes nothing back. The preferences row is
    // answered, so no insert happens either.
    service.fail(UnitQuery);
    service.answer(PreferencesQuery, { NumberedRow });
    PreferencesData p;
    p.UnitSystemID = 2;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    QCOMPARE(p.UnitSystemID, 2);
    QVERIFY(service.statements.isEmpty());
}

void TestPreferences::loadFillsFieldsByColumn()
{
    FakeService service;
    service.answer(UnitQuery, { QStringLiteral("2") });
    // Values 10 to 27 are taken in the preferences query's column order, which puts TimeSeries
    // third, not in struct order.
    service.answer(PreferencesQuery, { NumberedRow });
    service.answer(standardQuery(24, 1), { QStringLiteral("State limit") });
    service.answer(standardQuery(25, 3), { QStringLiteral("Residential soil") });
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    const QList<int> symbols { p.GWLSymbolID, p.GWQSymbolID, p.TimeSeriesSymbolID, p.WESymbolID, p.SFSymbolID,
        p.EFSymbolID, p.SWQSymbolID };
    QCOMPARE(symbols, QList<int>({ 10, 11, 12, 13, 14, 15, 16 }));
    const QList<int> sizes { p.GWLSymbolSizeID, p.GWQSymbolSizeID, p.TimeSeriesSymbolSizeID, p.WESymbolSizeID,
        p.SFSymbolSizeID, p.EFSymbolSizeID, p.SWQSymbolSizeID };
    QCOMPARE(sizes, QList<int>({ 17, 18, 19, 20, 21, 22, 23 }));
    QCOMPARE(p.WQStandardID, 24);
    QCOMPARE(p.SoilStandardID, 25);
    QCOMPARE(p.NonDetectOption, 26);
    QCOMPARE(p.MapCacheLimit, 27);
    QCOMPARE(p.UnitSystemID, 2);
    QCOMPARE(p.WQStandardName, QStringLiteral("State limit"));
    QCOMPARE(p.SoilStandardName, QStringLiteral("Residential soil"));
    QVERIFY(service.statements.isEmpty());
    // The soil standard (25, matrix 3) is looked up before the water standard (24, matrix 1).
    QCOMPARE(service.queries, QStringList({ UnitQuery, PreferencesQuery, standardQuery(25, 3), standardQuery(24, 1) }));
}

void TestPreferences::unusableAnswerReplacesRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no row") << QStringList();
    QTest::newRow("two rows") << QStringList { NumberedRow, NumberedRow };
    // Unusable answers: no row, two rows, 17 of the 18 values, or one blank value (the fourth, 13,
    // emptied).
    QTest::newRow("17 values") << QStringList { NumberedRow.section(QLatin1Char('\t'), 0, 16) };
    QTest::newRow("an empty value") << QStringList { QString(NumberedRow).replace(QStringLiteral("\t13\t"),
                                           QStringLiteral("\t\t")) };
}

void TestPreferences::unusableAnswerReplacesRows()
{
    QFETCH(QStringList, rows);
    FakeService service;
    service.answer(UnitQuery, { QStringLiteral("1") });
    service.answer(PreferencesQuery, rows);
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    // Nothing of the unusable row is taken over.
    QCOMPARE(p.GWLSymbolID, 0);
    QCOMPARE(p.MapCacheLimit, 50);
    // An unusable answer is handled like a new user: delete, then insert from the construction
    // values.
    QCOMPARE(service.statements,
        QStringList({ DeleteRows, InsertColumns + QStringLiteral("7,0,1,0,0,0,0,1,2,2,2,2,2,2,2,3,12,0,50)") }));
}

void TestPreferences::laterInsertCarriesEarlierLoad()
{
    FakeService service;
    service.answer(QStringLiteral("select UnitSystemID from [user] where userid = 3"), { QStringLiteral("2") });
    service.answer(QString(PreferencesQuery).replace(QStringLiteral("UserID = 7"), QStringLiteral("UserID = 3")),
        { NumberedRow });
    service.answer(UnitQuery, { QStringLiteral("2") });
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    // Load(3) fills every field from NumberedRow. Load(7) then finds no row, so its insert writes
    // user 3's values under id 7.
    p.Load(3);
    p.Load(7);

    QCOMPARE(service.statements,
        QStringList({ DeleteRows,
            InsertColumns + QStringLiteral("7,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27)") }));
    QCOMPARE(p.UnitSystemID, 2);
}

void TestPreferences::failedPreferencesQueryLeavesServerRows()
{
    FakeService service;
    service.answer(UnitQuery, { QStringLiteral("2") });
    // A failed preferences query is not treated as a missing row: no delete or insert, and the
    // fields keep their earlier values.
    service.fail(PreferencesQuery);
    PreferencesData p;
    p.MapCacheLimit = 9;
    p.GWLSymbolID = 4;
    p.setRemoteSql(service.remoteSql());
    p.Load(7);

    // On failure the message lists the statements that were sent.
    QVERIFY2(service.statements.isEmpty(), qPrintable(service.statements.join(QLatin1Char('\n'))));
    QCOMPARE(p.MapCacheLimit, 9);
    QCOMPARE(p.GWLSymbolID, 4);
    QCOMPARE(p.UnitSystemID, 2);
}

void TestPreferences::saveWritesEveryColumn()
{
    FakeService service;
    service.answer(standardQuery(5, 1), { QStringLiteral("Drinking water") });
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    p.UnitSystemID = 2;
    p.TimeSeriesSymbolID = 8;
    p.TimeSeriesSymbolSizeID = 5;
    p.WQStandardID = 5;
    p.SoilStandardID = 40;
    p.NonDetectOption = 2;
    p.MapCacheLimit = 100;
    // Save sends the unit update first, then one update of all 18 preference columns in insert
    // order.
    p.Save(7);

    QCOMPARE(service.statements,
        QStringList({ QStringLiteral("Update [User] set UnitSystemID = 2 where userid = 7"),
            QStringLiteral("Update QVXPreferences set GWLSymbolID = 0,GWQSymbolID = 1,TimeSeriesSymbolID = 8,"
                           "WESymbolID = 0,SFSymbolID = 0,EFSymbolID = 0,SWQSymbolID = 1,GWLSymbolSizeID = 2,"
                           "GWQSymbolSizeID = 2,TimeSeriesSymbolSizeID = 5,WESymbolSizeID = 2,SFSymbolSizeID = 2,"
                           "EFSymbolSizeID = 2,SWQSymbolSizeID = 2,WQStandardID = 5,SoilStandardID = 40,"
                           "NonDetectOption = 2,MapCacheLimit = 100 where UserID = 7") }));
    QCOMPARE(p.WQStandardName, QStringLiteral("Drinking water"));
    // Soil standard 40 has no canned answer, so its lookup succeeds with no rows and the name
    // falls back to N/A.
    QCOMPARE(p.SoilStandardName, QStringLiteral("N/A"));
}

void TestPreferences::standardNames_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("waterName");
    QTest::addColumn<QString>("soilName");
    QTest::newRow("found") << true << QStringList { "Name A" } << "Name A" << "Name A";
    // A blank-only name counts as none, and a failed call falls back the same way: MCL for water,
    // N/A for soil.
    QTest::newRow("no row") << true << QStringList() << "MCL" << "N/A";
    QTest::newRow("blanks only") << true << QStringList { "   " } << "MCL" << "N/A";
    QTest::newRow("failed call") << false << QStringList() << "MCL" << "N/A";
}

void TestPreferences::standardNames()
{
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);
    QFETCH(QString, waterName);
    QFETCH(QString, soilName);
    FakeService service;
    // Both lookups get the same answer or failure, so one data row covers water and soil.
    for (const QString& sql : { standardQuery(3, 1), standardQuery(12, 3) }) {
        if (ok)
            service.answer(sql, rows);
        else
            service.fail(sql);
    }
    PreferencesData p;
    p.setRemoteSql(service.remoteSql());
    p.GetWQStandardName();
    p.GetSoilStandardName();

    QCOMPARE(p.WQStandardName, waterName);
    QCOMPARE(p.SoilStandardName, soilName);
    // The construction ids are queried: water 3 with matrix 1, then soil 12 with matrix 3.
    QCOMPARE(service.queries, QStringList({ standardQuery(3, 1), standardQuery(12, 3) }));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
