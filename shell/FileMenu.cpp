// The File menu and tool bar and their commands; the project-file operations
// they call are in FileMenuProjectFile.cpp.
#include "shell/FileMenu.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/StoreError.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"
#include "charts/LibraryDialog.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/SaveImageDialog.h"
#include "framework/ReportActions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/basemaps/XOSMFolder.h"
#include "platform/LinkedSaveFile.h"
#include "shell/Mainform.h"
#include "shell/PreferencesDialog.h"
#include "shell/ProjectMember.h"
#include "shell/SetPasswordDialog.h"
#include "shell/SwitchProject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QToolBar>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkWindowToImageFilter.h>

namespace {
// The Change Password action is enabled only for a user whose role IDs contain this value.
constexpr int PasswordRole = 19;

// The flags of the print preview and the project library.
constexpr Qt::WindowFlags ViewerFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// A name for a file in the folder of path that no file has yet: ".<name>.<random>~".
QString besideFile(const QString& path)
{
    const QFileInfo info(path);
    // The loop draws new random names until one names no existing file.
    for (;;) {
        // One substitution: the file's name may hold "%" itself.
        const QString random =
            QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // The 32-bit random value is padded to 8 hex digits: 0xa3f1c2 gives
        // ".site.quorvel.00a3f1c2~" beside "site.quorvel".
        const QString candidate = info.dir().filePath(QStringLiteral(".%1.%2~").arg(info.fileName(), random));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QAction* makeAction(const char* icon, QMainWindow* window)
{
    // A null icon name gives an empty icon, as for Exit. Every action's text is set later by
    // languageChange().
    return new QAction(icon ? QIcon(QString::fromLatin1(icon)) : QIcon(), QString(), window);
}

// The map window's picture, rendered at the magnification (1: as it is on
// the screen); a null image without a map.
QImage mapImage(int magnification)
{
    // Without app data, a canvas or a render window, the result is a null image; fileSaveImage
    // reports that as a failed save.
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!canvas || !canvas->m_RenderWindow)
        return QImage();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(canvas->m_RenderWindow);
    // The scale multiplies both sides: a 1000×600 view at 3 gives 3000×1800.
    grab->SetScale(magnification);
    // The pixels are read from the back buffer.
    grab->ReadFrontBufferOff();
    grab->Update();
    return XUtility::vtkImageDataToImage(grab->GetOutput());
}
} // namespace

FileMenu::FileMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_RecentFilesMenu(new QMenu(window))
    , m_ToolBar(window->addToolBar(QString()))
    , m_NewAction(makeAction(":/images/filenew.png", window))
    , m_OpenAction(makeAction(":/images/fileopen.png", window))
    , m_SaveAction(makeAction(":/images/filesave.png", window))
    , m_SaveAsAction(makeAction(":/images/filesaveas.png", window))
    , m_SaveImageAction(makeAction(":/images/camera128.png", window))
    , m_PrintAction(makeAction(":/images/print.png", window))
    , m_SwitchProjectAction(makeAction(":/images/project.png", window))
    , m_ProjectMemberAction(makeAction(":/images/users.png", window))
    , m_LibraryAction(makeAction(":/images/library.png", window))
    , m_SetPasswordAction(makeAction(":/images/lock.png", window))
    , m_PreferencesAction(makeAction(":/images/preferences.png", window))
    , m_ExitAction(makeAction(nullptr, window))
    , m_Window(window)
{
    m_Menu->setObjectName(QStringLiteral("FileMenu"));
    m_ToolBar->setObjectName(QStringLiteral("FileToolBar"));
    // Each recent-file action starts hidden. openRecentFile reads the path from the data of the
    // action that was triggered.
    for (QAction*& action : m_RecentFileActions) {
        action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &FileMenu::openRecentFile);
        m_RecentFilesMenu->addAction(action);
    }

    m_Menu->addAction(m_NewAction);
    m_Menu->addAction(m_OpenAction);
    m_Menu->addMenu(m_RecentFilesMenu);
    m_Menu->addSeparator();
    m_Menu->addAction(m_SaveAction);
    m_Menu->addAction(m_SaveAsAction);
    m_Menu->addSeparator();
    m_Menu->addAction(m_SaveImageAction);
    m_Menu->addAction(m_PrintAction);
    m_Menu->addSeparator();
    m_Menu->addAction(m_SwitchProjectAction);
    m_Menu->addAction(m_ProjectMemberAction);
    m_Menu->addAction(m_LibraryAction);
    m_Menu->addSeparator();
    m_Menu->addAction(m_SetPasswordAction);
    m_Menu->addSeparator();
    m_Menu->addAction(m_PreferencesAction);
    m_Menu->addSeparator();
    m_Menu->addAction(m_ExitAction);

    m_ToolBar->addAction(m_NewAction);
    m_ToolBar->addAction(m_OpenAction);
    m_ToolBar->addAction(m_SaveAction);
    m_ToolBar->addSeparator();
    m_ToolBar->addAction(m_SaveImageAction);
    m_ToolBar->addSeparator();
    m_ToolBar->addAction(m_LibraryAction);
    m_ToolBar->addAction(m_PreferencesAction);

    connect(m_NewAction, &QAction::triggered, this, &FileMenu::fileNew);
    connect(m_OpenAction, &QAction::triggered, this, &FileMenu::fileOpen);
    connect(m_SaveAction, &QAction::triggered, this, &FileMenu::fileSave);
    connect(m_SaveAsAction, &QAction::triggered, this, &FileMenu::fileSaveAs);
    connect(m_SaveImageAction, &QAction::triggered, this, &FileMenu::fileSaveImage);
    connect(m_PrintAction, &QAction::triggered, this, &FileMenu::filePrint);
    connect(m_SwitchProjectAction, &QAction::triggered, this, &FileMenu::fileSwitchProject);
    connect(m_ProjectMemberAction, &QAction::triggered, this, &FileMenu::fileProjectMember);
    connect(m_LibraryAction, &QAction::triggered, this, &FileMenu::fileLibraryAction_slot);
    connect(m_SetPasswordAction, &QAction::triggered, this, &FileMenu::fileSetPassword);
    connect(m_PreferencesAction, &QAction::triggered, this, &FileMenu::filePreferences_slot);
    connect(m_ExitAction, &QAction::triggered, this, &FileMenu::fileExit);

    // The texts and shortcuts are set last, by languageChange(), after every action has been
    // placed and connected.
    updatePasswordAction();
    updateRecentFileActions();
    languageChange();
}

FileMenu::~FileMenu() = default;

bool FileMenu::canOpenProjectFile(const QString& path)
{
    return GAppData::canOpenProjectFile(path);
}

QWidget* FileMenu::messageParent() const
{
    return m_Window;
}

QString FileMenu::title() const
{
    return GAppData::applicationName();
}

void FileMenu::updatePasswordAction()
{
    const UserData* user = g_AppData ? g_AppData->m_UserData : nullptr;
    // The action is also disabled when there is no app data or no logged-in user.
    m_SetPasswordAction->setEnabled(user && user->m_RoleIDs.contains(PasswordRole));
}

void FileMenu::refreshMapFolders()
{
    // Either folder may be null; only the existing ones are refreshed.
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->refreshItems();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
}

void FileMenu::redrawLayers()
{
    if (g_AppData->m_Canvas)
        g_AppData->m_Canvas->redrawLayers();
}

void FileMenu::updateReportActions()
{
    ReportActions::update();
}

bool FileMenu::beginProjectChange()
{
    // The stop flag is raised before the user is asked to save. Any non-zero answer from maybeSave
    // ends the change and clears the flag again.
    g_AppData->SetStopFlag(true);
    if (maybeSave() != 0) {
        cancelProjectChange();
        return false;
    }
    return true;
}

void FileMenu::cancelProjectChange()
{
    g_AppData->SetStopFlag(false);
    // Clearing the flag and redrawing leaves the current project as it was.
    redrawLayers();
}

bool FileMenu::refuseLockedFile(const QString& path)
{
    QString host, mac, user, date;
    // When readLockFile finds no lock, the file may be opened. Only the user and computer names
    // appear in the message.
    if (!readLockFile(path, host, mac, user, date))
        return false;
    // The names come from a file another computer wrote: shown as plain text.
    XPrompt::warning(messageParent(), title(),
        QStringLiteral("The selected file is being used by the user below and cannot be opened.\nUsername: "
                       "%1\nComputer: %2\r\n")
            .arg(user, host));
    return true;
}

void FileMenu::warnReadOnly(const QString& path)
{
    XPrompt::warning(messageParent(), title(),
        QStringLiteral("The file %1 is read-only.\nRaster Maps will not be displayed correctly.").arg(path));
}

void FileMenu::replaceProjectWith(const QString& path)
{
    GAppData& app = *g_AppData;
    // Without a user, empty strings are passed to the check.
    const QString userName = app.m_UserData ? app.m_UserData->m_UserName : QString();
    const QString password = app.m_UserData ? app.m_UserData->m_Password : QString();
    // The check also refuses a file that is no project file, with its message.
    if (!app.CheckProjectFile(path, userName, password, nullptr, nullptr)) {
        cancelProjectChange();
        return;
    }
    refreshMapFolders();
    closeProject();
    const QString folder = QFileInfo(path).absolutePath();
    // The working directory moves to the project's folder, and fileOpen's dialog starts from there
    // the next time.
    QDir::setCurrent(folder);
    app.m_MostRecentPath = folder;
    openProjectFile(path);
    updateReportActions();
}

void FileMenu::fileNew()
{
    if (!beginProjectChange())
        return;
    GAppData& app = *g_AppData;
    refreshMapFolders();
    closeProject();
    if (app.m_UserData)
        app.SwitchProject(app.m_UserData->m_DefaultDatabaseID, app.m_UserData->m_DefaultProjectID);
    if (app.m_MainForm)
        app.m_MainForm->loadDefaultConfiguration();
    updateReportActions();
    redrawLayers();
}

void FileMenu::fileOpen()
{
    if (!beginProjectChange())
        return;
    // The dialog starts in the current directory, which opening and saving set to the last
    // project's folder.
    const QString path = XPrompt::getOpenFileName(messageParent(), QStringLiteral("Open Quorvel File"),
        QDir::currentPath(), QStringLiteral("Quorvel files (*.quorvel)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty() || refuseLockedFile(path)) {
        cancelProjectChange();
        return;
    }
    // A read-only file only triggers a warning and is still opened.
    if (!XUtility::isFileWritable(path))
        warnReadOnly(path);
    replaceProjectWith(path);
}

void FileMenu::openRecentFile()
{
    // The sender is one of m_RecentFileActions; the cast gives null when the slot is called
    // directly.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString path = action->data().toString();
    // A missing file is reported before beginProjectChange, so the stop flag is never raised for
    // it.
    if (!QFileInfo::exists(path)) {
        XPrompt::warning(messageParent(), title(), QStringLiteral("The file '%1' does not exist.").arg(path));
        return;
    }
    if (!XUtility::isFileWritable(path))
        warnReadOnly(path);
    if (!beginProjectChange())
        return;
    // The lock is checked before the current project is closed.
    if (refuseLockedFile(path)) {
        cancelProjectChange();
        return;
    }
    replaceProjectWith(path);
}

int FileMenu::fileSave()
{
    GAppData& app = *g_AppData;
    // A project without a file, or named "untitled", goes through Save As.
    if (app.m_ProjectFile.isEmpty() || app.m_ProjectFile == QLatin1String("untitled"))
        return fileSaveAs();
    const QString path = app.m_ProjectFile;
    const QFileInfo info(path);
    QDir::setCurrent(info.absolutePath());
    app.m_MostRecentPath = info.absolutePath();
    // The writable check runs only when the folder exists; saveProjectFile handles a missing
    // folder.
    if (info.dir().exists() && !XUtility::isFileWritable(path)) {
        XPrompt::warning(messageParent(), title(),
            QStringLiteral("Save file failed. Cannot write to the file \"%1\"\n\n").arg(path));
        // The save functions return 0 on success and 1 on failure, which fileSaveAs relies on.
        return 1;
    }
    return saveProjectFile(path);
}

int FileMenu::fileSaveAs()
{
    GAppData& app = *g_AppData;
    QString path = XPrompt::getSaveFileName(messageParent(), QStringLiteral("Save As"), app.m_ProjectTitle,
        QStringLiteral("Quorvel Files (*.quorvel)"));
    // A cancelled dialog counts as a failed save.
    if (path.isEmpty())
        return 1;
    // The check is case-sensitive: "site" becomes "site.quorvel", and "site.QUORVEL" also gets the
    // suffix.
    if (!path.endsWith(QLatin1String(".quorvel")))
        path += QStringLiteral(".quorvel");
    const QString folder = QFileInfo(path).absolutePath();
    QDir::setCurrent(folder);
    app.m_MostRecentPath = folder;

    const QString current = app.m_ProjectFile;
    const bool projectOpen = !current.isEmpty() && current != QLatin1String("untitled");
    // Saving onto the open file itself, or with no project open, takes the plain save below.
    if (projectOpen && QFileInfo(current).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        // An existing file is replaced only by a complete project, so it is
        // not removed beforehand; one that cannot be replaced is refused here.
        if (QFileInfo::exists(path) && !XUtility::isFileWritable(path)) {
            XPrompt::warning(messageParent(), title(),
                QStringLiteral("Save file failed.\nThe file \"%1\" is read-only. \n\n").arg(path));
            return 1;
        }
        // The copy carries the open file's rasters into the new file; the
        // save then replaces its objects. Both happen in a file beside the
        // target, which takes the target's place once the save succeeded; a
        // link's target, so that the link stays and names the new project.
        // A loop of links names no file: nothing is written.
        const QString linked = LinkedSaveFile::target(path);
        if (linked.isEmpty()) {
            reportFailedSave(path, StoreError(StoreError::Cause::NoAccess));
            return 1;
        }
        // The temporary file sits in the link target's folder, beside the file it will replace.
        const QString written = besideFile(linked);
        if (!XUtility::copyFile(current, written)) {
            XPrompt::warning(messageParent(), title(),
                QStringLiteral("Save file failed.\nCould not copy the file \"%1\" to\n\"%2\"\n\n").arg(current, path));
            return 1;
        }
        const int result = saveProjectFile(path, written);
        // On failure only the temporary file is removed, and the target stays as it was.
        if (result != 0)
            QFile::remove(written);
        return result;
    }
    return saveProjectFile(path);
}

void FileMenu::fileSaveImage()
{
    GAppData& app = *g_AppData;
    // Blinking is stopped while the dialog is open and restarted with a 1000 ms timer whether or
    // not the dialog was accepted.
    app.m_StopBlink = true;
    SaveImageDialog dialog(messageParent());
    // m_ImageFormatIndex holds the magnification, counted from 1, while the combo box index counts
    // from 0; std::max turns a stored 0 into index 0.
    dialog.cbMagnification->setCurrentIndex(std::max(0, app.m_ImageFormatIndex - 1));
    dialog.leImageFile->setText(g_LastImageFile);
    dialog.m_selectedFilter = g_LastImageType;
    if (dialog.exec() == QDialog::Accepted) {
        bool cursorSet = XUtility::setWaitCursor();
        const int magnification = dialog.cbMagnification->currentIndex() + 1;
        app.m_ImageFormatIndex = magnification;
        const QImage image = mapImage(magnification);
        // After a magnified grab, the layers are drawn again.
        if (magnification > 1)
            redrawLayers();
        const QString fileName = dialog.leImageFile->text();
        const QString type = dialog.m_selectedFilter;
        if (!fileName.isEmpty()) {
            // TIFF is used for any filter other than the PNG and JPEG ones.
            const char* format = "TIFF";
            if (type == QLatin1String("PNG Files (*.png)"))
                format = "PNG";
            else if (type == QLatin1String("JPEG Files (*.jpg)"))
                format = "JPEG";
            // JPEG and PNG are written at quality 95. The file and type are remembered only after
            // a successful save, so the next dialog starts with them.
            if (!image.isNull() && image.save(fileName, format, 95)) {
                g_LastImageFile = fileName;
                g_LastImageType = type;
            } else {
                XPrompt::warning(messageParent(), title(), QStringLiteral("Failed to save the image."));
            }
        }
        XUtility::restoreCursor(cursorSet);
    }
    app.m_BlinkTimer.start(1000);
}

void FileMenu::filePrint()
{
    // The preview gets the map at screen size; without a map it gets a null image.
    PrintPreviewDialog dialog(messageParent(), mapImage(1), QStringLiteral("FilePrintPreview"), ViewerFlags);
    dialog.exec();
}

void FileMenu::fileLibraryAction_slot()
{
    LibraryDialog dialog(messageParent());
    dialog.setWindowFlags(ViewerFlags);
    dialog.setWindowTitle(QStringLiteral("Project Library"));
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("FileMenu::fileLibraryAction_slot"));
}

void FileMenu::fileProjectMember()
{
    ProjectMember dialog(messageParent(), Qt::Window | Qt::WindowTitleHint);
    dialog.exec();
}

void FileMenu::fileSetPassword()
{
    SetPasswordDialog dialog(messageParent());
    dialog.exec();
}

void FileMenu::fileSwitchProject()
{
    if (!beginProjectChange())
        return;
    GAppData& app = *g_AppData;
    refreshMapFolders();
    UserData* user = app.m_UserData;
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // The dialog has no parent window.
    SwitchProject dialog(nullptr, Qt::Window | Qt::WindowTitleHint);
    dialog.setWindowTitle(QStringLiteral("Switch Project"));
    // The "make default" box starts from the setDefault value kept in the settings file.
    dialog.setData(app.GetDatabaseList(user->m_UserName, user->m_Password), user->m_DatabaseID, user->m_ProjectID,
        settings.value(QStringLiteral("setDefault"), false).toBool(), user->m_UserName, user->m_Password);
    // Not accepted: nothing more happens; the next redraw clears the stop flag.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The current project is closed only after the dialog is accepted.
    closeProject();
    int databaseID = 0;
    int projectID = 0;
    bool makeDefault = false;
    dialog.getData(databaseID, projectID, makeDefault);
    app.SwitchProject(databaseID, projectID);
    if (makeDefault) {
        user->m_DefaultProjectID = projectID;
        user->m_DefaultDatabaseID = databaseID;
    }
    // The chosen IDs are stored as strings, whether or not they were made the default.
    settings.setValue(QStringLiteral("DatabaseID"), QString::number(databaseID));
    settings.setValue(QStringLiteral("ProjectID"), QString::number(projectID));
    settings.setValue(QStringLiteral("setDefault"), makeDefault);
    if (app.m_MainForm)
        app.m_MainForm->loadDefaultConfiguration();
    updateReportActions();
    // The preferences are reloaded for the user after the project switch.
    g_Preferences.Load(user->m_UserID);
}

void FileMenu::filePreferences_slot()
{
    GAppData& app = *g_AppData;
    // These values are captured before the dialog opens, so changes can be detected after it
    // closes.
    const int unitSystem = app.m_UserData ? app.m_UserData->m_UnitSystemID : 0;
    const int standard = g_Preferences.WQStandardID;
    const unsigned int fontSize = app.m_TimeStepLabelFontSize;

    PreferencesDialog dialog(messageParent(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    dialog.setModal(true);
    if (dialog.exec() == QDialog::Accepted && app.m_Cache)
        app.m_Cache->trimTable(QStringLiteral("Maps"), static_cast<int>(g_Preferences.MapCacheLimit / 0.0125));

    // Font, unit and standard changes are checked whether the dialog was accepted or not.
    const bool fontChanged = fontSize != app.m_TimeStepLabelFontSize;
    XCanvas3D* canvas = app.m_Canvas;
    const bool unitsChanged = (app.m_UserData ? app.m_UserData->m_UnitSystemID : 0) != unitSystem
        || g_Preferences.WQStandardID != standard;
    if (unitsChanged) {
        XPropertyDockWindow* dock = app.m_PropertyDockWindow;
        // The current table is refreshed only when it is an XPropertyTableWidget.
        if (auto* table = dock ? qobject_cast<XPropertyTableWidget*>(dock->m_CurrentTable) : nullptr)
            table->refreshFeature();
        if (app.m_ObjectList)
            app.m_ObjectList->setTimePeriod(app.m_TimePeriodID);
    }
    if (fontChanged && canvas && canvas->m_Logo)
        canvas->m_Logo->updateTimePeriodCaption(true);
}

void FileMenu::fileExit()
{
    m_Window->close();
}

void FileMenu::languageChange()
{
    // All texts and shortcuts go through tr(), so calling this again after a language change
    // retranslates the menu and the tool bar.
    m_Menu->setTitle(tr("&File"));
    m_RecentFilesMenu->setTitle(tr("Recent Files"));
    m_ToolBar->setWindowTitle(tr("File"));
    m_NewAction->setText(tr("&New"));
    m_NewAction->setToolTip(tr("New"));
    m_NewAction->setShortcut(QKeySequence(tr("Ctrl+N")));
    m_OpenAction->setText(tr("&Open..."));
    m_OpenAction->setShortcut(QKeySequence(tr("Ctrl+O")));
    m_SaveAction->setText(tr("&Save"));
    m_SaveAction->setShortcut(QKeySequence(tr("Ctrl+S")));
    m_SaveAsAction->setText(tr("Save &As..."));
    m_SaveImageAction->setText(tr("Save &Image..."));
    m_SaveImageAction->setShortcut(QKeySequence(tr("Ctrl+I")));
    m_PrintAction->setText(tr("Print..."));
    m_SwitchProjectAction->setText(tr("Switch Pro&ject..."));
    m_ProjectMemberAction->setText(tr("Project &Members..."));
    m_LibraryAction->setText(tr("Project Library..."));
    m_SetPasswordAction->setText(tr("Change &Password..."));
    m_PreferencesAction->setText(tr("Preferences..."));
    m_ExitAction->setText(tr("E&xit"));
}
