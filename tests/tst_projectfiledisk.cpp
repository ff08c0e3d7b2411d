// The project file on a failing disk. A child process of the test opens or saves a project under
// a file-size limit, which refuses a write as a full disk does, or is killed in the middle of a
// save; the test then reads the file: the stored rasters after an open that could not copy them,
// an older file that does not open, a save that finds no room, its one message, a Save As onto an
// older project that finds no room, and a save killed at a few moments.
#include "support/DevService.h"
#include "support/FileSizeLimit.h"
#include "support/ProjectFileCycle.h"
#include "support/ProjectSession.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TestChild.h"
#include "support/TestLayerData.h"
#include "support/TestLayerFolder.h"
#include "support/TestLayerItem.h"

#include "app/GAppData.h"
#include "service/ServiceAttempt.h"
#include "shell/FileMenu.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <csignal>
#include <unistd.h>

namespace {
const QString OpenThenSave = QStringLiteral("open-full-then-save");
const QString SaveFull = QStringLiteral("save-full");
const QString SaveAsFull = QStringLiteral("save-as-full");
const QString KillSave = QStringLiteral("kill-save");
const QString SaveFailed = QStringLiteral(": the project was not saved; the file on disk is unchanged.\n\nFile: ");

// Moments of the killed save, and the kill that comes at each.
const QString AtSecondRow = QStringLiteral("at the second layer's row");
const QString BeforeSwap = QStringLiteral("after the last row, before the swap");
const QString InFileWrite = QStringLiteral("while the file is written");
const QString AfterSave = QStringLiteral("after the save returned");

// Values that do not compress, the same for the same seed.
QList<double> noiseValues(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << random.generateDouble();
    return values;
}

// Layer i of "<prefix>1" to "<prefix>n": its values, the same in every process.
QList<double> layerValues(int layer, int values)
{
    return noiseValues(values, quint32(layer * 1000 + values));
}

void addNoiseLayers(TestLayerFolder& folder, const QString& prefix, int layers, int values)
{
    for (int i = 1; i <= layers; ++i)
        folder.addLayer(prefix + QString::number(i), prefix, i, layerValues(i, values));
}

// "note|count|digest of the values"; the key is left out, since a child makes keys of its own.
QString layerContent(const QString& note, int count, const QList<double>& values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << values;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    return QStringList { note, QString::number(count), QString::fromLatin1(digest) }.join('|');
}

// name -> layerContent of the tree's test layers.
QMap<QString, QString> layerContents(const TestLayerFolder& folder)
{
    QMap<QString, QString> contents;
    for (TestLayerItem* item : folder.layers()) {
        const TestLayerData* data = item->layer();
        contents.insert(data->m_Name, layerContent(data->m_Note, data->m_Count, data->m_Values));
    }
    return contents;
}

// The layerContents of addNoiseLayers.
QMap<QString, QString> noiseContents(const QString& prefix, int layers, int values)
{
    QMap<QString, QString> contents;
    for (int i = 1; i <= layers; ++i)
        contents.insert(prefix + QString::number(i), layerContent(prefix, i, layerValues(i, values)));
    return contents;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList tableRows(const QString& file, const QString& table)
{
    return SqliteFile::rows(file, QStringLiteral("select GuidKey, t, hex(Data) from %1 order by GuidKey").arg(table));
}

QString scalar(const QString& file, const QString& sql)
{
    return SqliteFile::rows(file, sql).value(0);
}

QString journal(const QString& file)
{
    return file + QStringLiteral("-journal");
}

// --- The child's side ---

QJsonObject sessionReport(const ProjectSession& session, const PromptRecorder& prompts, int result)
{
    QJsonArray messages;
    for (const XPromptHandler::Message& message : prompts.messages)
        messages.append(QJsonObject { { QStringLiteral("kind"), int(message.kind) }, { QStringLiteral("text"), message.text } });
    const GAppData& app = *session.app;
    return QJsonObject { { QStringLiteral("result"), result }, { QStringLiteral("messages"), messages },
        { QStringLiteral("modified"), app.m_Modified }, { QStringLiteral("loading"), app.m_Loading },
        { QStringLiteral("saveSucceeded"), app.m_SaveSucceeded }, { QStringLiteral("projectFile"), app.m_ProjectFile } };
}

// Arguments: service folder, service endpoint, file, then per scenario:
// open-full-then-save: the size limit of the open.
// save-full: the size limit of the save (-1: none), the number of layers, values per layer.
// save-as-full: the size limit of the Save As, the name it is given, the number of layers, values per
//   layer; the file is the open project.
// kill-save: the moment, the size limit of the save (-1: none).
int playChild()
{
    const QStringList arguments = TestChild::arguments();
    DevService::connectProgramTo(arguments.value(0), arguments.value(1));
    ServiceAttempt::setWait([](int) {});
    const QString scenario = TestChild::scenario();
    const QString file = arguments.value(2);
    PromptRecorder prompts;
    ProjectSession session;
    int result = -1;
    if (scenario == OpenThenSave) {
        {
            const FileSizeLimit limit(arguments.value(3).toLongLong());
            if (!limit.isSet())
                return 90;
            session.menu->openProjectFile(file);
        }
        result = session.menu->saveProjectFile(file);
    } else if (scenario == SaveFull) {
        addNoiseLayers(*session.folder, QStringLiteral("new"), arguments.value(4).toInt(), arguments.value(5).toInt());
        session.app->m_Modified = true;
        const FileSizeLimit limit(arguments.value(3).toLongLong());
        result = session.menu->saveProjectFile(file);
    } else if (scenario == SaveAsFull) {
        session.menu->openProjectFile(file);
        addNoiseLayers(*session.folder, QStringLiteral("new"), arguments.value(5).toInt(), arguments.value(6).toInt());
        session.app->m_Modified = true;
        prompts.fileAnswers.enqueue(arguments.value(4));
        const FileSizeLimit limit(arguments.value(3).toLongLong());
        result = session.menu->fileSaveAs();
    } else if (scenario == KillSave) {
        const QString moment = arguments.value(3);
        addNoiseLayers(*session.folder, QStringLiteral("new"), 3, 4000);
        const QList<TestLayerItem*> layers = session.folder->layers();
        const TestLayerData* second = layers.at(1)->layer();
        const TestLayerData* last = layers.last()->layer();
        TestLayerData::s_OnWrite = [&](TestLayerData& data) {
            if (moment == AtSecondRow && &data == second)
                ::kill(::getpid(), SIGKILL);
            // The event processing right after the last row is stored runs the kill.
            if (moment == BeforeSwap && &data == last)
                QTimer::singleShot(0, [] { ::kill(::getpid(), SIGKILL); });
        };
        const FileSizeLimit limit(arguments.value(4).toLongLong(), FileSizeLimit::Kill);
        result = session.menu->saveProjectFile(file);
        if (moment == AfterSave)
            ::kill(::getpid(), SIGKILL);
    }
    TestChild::report(sessionReport(session, prompts, result));
    return 0;
}
} // namespace

class TestProjectFileDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rastersSurviveAnOpenOnAFullDisk();
    void saveKeepsAFileThatDoesNotOpen_data();
    void saveKeepsAFileThatDoesNotOpen();
    void fullDiskSaveLeavesTheFileAsItWas_data();
    void fullDiskSaveLeavesTheFileAsItWas();
    void fullDiskSaveShowsOneMessage();
    void fullDiskSaveAsKeepsTheOlderProject_data();
    void fullDiskSaveAsKeepsTheOlderProject();
    void killedSaveKeepsOneCompleteProject_data();
    void killedSaveKeepsOneCompleteProject();

private:
    QString path(const QString& name) const { return m_Files.filePath(name); }
    // Runs the scenario in a child connected to this test's service; fails the test when the
    // child does not end on its own.
    TestChild::Result runChild(const QString& scenario, const QString& file, const QStringList& arguments);
    // A project of the layers saved into the file and closed.
    void saveProject(const QString& file, const QString& prefix, int layers, int values);

    DevService m_Service;
    QTemporaryDir m_Files;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<ProjectSession> m_Session;
};

void TestProjectFileDisk::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    QVERIFY(m_Files.isValid());
}

void TestProjectFileDisk::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Session = std::make_unique<ProjectSession>();
}

void TestProjectFileDisk::cleanup()
{
    m_Session.reset();
    m_Prompts.reset();
}

TestChild::Result TestProjectFileDisk::runChild(const QString& scenario, const QString& file,
    const QStringList& arguments)
{
    const TestChild::Result result = TestChild::run(
        scenario, QStringList { m_Service.programFolder(), m_Service.endpoint(), file } + arguments);
    [&] { QVERIFY2(result.finished, "the child did not end"); }();
    return result;
}

void TestProjectFileDisk::saveProject(const QString& file, const QString& prefix, int layers, int values)
{
    addNoiseLayers(*m_Session->folder, prefix, layers, values);
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Session->menu, file), 0);
    QVERIFY2(m_Prompts->texts().isEmpty(), qPrintable(m_Prompts->texts().join('\n')));
}

void TestProjectFileDisk::rastersSurviveAnOpenOnAFullDisk()
{
    const QString file = path(QStringLiteral("rasters.quorvel"));
    saveProject(file, QStringLiteral("old"), 2, 100);
    QVERIFY(SqliteFile::exec(file, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                  "where i < 6) insert into Rasters select 'raster.grid_2024_' || i || "
                                                  "'_0_0', '2024-01-01T00:00:00', randomblob(20000) from n")));
    const QStringList rasters = tableRows(file, QStringLiteral("Rasters"));

    // The open's copy of the rasters needs room the disk no longer has; the save comes with room.
    const TestChild::Result child = runChild(OpenThenSave, file, { QString::number(QFileInfo(file).size()) });
    const QJsonObject report = child.report();
    QCOMPARE(report.value(QStringLiteral("result")).toInt(-1), 0);

    QCOMPARE(tableRows(file, QStringLiteral("Rasters")), rasters);
    QCOMPARE(scalar(file, QStringLiteral("select count(*) from Objects")), QStringLiteral("3"));
    const QJsonArray messages = report.value(QStringLiteral("messages")).toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0)[QStringLiteral("kind")].toInt(), int(XPromptHandler::MessageKind::Warning));
    QCOMPARE(messages.at(0)[QStringLiteral("text")].toString(),
        QStringLiteral("The disk is full: the raster maps of the project could not be copied for this session.\n"
                       "Raster Maps will not be displayed correctly, and saving keeps the raster maps stored in the "
                       "file as they are.\n\nFile: ")
            + file);
}

void TestProjectFileDisk::saveKeepsAFileThatDoesNotOpen_data()
{
    QTest::addColumn<QByteArray>("content");   // null: a project without its table "tempRasters"
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("cause");        // empty: the file is replaced by the saved project
    QTest::newRow("standard table made on a full disk") << QByteArray() << true << "The disk is full";
    QTest::newRow("damaged store") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xab') << false
                                   << "The file is damaged";
    QTest::newRow("no store") << QByteArray("plain notes, no database\n") << false << "";
}

void TestProjectFileDisk::saveKeepsAFileThatDoesNotOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fullDisk);
    QFETCH(QString, cause);
    const QString file = path(QStringLiteral("older.quorvel"));
    QFile::remove(file);
    if (content.isNull()) {
        // An older project, larger than the one saved over it; opening it adds the missing table.
        saveProject(file, QStringLiteral("old"), 1, 40000);
        QVERIFY(SqliteFile::exec(file, QStringLiteral("drop table tempRasters")));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const QByteArray before = fileBytes(file);

    const QString limit = fullDisk ? QString::number(before.size()) : QStringLiteral("-1");
    const QJsonObject report = runChild(SaveFull, file, { limit, QStringLiteral("1"), QStringLiteral("10") }).report();
    const QJsonArray messages = report.value(QStringLiteral("messages")).toArray();
    if (cause.isEmpty()) {
        QCOMPARE(report.value(QStringLiteral("result")).toInt(-1), 0);
        QVERIFY(messages.isEmpty());
        QCOMPARE(scalar(file, QStringLiteral("select count(*) from Objects")), QStringLiteral("2"));
        return;
    }
    QCOMPARE(report.value(QStringLiteral("result")).toInt(-1), 1);
    QVERIFY(fileBytes(file) == before);
    QVERIFY(!QFileInfo::exists(journal(file)));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0)[QStringLiteral("text")].toString(), cause + SaveFailed + file);
}

void TestProjectFileDisk::fullDiskSaveLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("values");         // of each of three new layers
    QTest::addColumn<int>("workingRasters"); // rows of 20 KB the save moves into "Rasters"
    QTest::addColumn<int>("room");           // bytes the file may grow by
    // Three layers of about 1 MB each outgrow SQLite's page cache, which spills into the file.
    QTest::newRow("while the layer rows are written") << 120000 << 0 << 256 * 1024;
    QTest::newRow("at the commit") << 100 << 20 << 64 * 1024;
}

void TestProjectFileDisk::fullDiskSaveLeavesTheFileAsItWas()
{
    QFETCH(int, values);
    QFETCH(int, workingRasters);
    QFETCH(int, room);
    const QString file = path(QStringLiteral("full%1.quorvel").arg(values));
    saveProject(file, QStringLiteral("old"), 2, 1000);
    if (workingRasters > 0) {
        QVERIFY(SqliteFile::exec(file, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                      "where i < %1) insert into tempRasters select 'raster.grid_2024_' "
                                                      "|| i || '_0_0', '2024-01-01T00:00:00', randomblob(20000) from n")
                                           .arg(workingRasters)));
    }
    const QByteArray before = fileBytes(file);

    const QJsonObject report = runChild(SaveFull, file,
        { QString::number(before.size() + room), QStringLiteral("3"), QString::number(values) })
                                   .report();
    QCOMPARE(report.value(QStringLiteral("result")).toInt(-1), 1);
    QCOMPARE(QFileInfo(file).size(), qint64(before.size()));
    QVERIFY(fileBytes(file) == before);
    QVERIFY(!QFileInfo::exists(journal(file)));
    // The project stays unsaved, and the save's state is reset.
    QVERIFY(report.value(QStringLiteral("modified")).toBool());
    QVERIFY(!report.value(QStringLiteral("loading")).toBool(true));
    QVERIFY(report.value(QStringLiteral("saveSucceeded")).toBool());
    QCOMPARE(report.value(QStringLiteral("projectFile")).toString(), QString());
}

void TestProjectFileDisk::fullDiskSaveShowsOneMessage()
{
    const QString file = path(QStringLiteral("message.quorvel"));
    saveProject(file, QStringLiteral("old"), 2, 1000);
    const qint64 limit = QFileInfo(file).size() + 256 * 1024;
    const QJsonObject report =
        runChild(SaveFull, file, { QString::number(limit), QStringLiteral("3"), QStringLiteral("120000") }).report();
    const QJsonArray messages = report.value(QStringLiteral("messages")).toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0)[QStringLiteral("kind")].toInt(), int(XPromptHandler::MessageKind::Critical));
    QCOMPARE(messages.at(0)[QStringLiteral("text")].toString(), QStringLiteral("The disk is full") + SaveFailed + file);
}

void TestProjectFileDisk::fullDiskSaveAsKeepsTheOlderProject_data()
{
    // The older project chosen by its own name, or through a link from another folder.
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the older project") << false;
    QTest::newRow("a link to the older project") << true;
}

void TestProjectFileDisk::fullDiskSaveAsKeepsTheOlderProject()
{
    QFETCH(bool, throughLink);
    const QString open = path(QStringLiteral("saveas-open.quorvel"));
    const QString older = path(QStringLiteral("saveas-older.quorvel"));
    saveProject(open, QStringLiteral("open"), 2, 1000);
    saveProject(older, QStringLiteral("older"), 3, 2000);
    const QByteArray before = fileBytes(older);
    // The files of the folder but the open project's lock and backups (a backup is named otherwise when
    // one of that second exists), which every open takes.
    const auto filesBeside = [this, &open] {
        QStringList files = QDir(m_Files.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QFileInfo(FileMenu::lockFileName(open)).fileName());
        return files.filter(QRegularExpression(QStringLiteral("^(?!saveas-open\\.quorvel\\.(~bak~|bak_))")));
    };
    const QStringList filesBefore = filesBeside();
    QTemporaryDir linkFolder;
    const QString chosen = throughLink ? linkFolder.filePath(QStringLiteral("older-link.quorvel")) : older;
    if (throughLink)
        QVERIFY(QFile::link(older, chosen));

    // Room for a copy of the open project, none for three large new layers.
    const qint64 limit = std::max(QFileInfo(open).size(), qint64(before.size())) + 256 * 1024;
    const QJsonObject report = runChild(SaveAsFull, open,
        { QString::number(limit), chosen, QStringLiteral("3"), QStringLiteral("120000") })
                                   .report();
    QCOMPARE(report.value(QStringLiteral("result")).toInt(-1), 1);
    QVERIFY2(fileBytes(older) == before, "the older project was replaced");
    const QJsonArray messages = report.value(QStringLiteral("messages")).toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0)[QStringLiteral("kind")].toInt(), int(XPromptHandler::MessageKind::Critical));
    QCOMPARE(messages.at(0)[QStringLiteral("text")].toString(), QStringLiteral("The disk is full") + SaveFailed + chosen);
    QCOMPARE(report.value(QStringLiteral("projectFile")).toString(), open);
    // Nothing of the failed save is left beside the files.
    QCOMPARE(filesBeside(), filesBefore);
    if (throughLink) {
        QVERIFY(QFileInfo(chosen).isSymLink());
        QCOMPARE(QDir(linkFolder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("older-link.quorvel") });
    }
}

void TestProjectFileDisk::killedSaveKeepsOneCompleteProject_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("saved");   // the new project is in the file, else the previous one
    QTest::newRow(qPrintable(AtSecondRow)) << AtSecondRow << false;
    QTest::newRow(qPrintable(BeforeSwap)) << BeforeSwap << false;
    QTest::newRow(qPrintable(InFileWrite)) << InFileWrite << false;
    QTest::newRow(qPrintable(AfterSave)) << AfterSave << true;
}

void TestProjectFileDisk::killedSaveKeepsOneCompleteProject()
{
    QFETCH(QString, moment);
    QFETCH(bool, saved);
    const QString file = path(QStringLiteral("killed.quorvel"));
    QFile::remove(file);
    saveProject(file, QStringLiteral("old"), 2, 2000);
    const QMap<QString, QString> previous = noiseContents(QStringLiteral("old"), 2, 2000);

    // The limit kills the child at its first write past the file's size and room for its journal.
    const qint64 size = QFileInfo(file).size();
    const qint64 limit = moment == InFileWrite ? size + size / 512 + 8192 : -1;
    const TestChild::Result child = runChild(KillSave, file, { moment, QString::number(limit) });
    QVERIFY2(child.crashed, child.output.constData());
    if (moment == InFileWrite)
        QVERIFY2(QFileInfo(journal(file)).size() > 0, "killed in the commit, before its journal was done with");

    ProjectSession& s = *m_Session;
    ProjectFileCycle::reopen(*s.menu, file);
    QVERIFY2(m_Prompts->texts().isEmpty(), qPrintable(m_Prompts->texts().join('\n')));
    QCOMPARE(layerContents(*s.folder), saved ? noiseContents(QStringLiteral("new"), 3, 4000) : previous);
    QCOMPARE(scalar(file, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
    QVERIFY(!QFileInfo::exists(journal(file)));
    QCOMPARE(scalar(file, QStringLiteral("select count(*) from sqlite_master where name like 'temp%' and "
                                         "name <> 'tempRasters'")),
        QStringLiteral("0"));
    // The backup the open took is the same project.
    const QStringList backups = QDir(m_Files.path()).entryList({ QStringLiteral("killed.quorvel.~bak~*") },
        QDir::Files, QDir::Time);
    QVERIFY(!backups.isEmpty());
    QCOMPARE(tableRows(m_Files.filePath(backups.first()), QStringLiteral("Objects")),
        tableRows(file, QStringLiteral("Objects")));

    // The project saves again over what the kill left.
    s.folder->addLayer(QStringLiteral("after"), QStringLiteral("after"), 1, {});
    QCOMPARE(s.menu->saveProjectFile(file), 0);
    QCOMPARE(scalar(file, QStringLiteral("select count(*) from Objects")),
        QString::number(s.folder->layers().size() + 1));
    s.menu->closeProject();
    for (const QString& backup : QDir(m_Files.path()).entryList({ QStringLiteral("killed.quorvel.*") }, QDir::Files))
        QFile::remove(m_Files.filePath(backup));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!TestChild::scenario().isEmpty())
        return playChild();
    TestProjectFileDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectfiledisk.moc"
