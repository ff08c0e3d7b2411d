#include "app/XUtility.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <limits>

bool XUtility::setWaitCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QCursor* current = QGuiApplication::overrideCursor();
    if (current && current->shape() == Qt::WaitCursor)
        return false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void XUtility::restoreCursor(bool& wasSet)
{
    if (!wasSet)
        return;
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wasSet = false;
}

void XUtility::sleep(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return;
    // A local event loop serves timers, posted events and repaints while
    // the window system's user input stays queued; the thread is idle
    // between events instead of polling.
    QEventLoop loop;
    const int wait = static_cast<int>(qMin<qint64>(milliseconds, std::numeric_limits<int>::max()));
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
