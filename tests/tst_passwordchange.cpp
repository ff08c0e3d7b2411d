// The password change against a devservice process on a fresh copy of the demo databases: the local
// checks, and SetAllPassword with a wrong and a right current password. The hydrologist signs in to
// two databases, so a change shows in both.
#include "support/DevService.h"
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/SetPasswordDialog.h"

#include <QTest>

#include <memory>

using DatabaseMap = QMap<QString, QString>;

namespace {

const QString FailedText = QStringLiteral("Failed to change the password on the server. Please try it later.");
const DatabaseMap HydroDatabases{{"10", "DemoHills"}, {"2", "DemoValley"}};

} // namespace

// Every test function shares one service process and one GAppData; initTestCase builds them once,
// and init resets the session user, password, recorded waits and injected faults before each test.
class TestPasswordChange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void localChecksKeepTheDialogOpen_data();
    void localChecksKeepTheDialogOpen();
    void failedChangeTriesThreeTimes_data();
    void failedChangeTriesThreeTimes();
    void changeWithTheCurrentPassword();

private:
    // Counts the operations the service reports as receiving "hydro". The service keeps counting
    // across test functions, so tests either expect zero or compare a difference against a count
    // taken first.
    int setAllPasswordCalls() const { return m_Service.operationsReceiving(QStringLiteral("hydro")).size(); }
    // Fills the current and both new-password fields, clicks OK and reports whether the dialog
    // ended accepted.
    bool submit(SetPasswordDialog& dialog, const QString& current, const QString& first, const QString& second);

    // Password changes made on the server persist between test functions. Qt runs the slots in
    // declaration order, so the successful change comes last: the failure tests depend on
    // "hills-water" still being hydro's password.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Every delay ServiceAttempt asks for is appended here instead of being slept, so retries run
    // at once and their intervals can be compared.
    QList<int> m_Waits;
};

void TestPasswordChange::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The recorder captures this, so it must be replaced before the test object goes away;
    // cleanupTestCase does that.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    // Prompts must carry this name as their title, which the local-check test compares.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

void TestPasswordChange::init()
{
    m_Waits.clear();
    // "clear" drops a fault left by the service-failing row, so it cannot affect the next test.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    m_App->m_UserData->m_UserName = QStringLiteral("hydro");
    // The tests read m_Password back afterwards to see whether the session took the new password.
    m_App->m_UserData->m_Password = QStringLiteral("hills-water");
}

void TestPasswordChange::cleanupTestCase()
{
    m_App.reset();
    // Hands ServiceAttempt an empty Wait in place of the recorder that captures this and m_Waits.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

bool TestPasswordChange::submit(SetPasswordDialog& dialog, const QString& current, const QString& first,
                                const QString& second)
{
    // Presetting Rejected makes a click that leaves the dialog open read as not accepted, whatever
    // result an earlier call left behind.
    dialog.setResult(QDialog::Rejected);
    dialog.leCurrentPassword->setText(current);
    dialog.lePassword1->setText(first);
    dialog.lePassword2->setText(second);
    dialog.buttonOk->click();
    return dialog.result() == QDialog::Accepted;
}

void TestPasswordChange::localChecksKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("warning");
    // The first row differs only in letter case, so the match check must be case-sensitive.
    const QString mismatch = QStringLiteral("Passwords do not match. Please reenter your new password.");
    QTest::newRow("letter case differs") << "Granite-9" << "granite-9" << mismatch;
    QTest::newRow("blank inside") << "granite 9" << "granite 9"
                                  << "Blank characters are not allowed. Please type the passwords again.";
    // "gr-99" has five characters, one below the minimum of six.
    QTest::newRow("five characters") << "gr-99" << "gr-99"
                                     << "A password must contain at least six characters. Please reenter your new "
                                        "password.";
}

void TestPasswordChange::localChecksKeepTheDialogOpen()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, warning);
    PromptRecorder prompts;
    SetPasswordDialog dialog;
    // The current password is right, so only the new-password checks can stop the dialog.
    QVERIFY(!submit(dialog, QStringLiteral("hills-water"), first, second));
    // Each rejected entry yields exactly one warning.
    QCOMPARE(prompts.texts(), QStringList{warning});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // After a warning the dialog empties both new-password fields.
    QVERIFY(dialog.lePassword1->text().isEmpty());
    QVERIFY(dialog.lePassword2->text().isEmpty());
    // A local rejection sends nothing to the service.
    QCOMPARE(setAllPasswordCalls(), 0);
}

void TestPasswordChange::failedChangeTriesThreeTimes_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("calls");
    // The service answers false for a wrong current password, every time.
    QTest::newRow("wrong current password") << "hills-fire" << "" << 3;
    // Three injected failures, one per attempt, stop every call before the handler, so the count
    // stays at 0.
    QTest::newRow("service failing") << "hills-water" << "SetAllPassword fail 3" << 0;
}

void TestPasswordChange::failedChangeTriesThreeTimes()
{
    QFETCH(QString, current);
    QFETCH(QString, fault);
    QFETCH(int, calls);
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    const int before = setAllPasswordCalls();
    PromptRecorder prompts;
    SetPasswordDialog dialog;
    // The dialog still closes accepted after the change fails; the failure shows only in the
    // prompt.
    QVERIFY(submit(dialog, current, QStringLiteral("granite-9"), QStringLiteral("granite-9")));
    QCOMPARE(prompts.texts(), QStringList{FailedText});
    // Calls that reached the handler; the injected failures end before it.
    QCOMPARE(setAllPasswordCalls() - before, calls);
    // Three attempts with 1000 ms between each pair give two recorded waits.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    // After a failure neither the session nor the server has the new password.
    QCOMPARE(m_App->m_UserData->m_Password, QStringLiteral("hills-water"));
    QCOMPARE(m_App->GetDatabaseList(QStringLiteral("hydro"), QStringLiteral("hills-water")), HydroDatabases);
}

void TestPasswordChange::changeWithTheCurrentPassword()
{
    PromptRecorder prompts;
    SetPasswordDialog dialog;
    QVERIFY(submit(dialog, QStringLiteral("hills-water"), QStringLiteral("granite-9"), QStringLiteral("granite-9")));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Your password has been changed.")});
    QVERIFY(prompts.messages.first().kind == XPromptHandler::MessageKind::Information);
    // Success on the first attempt leaves no wait to record.
    QVERIFY(m_Waits.isEmpty());
    // The new password signs in to both databases, the old one to none; the session keeps the new one.
    QCOMPARE(m_App->GetDatabaseList(QStringLiteral("hydro"), QStringLiteral("granite-9")), HydroDatabases);
    QVERIFY(m_App->GetDatabaseList(QStringLiteral("hydro"), QStringLiteral("hills-water")).isEmpty());
    QCOMPARE(m_App->m_UserData->m_Password, QStringLiteral("granite-9"));
    // Other users keep theirs.
    QCOMPARE(m_App->GetDatabaseList(QStringLiteral("viewer"), QStringLiteral("viewer-pass")),
             (DatabaseMap{{"2", "DemoValley"}}));
}

QTEST_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"
