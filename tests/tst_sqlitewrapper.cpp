/*
 * Runs the SQLite wrapper against a real database file in a temporary folder. The tests cover how
 * exception messages are built and copied, how errors from compiling a statement differ from
 * errors from executing one, cursor movement and type conversion, defaults for NULL fields, table
 * lookup, and the close-after-use switch. m_Dir lives as long as the test object, so every test
 * uses the same file, and init deletes that file first so each test starts with an empty database.
 */
#include "app/CppSQLite3DB.h"
#include "app/CppSQLite3Exception.h"

#include <QTemporaryDir>
#include <QTest>

class TestSQLiteWrapper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exceptionText_data();
    void exceptionText();
    void exceptionCopyOwnsItsMessage();
    void prepareErrorHasNoDetail();
    void execDMLErrorCarriesSQLiteText();
    void queryCursor();
    void nullFields();
    void tableExists();
    void closeAfterUse();

private:
    // Gives the same file for every test, as UTF-8 bytes, because the wrapper's open takes a char
    // string.
    QByteArray path() const { return m_Dir.filePath("test.db").toUtf8(); }
    QTemporaryDir m_Dir;
};

void TestSQLiteWrapper::init()
{
    // Runs before each test function. QFile::remove only returns false when the file is not there
    // yet, as on the first test.
    QFile::remove(m_Dir.filePath("test.db"));
}

void TestSQLiteWrapper::exceptionText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("message");
    // The expected text is the code's name, the number in brackets, a colon and a space, then the
    // detail.
    QTest::newRow("busy") << 5 << "database is locked" << "SQLITE_BUSY[5]: database is locked";
    QTest::newRow("range") << 25 << "x" << "SQLITE_RANGE[25]: x";
    // An empty detail is passed as nullptr, so these rows check that a null detail leaves nothing
    // after the colon.
    QTest::newRow("notice is unknown") << 27 << "" << "UNKNOWN_ERROR[27]: ";
    QTest::newRow("26 is unknown") << 26 << "" << "UNKNOWN_ERROR[26]: ";
    // 261 is not reduced to its low byte, which is 5: that would print SQLITE_BUSY, but the row
    // expects the unknown name.
    QTest::newRow("extended code") << 261 << "" << "UNKNOWN_ERROR[261]: ";
    // The row and done result codes get their own names, just as error codes do.
    QTest::newRow("row") << 100 << "" << "SQLITE_ROW[100]: ";
    QTest::newRow("done") << 101 << "" << "SQLITE_DONE[101]: ";
    QTest::newRow("wrapper") << 1000 << "oops" << "CPPSQLITE_ERROR[1000]: oops";
}

void TestSQLiteWrapper::exceptionText()
{
    QFETCH(int, code);
    QFETCH(QString, detail);
    QFETCH(QString, message);
    // The temporary from toUtf8 lives only until this statement ends, so the later errorMessage
    // check passes only if the exception built its text while it was being constructed.
    const CppSQLite3Exception e(code, detail.isEmpty() ? nullptr : detail.toUtf8().constData());
    QCOMPARE(QString::fromUtf8(e.errorMessage()), message);
    QCOMPARE(e.errorCode(), code);
}

void TestSQLiteWrapper::exceptionCopyOwnsItsMessage()
{
    auto* original = new CppSQLite3Exception(1, "near x");
    const CppSQLite3Exception copy(*original);
    // Different pointers mean the copy holds its own buffer. Deleting the original before reading
    // the copy then shows that buffer is still valid.
    QVERIFY(copy.errorMessage() != original->errorMessage());
    delete original;
    QCOMPARE(QString::fromUtf8(copy.errorMessage()), QStringLiteral("SQLITE_ERROR[1]: near x"));
}

void TestSQLiteWrapper::prepareErrorHasNoDetail()
{
    CppSQLite3DB db;
    db.open(path());
    // Sends the same bad SQL through both compiling entry points: execQuery first, then
    // compileStatement.
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0)
                db.execQuery("selec nonsense");
            else
                db.compileStatement("selec nonsense");
            QFAIL("no exception");
        } catch (const CppSQLite3Exception& e) {
            // A compile failure carries code 1 but no SQLite text, so the message ends right after
            // the colon.
            QCOMPARE(QString::fromUtf8(e.errorMessage()), QStringLiteral("SQLITE_ERROR[1]: "));
        }
    }
}

void TestSQLiteWrapper::execDMLErrorCarriesSQLiteText()
{
    CppSQLite3DB db;
    db.open(path());
    try {
        db.execDML("selec nonsense");
        QFAIL("no exception");
    } catch (const CppSQLite3Exception& e) {
        const QString message = QString::fromUtf8(e.errorMessage());
        // Unlike the compile path, execDML adds SQLite's own text. 17 is the length of
        // "SQLITE_ERROR[1]: ", so a longer message has detail after the prefix.
        QVERIFY2(message.startsWith("SQLITE_ERROR[1]: ") && message.size() > 17, qPrintable(message));
    }
}

void TestSQLiteWrapper::queryCursor()
{
    CppSQLite3DB db;
    db.open(path());
    // One call runs the whole script. The expected 1 matches the single row changed by the last
    // insert.
    QCOMPARE(db.execDML("create table t(a text, b real); insert into t values('12', 1.5); "
                        "insert into t values('x', 2.5);"),
             1);
    // "where 0" matches no row, so the cursor starts at eof.
    CppSQLite3Query empty = db.execQuery("select a from t where 0");
    QVERIFY(empty.eof());

    // Ordering by b puts the '12' row first and the 'x' row second.
    CppSQLite3Query query = db.execQuery("select a, b from t order by b");
    QVERIFY(!query.eof());
    QCOMPARE(query.getIntField(0, -1), 12); // a text holding 12 converts
    QCOMPARE(query.getFloatField(1, -1), 1.5);
    query.nextRow();
    // fieldValue gives the stored text itself.
    QCOMPARE(QByteArray(query.fieldValue(0)), QByteArray("x"));
    query.nextRow();
    QVERIFY(query.eof());
    query.nextRow(); // past the end stays at eof
    QVERIFY(query.eof());
}

void TestSQLiteWrapper::nullFields()
{
    CppSQLite3DB db;
    db.open(path());
    CppSQLite3Query query = db.execQuery("select null, null, null");
    // Each NULL field returns the default the caller passes, not 0, and fieldValue gives a null
    // pointer.
    QCOMPARE(query.getIntField(0, -7), -7);
    QCOMPARE(query.getFloatField(1, -999999.0), -999999.0);
    QVERIFY(query.fieldValue(2) == nullptr);
}

void TestSQLiteWrapper::tableExists()
{
    CppSQLite3DB db;
    db.open(path());
    QVERIFY(!db.tableExists("missing"));
    // A 100-character name checks that the lookup is not cut short for long names.
    const QByteArray longName(100, 'n');
    db.execDML(QByteArray("create table " + longName + "(a)").constData());
    QVERIFY(db.tableExists(longName.constData()));
    // The quote inside the name must not break the lookup statement; the test expects a plain
    // false.
    QVERIFY(!db.tableExists("it's"));
}

void TestSQLiteWrapper::closeAfterUse()
{
    CppSQLite3DB db;
    db.open(path());
    // With the switch off, close leaves the connection open.
    db.setCloseAfterUse(false);
    db.close();
    QVERIFY(db.isOpen());
    db.execDML("create temp table kept(a)"); // a temp table lives as long as its connection
    // Opening again while the connection is open keeps the same connection, which is why the temp
    // table is still there to count.
    db.open(path());
    QVERIFY(db.execQuery("select count(*) from kept").getIntField(0, -1) == 0);
    // With the switch back on, close really closes.
    db.setCloseAfterUse(true);
    db.close();
    QVERIFY(!db.isOpen());
}

// The wrapper needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSQLiteWrapper)
#include "tst_sqlitewrapper.moc"
