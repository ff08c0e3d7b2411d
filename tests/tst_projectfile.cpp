// The project file on real SQLite files: the saved tables and version rows,
// the stream version rule, a failed swap, backups, the lock file, recent
// files, read-only and foreign files, the unsaved-changes question, and a
// project of two layers saved, closed and opened again. Saves on a full disk
// and killed saves: tst_projectfiledisk. The global-data block names its
// database through the local data service.
#include "support/AllocationProbe.h"
#include "support/DevService.h"
#include "support/ProjectSession.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/SqliteFile.h"
#include "support/TestLayerData.h"
#include "support/TestLayerFolder.h"
#include "support/TestLayerItem.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectList.h"
#include "service/ServiceAttempt.h"
#include "shell/FileMenu.h"

#include <QMainWindow>
#include <QSettings>
#include <QTextDocument>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>


#include <memory>

namespace {
// Compared whole against the recorded prompts, with %1 the user and %2 the computer. Any change to
// its wording or its closing \r\n breaks lockFileCases and lockedFileIsNotOpened.
const QString OtherUserLock = QStringLiteral("The selected file is being used by the user below and cannot be "
                                             "opened.\nUsername: %1\nComputer: %2\r\n");

// Snapshot of a table as key, time and hex of the data, ordered by key, so two snapshots compare
// byte for byte. The table name is pasted into the SQL text, so callers pass fixed names only.
QStringList tableRows(const QString& file, const QString& table)
{
    return SqliteFile::rows(file, QStringLiteral("select GuidKey, t, hex(Data) from %1 order by GuidKey").arg(table));
}

// value(0) yields an empty string when the key has no row.
QString versionRow(const QString& file, const QString& key)
{
    return SqliteFile::rows(file, QStringLiteral("select Data from VersionControl where GuidKey = '%1'").arg(key))
        .value(0);
}

// Looks the name up in sqlite_master, which lists tables, indexes and views alike.
bool tableExists(const QString& file, const QString& table)
{
    return !SqliteFile::rows(file, QStringLiteral("select name from sqlite_master where name = '%1'").arg(table))
                .isEmpty();
}

// name -> "note|count|values" of the tree's test layers.
QMap<QString, QString> layerContents(const TestLayerFolder& folder)
{
    // Each value joins the GuidKey, note, count and the values at 17 significant digits. That is
    // enough for any double, such as 1e300 or -3.5, to print back exactly, so a reopened layer
    // must match on all four.
    QMap<QString, QString> contents;
    for (TestLayerItem* item : folder.layers()) {
        const TestLayerData* data = item->layer();
        QStringList values;
        for (double value : data->m_Values)
            values << QString::number(value, 'g', 17);
        contents.insert(data->m_Name,
            QStringList { data->m_GuidKey, data->m_Note, QString::number(data->m_Count), values.join(',') }.join('|'));
    }
    return contents;
}

// Writes the bytes unchanged, so lock contents keep their \r\n line ends.
void writeLines(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void versionRows_data();
    void versionRows();
    void streamVersionRule_data();
    void streamVersionRule();
    void legacyFileOpensWithVersion6Streams();
    void twoLayersSavedClosedAndOpenedEqual();
    void failedSwapKeepsPreviousTables();
    void backupsKeepFive();
    void lockFileLayout();
    void lockFileCases_data();
    void lockFileCases();
    void lockedFileIsNotOpened();
    void refusedOpenRemovesOnlyItsOwnLock();
    void damagedGlobalBlockIsReported_data();
    void damagedGlobalBlockIsReported();
    void recentFiles();
    void readOnlyWarnings();
    void commandLineOpen_data();
    void commandLineOpen();
    void maybeSaveAnswers_data();
    void maybeSaveAnswers();

private:
    // Every test shares this one temporary folder, so each test uses its own file names.
    QString path(const QString& name) const { return m_Files.filePath(name); }
    // Saves the session's layers to the file; fails the test when not saved.
    void save(ProjectSession& session, const QString& file);

    DevService m_Service;
    QTemporaryDir m_Files;
    // Both are rebuilt by init and dropped by cleanup for each test function and data row.
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<ProjectSession> m_Session;
};

void TestProjectFile::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Installs a wait that returns at once; cleanupTestCase puts the default back.
    ServiceAttempt::setWait([](int) {});
    QVERIFY(m_Files.isValid());
}

void TestProjectFile::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Session = std::make_unique<ProjectSession>();
    // Clears the stored recent-file list, so recentFiles starts only from the entries it writes.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).remove(QStringLiteral("recentFileList"));
}

void TestProjectFile::cleanup()
{
    // A write hook left by one test would otherwise run in the next. The session goes before the
    // recorder, the reverse of init.
    TestLayerData::s_OnWrite = nullptr;
    m_Session.reset();
    m_Prompts.reset();
}

void TestProjectFile::cleanupTestCase()
{
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

void TestProjectFile::save(ProjectSession& session, const QString& file)
{
    // Zero from saveProjectFile means saved. An unchanged message count means no prompt was raised
    // on the way.
    const int messages = m_Prompts->messages.size();
    QCOMPARE(session.menu->saveProjectFile(file), 0);
    QCOMPARE(m_Prompts->messages.size(), messages);
}

void TestProjectFile::versionRows_data()
{
    QTest::addColumn<int>("patch");
    QTest::addColumn<int>("layers");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("items");
    // Worked numbers: the version text is the major number, a dot, then minor and patch run
    // together, so 5.4.5 gives "5.45" and 5.4.10 gives "5.410". The item count is the layers plus
    // one for the global block.
    QTest::newRow("5.4.5 without layers") << 5 << 0 << "5.45" << "1";
    QTest::newRow("5.4.10 with two layers") << 10 << 2 << "5.410" << "3";
}

void TestProjectFile::versionRows()
{
    QFETCH(int, patch);
    QFETCH(int, layers);
    QFETCH(QString, version);
    QFETCH(QString, items);
    m_Session.reset();
    g_VersionMajor = 5;
    g_VersionMinor = 4;
    g_VersionPatch = patch;
    // The session is rebuilt only after the globals hold 5.4.x, so no session exists under the old
    // version.
    m_Session = std::make_unique<ProjectSession>();
    for (int i = 0; i < layers; ++i)
        m_Session->folder->addLayer(QStringLiteral("L%1").arg(i), QString(), i, {});

    const QString file = path(QStringLiteral("version%1.quorvel").arg(patch));
    save(*m_Session, file);
    // The magic string a current save writes; streamVersionRule maps the same string to stream
    // version 12.
    QCOMPARE(versionRow(file, QStringLiteral("Magic Number")), QStringLiteral("-1600126464"));
    QCOMPARE(versionRow(file, QStringLiteral("Version Number")), version);
    QCOMPARE(versionRow(file, QStringLiteral("Number of Items")), items);
    QCOMPARE(SqliteFile::rows(file, QStringLiteral("select count(*) from Objects")).value(0),
        QString::number(layers + 1));
    // The write time is ISO 8601 to the second.
    const QString written = SqliteFile::rows(file, QStringLiteral("select t from VersionControl")).value(0);
    // Nineteen characters is yyyy-MM-ddThh:mm:ss, with no fraction and no zone.
    QVERIFY2(QDateTime::fromString(written, Qt::ISODate).isValid() && written.length() == 19, qPrintable(written));
    // Neither temporary copy of these two tables is left after a successful save.
    QVERIFY(!tableExists(file, QStringLiteral("tempObjects")));
    QVERIFY(!tableExists(file, QStringLiteral("tempVersionControl")));
}

void TestProjectFile::streamVersionRule_data()
{
    QTest::addColumn<QString>("magic");
    QTest::addColumn<int>("version");
    // The legacy magic selects version 6; an empty or non-numeric magic falls back to the current
    // 12.
    QTest::newRow("current") << "-1600126464" << 12;
    QTest::newRow("legacy") << "-1600126720" << 6;
    QTest::newRow("missing") << "" << 12;
    QTest::newRow("unreadable") << "magic" << 12;
}

void TestProjectFile::streamVersionRule()
{
    QFETCH(QString, magic);
    QFETCH(int, version);
    QCOMPARE(FileMenu::streamVersionForMagic(magic), version);
}

void TestProjectFile::legacyFileOpensWithVersion6Streams()
{
    // A file of the older format: every stream at version 6, where a float
    // takes 4 bytes (the block's actor scales) instead of 8.
    const QString file = path(QStringLiteral("legacy.quorvel"));
    {
        // The store is destroyed at the closing brace, before the open below reads the file.
        ObjectStore store(file, false);
        QByteArray block;
        QDataStream blockOut(&block, QIODevice::WriteOnly);
        blockOut.setVersion(ZObjectData::LegacyStreamVersion);
        // The value is saved as 2.5 and then reset to 1.0, so reading 2.5 back proves it came from
        // the file. 2.5, 1.5 and -2.25 are exact in 4 bytes, so the exact comparisons hold.
        m_Session->app->m_ActorScaleX = 2.5f;
        m_Session->app->SaveGlobalData(blockOut);
        m_Session->app->m_ActorScaleX = 1.0f;
        QVERIFY(store.putBlob(QStringLiteral("GlobalData"), block, QStringLiteral("Objects")));
        TestLayerData layer;
        layer.m_Name = QStringLiteral("Old");
        layer.m_Values = { 1.5, -2.25 };
        QByteArray stream;
        QDataStream out(&stream, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::LegacyStreamVersion);
        layer.write(out);
        QVERIFY(store.putBlob(layer.m_GuidKey, stream, QStringLiteral("Objects")));
        // Without this row, streamVersionForMagic would choose 12 and read the 4-byte floats as
        // 8-byte ones.
        QVERIFY(store.putText(QStringLiteral("-1600126720"), QStringLiteral("Magic Number"),
            QStringLiteral("VersionControl")));
    }
    m_Session->menu->openProjectFile(file);
    // An empty prompt list means the open raised no message; the joined texts explain a failure.
    QVERIFY2(m_Prompts->texts().isEmpty(), qPrintable(m_Prompts->texts().join('\n')));
    QCOMPARE(m_Session->app->m_ActorScaleX, 2.5f);
    const QList<TestLayerItem*> layers = m_Session->folder->layers();
    QCOMPARE(layers.size(), 1);
    QCOMPARE(layers.first()->layer()->m_Values, (QList<double> { 1.5, -2.25 }));
}

void TestProjectFile::twoLayersSavedClosedAndOpenedEqual()
{
    ProjectSession& s = *m_Session;
    s.folder->addLayer(QStringLiteral("A"), QStringLiteral("first"), 7, { 1.25, -3.5 });
    // 1e300 lies beyond float range, so it survives only if the values are stored as 8-byte
    // doubles.
    s.folder->addLayer(QStringLiteral("B"), QStringLiteral("second"), -2, { 1e300 });
    const QMap<QString, QString> saved = layerContents(*s.folder);
    // Set so the save must visibly clear it.
    s.app->m_Modified = true;
    const QString file = path(QStringLiteral("two.quorvel"));
    save(s, file);
    QCOMPARE(s.app->m_ProjectFile, file);
    QCOMPARE(s.app->m_ProjectTitle, QStringLiteral("two.quorvel"));
    QVERIFY(!s.app->m_Modified);
    // A saved or opened project holds its lock file until it is closed.
    QVERIFY(QFileInfo::exists(FileMenu::lockFileName(file)));

    s.menu->closeProject();
    // Delivers pending deleteLater deletions, so the closed tree's items are gone before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(s.folder->layers().isEmpty());
    QVERIFY(!QFileInfo::exists(FileMenu::lockFileName(file)));

    s.menu->openProjectFile(file);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(m_Prompts->texts().isEmpty(), qPrintable(m_Prompts->texts().join('\n')));
    QCOMPARE(layerContents(*s.folder), saved);
    QCOMPARE(s.app->m_ProjectFile, file);
    QCOMPARE(s.app->m_MostRecentFile, file);
    QVERIFY(!s.app->m_Modified);
    QVERIFY(!s.app->m_Loading);
    QVERIFY(!s.app->m_OpeningProject);
    QVERIFY(QFileInfo::exists(FileMenu::lockFileName(file)));
}

void TestProjectFile::failedSwapKeepsPreviousTables()
{
    ProjectSession& s = *m_Session;
    // The file saved here, holding only layer A, is the state the failed save must leave in the
    // copy.
    s.folder->addLayer(QStringLiteral("A"), QStringLiteral("kept"), 1, {});
    const QString file = path(QStringLiteral("swap.quorvel"));
    save(s, file);
    const QString title = s.app->m_ProjectTitle;
    // The last statement of the swap, the copy of the working rasters, fails.
    QVERIFY(SqliteFile::exec(file, QStringLiteral("drop table Rasters; create table Rasters (GuidKey varchar(512) "
                                                  "primary key, t TIMESTAMP, Data BLOB check (length(Data) < 2));"
                                                  "insert into tempRasters values('raster.x_2024_1_1', '', x'0102')")));
    // Snapshots taken after the edit; the save below must leave the copy with exactly these rows.
    const QStringList objects = tableRows(file, QStringLiteral("Objects"));
    const QStringList versions = tableRows(file, QStringLiteral("VersionControl"));
    // Layer B makes the pending save differ from what is on disk.
    s.folder->addLayer(QStringLiteral("B"), QStringLiteral("new"), 2, {});

    // Saving under another name first copies the open file there.
    const QString other = path(QStringLiteral("swap-copy.quorvel"));
    QVERIFY(QFile::copy(file, other));
    QFile copied(other);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    // All bytes of the copy, compared again after the failed save.
    const QByteArray before = copied.readAll();
    copied.close();
    // Returns 1 because copying tempRasters into Rasters hits the check: the two-byte row fails
    // length(Data) < 2.
    QCOMPARE(s.menu->saveProjectFile(other), 1);
    // One message, with SQLite's words for a cause that has none of its own.
    QCOMPARE(m_Prompts->messages.size(), 1);
    QCOMPARE(m_Prompts->messages.last().kind, XPromptHandler::MessageKind::Critical);
    const QString text = m_Prompts->messages.last().text;
    // The text is fixed from its start through the line naming the target file.
    QVERIFY2(text.startsWith(QStringLiteral("The file could not be written: the project was not saved; the file on "
                                            "disk is unchanged.\n\nFile: %1\n").arg(other))
            && text.contains(QStringLiteral("CHECK constraint failed")),
        qPrintable(text));
    QCOMPARE(tableRows(other, QStringLiteral("Objects")), objects);
    QCOMPARE(tableRows(other, QStringLiteral("VersionControl")), versions);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QVERIFY(copied.readAll() == before);
    // The open project stays what it was.
    QCOMPARE(s.app->m_ProjectFile, file);
    QCOMPARE(s.app->m_ProjectTitle, title);
    QVERIFY(QFileInfo::exists(FileMenu::lockFileName(file)));
    // The failed target never got a lock.
    QVERIFY(!QFileInfo::exists(FileMenu::lockFileName(other)));
}

void TestProjectFile::backupsKeepFive()
{
    ProjectSession& s = *m_Session;
    const QString file = path(QStringLiteral("backed.quorvel"));
    save(s, file);
    s.menu->closeProject();
    // The old backups get times ten days back, one minute apart, so index 0 is the oldest; their
    // names sort in the same order.
    const QDateTime start = QDateTime::currentDateTime().addDays(-10);
    QStringList old;
    for (int i = 0; i < 6; ++i) {
        const QString backup = QStringLiteral("%1.~bak~2020010100000%2").arg(file).arg(i);
        QFile out(backup);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.setFileTime(start.addSecs(i * 60), QFileDevice::FileModificationTime));
        old << backup;
    }
    auto backups = [this] {
        return QDir(m_Files.path()).entryList({ QStringLiteral("backed.quorvel.~bak~*") }, QDir::Files, QDir::Name);
    };

    // Opening makes a new ~bak~ backup and prunes to five: the new one plus old[2] to old[5],
    // while old[0] and old[1] are removed.
    s.menu->openProjectFile(file);
    QStringList names = backups();
    QCOMPARE(names.size(), 5);
    QVERIFY(!QFileInfo::exists(old[0]));
    QVERIFY(!QFileInfo::exists(old[1]));
    for (int i = 2; i < 6; ++i)
        QVERIFY(QFileInfo::exists(old[i]));
    // The new name sorts last because its stamp is later than the old ones; \d{14} matches
    // yyyyMMddhhmmss.
    const QString made = names.last();
    QVERIFY2(QRegularExpression(QStringLiteral("^backed\\.quorvel\\.~bak~\\d{14}$")).match(made).hasMatch(),
        qPrintable(made));
    // The backup has the same size as the project, so it is a full copy.
    QCOMPARE(QFileInfo(m_Files.filePath(made)).size(), QFileInfo(file).size());

    // An open whose backup name is taken (within the same second) takes the other name form.
    const QDateTime now = QDateTime::currentDateTime();
    // Two consecutive seconds are taken, so the open below finds its name taken even if the clock
    // ticks over in between.
    for (int second = 0; second < 2; ++second) {
        QFile taken(file + QStringLiteral(".~bak~") + now.addSecs(second).toString(QStringLiteral("yyyyMMddhhmmss")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
    s.menu->closeProject();
    s.menu->openProjectFile(file);
    const QStringList other = QDir(m_Files.path()).entryList({ QStringLiteral("backed.quorvel.bak_*") }, QDir::Files);
    QCOMPARE(other.size(), 1);
    // The fallback stamp after "bak_" parses as ISO 8601.
    const QString stamp = other.first().mid(QStringLiteral("backed.quorvel.bak_").size());
    QVERIFY2(QDateTime::fromString(stamp, Qt::ISODate).isValid(), qPrintable(stamp));
    // The pruning counts the "~bak~" names only: seven of them leave four.
    QCOMPARE(backups().size(), 4);
}

void TestProjectFile::lockFileLayout()
{
    const QString file = path(QStringLiteral("locked.quorvel"));
    m_Session->menu->writeLockFile(file);
    QFile lock(file + QStringLiteral(".~lock~"));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    // Six lines each end in \r\n, so splitting on \n gives seven parts: the six lines, each ending
    // in \r, and an empty last part.
    const QList<QByteArray> lines = lock.readAll().split('\n');
    QCOMPARE(lines.size(), 7);
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < 6; ++i)
        QVERIFY(lines[i].endsWith('\r'));
    // The lines are, in order: marker, format version, ISO write time, MAC address, host and user.
    // The last three are the values expected for the test machine and account.
    QCOMPARE(lines[0], QByteArray("#QVX_Lockfile\r"));
    QCOMPARE(lines[1], QByteArray("1.0\r"));
    QVERIFY(QDateTime::fromString(QString::fromLatin1(lines[2].chopped(1)), Qt::ISODate).isValid());
    QCOMPARE(lines[3], QByteArray("02:00:00:00:00:01\r"));
    QCOMPARE(lines[4], QByteArray("testhost\r"));
    QCOMPARE(lines[5], QByteArray("tester\r"));
    QVERIFY(m_Session->menu->removeLockFile(file));
    QVERIFY(!lock.exists());
}

void TestProjectFile::lockFileCases_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    // Not held: the MAC and the user both match, so a differing host name does not matter.
    QTest::newRow("same computer and user")
        << QByteArray("#QVX_Lockfile\r\n1.0\r\n2024-05-06T07:08:09\r\n02:00:00:00:00:01\r\nelsewhere\r\ntester\r\n")
        << false << "tester" << "elsewhere";
    // Held: the same user on another MAC.
    QTest::newRow("same user, other computer")
        << QByteArray("#QVX_Lockfile\r\n1.0\r\n2024-05-06T07:08:09\r\n02:00:00:00:00:99\r\nother-pc\r\ntester\r\n")
        << true << "tester" << "other-pc";
    // Leading comment and blank lines are skipped, and the marker matches in any case. Text after
    // the time and after the MAC is ignored, and the double space in the user collapses to one.
    QTest::newRow("other user, same computer")
        << QByteArray("# comment\r\n\r\n#qvx_lockfile\r\n1.0\r\n2024-05-06T07:08:09, x\r\n02:00:00:00:00:01 y\r\n"
                      "testhost\r\nsomeone  else\r\n")
        << true << "someone else" << "testhost";
    // Markup in the names is kept as literal text.
    QTest::newRow("names as markup")
        << QByteArray("#QVX_Lockfile\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\n<b>pc</b>\r\n<i>user</i>\r\n")
        << true << "<i>user</i>" << "<b>pc</b>";
    QTest::newRow("lines missing at the end")
        << QByteArray("#QVX_Lockfile\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\n") << true << "" << "";
    // A lock cut short while it was written (a crash, a full disk) still holds the file.
    QTest::newRow("marker only") << QByteArray("#QVX_Lockfile\r\n") << true << "" << "";
    QTest::newRow("marker and version only") << QByteArray("#QVX_Lockfile\r\n1.0") << true << "" << "";
    // Without the marker line, the file is not taken as a lock.
    QTest::newRow("no marker line")
        << QByteArray("# a note\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\nother-pc\r\nsomeone\r\n") << false << ""
        << "";
    // Null content turns the lock path into a folder below, which cannot be read as a file; that
    // still counts as held.
    QTest::newRow("unreadable") << QByteArray() << true << "" << "";
}

void TestProjectFile::lockFileCases()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, held);
    QFETCH(QString, user);
    QFETCH(QString, host);
    const QString file = path(QStringLiteral("case.quorvel"));
    const QString lock = FileMenu::lockFileName(file);
    // Clears the lock left by an earlier row, whether a file or a folder, so the first read below
    // must find no lock.
    QFile::remove(lock);
    QDir(m_Files.path()).rmdir(QStringLiteral("case.quorvel.~lock~"));
    QString readHost, mac, readUser, date;
    QVERIFY(!m_Session->menu->readLockFile(file, readHost, mac, readUser, date));
    if (content.isNull())
        QVERIFY(QDir(m_Files.path()).mkdir(QStringLiteral("case.quorvel.~lock~")));
    else
        writeLines(lock, content);

    QCOMPARE(m_Session->menu->readLockFile(file, readHost, mac, readUser, date), held);
    if (!held)
        return;
    QCOMPARE(readUser, user);
    QCOMPARE(readHost, host);

    // Opening the file is refused with the names as plain text; nothing else happens.
    ObjectStore store(file, false);
    // The store above made a real project file, so only the lock can stop this open.
    m_Session->menu->openProjectFile(file);
    QCOMPARE(m_Prompts->texts(), QStringList { OtherUserLock.arg(user, host) });
    QVERIFY(!Qt::mightBeRichText(m_Prompts->texts().first()));
    QVERIFY(m_Session->app->m_ProjectFile.isEmpty());
    QVERIFY(!m_Session->app->m_Loading);
    // The refused open leaves a lock it did not write unchanged, byte for byte.
    if (!content.isNull()) {
        QFile written(lock);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), content);
    }
    // No backup either, since the refusal comes before any backup is made.
    QVERIFY(QDir(m_Files.path()).entryList({ QStringLiteral("case.quorvel.~bak~*") }, QDir::Files).isEmpty());
}

void TestProjectFile::lockedFileIsNotOpened()
{
    // The File menu's own check comes before the current project is closed.
    ProjectSession& s = *m_Session;
    s.folder->addLayer(QStringLiteral("Open"), QString(), 1, {});
    const QString current = path(QStringLiteral("current.quorvel"));
    save(s, current);
    const QString other = path(QStringLiteral("held.quorvel"));
    { ObjectStore store(other, false); }
    writeLines(FileMenu::lockFileName(other),
        "#QVX_Lockfile\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\nother-pc\r\nsomeone\r\n");
    // The recorder answers the file dialog with the held file.
    m_Prompts->fileAnswers.enqueue(other);
    s.menu->fileOpen();
    QCOMPARE(m_Prompts->texts(), QStringList { OtherUserLock.arg(QStringLiteral("someone"), QStringLiteral("other-pc")) });
    // The current project keeps its one layer and its file, and the run is not flagged to stop.
    QCOMPARE(s.folder->layers().size(), 1);
    QCOMPARE(s.app->m_ProjectFile, current);
    QVERIFY(!s.app->m_Stop);
}

void TestProjectFile::refusedOpenRemovesOnlyItsOwnLock()
{
    ProjectSession& s = *m_Session;
    s.folder->addLayer(QStringLiteral("Secret"), QString(), 1, {});
    // The block names the path it was saved under: another user's file there keeps its lock.
    const QString elsewhere = path(QStringLiteral("elsewhere.quorvel"));
    const QByteArray foreignLock("#QVX_Lockfile\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\nother-pc\r\nsomeone\r\n");
    const QString file = path(QStringLiteral("refused.quorvel"));
    save(s, elsewhere);
    // The second save's block names the file the first one made.
    save(s, elsewhere);
    s.menu->closeProject();
    // The project now lives at file while its block still names elsewhere, where the foreign lock
    // is written next.
    QVERIFY(QFile::rename(elsewhere, file));
    writeLines(FileMenu::lockFileName(elsewhere), foreignLock);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The user is in another database now and may not switch to the file's.
    s.app->m_UserData->m_DatabaseID = 3;
    s.acceptSwitch = false;
    s.menu->openProjectFile(file);
    QCOMPARE(m_Prompts->texts().size(), 1);
    QVERIFY(m_Prompts->texts().first().startsWith(
        QStringLiteral("The file contains project information that you are not authorized to access. \n")));
    // The refused open removes the lock it made for file and leaves the foreign lock at elsewhere
    // exactly as written.
    QVERIFY(!QFileInfo::exists(FileMenu::lockFileName(file)));
    QFile lock(FileMenu::lockFileName(elsewhere));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readAll(), foreignLock);
    QVERIFY(s.folder->layers().isEmpty());
    QVERIFY(!s.app->m_Loading);
    QVERIFY(!s.app->m_OpeningProject);
}

void TestProjectFile::damagedGlobalBlockIsReported_data()
{
    QTest::addColumn<bool>("checkedFirst");
    // The rows reach the damaged block either through CheckProjectFile directly or through
    // openProjectFile.
    QTest::newRow("the open command's check") << true;
    QTest::newRow("an open from the command line") << false;
}

void TestProjectFile::damagedGlobalBlockIsReported()
{
    QFETCH(bool, checkedFirst);
    ProjectSession& s = *m_Session;
    s.folder->addLayer(QStringLiteral("Kept"), QStringLiteral("saved"), 3, { 1.5 });
    const QString file = path(QStringLiteral("damaged.quorvel"));
    save(s, file);
    s.menu->closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The global block's size header now claims 1 GB.
    const QString globalRow = QStringLiteral("select hex(Data) from Objects where GuidKey = 'GlobalData'");
    QByteArray block = QByteArray::fromHex(SqliteFile::rows(file, globalRow).value(0).toLatin1());
    QVERIFY(block.size() > 4);
    // The first four bytes become 1 << 30 = 1073741824 in big-endian order, the byte order
    // QDataStream uses by default.
    qToBigEndian(quint32(1) << 30, block.data());
    QVERIFY(SqliteFile::exec(file, QStringLiteral("update Objects set Data = X'%1' where GuidKey = 'GlobalData'")
                                       .arg(QString::fromLatin1(block.toHex()))));
    const QStringList saved = tableRows(file, QStringLiteral("Objects"));
    const QStringList files = QDir(m_Files.path()).entryList(QDir::Files);
    const QString projectFile = s.app->m_ProjectFile;

    // Declares the warning the store logs for this block, so it counts as expected output.
    QTest::ignoreMessage(QtWarningMsg, "ObjectStore: the block \"GlobalData\" of table Objects is damaged");
    AllocationProbe::start();
    if (checkedFirst)
        QVERIFY(!s.app->CheckProjectFile(file, QStringLiteral("demo"), QStringLiteral("valley-demo"), nullptr, nullptr));
    else
        s.menu->openProjectFile(file);
    AllocationProbe::stop();
    // Shift binds tighter than <, so the bound is 16u << 20 = 16777216: no single allocation may
    // come near the claimed 1073741824 bytes.
    QVERIFY2(AllocationProbe::largestSinceStart() < 16u << 20, "a block is read without the size it claims");
    // Reported; nothing is opened, and the file, its rows and its folder stay as they were.
    QCOMPARE(m_Prompts->texts(), QStringList { QStringLiteral("Cannot open file %1 for reading").arg(file) });
    QVERIFY(s.folder->layers().isEmpty());
    QCOMPARE(s.app->m_ProjectFile, projectFile);
    QVERIFY(!s.app->m_Loading);
    QCOMPARE(tableRows(file, QStringLiteral("Objects")), saved);
    // The same file list shows that no backup, lock or other file was left in the folder.
    QCOMPARE(QDir(m_Files.path()).entryList(QDir::Files), files);
}

void TestProjectFile::recentFiles()
{
    FileMenu& menu = *m_Session->menu;
    QStringList paths;
    for (int i = 0; i < 11; ++i) {
        paths << path(QStringLiteral("recent%1.quorvel").arg(i));
        // Each store creates a project file, so every recent entry points at an existing file.
        ObjectStore store(paths.last(), false);
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QString backslashed = paths[0];
    backslashed.replace('/', '\\');
    // The stored list starts with path 0 in backslash form, then path 1.
    settings.setValue(QStringLiteral("recentFileList"), QStringList { backslashed, paths[1] });
    settings.sync();
    menu.addRecentFile(paths[1]);
    menu.addRecentFile(backslashed);
    settings.sync();
    // Worked case: adding path 1 and then the backslashed path 0 leaves path 0 first, in slash
    // form, and path 1 second, with no duplicate.
    QCOMPARE(settings.value(QStringLiteral("recentFileList")).toStringList(), (QStringList { paths[0], paths[1] }));

    for (int i = 2; i < 11; ++i)
        menu.addRecentFile(paths[i]);
    settings.sync();
    // The eleventh entry dropped the oldest one.
    QStringList expected;
    // Newest first: paths 10 down to 2, then path 0.
    for (int i = 10; i >= 2; --i)
        expected << paths[i];
    expected << paths[0];
    QCOMPARE(settings.value(QStringLiteral("recentFileList")).toStringList(), expected);

    // Files gone from the disk are not shown; the stored list keeps them.
    QVERIFY(QFile::remove(paths[10]));
    menu.updateRecentFileActions();
    // With path 10 gone, action 0 shows path 9 with the &1 mnemonic and the bare file name; the
    // full path is its data and status tip.
    QCOMPARE(menu.m_RecentFileActions[0]->text(), QStringLiteral("&1 recent9.quorvel"));
    QCOMPARE(menu.m_RecentFileActions[8]->data().toString(), paths[0]);
    QCOMPARE(menu.m_RecentFileActions[0]->data().toString(), paths[9]);
    QCOMPARE(menu.m_RecentFileActions[0]->statusTip(), paths[9]);
    // Nine paths remain, so slot 8 is visible and slot 9 hidden.
    QVERIFY(menu.m_RecentFileActions[8]->isVisible());
    QVERIFY(!menu.m_RecentFileActions[9]->isVisible());
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("recentFileList")).toStringList().size(), 10);
}

void TestProjectFile::readOnlyWarnings()
{
    ProjectSession& s = *m_Session;
    s.folder->addLayer(QStringLiteral("A"), QString(), 1, {});
    const QString file = path(QStringLiteral("readonly.quorvel"));
    save(s, file);
    s.menu->closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReadOnlyFile readOnly(file);
    // Where the file cannot be made read-only for this process, the test is skipped.
    if (!readOnly.isReadOnly())
        QSKIP("The file cannot be made read-only here");

    // The open succeeds with exactly one warning, and the layer loads anyway.
    QVERIFY(s.menu->openFileFromCommandLine(file));
    QCOMPARE(m_Prompts->texts(),
        QStringList { QStringLiteral("The file %1 is read-only.\nRaster Maps will not be displayed correctly.").arg(file) });
    QCOMPARE(s.folder->layers().size(), 1);

    const QStringList objects = tableRows(file, QStringLiteral("Objects"));
    // 1 means the save was refused; the rows on disk stay as they were.
    QCOMPARE(s.menu->saveProjectFile(file), 1);
    QCOMPARE(m_Prompts->texts().last(), QStringLiteral("Unable to save. The current file is read-only."));
    QCOMPARE(tableRows(file, QStringLiteral("Objects")), objects);
    s.menu->closeProject();
}

void TestProjectFile::commandLineOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    // A file with the project suffix but no database gets the unsupported-format message. Another
    // suffix is refused with no message, the suffix matches in any case, and an empty path opens
    // nothing.
    QTest::newRow("no project file") << "notes.quorvel" << QByteArray("plain text, no database\n") << false
                                     << "The format of file %1 is not supported.";
    QTest::newRow("other suffix") << "notes.txt" << QByteArray("text") << false << "";
    QTest::newRow("upper-case suffix") << "PROJECT.QUORVEL" << QByteArray() << true << "";
    QTest::newRow("no path") << "" << QByteArray() << false << "";
}

void TestProjectFile::commandLineOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    QString file;
    if (!name.isEmpty()) {
        file = path(name);
        // A null content, not just an empty one, marks the rows that need a real saved project.
        if (content.isNull())
            save(*m_Session, file);
        else
            writeLines(file, content);
        // Closing removes this session's lock on the file just saved, so the open below starts
        // with no project.
        m_Session->menu->closeProject();
    }
    QCOMPARE(m_Session->menu->openFileFromCommandLine(file), opened);
    QCOMPARE(m_Prompts->texts(), message.isEmpty() ? QStringList() : QStringList { message.arg(file) });
    // A failed open leaves the project file empty.
    QCOMPARE(m_Session->app->m_ProjectFile, opened ? file : QString());
}

void TestProjectFile::maybeSaveAnswers_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("saved");
    // maybeSave returns 0 to go on and -1 to stop. Yes with no file chosen in the save dialog
    // stops, like Cancel.
    QTest::newRow("unmodified") << false << int(QMessageBox::NoButton) << "" << 0 << false;
    QTest::newRow("yes saves") << true << int(QMessageBox::Yes) << "answer.quorvel" << 0 << true;
    QTest::newRow("yes, save cancelled") << true << int(QMessageBox::Yes) << "" << -1 << false;
    QTest::newRow("no") << true << int(QMessageBox::No) << "" << 0 << false;
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << "" << -1 << false;
}

void TestProjectFile::maybeSaveAnswers()
{
    QFETCH(bool, modified);
    QFETCH(int, button);
    QFETCH(QString, target);
    QFETCH(int, result);
    QFETCH(bool, saved);
    ProjectSession& s = *m_Session;
    s.app->m_Modified = modified;
    m_Prompts->buttonAnswers.enqueue(QMessageBox::StandardButton(button));
    // Both answers are queued for every row; unused ones go away with the recorder in cleanup.
    m_Prompts->fileAnswers.enqueue(target.isEmpty() ? QString() : path(target));
    QCOMPARE(s.menu->maybeSave(), result);
    if (!modified) {
        QVERIFY(m_Prompts->messages.isEmpty());
        return;
    }
    const XPromptHandler::Message& question = m_Prompts->messages.first();
    QCOMPARE(question.kind, XPromptHandler::MessageKind::Question);
    QCOMPARE(question.text, QStringLiteral("Save the changes to the current file?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    // path("") is the shared folder, which exists, so rows without a target need the isEmpty
    // guard.
    QCOMPARE(QFileInfo::exists(path(target)) && !target.isEmpty(), saved);
    // A completed save clears the modified flag; every other answer leaves it set.
    QCOMPARE(s.app->m_Modified, !saved);
}

int main(int argc, char** argv)
{
    // A QApplication rather than a QCoreApplication, so the session's widgets can be created.
    QApplication app(argc, argv);
    TestProjectFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectfile.moc"
