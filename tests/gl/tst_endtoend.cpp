// The program's own start-up against the local data service: the release
// check, the login dialog filled in and confirmed as a user does, the main
// window with the project's default configuration, and the close that ends
// the program, with the usage lines of the session in the service's log.

#include "app/GAppData.h"
#include "shell/Mainform.h"
#include "support/DemoProgramRun.h"
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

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
    DemoProgramRun program(service);

    // What a user does: sign in when the login dialog comes up, read the
    // title once the main window shows a project, and close the window.
    QString title;
    QStringList unexpected;
    QElapsedTimer clock;
    clock.start();
    PromptRecorder prompts;
    // Moving the map during the session may count as a change: the user
    // declines to save it on the way out.
    prompts.buttonAnswers.enqueue(QMessageBox::No);
    const int rc = program.run([&](QWidget* modal) {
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

    QCOMPARE(rc, 0);
    QVERIFY(program.loggedIn());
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
