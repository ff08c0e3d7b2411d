// The program's own start-up against the local data service: the release
// check, the login dialog filled in and confirmed as a user does, the main
// window with the project's default configuration, and the close that ends
// the program, with the usage lines of the session in the service's log.

#include "app/GAppData.h"
#include "charts/XDialogSettings.h"
#include "platform/InstanceGuard.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/LoginDialog.h"
#include "shell/Mainform.h"
#include "shell/ProgramStartupSteps.h"
#include "shell/ServiceReleaseSource.h"
#include "shell/StartupSequence.h"
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void loginShowsTheProjectAndCloseLogsOut();
};

void TestEndToEnd::loginShowsTheProjectAndCloseLogsOut()
{
    DevService service;
    QString error;
    QVERIFY2(service.start(&error), qPrintable(error));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The program folder points at the service with its secrets; "NoUpdate"
    // lets this version run whatever release the service announces.
    writeFile(folder.filePath(QStringLiteral("version.txt")),
        "Quorvel Explorer\ntrue\n1.0.0\n" + service.endpoint().toUtf8() + "\n");
    writeFile(folder.filePath(QStringLiteral("quorvel.ini")),
        "[DataService]\nAccount=" + service.account().toUtf8() + "\nPassword=" + service.password().toUtf8()
            + "\nPassPhrase=" + service.passPhrase().toUtf8() + "\n");
    writeFile(folder.filePath(QStringLiteral("NoUpdate")), "");
    {
        // The demo user's remembered default: the main database's first project.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("DatabaseID"), QStringLiteral("2"));
        settings.setValue(QStringLiteral("ProjectID"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("setDefault"), true);
    }
    ServiceAttempt::setWait([](int) {});

    // What a user does: sign in when the login dialog comes up, read the
    // title once the main window shows a project, and close the window.
    bool loggedIn = false;
    QString title;
    QStringList unexpected;
    QElapsedTimer clock;
    clock.start();
    QTimer user;
    user.setInterval(100);
    connect(&user, &QTimer::timeout, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<LoginDialog*>(modal)) {
            if (loggedIn)
                return;
            loggedIn = true;
            login->findChild<QLineEdit*>(QStringLiteral("leLogin"))->setText(DevService::demoUserName());
            login->findChild<QLineEdit*>(QStringLiteral("lePassword"))->setText(DevService::demoPassword());
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("buttonOk")), Qt::LeftButton);
            return;
        }
        if (modal) {
            unexpected << modal->windowTitle();
            modal->close();
            return;
        }
        Mainform* window = g_AppData ? g_AppData->m_MainForm : nullptr;
        if (window && window->isVisible() && window->windowTitle().contains(QLatin1String(" - ["))) {
            title = window->windowTitle();
            window->close();
        } else if (window && clock.elapsed() > 90000) {
            window->close();
        }
    });
    user.start();

    PromptRecorder prompts;
    // Moving the map during the session may count as a change: the user
    // declines to save it on the way out.
    prompts.buttonAnswers.enqueue(QMessageBox::No);
    ProgramStartupSteps steps;
    ServiceReleaseSource releases;
    InstanceGuard guard(QStringLiteral("quorvel-test-") + QUuid::createUuid().toString(QUuid::Id128));
    int rc = -1;
    {
        StartupSequence startup(steps, releases, guard);
        startup.setProgramFolder(folder.path());
        startup.setWait([](int) {});
        rc = startup.run({QStringLiteral("quorvel-explorer")});
    }
    user.stop();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();

    QCOMPARE(rc, 0);
    QVERIFY(loggedIn);
    QCOMPARE(unexpected, QStringList());
    QStringList texts = prompts.texts();
    texts.removeAll(QStringLiteral("Save the changes to the current file?"));
    QCOMPARE(texts, QStringList());
    QCOMPARE(title, QStringLiteral("Quorvel Explorer - [DemoValley] - [Sacramento Valley Demo] - [untitled]"));
    const QStringList lines = SqliteFile::rows(service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select UserID, DatabaseName, LogMessage from RunTimeLog"
                       " where LogMessage in ('QVX: logged in', 'QVX: logged out') order by LogID"));
    QCOMPARE(lines, (QStringList{"1\tDemoValley\tQVX: logged in", "1\tDemoValley\tQVX: logged out"}));
}

int main(int argc, char** argv)
{
    // The OpenGL widget needs its surface format before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_endtoend.moc"
