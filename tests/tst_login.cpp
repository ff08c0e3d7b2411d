// The login dialog against a devservice process on a fresh copy of the demo databases: the fields
// and their focus, refused entries, the settling of the database and project (remembered choice,
// choice dialog, project file), and what a login leaves in the application state and settings.
// Demo users: "viewer" (database 2 with one active project), "hydro" (databases 10 and 2, several
// projects in each, a closed one too), "o'neil" (database 10, one project).
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "framework/XDialogSettings.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/LoginDialog.h"
#include "shell/SwitchProject.h"

#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

using DatabaseMap = QMap<QString, QString>;

namespace {

// The spaces and blank lines at the end are part of the texts that the prompts are compared with.
const QString NotValidText = QStringLiteral("We're sorry, your entry is not valid. \n\n");
const QString LoginFailedText = QStringLiteral("Login failed! \n\n");
// Read and written under the MainWindow version group, through recentGroupKey().
const QString RecentKey = QStringLiteral("mostRecentQuorvelFile");

// The login with its state in view.
class ProbeLogin : public LoginDialog
{
public:
    // The dialog gets no parent. The force flag and project file are handed on as given, and the
    // using declarations expose the protected state the tests check.
    explicit ProbeLogin(const QString& projectFile = QString(), bool force = false)
        : LoginDialog(nullptr, force, projectFile)
    {
    }
    using LoginDialog::m_ProjectFile;
    using LoginDialog::m_SetDefault;

    // Types the entries and clicks OK; whether the dialog accepted.
    bool login(const QString& user, const QString& password)
    {
        // Resetting to Rejected first keeps an Accepted left over from an earlier try from being
        // read as a new success. The result is read once click() returns, after the OK handler and
        // any choice dialog it opened have finished.
        setResult(QDialog::Rejected);
        leLogin->setText(user);
        lePassword->setText(password);
        buttonOk->click();
        return result() == QDialog::Accepted;
    }
};

// Answers the project choice dialog once it is up, after noting what it shows.
class ChoiceAnswer
{
public:
    // Every 5 ms the timer looks for a visible SwitchProject among the top-level windows. The
    // title, Cancel visibility and both combo texts are recorded before `before` runs, so they
    // show what the dialog offered rather than what `before` changed. The timer stops at the first
    // dialog found, so it answers only once. If no dialog ever appears, shown stays false, which
    // tests use to show no choice was asked.
    explicit ChoiceAnswer(bool accept = true, std::function<void(SwitchProject&)> before = nullptr)
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, accept, before]() {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                SwitchProject* dialog = qobject_cast<SwitchProject*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                m_Timer.stop();
                shown = true;
                title = dialog->windowTitle();
                cancelVisible = dialog->buttonCancel->isVisible();
                database = dialog->cbDatabase->currentText();
                project = dialog->cbProject->currentText();
                if (before)
                    before(*dialog);
                if (accept)
                    dialog->accept();
                else
                    dialog->reject();
                return;
            }
        });
        m_Timer.start();
    }

    bool shown = false;
    // Starts as true, so a check that Cancel was hidden fails unless a dialog was really seen.
    bool cancelVisible = true;
    QString title;
    QString database;
    QString project;

private:
    QTimer m_Timer;
};

// Opens the INI file again on each call. A key never written gives an invalid QVariant, which the
// tests use to show that a failed login stored nothing.
QVariant setting(const QString& key)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    return settings.value(key);
}

// QSettings writes its values out when it is destroyed at the end of this function, so the dialog
// built afterwards reads them.
void writeSettings(const QVariantMap& values)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        settings.setValue(it.key(), it.value());
}

QString recentGroupKey()
{
    return XDialogSettings::versionGroup(QStringLiteral("MainWindow")) + QLatin1Char('/') + RecentKey;
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void okNeedsBothFields_data();
    void okNeedsBothFields();
    void initialState_data();
    void initialState();

    void refusedEntryStaysOpen_data();
    void refusedEntryStaysOpen();
    void userWithoutAuthorisedRowFails();
    void choiceClosedWithoutOkStaysOpen();

    void databaseAndProjectResolution_data();
    void databaseAndProjectResolution();
    void projectFileDecides_data();
    void projectFileDecides();
    void refusedProjectFileKeepsThePath();

    void userStateAfterLogin_data();
    void userStateAfterLogin();
    void laterLoginKeepsDefaultsUnlessAsked();
    void quotedNameLogsIn();

private:
    // A project file whose global-data block names the project and database.
    QString projectFile(const QString& suffix, int project, int database);

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QTemporaryDir m_Files;
    int m_FileCount = 0;
};

// The single devservice process and GAppData serve every test in the run. The wait given to
// ServiceAttempt does nothing, and cleanupTestCase puts back a default Wait.
void TestLogin::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    // The name appears in the dialog title as "Quorvel Explorer Login" and as the title of the
    // prompts.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

// Each test starts logged out: no settings file, empty user data and database name, no check
// timer, default preferences and no faults in the service.
void TestLogin::init()
{
    QFile::remove(XDialogSettings::fileName());
    *m_App->m_UserData = UserData();
    m_App->m_DatabaseName.clear();
    // The timer is killed only when there is one; the id is then zeroed, since later tests check
    // it against 0.
    if (m_App->m_CheckTimerId)
        m_App->killTimer(m_App->m_CheckTimerId);
    m_App->m_CheckTimerId = 0;
    m_App->m_CheckTimerInterval = 0;
    g_Preferences = PreferencesData();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestLogin::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

QString TestLogin::projectFile(const QString& suffix, int project, int database)
{
    // The counter gives each call a new name within m_Files, for example project1.quorvel and then
    // project2.txt.
    const QString path = m_Files.filePath(QStringLiteral("project%1%2").arg(++m_FileCount).arg(suffix));
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    // The block is written in Qt 4.6 stream format. The project and database ids are its last two
    // fields.
    out.setVersion(QDataStream::Qt_4_6);
    out << QStringLiteral("hills") << path << QString() << QStringLiteral("1.25") << qint32(21)
        << QStringLiteral("Hana Hydro") << qint32(project) << qint32(database);
    // The blob goes into the store at that path, under GlobalData in Objects.
    ObjectStore store(path, false);
    store.putBlob(QStringLiteral("GlobalData"), block, QStringLiteral("Objects"));
    return path;
}

void TestLogin::okNeedsBothFields_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both") << "demo" << "x" << true;
    QTest::newRow("no password") << "demo" << "" << false;
    QTest::newRow("no user name") << "" << "x" << false;
    QTest::newRow("neither") << "" << "" << false;
    // Blanks are text here; the login simplifies only what it sends.
    QTest::newRow("blanks") << " " << " " << true;
}

void TestLogin::okNeedsBothFields()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    // Both fields start empty, so OK starts disabled.
    ProbeLogin dialog;
    QVERIFY(!dialog.buttonOk->isEnabled());
    dialog.leLogin->setText(user);
    dialog.lePassword->setText(password);
    QCOMPARE(dialog.buttonOk->isEnabled(), enabled);
    // Each edit re-evaluates it.
    dialog.lePassword->clear();
    QVERIFY(!dialog.buttonOk->isEnabled());
}

void TestLogin::initialState_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("openMostRecent");
    QTest::addColumn<bool>("recentExists");
    QTest::addColumn<bool>("commandLineFile");
    QTest::addColumn<bool>("passwordFocused");
    QTest::addColumn<bool>("recentEnabled");
    // A remembered name moves the focus to the password and keeps "open most recent" enabled.
    QTest::newRow("remembered name") << "hydro" << true << true << false << true << true;
    QTest::newRow("nothing remembered") << "" << false << true << false << false << true;
    // The recent file named in the settings does not exist, so its checkbox is disabled.
    QTest::newRow("recent file gone") << "hydro" << true << false << false << true << false;
    // A project file on the command line disables "open most recent" even though the recent file
    // exists.
    QTest::newRow("file on the command line") << "" << true << true << true << false << false;
}

void TestLogin::initialState()
{
    QFETCH(QString, remembered);
    QFETCH(bool, openMostRecent);
    QFETCH(bool, recentExists);
    QFETCH(bool, commandLineFile);
    QFETCH(bool, passwordFocused);
    QFETCH(bool, recentEnabled);
    const QString recent = m_Files.filePath(QStringLiteral("recent.quorvel"));
    // The recent file is removed first, then created empty only when the row asks for it.
    QFile::remove(recent);
    if (recentExists) {
        QFile file(recent);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // "remember" is set only when a name is given.
    writeSettings({{"login", remembered}, {"remember", !remembered.isEmpty()}, {"openMostRecent", openMostRecent},
                   {recentGroupKey(), recent}});

    ProbeLogin dialog(commandLineFile ? projectFile(QStringLiteral(".quorvel"), 1, 2) : QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvel Explorer Login"));
    QCOMPARE(dialog.leLogin->text(), remembered);
    QVERIFY(dialog.lePassword->text().isEmpty());
    QCOMPARE(dialog.cbRememberUserName->isChecked(), !remembered.isEmpty());
    QCOMPARE(dialog.cbOpenMostRecent->isChecked(), openMostRecent);
    QCOMPARE(dialog.cbOpenMostRecent->isEnabled(), recentEnabled);
    // With a remembered name the password is next; otherwise the focus is left alone.
    QCOMPARE(dialog.focusWidget() == dialog.lePassword, passwordFocused);
    QVERIFY(dialog.focusWidget() != dialog.buttonOk);
    QVERIFY(!dialog.buttonOk->isEnabled());
    dialog.lePassword->setText(QStringLiteral("x"));
    // Typing a password enables OK only when the name was already filled in from the settings.
    QCOMPARE(dialog.buttonOk->isEnabled(), !remembered.isEmpty());
}

void TestLogin::refusedEntryStaysOpen_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "hydro" << "hills-fire";
    QTest::newRow("former user") << "former" << "former-pass";
    // The quote in the name or the password must not change which users match; both entries are
    // refused.
    QTest::newRow("name closing its literal") << "' or '1'='1" << "x";
    QTest::newRow("password closing its literal") << "hydro" << "' or '1'='1";
}

void TestLogin::refusedEntryStaysOpen()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    // PromptRecorder captures the messages so the test can check their text, kind and title.
    PromptRecorder prompts;
    ProbeLogin dialog;
    QVERIFY(!dialog.login(user, password));
    QCOMPARE(prompts.texts(), QStringList{NotValidText});
    QVERIFY(prompts.messages.first().kind == XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The entries stay as typed; nothing is signed in or written.
    QCOMPARE(dialog.leLogin->text(), user);
    QCOMPARE(dialog.lePassword->text(), password);
    QCOMPARE(m_App->m_UserData->m_UserID, 0);
    // An invalid DatabaseID shows that nothing was written to the settings.
    QVERIFY(!setting(QStringLiteral("DatabaseID")).isValid());

    // The dialog takes a second try.
    QVERIFY(dialog.login(QStringLiteral("viewer"), QStringLiteral("viewer-pass")));
}

void TestLogin::userWithoutAuthorisedRowFails()
{
    const QString hills = m_Service.databaseFile(QStringLiteral("DemoHills"));
    PromptRecorder prompts;
    // With force set, the choice dialog appears even for a user with a remembered default.
    ProbeLogin dialog(QString(), true);
    {
        // The user's access to the chosen database ends while the choice is up.
        ChoiceAnswer choice(true, [&hills](SwitchProject&) {
            // Runs while the choice is up and revokes user 21, so the login fails after the choice
            // was made. The message is then LoginFailedText, not NotValidText.
            SqliteFile::exec(hills, QStringLiteral("update [User] set IsAuthorized = 0 where UserId = 21"));
        });
        QVERIFY(!dialog.login(QStringLiteral("hydro"), QStringLiteral("hills-water")));
        QVERIFY(choice.shown);
        QCOMPARE(choice.database, QStringLiteral("DemoHills"));
    }
    // Runs after ChoiceAnswer has gone out of scope and gives user 21 access again, so later tests
    // still log in as hydro.
    QVERIFY(SqliteFile::exec(hills, QStringLiteral("update [User] set IsAuthorized = 1 where UserId = 21")));
    QCOMPARE(prompts.texts(), QStringList{LoginFailedText});
    QCOMPARE(m_App->m_UserData->m_UserID, 0);
    QVERIFY(m_App->m_DatabaseName.empty());
    QVERIFY(!setting(QStringLiteral("DatabaseID")).isValid());
    // The check timer is never started after a failed login.
    QCOMPARE(m_App->m_CheckTimerInterval, 0);
}

void TestLogin::choiceClosedWithoutOkStaysOpen()
{
    const QString file = m_Files.filePath(QStringLiteral("notes.txt"));
    PromptRecorder prompts;
    // notes.txt does not exist and is not a project file; nothing is remembered, so the choice
    // dialog comes up.
    ProbeLogin dialog(file);
    ChoiceAnswer choice(false);
    QVERIFY(!dialog.login(QStringLiteral("hydro"), QStringLiteral("hills-water")));
    QVERIFY(choice.shown);
    QVERIFY(prompts.messages.isEmpty());
    // Closing the choice without OK shows no message and keeps the path given to the dialog.
    QCOMPARE(dialog.m_ProjectFile, file);
    QCOMPARE(m_App->m_UserData->m_UserID, 0);
    QVERIFY(!setting(QStringLiteral("DatabaseID")).isValid());
}

void TestLogin::databaseAndProjectResolution_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QVariantMap>("remembered");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("shownDatabase");
    QTest::addColumn<QString>("shownProject");
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("project");

    const QString hydro = QStringLiteral("hydro");
    const QString hydroPass = QStringLiteral("hills-water");
    QTest::newRow("one database, one project")
        << "viewer" << "viewer-pass" << QVariantMap() << false << false << "" << "" << 2 << 1;
    // The single choice there is wins over what was remembered.
    QTest::newRow("one database, one project, remembered other")
        << "viewer" << "viewer-pass" << QVariantMap{{"DatabaseID", "2"}, {"ProjectID", "7"}} << false << false << ""
        << "" << 2 << 1;
    // Nothing remembered: the first database in text order ("10" before "2") and its first project.
    QTest::newRow("several, nothing remembered")
        << hydro << hydroPass << QVariantMap() << false << true << "DemoHills" << "Foothill Recharge" << 10 << 1;
    // A remembered default with setDefault true is used without asking.
    QTest::newRow("remembered default")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "2"}, {"ProjectID", "2"}, {"setDefault", true}} << false
        << false << "" << "" << 2 << 2;
    // Database 7 is not one of hydro's, so database 10 is taken and project 2 is kept without
    // asking.
    QTest::newRow("remembered database not listed")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "7"}, {"ProjectID", "2"}, {"setDefault", true}} << false
        << false << "" << "" << 10 << 2;
    // Project 3 is inactive, so the dialog opens on DemoValley and its first project, and
    // accepting gives 2 and 1.
    QTest::newRow("remembered project inactive")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "2"}, {"ProjectID", "3"}, {"setDefault", true}} << false
        << true << "DemoValley" << "Sacramento Valley Demo" << 2 << 1;
    // Project 9 is not in database 10. The dialog opens on DemoHills showing Bear Creek, and
    // accepting gives 10 and 2.
    QTest::newRow("remembered project not in the database")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "10"}, {"ProjectID", "9"}, {"setDefault", true}} << false
        << true << "DemoHills" << "Bear Creek" << 10 << 2;
    // Without setDefault the remembered ids are only preselected; the dialog still asks.
    QTest::newRow("remembered without default")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "2"}, {"ProjectID", "2"}} << false << true << "DemoValley"
        << "Valley South" << 2 << 2;
    QTest::newRow("forced choice")
        << hydro << hydroPass << QVariantMap{{"DatabaseID", "2"}, {"ProjectID", "2"}, {"setDefault", true}} << true
        << true << "DemoValley" << "Valley South" << 2 << 2;
}

void TestLogin::databaseAndProjectResolution()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QVariantMap, remembered);
    QFETCH(bool, force);
    QFETCH(bool, asked);
    QFETCH(QString, shownDatabase);
    QFETCH(QString, shownProject);
    QFETCH(int, database);
    QFETCH(int, project);
    writeSettings(remembered);

    PromptRecorder prompts;
    ProbeLogin dialog(QString(), force);
    // The choice is accepted unchanged, so the ids are those the dialog preselected.
    ChoiceAnswer choice;
    QVERIFY(dialog.login(user, password));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(choice.shown, asked);
    if (asked) {
        QCOMPARE(choice.title, QStringLiteral("Quorvel - Select Project"));
        // The choice at login has no Cancel button.
        QVERIFY(!choice.cancelVisible);
        QCOMPARE(choice.database, shownDatabase);
        QCOMPARE(choice.project, shownProject);
    }
    QCOMPARE(m_App->m_UserData->m_DatabaseID, database);
    QCOMPARE(m_App->m_UserData->m_ProjectID, project);
    // The ids are stored in the settings as text.
    QCOMPARE(setting(QStringLiteral("DatabaseID")).toString(), QString::number(database));
    QCOMPARE(setting(QStringLiteral("ProjectID")).toString(), QString::number(project));
    // The first login of a run makes its choice the default.
    QCOMPARE(setting(QStringLiteral("setDefault")).toBool(), true);
    QCOMPARE(m_App->m_UserData->m_DefaultDatabaseID, database);
    QCOMPARE(m_App->m_UserData->m_DefaultProjectID, project);
}

void TestLogin::projectFileDecides_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("openMostRecent");
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("project");
    // The suffix is matched without regard to case; the file's project 2 in database 2 wins over
    // the remembered 10 and 1.
    QTest::newRow("upper case") << ".QUORVEL" << false << 2 << 2;
    QTest::newRow("lower case") << ".quorvel" << false << 2 << 2;
    // The dialog gets no path here; the file comes from the recent entry in the settings.
    QTest::newRow("most recent file") << ".quorvel" << true << 2 << 2;
    // Another suffix is no project file: the remembered default applies.
    QTest::newRow("other suffix") << ".txt" << false << 10 << 1;
}

void TestLogin::projectFileDecides()
{
    QFETCH(QString, suffix);
    QFETCH(bool, openMostRecent);
    QFETCH(int, database);
    QFETCH(int, project);
    const QString file = projectFile(suffix, 2, 2);
    writeSettings({{"DatabaseID", "10"}, {"ProjectID", "1"}, {"setDefault", true}, {recentGroupKey(), file}});

    PromptRecorder prompts;
    ProbeLogin dialog(openMostRecent ? QString() : file);
    ChoiceAnswer choice;
    // The checkbox is set before login, and its state is saved to the settings.
    dialog.cbOpenMostRecent->setChecked(openMostRecent);
    QVERIFY(dialog.login(QStringLiteral("hydro"), QStringLiteral("hills-water")));
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!choice.shown);
    QCOMPARE(m_App->m_UserData->m_DatabaseID, database);
    QCOMPARE(m_App->m_UserData->m_ProjectID, project);
    QCOMPARE(setting(QStringLiteral("DatabaseID")).toString(), QString::number(database));
    QCOMPARE(setting(QStringLiteral("ProjectID")).toString(), QString::number(project));
    QCOMPARE(setting(QStringLiteral("openMostRecent")).toBool(), openMostRecent);
}

void TestLogin::refusedProjectFileKeepsThePath()
{
    // The viewer is no member of project 2.
    const QString file = projectFile(QStringLiteral(".quorvel"), 2, 2);
    PromptRecorder prompts;
    ProbeLogin dialog(file);
    ChoiceAnswer choice;
    QVERIFY(!dialog.login(QStringLiteral("viewer"), QStringLiteral("viewer-pass")));
    QVERIFY(!choice.shown);
    // One message is shown, and the dialog keeps the project file path for another try.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(dialog.m_ProjectFile, file);
    QCOMPARE(m_App->m_UserData->m_UserID, 0);
    QVERIFY(!setting(QStringLiteral("DatabaseID")).isValid());
}

void TestLogin::userStateAfterLogin_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("dataManager");
    QTest::addColumn<QList<int>>("preferences");     // non-detect option, water standard, soil standard
    QTest::addColumn<QString>("databaseName");
    QTest::addColumn<DatabaseMap>("databases");

    // Database 10 (remembered below): a data manager through role 99, with preferences of her own.
    QTest::newRow("hydro") << "hydro" << "hills-water" << true << 21 << "Hana Hydro" << 1 << QList<int>{14, 19}
                           << true << QList<int>{2, 4, 12} << "DemoHills"
                           << DatabaseMap{{"10", "DemoHills"}, {"2", "DemoValley"}};
    // No preferences stored yet: a new user's.
    QTest::newRow("viewer") << "viewer" << "viewer-pass" << false << 2 << "Vic Viewer" << 2 << QList<int>{11, 103, 104, 203, 204}
                            << false << QList<int>{0, 3, 12} << "DemoValley" << DatabaseMap{{"2", "DemoValley"}};
}

void TestLogin::userStateAfterLogin()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, remember);
    QFETCH(int, userId);
    QFETCH(QString, fullName);
    QFETCH(int, unitSystem);
    QFETCH(QList<int>, roles);
    QFETCH(bool, dataManager);
    QFETCH(QList<int>, preferences);
    QFETCH(QString, databaseName);
    QFETCH(DatabaseMap, databases);
    // Database 10 and project 2 are remembered, and another name is stored under "login".
    writeSettings({{"DatabaseID", "10"}, {"ProjectID", "2"}, {"setDefault", true}, {"login", "someone"}});
    // Role 99 and the opposite data-manager flag are seeded so that the checks show the login
    // replacing them, not keeping them.
    m_App->m_UserData->m_RoleIDs = {99};
    m_App->m_UserData->m_IsDataManager = !dataManager;

    ProbeLogin dialog;
    dialog.cbRememberUserName->setChecked(remember);
    // The entries are simplified.
    QVERIFY(dialog.login(QStringLiteral("  ") + user, password + QStringLiteral(" ")));
    const UserData& data = *m_App->m_UserData;
    QCOMPARE(data.m_UserID, userId);
    QCOMPARE(data.m_FullName, fullName);
    QCOMPARE(data.m_UserName, user);
    // The password is stored without the trailing blank it was typed with.
    QCOMPARE(data.m_Password, password);
    QCOMPARE(data.m_OrganizationID, 2);
    QCOMPARE(data.m_UnitSystemID, unitSystem);
    QCOMPARE(data.m_RoleIDs, roles);
    QCOMPARE(data.m_IsDataManager, dataManager);
    QCOMPARE(data.m_ProjectMap, databases);
    QCOMPARE(QString::fromStdString(m_App->m_DatabaseName), databaseName);
    // The non-detect option, water standard and soil standard come from the user's preferences in
    // the chosen database.
    QCOMPARE((QList<int>{m_App->m_NonDetectOption, m_App->m_WQStandardID, m_App->m_SoilStandardID}), preferences);
    // 300000 ms is five minutes, and the check timer is running.
    QCOMPARE(m_App->m_CheckTimerInterval, 300000);
    QVERIFY(m_App->m_CheckTimerId != 0);
    // When the name is not remembered, no name stays in the settings, not even the earlier
    // "someone".
    QCOMPARE(setting(QStringLiteral("login")).toString(), remember ? user : QString());
    QCOMPARE(setting(QStringLiteral("remember")).toBool(), remember);
    // The checkbox was never ticked, so false is saved.
    QCOMPARE(setting(QStringLiteral("openMostRecent")).toBool(), false);
}

void TestLogin::laterLoginKeepsDefaultsUnlessAsked()
{
    // A run that already has a default: a choice not made the default stays one-off.
    m_App->m_UserData->m_DefaultDatabaseID = 2;
    m_App->m_UserData->m_DefaultProjectID = 1;
    writeSettings({{"DatabaseID", "2"}, {"ProjectID", "2"}});
    // Forced, so the choice is asked despite the existing default. `before` selects the first
    // database, DemoHills (10), and unticks "make default".
    ProbeLogin dialog(QString(), true);
    ChoiceAnswer choice(true, [](SwitchProject& d) {
        d.cbDatabase->setCurrentIndex(0);
        d.cbMakeDefault->setChecked(false);
    });
    QVERIFY(dialog.login(QStringLiteral("hydro"), QStringLiteral("hills-water")));
    QVERIFY(choice.shown);
    // Project 2 exists in the other database too and stays chosen.
    QCOMPARE(m_App->m_UserData->m_DatabaseID, 10);
    QCOMPARE(m_App->m_UserData->m_ProjectID, 2);
    // The run's defaults of 2 and 1 stay as they were.
    QCOMPARE(m_App->m_UserData->m_DefaultDatabaseID, 2);
    QCOMPARE(m_App->m_UserData->m_DefaultProjectID, 1);
    // setDefault is saved as false because the box was unticked.
    QCOMPARE(setting(QStringLiteral("setDefault")).toBool(), false);
}

void TestLogin::quotedNameLogsIn()
{
    PromptRecorder prompts;
    ProbeLogin dialog;
    ChoiceAnswer choice;
    QVERIFY(dialog.login(QStringLiteral("o'neil"), QStringLiteral("shamrock-7")));
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!choice.shown);
    QCOMPARE(m_App->m_UserData->m_UserID, 22);
    QCOMPARE(m_App->m_UserData->m_FullName, QStringLiteral("Owen O'Neil"));
    QCOMPARE(m_App->m_UserData->m_UserName, QStringLiteral("o'neil"));
    QCOMPARE(m_App->m_UserData->m_ProjectID, 2);
    QCOMPARE(m_App->m_UserData->m_RoleIDs, QList<int>{11});
    QVERIFY(!m_App->m_UserData->m_IsDataManager);
    // The query sent has the quote in the name doubled, 'o''neil', and the service saw it only in
    // one getContentClearCode operation.
    QCOMPARE(m_Service.operationsReceiving(
                 QStringLiteral("use DemoHills; Select UserId, FirstName, LastName, UserName, [Password], OrganizationID,"
                                " UnitSystemID from [User] where IsAuthorized = 1 and UserName = 'o''neil' and"
                                " [Password] = 'shamrock-7'")),
             QStringList{"getContentClearCode"});
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
