// The program's start: every way it ends, the release rule, the version file, the instance guard,
// and the release check against the local data service.
#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "framework/XDialogSettings.h"
#include "platform/InstanceGuard.h"
#include "service/ServiceAttempt.h"
#include "shell/Mainform.h"
#include "shell/ProgramStartupSteps.h"
#include "shell/QuorvelGUIReleaseInfoData.h"
#include "shell/ReleaseSource.h"
#include "shell/ServiceReleaseSource.h"
#include "shell/StartupSequence.h"
#include "shell/StartupSteps.h"
#include "shell/VersionFile.h"
#include "support/DevService.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <QTest>

#include <memory>

namespace {

// Records what the start asked of its windows, as "step:argument" lines.
class RecordingSteps : public StartupSteps
{
public:
    // Returning false stands for declining the offered release. The endings rows then expect exit
    // code 0 with no login.
    bool confirmUpdate(const QString& releaseMessage) override
    {
        log << QStringLiteral("update:") + releaseMessage;
        return acceptUpdate;
    }
    // Builds the same "download:url -> file (title)" line that the endings rows spell out.
    bool downloadSetup(const QString& url, const QString& localFile, const QString& title) override
    {
        log << QStringLiteral("download:%1 -> %2 (%3)").arg(url, localFile, title);
        return downloadSucceeds;
    }
    bool login(const QString& projectPath) override
    {
        log << QStringLiteral("login:") + projectPath;
        return loginAccepted;
    }
    void logUsage(const QString& line) override { log << QStringLiteral("usage:") + line; }
    // Does not use the guard, so the recorder never announces the instance.
    void showMainWindow(InstanceGuard&) override { log << QStringLiteral("main window"); }
    bool openProjectFile(const QString& path) override
    {
        log << QStringLiteral("open:") + path;
        return fileOpens;
    }
    void loadDefaultProject() override { log << QStringLiteral("default project"); }
    // endings expects this value as the exit code whenever the start reaches the event loop.
    int exec() override
    {
        log << QStringLiteral("event loop");
        return eventLoopResult;
    }
    void destroyMainWindow() override { log << QStringLiteral("destroy main window"); }

    // By default every step succeeds and the update is declined; each row overrides only what it
    // tests.
    bool acceptUpdate = false;
    bool downloadSucceeds = true;
    bool loginAccepted = true;
    bool fileOpens = true;
    int eventLoopResult = 5;
    QStringList log;
};

// Fails the first calls, then answers with the release (or with no record).
class ScriptedReleases : public ReleaseSource
{
public:
    // Returns false for each of the first `failures` calls, as a failed service call would. After
    // that it returns true. found is set only when answer holds a release, so an empty answer
    // means the service replied without one. For example, failures = 2 fails calls 1 and 2 and
    // answers on call 3.
    bool fetch(QuorvelGUIReleaseInfoData& release, bool& found) override
    {
        ++calls;
        found = false;
        if (calls <= failures)
            return false;
        if (!answer.isEmpty()) {
            // value() yields an empty string for a missing part, so a missing number reads as 0.
            const QStringList parts = answer.split(QLatin1Char('.'));
            release.major = parts.value(0).toInt();
            release.minor = parts.value(1).toInt();
            release.build = parts.value(2).toInt();
            // The setup file name carries the release number, so the rows can tell when the start
            // uses the release's own file.
            release.setupFile = QStringLiteral("https://files.test/pkg/qvx-%1.deb").arg(answer);
            release.releaseMessage = message;
            found = true;
        }
        return true;
    }

    int failures = 0;
    QString answer;
    QString message;
    int calls = 0;
};

// init registers this object as the handler for file URLs, so files the start hands to the desktop
// are recorded instead of opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// A fresh name for each guard keeps tests from seeing each other's sockets.
QString uniqueServerName()
{
    return QStringLiteral("quorvel-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// A failed QVERIFY here returns only from this helper, but QTest still records the failure. The
// file is closed and flushed when `file` goes out of scope.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every key of the settings file, with its value, sorted.
QStringList settingsLines()
{
    // Opens the same INI file the program writes. Sorting makes the comparison independent of key
    // order.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QStringList lines;
    for (const QString& key : settings.allKeys())
        lines << key + QLatin1Char('=') + settings.value(key).toString();
    lines.sort();
    return lines;
}

// The exact prompt texts the rows expect when the service cannot be reached and when the download
// fails.
const char* const Connect = "Could not connect to the Quorvel Server.\nPlease contact support@quorvel.example for assistance.";
const char* const DownloadFailed = "Failed to download the setup program of Quorvel Explorer.";

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void endings_data();
    void endings();
    void releaseRule_data();
    void releaseRule();
    void versionFile_data();
    void versionFile();
    void setupUrl_data();
    void setupUrl();
    void secondInstanceIsRefused();
    void instanceAtLoginIsNotDetected();
    void announceReplacesALeftoverSocket();
    void mainWindowAnnouncesOnceItsTitleNamesAProject();
    void releaseFromTheDataService();
    void releaseCheckAgainstTheDataService_data();
    void releaseCheckAgainstTheDataService();

private:
    // All four members are rebuilt in init and released in cleanup, so no test sees another's
    // folder, URLs or waits.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<UrlRecorder> m_Opened;
    // Every wait asked of the retry logic or of the start sequence, in order, in milliseconds.
    QList<int> m_Waits;
};

void TestStartup::init()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    m_Host = std::make_unique<FakeHostInfo>();
    m_Folder = std::make_unique<QTemporaryDir>();
    m_Opened = std::make_unique<UrlRecorder>();
    // QDesktopServices calls the slot by the name "open", so each file URL the start opens reaches
    // UrlRecorder::open.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), m_Opened.get(), "open");
    m_Waits.clear();
    // Recording the wait instead of sleeping makes retries instant and lets the rows compare the
    // lengths.
    ServiceAttempt::setWait([this](int milliseconds) { m_Waits << milliseconds; });
    // Each row's settings then start from settingsBefore alone.
    QFile::remove(XDialogSettings::fileName());
    // These globals are written by readVersionFile. Resetting them keeps one test's version,
    // endpoint or cache switch from leaking into the next. It also gives 0.0.0 when there is no
    // version file.
    g_VersionMajor = g_VersionMinor = g_VersionPatch = 0;
    g_ServiceEndpoint.clear();
    g_CloseCacheAfterUse = true;
}

void TestStartup::cleanup()
{
    // The handler is unset before m_Opened is destroyed, so the desktop services never keep a
    // pointer to a deleted recorder.
    ServiceAttempt::setWait(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_Opened.reset();
    m_Folder.reset();
    m_Host.reset();
}

void TestStartup::endings_data()
{
    QTest::addColumn<QByteArray>("version");        // line 3 of version.txt; "-" for no file
    QTest::addColumn<bool>("noUpdate");
    QTest::addColumn<int>("failures");              // failed release calls before the answer
    QTest::addColumn<QString>("release");           // the answer; empty for none
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<bool>("acceptUpdate");
    QTest::addColumn<bool>("downloadSucceeds");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settingsBefore"); // "key=value"; <recent> names an existing file
    QTest::addColumn<bool>("loginAccepted");
    QTest::addColumn<bool>("fileOpens");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<QStringList>("settingsAfter");
    QTest::addColumn<QStringList>("opened");         // files handed to the desktop, below the home folder

    // Only the program name, so login gets an empty project path.
    const QStringList prog{"quorvel-explorer"};
    // The full successful run, ending in the default project because no path was given.
    const QStringList started{"login:", "usage:logged in", "main window", "default project", "event loop",
                              "destroy main window"};
    // The single 1000 ms wait the rows expect whenever the start goes on to the login, in addition
    // to any waits between release calls.
    const QList<int> ready{1000};
    const QString download64 = "download:https://setup.test/QVXSetup/qvx64_5.4.6.deb -> <home>/qvx64_5.4.6.deb "
                               "(Downloading QVX Setup File)";

    QTest::newRow("current release: login, main window, default project, event loop")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true << prog << QStringList()
        << true << true << 5 << started << QStringList() << ready << QStringList() << QStringList();
    // The two failures add two waits between calls, and the ready wait follows, which gives three.
    QTest::newRow("two failed calls, the third answers")
        << QByteArray("5.4.5") << false << 2 << "5.4.5" << "x86_64" << false << true << prog << QStringList()
        << true << true << 5 << started << QStringList() << QList<int>{1000, 1000, 1000} << QStringList()
        << QStringList();
    // The rows assume three attempts at most: the third failure shows the connect prompt after two
    // waits, and there is no ready wait.
    QTest::newRow("three failed calls end the program")
        << QByteArray("5.4.5") << false << 3 << "5.4.5" << "x86_64" << false << true << prog << QStringList()
        << true << true << 0 << QStringList() << QStringList{Connect} << QList<int>{1000, 1000} << QStringList()
        << QStringList();
    // The NoUpdate file does not save the start from failing calls.
    QTest::newRow("NoUpdate does not skip the release check")
        << QByteArray("5.4.5") << true << 3 << "5.6.0" << "x86_64" << false << true << prog << QStringList()
        << true << true << 0 << QStringList() << QStringList{Connect} << QList<int>{1000, 1000} << QStringList()
        << QStringList();
    // found stays false, so the start treats the reply as no newer release and carries on.
    QTest::newRow("an answer without a release is nothing newer")
        << QByteArray("5.4.5") << false << 0 << "" << "x86_64" << false << true << prog << QStringList() << true
        << true << 5 << started << QStringList() << ready << QStringList() << QStringList();
    // 5.3.99 is older than 5.4.5 because minor 3 is below 4, whatever the build.
    QTest::newRow("older release")
        << QByteArray("5.4.5") << false << 0 << "5.3.99" << "x86_64" << false << true << prog << QStringList()
        << true << true << 5 << started << QStringList() << ready << QStringList() << QStringList();
    // Declining ends the run with code 0, with no login and no waits.
    QTest::newRow("newer build declined")
        << QByteArray("5.4.5") << false << 0 << "5.4.6" << "x86_64" << false << true << prog << QStringList()
        << true << true << 0 << QStringList{"update:notes of 5.4.6"} << QStringList() << QList<int>()
        << QStringList() << QStringList();
    // With NoUpdate, a newer build is not offered and the run continues normally.
    QTest::newRow("NoUpdate lets an outdated version run")
        << QByteArray("5.4.5") << true << 0 << "5.4.6" << "x86_64" << false << true << prog << QStringList()
        << true << true << 5 << started << QStringList() << ready << QStringList() << QStringList();
    // With no file the version stays 0.0.0 from init, so even 0.0.1 is newer.
    QTest::newRow("without a version file every release is newer")
        << QByteArray("-") << false << 0 << "0.0.1" << "x86_64" << false << true << prog << QStringList() << true
        << true << 0 << QStringList{"update:notes of 0.0.1"} << QStringList() << QList<int>() << QStringList()
        << QStringList();
    // Accepting logs a usage line and downloads into the home folder. The setup file is then
    // handed to the desktop. The 5.4 group is kept and gains messagedisplayed=1.
    QTest::newRow("newer build downloaded: setup opened, settings of this version kept")
        << QByteArray("5.4.5") << false << 0 << "5.4.6" << "x86_64" << true << true << prog
        << QStringList{"5.4/ESDialogGeometry/width=300", "login=dana"} << true << true << 0
        << QStringList{"update:notes of 5.4.6", "usage:Start downloading new QVX Setup Version 5.4.6", download64}
        << QStringList() << QList<int>()
        << QStringList{"5.4/ESDialogGeometry/width=300", "5.4/MainWindow/messagedisplayed=1", "login=dana"}
        << QStringList{"qvx64_5.4.6.deb"};
    // A raised minor clears the target version's group: 5.5/ESDialogGeometry is gone, while 5.4
    // stays and 5.5 gets messagedisplayed. i386 picks the 32-bit setup name.
    QTest::newRow("new version downloaded: its version group starts afresh")
        << QByteArray("5.4.5") << false << 0 << "5.5.0" << "i386" << true << true << prog
        << QStringList{"5.5/ESDialogGeometry/width=300", "5.4/MainWindow/geometry=g", "login=dana"} << true << true
        << 0
        << QStringList{"update:notes of 5.5.0", "usage:Start downloading new QVX Setup Version 5.5.0",
                       "download:https://setup.test/QVXSetup/qvx32_5.5.0.deb -> <home>/qvx32_5.5.0.deb "
                       "(Downloading QVX Setup File)"}
        << QStringList() << QList<int>()
        << QStringList{"5.4/MainWindow/geometry=g", "5.5/MainWindow/messagedisplayed=1", "login=dana"}
        << QStringList{"qvx32_5.5.0.deb"};
    // An architecture other than i386 or x86_64 downloads the release's own setupFile, named after
    // its last path part.
    QTest::newRow("other architecture: the release's own setup file")
        << QByteArray("5.4.5") << false << 0 << "5.4.6" << "aarch64" << true << true << prog << QStringList()
        << true << true << 0
        << QStringList{"update:notes of 5.4.6", "usage:Start downloading new QVX Setup Version 5.4.6",
                       "download:https://files.test/pkg/qvx-5.4.6.deb -> <home>/qvx-5.4.6.deb "
                       "(Downloading QVX Setup File)"}
        << QStringList() << QList<int>() << QStringList{"5.4/MainWindow/messagedisplayed=1"}
        << QStringList{"qvx-5.4.6.deb"};
    // A failed download shows its prompt, opens nothing and leaves the settings untouched.
    QTest::newRow("download failed")
        << QByteArray("5.4.5") << false << 0 << "5.4.6" << "x86_64" << true << false << prog << QStringList()
        << true << true << 0
        << QStringList{"update:notes of 5.4.6", "usage:Start downloading new QVX Setup Version 5.4.6", download64}
        << QStringList{DownloadFailed} << QList<int>() << QStringList() << QStringList();
    // Cancelling at login ends with code 0, after the ready wait.
    QTest::newRow("login cancelled")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true << prog << QStringList()
        << false << true << 0 << QStringList{"login:"} << QStringList() << ready << QStringList() << QStringList();
    // Arguments after the program name are joined with spaces into one path, which is passed to
    // login and then opened.
    QTest::newRow("arguments joined into one project path, opened")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true
        << QStringList{"quorvel-explorer", "/data/My", "Project.quorvel"} << QStringList() << true << true << 5
        << QStringList{"login:/data/My Project.quorvel", "usage:logged in", "main window",
                       "open:/data/My Project.quorvel", "event loop", "destroy main window"}
        << QStringList() << ready << QStringList() << QStringList();
    // When opening the given file fails, the default project is loaded as if no path had been
    // given.
    QTest::newRow("a project path that is not opened starts like none")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true
        << QStringList{"quorvel-explorer", "/data/notes.txt"} << QStringList() << true << false << 5
        << QStringList{"login:/data/notes.txt", "usage:logged in", "main window", "open:/data/notes.txt",
                       "default project", "event loop", "destroy main window"}
        << QStringList() << ready << QStringList() << QStringList();
    // The recent file is read from the running version's 5.4 group. Because it exists, it is
    // opened instead of the default project.
    QTest::newRow("most recent project when asked for at login")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true << prog
        << QStringList{"openMostRecent=true", "5.4/MainWindow/mostRecentQuorvelFile=<recent>"} << true << true << 5
        << QStringList{"login:", "usage:logged in", "main window", "open:<recent>", "event loop",
                       "destroy main window"}
        << QStringList() << ready
        << QStringList{"5.4/MainWindow/mostRecentQuorvelFile=<recent>", "openMostRecent=true"} << QStringList();
    // A recent file that no longer exists falls back to the default project.
    QTest::newRow("most recent project that is gone")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true << prog
        << QStringList{"openMostRecent=true", "5.4/MainWindow/mostRecentQuorvelFile=<gone>"} << true << true << 5
        << started << QStringList() << ready
        << QStringList{"5.4/MainWindow/mostRecentQuorvelFile=<gone>", "openMostRecent=true"} << QStringList();
    QTest::newRow("most recent project not asked for")
        << QByteArray("5.4.5") << false << 0 << "5.4.5" << "x86_64" << false << true << prog
        << QStringList{"openMostRecent=false", "5.4/MainWindow/mostRecentQuorvelFile=<recent>"} << true << true
        << 5 << started << QStringList() << ready
        << QStringList{"5.4/MainWindow/mostRecentQuorvelFile=<recent>", "openMostRecent=false"} << QStringList();
}

void TestStartup::endings()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, noUpdate);
    QFETCH(int, failures);
    QFETCH(QString, release);
    QFETCH(QString, architecture);
    QFETCH(bool, acceptUpdate);
    QFETCH(bool, downloadSucceeds);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settingsBefore);
    QFETCH(bool, loginAccepted);
    QFETCH(bool, fileOpens);
    QFETCH(int, exitCode);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, waits);
    QFETCH(QStringList, settingsAfter);
    QFETCH(QStringList, opened);

    const QString recent = m_Folder->filePath(QStringLiteral("recent.quorvel"));
    writeFile(recent, "project");
    // Swaps the placeholders for real paths in both the seeded and the expected values.
    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("<recent>"), recent)
            .replace(QStringLiteral("<gone>"), m_Folder->filePath(QStringLiteral("gone.quorvel")))
            .replace(QStringLiteral("<home>"), QDir::homePath());
    };
    if (version != "-")
        writeFile(m_Folder->filePath(QStringLiteral("version.txt")), "Quorvel Explorer\ntrue\n" + version + "\n\n");
    if (noUpdate)
        writeFile(m_Folder->filePath(QStringLiteral("NoUpdate")), "");
    {
        // The block ends before the start runs, so this QSettings is destroyed and its values are
        // written to the file first.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        for (const QString& line : settingsBefore)
            settings.setValue(line.section(QLatin1Char('='), 0, 0), place(line.section(QLatin1Char('='), 1)));
    }

    RecordingSteps recorder;
    recorder.acceptUpdate = acceptUpdate;
    recorder.downloadSucceeds = downloadSucceeds;
    recorder.loginAccepted = loginAccepted;
    recorder.fileOpens = fileOpens;
    ScriptedReleases releases;
    releases.failures = failures;
    releases.answer = release;
    releases.message = release.isEmpty() ? QString() : QStringLiteral("notes of ") + release;
    InstanceGuard guard(uniqueServerName());
    PromptRecorder prompts;

    StartupSequence startup(recorder, releases, guard);
    startup.setProgramFolder(m_Folder->path());
    // The start's own wait goes to the same list as the retry waits, so m_Waits holds both in the
    // order they happened.
    startup.setWait([this](int milliseconds) { m_Waits << milliseconds; });
    startup.setArchitecture(architecture);
    startup.setSetupHost(QStringLiteral("https://setup.test"));
    QCOMPARE(startup.run(arguments), exitCode);

    QStringList expectedSteps;
    for (const QString& step : steps)
        expectedSteps << place(step);
    QCOMPARE(recorder.log, expectedSteps);
    QCOMPARE(prompts.texts(), messages);
    for (const XPromptHandler::Message& m : prompts.messages)
        QCOMPARE(m.title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(m_Waits, waits);
    // Failures plus the answering call, capped by MaxAttempts: 2 failures give 3 calls, and 0
    // failures give 1 call even when the update is declined.
    QCOMPARE(releases.calls, qMin(failures + 1, ServiceAttempt::MaxAttempts));
    QStringList expectedSettings;
    for (const QString& line : settingsAfter)
        expectedSettings << place(line);
    QCOMPARE(settingsLines(), expectedSettings);
    QList<QUrl> expectedOpened;
    for (const QString& name : opened)
        expectedOpened << QUrl::fromLocalFile(QDir::homePath() + QLatin1Char('/') + name);
    QCOMPARE(m_Opened->urls, expectedOpened);
    // The shutdown has released the application state.
    QVERIFY(!g_AppData);
}

void TestStartup::releaseRule_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<bool>("newVersion");
    // Each row is compared with 5.4.5. Newer compares major, then minor, then build; a new version
    // compares only major and minor.
    QTest::newRow("build raised") << "5.4.6" << true << false;
    QTest::newRow("minor raised") << "5.5.0" << true << true;
    QTest::newRow("major raised, lower minor") << "6.0.0" << true << true;
    QTest::newRow("same release") << "5.4.5" << false << false;
    // The minor is decided before the build, so 99 does not make 5.3.99 newer.
    QTest::newRow("older minor with a high build") << "5.3.99" << false << false;
    QTest::newRow("older build") << "5.4.4" << false << false;
}

void TestStartup::releaseRule()
{
    QFETCH(QString, release);
    QFETCH(bool, newer);
    QFETCH(bool, newVersion);
    QuorvelGUIReleaseInfoData info;
    const QStringList parts = release.split(QLatin1Char('.'));
    info.major = parts[0].toInt();
    info.minor = parts[1].toInt();
    info.build = parts[2].toInt();
    QCOMPARE(info.isNewerThan(5, 4, 5), newer);
    QCOMPARE(info.isNewVersionThan(5, 4), newVersion);
}

void TestStartup::versionFile_data()
{
    QTest::addColumn<QByteArray>("content");       // "-" for no file
    QTest::addColumn<QList<int>>("version");
    QTest::addColumn<bool>("closeAfterUse");
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("three numbers") << QByteArray("x\nTrue\n5.4.5\nhttps://host/a.asmx\n") << QList<int>{5, 4, 5}
                                   << true << "https://host/a.asmx";
    // The empty middle part reads 0.
    QTest::newRow("empty middle part reads 0") << QByteArray("x\nfalse\n5..7\nhttps://host/a.asmx\n")
                                               << QList<int>{5, 0, 7} << false << "https://host/a.asmx";
    // With no third part, the seeded 9 stays. With no fourth line, the endpoint stays empty as
    // init left it.
    QTest::newRow("missing part keeps its number") << QByteArray("x\nno\n5.4\n") << QList<int>{5, 4, 9} << false
                                                   << QString();
    // The seeded 1.2.9 and init's true and empty endpoint all survive.
    QTest::newRow("missing file changes nothing") << QByteArray("-") << QList<int>{1, 2, 9} << true << QString();
}

void TestStartup::versionFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, version);
    QFETCH(bool, closeAfterUse);
    QFETCH(QString, endpoint);
    // Non-zero seeds show which parts readVersionFile leaves untouched.
    g_VersionMajor = 1;
    g_VersionMinor = 2;
    g_VersionPatch = 9;
    if (content != "-")
        writeFile(m_Folder->filePath(QStringLiteral("version.txt")), content);
    readVersionFile(m_Folder->path());
    QCOMPARE((QList<int>{g_VersionMajor, g_VersionMinor, g_VersionPatch}), version);
    QCOMPARE(g_CloseCacheAfterUse, closeAfterUse);
    QCOMPARE(g_ServiceEndpoint, endpoint);
}

void TestStartup::setupUrl_data()
{
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<QString>("url");
    // i386 and x86_64 get a fixed package on the given setup host with the 32- or 64-bit name; any
    // other architecture gets setupFile.
    QTest::newRow("x86") << "i386" << "https://setup.test/QVXSetup/qvx32_5.4.12.deb";
    QTest::newRow("x86-64") << "x86_64" << "https://setup.test/QVXSetup/qvx64_5.4.12.deb";
    QTest::newRow("other") << "arm64" << "https://files.test/own.deb";
}

void TestStartup::setupUrl()
{
    QFETCH(QString, architecture);
    QFETCH(QString, url);
    QuorvelGUIReleaseInfoData release;
    release.major = 5;
    release.minor = 4;
    release.build = 12;
    release.setupFile = QStringLiteral("https://files.test/own.deb");
    QCOMPARE(StartupSequence::setupUrl(release, architecture, QStringLiteral("https://setup.test")), url);
}

void TestStartup::secondInstanceIsRefused()
{
    const QString name = uniqueServerName();
    InstanceGuard running(name);
    // The first guard announces, as a running main window would.
    QVERIFY(running.announce());

    RecordingSteps recorder;
    ScriptedReleases releases;
    InstanceGuard guard(name);
    PromptRecorder prompts;
    StartupSequence startup(recorder, releases, guard);
    startup.setProgramFolder(m_Folder->path());
    // A refused start ends with code 0 after a warning. It calls no release source and takes no
    // step.
    QCOMPARE(startup.run({QStringLiteral("quorvel-explorer")}), 0);
    QCOMPARE(prompts.texts(), QStringList{"An instance of Quorvel Explorer is already running."});
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(releases.calls, 0);
    QVERIFY(recorder.log.isEmpty());
    // The refused instance does not take the socket over.
    QVERIFY(!guard.announce());
}

void TestStartup::instanceAtLoginIsNotDetected()
{
    const QString name = uniqueServerName();
    InstanceGuard first(name);    // started, never announced (still at its login)
    InstanceGuard second(name);
    // Only an announced instance is seen, so the second guard goes ahead and then holds the
    // socket.
    QVERIFY(!second.otherInstanceRunning());
    QVERIFY(second.announce());
    QVERIFY(first.otherInstanceRunning());
    QVERIFY(!first.announce());
}

void TestStartup::announceReplacesALeftoverSocket()
{
    const QString name = uniqueServerName();
    {
        // The guard is destroyed at the end of the block.
        InstanceGuard crashed(name);
        QVERIFY(crashed.announce());
    }
    // A process that died leaves its socket file behind; a file of that name is the same case.
    writeFile(QDir::temp().filePath(name), "");
    InstanceGuard guard(name);
    QVERIFY(!guard.otherInstanceRunning());
    QVERIFY(guard.announce());
    // A new guard now sees the announcement, so the leftover file was replaced by a live socket.
    QVERIFY(InstanceGuard(name).otherInstanceRunning());
}

void TestStartup::mainWindowAnnouncesOnceItsTitleNamesAProject()
{
    // showMainWindow builds its form into this application state, which the test inspects through
    // m_MainForm.
    GAppData appData;
    InstanceGuard guard(uniqueServerName());
    {
        ProgramStartupSteps steps;
        steps.showMainWindow(guard);
        QVERIFY(appData.m_MainForm);
        appData.m_MainForm->setWindowTitle(QStringLiteral("Quorvel Explorer"));
        // The bare program title does not announce; a title with bracketed project parts does.
        QVERIFY(!guard.isAnnounced());
        appData.m_MainForm->setWindowTitle(QStringLiteral("Quorvel Explorer - [DemoValley] - [Valley] - [untitled]"));
        QVERIFY(guard.isAnnounced());
        // Destroying the window clears m_MainForm.
        steps.destroyMainWindow();
        QVERIFY(!appData.m_MainForm);
    }
}

void TestStartup::releaseFromTheDataService()
{
    DevService service;
    QString error;
    // Starts a local data service that the release source reaches.
    QVERIFY2(service.start(&error), qPrintable(error));
    QVERIFY(service.connectProgram());

    ServiceReleaseSource source;
    QuorvelGUIReleaseInfoData release;
    bool found = false;
    QVERIFY(source.fetch(release, found));
    QVERIFY(found);
    // The demo data announce the program's own release, whose setup file they name.
    QVERIFY(release.major > 0);
    QVERIFY(release.setupFile.contains(QStringLiteral("%1.%2.%3").arg(release.major).arg(release.minor).arg(release.build)));

    // The service then answers the next call without a record: fetch still succeeds but sets found
    // to false. The reset release keeps major 0.
    QVERIFY(service.injectFault(QStringLiteral("GetLastQuorvelGUIReleaseInfo omit 1")));
    release = QuorvelGUIReleaseInfoData();
    QVERIFY(source.fetch(release, found));
    QVERIFY(!found);
    QCOMPARE(release.major, 0);

    // A failed call makes fetch return false.
    QVERIFY(service.injectFault(QStringLiteral("GetLastQuorvelGUIReleaseInfo fail 1")));
    QVERIFY(!source.fetch(release, found));
}

void TestStartup::releaseCheckAgainstTheDataService_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    // After two failures the third call answers with the demo release, which is newer than 1.0.0.
    // The empty message shows it has no notes, and the default recorder declines.
    QTest::newRow("two failures: the update is offered") << 2 << QStringList{"update:"} << QStringList();
    QTest::newRow("three failures: no connection") << 3 << QStringList() << QStringList{Connect};
}

void TestStartup::releaseCheckAgainstTheDataService()
{
    QFETCH(int, failures);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);

    DevService service;
    QString error;
    QVERIFY2(service.start(&error), qPrintable(error));
    // The program folder points at the service, with its secrets.
    writeFile(m_Folder->filePath(QStringLiteral("version.txt")),
        "Quorvel Explorer\ntrue\n1.0.0\n" + service.endpoint().toUtf8() + "\n");
    writeFile(m_Folder->filePath(QStringLiteral("quorvel.ini")),
        "[DataService]\nAccount=" + service.account().toUtf8() + "\nPassword=" + service.password().toUtf8()
            + "\nPassPhrase=" + service.passPhrase().toUtf8() + "\n");
    // The service fails that many release calls before answering.
    QVERIFY(service.injectFault(QStringLiteral("GetLastQuorvelGUIReleaseInfo fail %1").arg(failures)));

    RecordingSteps recorder;
    ServiceReleaseSource releases;
    InstanceGuard guard(uniqueServerName());
    PromptRecorder prompts;
    StartupSequence startup(recorder, releases, guard);
    startup.setProgramFolder(m_Folder->path());
    QCOMPARE(startup.run({QStringLiteral("quorvel-explorer")}), 0);
    QCOMPARE(recorder.log, steps);
    QCOMPARE(prompts.texts(), messages);
    // Two waits in both rows: the waits between calls. The declined update ends the run before any
    // ready wait.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
