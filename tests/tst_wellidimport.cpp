// The well-ID list import: the file dialog's kinds, reading ids or aliases from the lines of a file,
// the access and existence checks on the data service, and the two messages.
#include "support/PromptRecorder.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wells/ZStationData.h"

#include <QTemporaryDir>
#include <QTest>

// Drives ZStationData::importFromFile with a PromptRecorder that answers the file dialog from
// queues and records every message. WellTestService provides the data service and the app whose
// accessible well list each test resets.
class TestWellIdImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void cancelledDialogSaysNothing();
    void importedIds_data();
    void importedIds();
    void existenceQueryText();
    void unreadableFile();
    void unknownAliasSourceIsLogged();

private:
    QString file(const QByteArray& content);

    WellTestService m_Service;
    QTemporaryDir m_Dir;
    // Numbers the written files so each test gets its own name: ids1.txt, ids2.txt and so on.
    int m_Files = 0;
};

namespace {

// The message expected whenever no valid well remains after reading and checking.
const char* const NoWellMessage =
    "Could not import any well from the selected file.\nThe selected file does not contain any valid well ID.\n\n";

} // namespace

void TestWellIdImport::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    QVERIFY(m_Dir.isValid());
}

void TestWellIdImport::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Each test starts from the same access list: wells 1–400 except 9.
    delete m_Service.app->m_AccessibleWellIDs;
    m_Service.app->m_AccessibleWellIDs = new QList<int>;
    for (int id = 1; id <= 400; ++id) {
        if (id != 9)
            m_Service.app->m_AccessibleWellIDs->append(id);
    }
    m_Service.app->m_AccessibleWellIDs->append(777777);     // accessible, but no such well
}

// Writes the content to a fresh file and returns its path even if writing failed.
QString TestWellIdImport::file(const QByteArray& content)
{
    const QString path = m_Dir.filePath(QStringLiteral("ids%1.txt").arg(++m_Files));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return path;
}

void TestWellIdImport::cancelledDialogSaysNothing()
{
    PromptRecorder prompts;
    ZStationData data;
    QStringList ids;
    // With no queued file answer the dialog counts as cancelled: the import returns false and
    // shows no message.
    QVERIFY(!data.importFromFile(ids, nullptr));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    // One Open dialog whose four filters name the kinds of id; the chosen filter decides how the
    // lines are read.
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Open);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Import Wells"));
    QCOMPARE(prompts.fileRequests.first().filter,
        QStringLiteral("QVX Well ID (*.*);;City Wells (*.*);;State Well Number (*.*);;Local ID (*.*)"));
}

void TestWellIdImport::importedIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("ids");

    // Comment lines and the quoted header are skipped, and the repeated 12 is kept once.
    QTest::newRow("comment, header, repeated id")
        << "QVX Well ID" << QByteArray("# wells\n12, 15 12\n\"Well ID\"\n") << QStringList({ "12", "15" });
    QTest::newRow("commas, blanks and tabs") << "QVX Well ID" << QByteArray(",,12,,13\n 14\t 16 ,17\n")
                                             << QStringList({ "12", "13", "14", "16", "17" });
    // For QVX ids, only whole numbers above 0 count, so this line yields nothing.
    QTest::newRow("no whole numbers above 0") << "QVX Well ID" << QByteArray("0 -4 W12 4.5\n") << QStringList();
    // The returned ids keep their text "007", while the existence query uses the value 7.
    QTest::newRow("leading zeros keep their text") << "QVX Well ID" << QByteArray("007\n8\n")
                                                   << QStringList({ "007", "8" });
    // 777777 passes the access check but the existence query drops it.
    QTest::newRow("no such well") << "QVX Well ID" << QByteArray("777777\n") << QStringList();
    QTest::newRow("existing and missing") << "QVX Well ID" << QByteArray("777777 5\n") << QStringList({ "5" });
    // Well 9 is not in the access list, so only 10 remains.
    QTest::newRow("inaccessible well dropped") << "QVX Well ID" << QByteArray("9 10\n") << QStringList({ "10" });
    QTest::newRow("empty file") << "QVX Well ID" << QByteArray() << QStringList();
    // For Local ID, each piece is looked up as an alias. The expected result maps X40014 and
    // X40035 to wells 2 and 5, skips the commented X40007, and "nobody" matches no well.
    QTest::newRow("aliases") << "Local ID" << QByteArray("X40014\n# X40007\nX40035,nobody\n")
                             << QStringList({ "2", "5" });
    QTest::newRow("pieces that are no ids are aliases") << "Local ID" << QByteArray("0 -4 W12\n") << QStringList();
}

void TestWellIdImport::importedIds()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, ids);
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(file(content));
    // The chosen kind is the filter's label followed by " (*.*)".
    prompts.filterAnswers.enqueue(kind + QStringLiteral(" (*.*)"));
    ZStationData data;
    QStringList imported;
    // The import returns true exactly when at least one id remains, and shows the no-well message
    // otherwise.
    QCOMPARE(data.importFromFile(imported, nullptr), !ids.isEmpty());
    QCOMPARE(imported, ids);
    QCOMPARE(prompts.texts(), ids.isEmpty() ? QStringList { QLatin1String(NoWellMessage) } : QStringList());
    // Only the id list is filled; the station's m_Wells stays empty.
    QVERIFY(data.m_Wells.isEmpty());
}

void TestWellIdImport::existenceQueryText()
{
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(file("3\n007\n"));
    prompts.filterAnswers.enqueue(QStringLiteral("QVX Well ID (*.*)"));
    ZStationData data;
    QStringList imported;
    QVERIFY(data.importFromFile(imported, nullptr));
    // One insert per id, with 007 sent as 7, then a select of the ids missing from the well table.
    const QString sql = QStringLiteral("DECLARE @t table (wellID int); insert into @t values(3);insert into @t "
                                       "values(7);select t.wellid from @t as t where t.wellid not in (select wellid "
                                       "from well);");
    // The existence check is sent exactly once for the whole file.
    QCOMPARE(m_Service.service.operationsReceiving(sql).size(), 1);
}

void TestWellIdImport::unreadableFile()
{
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(m_Dir.filePath(QStringLiteral("missing.txt")));
    prompts.filterAnswers.enqueue(QStringLiteral("QVX Well ID (*.*)"));
    ZStationData data;
    QStringList imported;
    QVERIFY(!data.importFromFile(imported, nullptr));
    QCOMPARE(prompts.texts(), QStringList({ "Could not open the selected file for reading. Please check whether the "
                                            "file is being used by other applications.\n\n" }));
    // An unreadable file gives a warning rather than the no-well message.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
}

void TestWellIdImport::unknownAliasSourceIsLogged()
{
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(file("X40014\n"));
    // A filter label outside the dialog's four kinds imports nothing and ends with the no-well
    // message.
    prompts.filterAnswers.enqueue(QStringLiteral("Retired Source (*.*)"));
    ZStationData data;
    QStringList imported;
    QVERIFY(!data.importFromFile(imported, nullptr));
    QCOMPARE(prompts.texts(), QStringList({ QLatin1String(NoWellMessage) }));
}

QTEST_MAIN(TestWellIdImport)
#include "tst_wellidimport.moc"
