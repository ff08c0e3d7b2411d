#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>

class DevService;
class QWidget;

// Runs the program itself against a local data service, as a user starts it: a program folder
// with "version.txt" (the service's endpoint), "quorvel.ini" (the service's secrets and any further
// groups), "NoUpdate", and the demo user's remembered default (the main database's first project).
// The login dialog is answered with the demo user; everything else is the test's step.
class DemoProgramRun
{
public:
    // moreSettings: further "quorvel.ini" text, whole groups.
    explicit DemoProgramRun(const DevService& service, const QByteArray& moreSettings = QByteArray());

    QString folder() const { return m_Folder.path(); }
    bool loggedIn() const { return m_LoggedIn; }

    // Runs the start-up sequence until the program ends and answers its exit code. Every 100 ms,
    // unless the login dialog is up, step is called with the active modal widget (null for none).
    // Waits between service attempts are skipped meanwhile.
    int run(const std::function<void(QWidget* modal)>& step);

private:
    QTemporaryDir m_Folder;
    bool m_LoggedIn = false;
};
