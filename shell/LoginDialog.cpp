/*
 * Logs a user in to a database and project in three stages, all driven by OK_Clicked. First,
 * GetDatabaseList checks the credentials and returns the reachable databases, keyed by id with
 * their names as values. Second, the project comes from a given or most recent project file
 * checked by CheckProjectFile, or else from chooseProject. Third, loadUser fills the shared user
 * data of g_AppData. Only after all three succeed are the settings written, the user's preferences
 * loaded and the dialog accepted. Each failure restores the caller's project file and leaves the
 * dialog open for another try.
 */
#include "shell/LoginDialog.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"
#include "shell/SwitchProject.h"

#include <QFileInfo>
#include <QPixmap>
#include <QSettings>

namespace {

// The values of the user row, in the order of the query.
enum UserColumn { UserIdColumn, FirstNameColumn, LastNameColumn, UserNameColumn, PasswordColumn,
                  // UserColumnCount, seven, is both the column count asked of getContent and the
                  // fewest tab-separated fields a user row must have.
                  OrganizationColumn, UnitSystemColumn, UserColumnCount };

// Read from the main window's versioned settings group; empty when no file was ever recorded.
QString recentProjectFile()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    return settings.value(XDialogSettings::versionGroup(QStringLiteral("MainWindow"))
                              + QStringLiteral("/mostRecentQuorvelFile"),
                          QString())
        .toString();
}

} // namespace

LoginDialog::LoginDialog(QWidget* parent, bool forceProjectChoice, QString projectFile, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_ProjectFile(projectFile), m_ForceProjectChoice(forceProjectChoice)
{
    setupUi(this);
    setWindowTitle(tr("Quorvel Explorer Login"));
    connect(buttonOk, &QPushButton::clicked, this, &LoginDialog::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &LoginDialog::Cancel_Clicked);
    connect(cbRememberUserName, &QCheckBox::stateChanged, this, &LoginDialog::cbRememberUserNameChanged);
    connect(lePassword, &QLineEdit::textChanged, this, &LoginDialog::passwordChanged);
    connect(leLogin, &QLineEdit::textChanged, this, &LoginDialog::userNameChanged);
    init();
}

void LoginDialog::init()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    const QString login = settings.value(QStringLiteral("login"), QString()).toString();
    const bool remember = settings.value(QStringLiteral("remember"), false).toBool();
    const bool openMostRecent = settings.value(QStringLiteral("openMostRecent"), false).toBool();

    pixmapLabel2->setPixmap(QPixmap(QStringLiteral(":/images/qvx.png")));
    leLogin->setText(login);
    // The password is never remembered, so after init OK stays disabled until one is typed.
    lePassword->setText(QString());
    cbRememberUserName->setChecked(remember);
    cbOpenMostRecent->setChecked(openMostRecent);
    enableOk();

    if (!login.simplified().isEmpty() && !lePassword->text().simplified().isEmpty())
        buttonOk->setFocus();
    else if (!login.simplified().isEmpty())
        lePassword->setFocus();

    const QString recent = recentProjectFile();
    // Opening the most recent file is offered only when no project file was passed in and the
    // recorded file still exists.
    cbOpenMostRecent->setEnabled(m_ProjectFile.simplified().isEmpty() && !recent.isEmpty()
                                 && QFileInfo::exists(recent));
}

void LoginDialog::languageChange()
{
    retranslateUi(this);
    setWindowTitle(tr("Quorvel Explorer Login"));
}

void LoginDialog::Cancel_Clicked()
{
    reject();
}

void LoginDialog::cbRememberUserNameChanged(int)
{
}

void LoginDialog::passwordChanged(QString)
{
    enableOk();
}

void LoginDialog::userNameChanged(QString)
{
    enableOk();
}

void LoginDialog::enableOk()
{
    buttonOk->setEnabled(!leLogin->text().isEmpty() && !lePassword->text().isEmpty());
}

void LoginDialog::OK_Clicked()
{
    // Each return path hands this flag back to restoreCursor, so the wait cursor set here is
    // undone before the method leaves.
    bool waiting = XUtility::setWaitCursor();
    m_UserName = leLogin->text().simplified();
    m_Password = lePassword->text().simplified();
    // Restored on each failure, so a retry starts from the file the caller passed rather than from
    // the most recent one or a cleared value.
    const QString previousFile = m_ProjectFile;

    // An empty map is the only sign here that the credentials were refused.
    const QMap<QString, QString> databases = g_AppData->GetDatabaseList(m_UserName, m_Password);
    if (databases.isEmpty()) {
        XUtility::restoreCursor(waiting);
        XPrompt::warning(this, g_AppData->m_ApplicationName, tr("We're sorry, your entry is not valid. \n\n"));
        return;
    }

    // A checked box overrides the passed file. A path that is not an existing file is cleared, and
    // the project is then chosen instead.
    if (cbOpenMostRecent->isChecked())
        m_ProjectFile = recentProjectFile();
    if (!QFileInfo(m_ProjectFile).isFile())
        m_ProjectFile.clear();

    // The suffix is compared upper-cased, so any letter case of the extension counts.
    if (!m_ProjectFile.isEmpty()
        && QFileInfo(m_ProjectFile).suffix().toUpper() == QLatin1String("QUORVEL")) {
        int project = 0;
        int database = 0;
        // The file's project and database ids arrive through the out-parameters; on false the
        // dialog stays open.
        if (!g_AppData->CheckProjectFile(m_ProjectFile, m_UserName, m_Password, &project, &database)) {
            XUtility::restoreCursor(waiting);
            m_ProjectFile = previousFile;
            return;
        }
        m_ProjectID = project;
        m_DatabaseID = database;
    } else {
        m_ProjectFile.clear();
        // Cleared so that chooseProject derives the flag from the settings and from the number of
        // choices.
        m_SetDefault = false;
        // The wait cursor is lifted before chooseProject because that may show a dialog, and it is
        // set again afterwards.
        XUtility::restoreCursor(waiting);
        if (!chooseProject(databases)) {
            m_ProjectFile = previousFile;
            return;
        }
        waiting = XUtility::setWaitCursor();
    }

    if (!loadUser(databases)) {
        XUtility::restoreCursor(waiting);
        XPrompt::warning(this, g_AppData->m_ApplicationName, tr("Login failed! \n\n"));
        m_ProjectFile = previousFile;
        return;
    }
    // Settings are written only after a successful login, so failed tries never change the
    // remembered ids.
    writeSettings();

    // Preferences are loaded for the user id that loadUser just set, and three of them are copied
    // into g_AppData.
    g_Preferences.Load(g_AppData->m_UserData->m_UserID);
    g_AppData->m_NonDetectOption = g_Preferences.NonDetectOption;
    g_AppData->m_WQStandardID = g_Preferences.WQStandardID;
    g_AppData->m_SoilStandardID = g_Preferences.SoilStandardID;
    g_AppData->StartCheckTimer(300000);

    XUtility::restoreCursor(waiting);
    accept();
}

// Looks up the user's id in the named database by name and password, then returns the distinct ids
// of the active projects linked to that id, one column per row. An empty name gives an empty list.
QStringList LoginDialog::activeProjects(const QString& databaseName) const
{
    if (databaseName.isEmpty())
        return QStringList();
    const QString userId = XUtility::getScalar(
        QStringLiteral("Use Quorvel; select userid from ") + databaseName
        + QStringLiteral(".[dbo].[user] where [password] = ") + XUtility::sqlString(m_Password)
        + QStringLiteral(" and [username] = ") + XUtility::sqlString(m_UserName));
    // Only a number the service answered goes back into the next text.
    bool numeric = false;
    const int id = userId.toInt(&numeric);
    if (!numeric)
        return QStringList();
    return XUtility::getContent(
        QStringLiteral("Use Quorvel; select distinct p.projectid from ") + databaseName
            + QStringLiteral(".[dbo].ProjectUser as pu, ") + databaseName
            + QStringLiteral(".[dbo].Project as p where p.IsActive = 1 and pu.ProjectID = p.ProjectID and  UserID = ")
            + QString::number(id),
        1, true);
}

bool LoginDialog::chooseProject(const QMap<QString, QString>& databases)
{
    bool waiting = XUtility::setWaitCursor();
    // databases is not empty here, because OK_Clicked returns on an empty map before calling this;
    // firstKey needs at least one entry.
    const QString firstDatabase = databases.firstKey();
    // Fallback for when the first database lists no active project for the user.
    QString defaultProject = QStringLiteral("1");
    const QStringList projects = activeProjects(databases.value(firstDatabase));
    if (!projects.isEmpty())
        defaultProject = projects.first();

    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        // Remembered ids default to the first database and its first active project; a stored
        // value that is not a number becomes 0.
        m_DatabaseID = settings.value(QStringLiteral("DatabaseID"), firstDatabase).toInt();
        m_ProjectID = settings.value(QStringLiteral("ProjectID"), defaultProject).toInt();
        m_SetDefault = settings.value(QStringLiteral("setDefault"), false).toBool();
    }
    // A remembered database that the service no longer lists falls back to the first one.
    if (databases.value(QString::number(m_DatabaseID)).isEmpty())
        m_DatabaseID = firstDatabase.toInt();

    const QStringList projectList = activeProjects(databases.value(QString::number(m_DatabaseID)));
    // Example: one database with exactly one active project makes single true, which sets the flag
    // and forces those two ids, so the picker is skipped unless a choice was forced.
    const bool single = databases.size() == 1 && projectList.size() == 1;
    if (!m_SetDefault)
        m_SetDefault = single;
    if (single) {
        m_DatabaseID = firstDatabase.toInt();
        m_ProjectID = defaultProject.toInt();
    }
    XUtility::restoreCursor(waiting);

    // The picker is skipped only when a default is set and the ids point at a listed database and
    // at one of its active projects.
    if (!m_ForceProjectChoice && m_SetDefault && databases.contains(QString::number(m_DatabaseID))
        && projectList.contains(QString::number(m_ProjectID)))
        return true;

    SwitchProject choice(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    choice.setData(databases, m_DatabaseID, m_ProjectID, m_SetDefault, m_UserName, m_Password);
    choice.setWindowTitle(tr("Quorvel - Select Project"));
    // With Cancel hidden, closing the picker without accepting is what makes this return false.
    choice.buttonCancel->hide();
    if (choice.exec() != QDialog::Accepted)
        return false;
    // The picker's choices overwrite the ids and the default flag.
    choice.getData(m_DatabaseID, m_ProjectID, m_SetDefault);
    return true;
}

bool LoginDialog::loadUser(const QMap<QString, QString>& databases)
{
    const QString name = databases.value(QString::number(m_DatabaseID));
    // A database the service did not list for these credentials is never named in a text.
    if (name.isEmpty())
        return false;
    // The application's database name is switched before the queries and restored when no user row
    // comes back.
    const std::string previousDatabase = g_AppData->m_DatabaseName;
    g_AppData->m_DatabaseName = name.toStdString();

    const QStringList rows = XUtility::getContent(
        QStringLiteral("use ") + name
            + QStringLiteral("; Select UserId, FirstName, LastName, UserName, [Password], OrganizationID, UnitSystemID"
                             " from [User] where IsAuthorized = 1 and UserName = ")
            + XUtility::sqlString(m_UserName) + QStringLiteral(" and [Password] = ") + XUtility::sqlString(m_Password),
        UserColumnCount, true);
    // Only the first matching row is used; its fields are tab-separated in the query's column
    // order.
    const QStringList row = rows.isEmpty() ? QStringList() : rows.first().split(QLatin1Char('\t'));
    if (row.size() < UserColumnCount) {
        g_AppData->m_DatabaseName = previousDatabase;
        return false;
    }
    const int userId = row[UserIdColumn].toInt();
    // Role ids arrive one per row and become user.m_RoleIDs below.
    const QStringList roles = XUtility::getContent(
        QStringLiteral("use %1; select userroleid from userInRole where userid = %2").arg(name).arg(userId), 1, true);

    UserData& user = *g_AppData->m_UserData;
    user.m_UserID = userId;
    user.m_OrganizationID = row[OrganizationColumn].toInt();
    user.m_FullName = row[FirstNameColumn] + QLatin1Char(' ') + row[LastNameColumn];
    user.m_UserName = row[UserNameColumn];
    // The password that matched, not the row's value: the service may keep a stored form of it
    // there, which no later credential block or text could use.
    user.m_Password = m_Password;
    user.m_UnitSystemID = row[UnitSystemColumn].toInt();
    user.m_ProjectID = m_ProjectID;
    user.m_DatabaseID = m_DatabaseID;
    user.m_ProjectMap = databases;
    user.m_RoleIDs.clear();
    for (const QString& role : roles)
        user.m_RoleIDs.append(role.toInt());
    // The user is a data manager when at least one row of UserInDMRole links this id to role 1 or
    // 99.
    user.m_IsDataManager = XUtility::getScalar(QStringLiteral("use ") + name
                                               + QStringLiteral("; select count(*) from UserInDMRole where"
                                                                " (DMUserRoleID = 1 OR DMUserRoleID = 99) AND UserID = ")
                                               + QString::number(userId))
                               .toInt()
        > 0;

    // A user without a stored default project or database gets the chosen one as default, even
    // when the flag was off.
    if (!m_SetDefault && (user.m_DefaultProjectID == 0 || user.m_DefaultDatabaseID == 0))
        m_SetDefault = true;
    if (m_SetDefault) {
        user.m_DefaultProjectID = m_ProjectID;
        user.m_DefaultDatabaseID = m_DatabaseID;
    }
    return true;
}

// The ids are written as text and read back with toInt in chooseProject. The login name is saved
// only while the remember box is checked, so unchecking it clears a saved name.
void LoginDialog::writeSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("DatabaseID"), QString::number(m_DatabaseID));
    settings.setValue(QStringLiteral("ProjectID"), QString::number(m_ProjectID));
    settings.setValue(QStringLiteral("setDefault"), m_SetDefault);
    settings.setValue(QStringLiteral("remember"), cbRememberUserName->isChecked());
    settings.setValue(QStringLiteral("openMostRecent"), cbOpenMostRecent->isChecked());
    settings.setValue(QStringLiteral("login"), cbRememberUserName->isChecked() ? m_UserName : QString());
}
