// The program run against a local data service for the end-to-end tests.
#include "support/DemoProgramRun.h"

#include "support/DevService.h"

#include "framework/XDialogSettings.h"
#include "platform/InstanceGuard.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/LoginDialog.h"
#include "shell/ProgramStartupSteps.h"
#include "shell/ServiceReleaseSource.h"
#include "shell/StartupSequence.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // False if the file cannot be opened or fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

// Prepares m_Folder as the program folder: a version file naming the service endpoint, the
// configuration file with the service's account, password and passphrase, and an empty NoUpdate
// file.
DemoProgramRun::DemoProgramRun(const DevService& service, const QByteArray& moreSettings)
{
    // "NoUpdate" lets this version run whatever release the service announces.
    writeFile(m_Folder.filePath(QStringLiteral("version.txt")),
        "Quorvel Explorer\ntrue\n1.0.0\n" + service.endpoint().toUtf8() + "\n");
    // moreSettings follows a blank line, so it can add further sections after DataService.
    writeFile(m_Folder.filePath(QStringLiteral("quorvel.ini")),
        "[DataService]\nAccount=" + service.account().toUtf8() + "\nPassword=" + service.password().toUtf8()
            + "\nPassPhrase=" + service.passPhrase().toUtf8() + "\n\n" + moreSettings);
    writeFile(m_Folder.filePath(QStringLiteral("NoUpdate")), "");
    // These values go to the dialog settings file, not into the program folder.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("DatabaseID"), QStringLiteral("2"));
    settings.setValue(QStringLiteral("ProjectID"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("setDefault"), true);
}

int DemoProgramRun::run(const std::function<void(QWidget* modal)>& step)
{
    // Service retries skip their waits during the run; the default wait is restored afterwards.
    ServiceAttempt::setWait([](int) {});
    QTimer user;
    user.setInterval(100);
    // Every 100 ms the timer acts as the user on whichever modal window is up.
    QObject::connect(&user, &QTimer::timeout, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<LoginDialog*>(modal)) {
            // The login is filled in only once; if the dialog shows again, the tick returns
            // without calling step.
            if (m_LoggedIn)
                return;
            m_LoggedIn = true;
            login->findChild<QLineEdit*>(QStringLiteral("leLogin"))->setText(DevService::demoUserName());
            login->findChild<QLineEdit*>(QStringLiteral("lePassword"))->setText(DevService::demoPassword());
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("buttonOk")), Qt::LeftButton);
            return;
        }
        // Every other tick, also with no modal window (null), goes to step, which drives the test.
        step(modal);
    });
    user.start();
    ProgramStartupSteps steps;
    ServiceReleaseSource releases;
    // A new unique name for each run, so the guard does not clash with another instance.
    InstanceGuard guard(QStringLiteral("quorvel-test-") + QUuid::createUuid().toString(QUuid::Id128));
    int rc = -1;
    {
        // StartupSequence is destroyed at the end of this block, before the timer stops and the
        // settings are restored.
        StartupSequence startup(steps, releases, guard);
        startup.setProgramFolder(folder());
        startup.setWait([](int) {});
        rc = startup.run({ QStringLiteral("quorvel-explorer") });
    }
    user.stop();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
    return rc;
}
