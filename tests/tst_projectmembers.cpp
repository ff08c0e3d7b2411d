// The project members dialog against a devservice process on a fresh copy of the demo databases:
// project 1 of "DemoValley" has the demo user, the viewer and the hydrologist as members.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/ProjectMember.h"

#include <QTest>

#include <memory>

namespace {

QStringList rowsOf(const QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows.append(table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text());
    return rows;
}

} // namespace

// The tests share one devservice and one application data object. init resets the user and the
// project before each test because noMembersShown changes them.
class TestProjectMembers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void membersOfTheProject();
    void memberWithoutLastName();
    void noMembersShown_data();
    void noMembersShown();

private:
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
};

void TestProjectMembers::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
}

void TestProjectMembers::init()
{
    // Clears failures set by an earlier test, such as the GetProjectUsers rows of noMembersShown.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_App->m_DatabaseName = "DemoValley";
    ZProject valley;
    valley.m_ProjectID = 1;
    valley.m_Name = QStringLiteral("Sacramento Valley Demo");
    ZProject south;
    south.m_ProjectID = 2;
    south.m_Name = QStringLiteral("Valley South");
    // The list is in reverse id order, so the label can show "Sacramento Valley Demo" for project
    // 1 only if the dialog looks projects up by id rather than by position.
    m_App->m_DBProject.m_Projects = {south, valley};
}

void TestProjectMembers::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestProjectMembers::membersOfTheProject()
{
    PromptRecorder prompts;
    // The dialog loads its members while it is constructed, so the table is filled with no further
    // call.
    ProjectMember dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Members"));
    QCOMPARE(dialog.labelProjectName->text(), QStringLiteral("Sacramento Valley Demo"));
    QCOMPARE(rowsOf(dialog.pTableWidget),
             (QStringList{"Dana Demo|demo@example.org", "Hana Hydro|hydro@example.org", "Vic Viewer|viewer@example.org"}));
    QCOMPARE(dialog.pTableWidget->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(dialog.pTableWidget->horizontalHeaderItem(1)->text(), QStringLiteral("Email"));
    QCOMPARE(dialog.pTableWidget->columnWidth(0), 150);
    // Read only: cells are neither selectable nor editable.
    QCOMPARE(dialog.pTableWidget->item(1, 1)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
    QVERIFY(dialog.pTableWidget->verticalHeader()->isHidden());
    // The email button is both hidden and disabled.
    QVERIFY(dialog.buttonEmail->isHidden());
    QVERIFY(!dialog.buttonEmail->isEnabled());
    QVERIFY(prompts.messages.isEmpty());
}

void TestProjectMembers::memberWithoutLastName()
{
    const QString valley = m_Service.databaseFile(QStringLiteral("DemoValley"));
    // The last name is cleared only while the dialog is built, since members are read in its
    // constructor. It is put back at once so later tests see the demo data.
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("update [User] set LastName = NULL where UserId = 2")));
    ProjectMember dialog;
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("update [User] set LastName = 'Viewer' where UserId = 2")));
    // A null last name leaves the first name followed by a space.
    QVERIFY(rowsOf(dialog.pTableWidget).contains(QStringLiteral("Vic |viewer@example.org")));
}

void TestProjectMembers::noMembersShown_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("projectName");
    // The viewer belongs to project 1 only, and sees no other project's members.
    QTest::newRow("not a member") << 2 << 2 << "" << "Valley South";
    // Project 9 is not in m_Projects, so the label stays empty.
    QTest::newRow("no such project") << 9 << 1 << "" << "";
    // "fail 1" makes the call fail and "omit 1" answers without a result. In both cases the table
    // stays empty with both headers and no message appears.
    QTest::newRow("call fails") << 1 << 1 << "GetProjectUsers fail 1" << "Sacramento Valley Demo";
    QTest::newRow("no result") << 1 << 1 << "GetProjectUsers omit 1" << "Sacramento Valley Demo";
}

void TestProjectMembers::noMembersShown()
{
    QFETCH(int, project);
    QFETCH(int, user);
    QFETCH(QString, fault);
    QFETCH(QString, projectName);
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    // Project and user are set after any failure is requested and before the dialog reads them.
    m_App->m_UserData->m_ProjectID = project;
    m_App->m_UserData->m_UserID = user;
    PromptRecorder prompts;
    ProjectMember dialog;
    QCOMPARE(dialog.labelProjectName->text(), projectName);
    QCOMPARE(dialog.pTableWidget->rowCount(), 0);
    QCOMPARE(dialog.pTableWidget->columnCount(), 2);
    QCOMPARE(dialog.pTableWidget->horizontalHeaderItem(1)->text(), QStringLiteral("Email"));
    QVERIFY(prompts.messages.isEmpty());
}

QTEST_MAIN(TestProjectMembers)
#include "tst_projectmembers.moc"
