/*
 * Prepares the process and the Qt application, then hands control to the startup sequence. The
 * memory setting and the default surface format are set before the application object exists. The
 * application identity, style sheet and default font are set next, then an instance guard, startup
 * steps and a release source are built and given to StartupSequence. Its run result is the
 * program's exit code.
 */
#include "platform/HeapRetention.h"
#include "platform/InstanceGuard.h"
#include "shell/ProgramStartupSteps.h"
#include "shell/ServiceReleaseSource.h"
#include "shell/StartupSequence.h"

#include <QApplication>
#include <QFont>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

int main(int argc, char* argv[])
{
    HeapRetention::keepFreedMemory();
    // The map canvas renders through this format; it must be the default before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    int rc = 0;
    {
        // The inner block destroys the application, and every object made after it, before main
        // returns the code.
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Quorvel"));
        QApplication::setOrganizationDomain(QStringLiteral("quorvel.example"));
        QApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
        app.setStyleSheet(QStringLiteral(
            "QDockWidget {background-color: #b1d2f3} QSplitter::handle { background-color: #c8c8c8 }"));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

        InstanceGuard guard;
        ProgramStartupSteps steps;
        ServiceReleaseSource releases;
        // StartupSequence gets the three objects declared just above. They are declared first, so
        // they are destroyed after it.
        StartupSequence startup(steps, releases, guard);
        rc = startup.run(QApplication::arguments());
    }
    return rc;
}
