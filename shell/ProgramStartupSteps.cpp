/*
 * Implements the start-up steps with the program's real parts: the update, download and sign-in
 * dialogs, each built on the stack and run modally, the service's run-time log, and one main
 * window created on the heap and tracked by a guarded pointer. openProjectFile needs
 * showMainWindow to have run first and returns false while there is no window. loadDefaultProject
 * still loads project data and trims the map cache without a window, but only asks a window to
 * load its configuration. destroyMainWindow clears the global application data's pointer only
 * while it still names this window, and the destructor calls it so the window never outlives these
 * steps.
 */
#include "shell/ProgramStartupSteps.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "platform/InstanceGuard.h"
#include "shell/FileMenu.h"
#include "shell/HttpDownload.h"
#include "shell/LoginDialog.h"
#include "shell/Mainform.h"
#include "shell/Update.h"

#include <QApplication>

ProgramStartupSteps::~ProgramStartupSteps()
{
    destroyMainWindow();
}

bool ProgramStartupSteps::confirmUpdate(const QString& releaseMessage)
{
    Update dialog(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint);
    dialog.setReleaseMessage(releaseMessage);
    // Any other result, including closing the window, counts as refusing the update.
    return dialog.exec() == QDialog::Accepted;
}

bool ProgramStartupSteps::downloadSetup(const QString& url, const QString& localFile, const QString& title)
{
    HttpDownload dialog(nullptr, url, localFile, title);
    // The dialog's exit code is not used; only its own success flag decides the result.
    dialog.exec();
    return dialog.succeeded();
}

bool ProgramStartupSteps::login(const QString& projectPath)
{
    LoginDialog dialog(nullptr, false, projectPath,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // True only when the sign-in dialog is accepted.
    return dialog.exec() == QDialog::Accepted;
}

void ProgramStartupSteps::logUsage(const QString& line)
{
    XUtility::storeRunTimeLogEx(line);
}

void ProgramStartupSteps::showMainWindow(InstanceGuard& guard)
{
    // The window has no parent: these steps own it and delete it in destroyMainWindow, and the
    // QPointer turns null if it is deleted anywhere else.
    m_MainForm = new Mainform(nullptr, Qt::Window);
    // Instances started later find this one once its title names a loaded project configuration.
    QObject::connect(m_MainForm, &QWidget::windowTitleChanged, &guard, [&guard](const QString& title) {
        if (title.contains(QLatin1String("Quorvel Explorer - [")))
            guard.announce();
    });
    // Closing the main window ends the event loop, also while other windows are open.
    QObject::connect(m_MainForm, &Mainform::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    m_MainForm->show();
    // Handles pending events so the window is shown before the caller's next steps run, since the
    // event loop only starts with exec.
    QCoreApplication::processEvents();
}

bool ProgramStartupSteps::openProjectFile(const QString& path)
{
    // False without a main window; otherwise the File menu's own result for the command-line file.
    return m_MainForm && m_MainForm->m_FileMenu->openFileFromCommandLine(path);
}

void ProgramStartupSteps::loadDefaultProject()
{
    // The lookup lists belong to the signed-in user's project; without a sign-in there are none.
    if (g_AppData->m_UserData && g_AppData->m_UserData->m_UserID != 0)
        g_AppData->InitializeProjectData();
    // Trimmed whether or not anyone is signed in.
    g_AppData->TrimMapCache();
    if (m_MainForm)
        m_MainForm->loadDefaultConfiguration();
}

int ProgramStartupSteps::exec()
{
    return QApplication::exec();
}

void ProgramStartupSteps::destroyMainWindow()
{
    if (g_AppData && g_AppData->m_MainForm == m_MainForm)
        g_AppData->m_MainForm = nullptr;
    // Deleting a null pointer does nothing, so a direct call followed by the destructor's call
    // deletes the window only once.
    delete m_MainForm.data();
}
