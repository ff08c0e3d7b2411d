#pragma once

#include "shell/ProjectFileActions.h"

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class StoreError;

// The "&File" menu and "File" tool bar of the main window, their commands,
// and the project file behind them: open, save, close, the unsaved-changes
// question, the lock file beside an open project, the backups taken on every
// open and the list of recent files. The implementation is split in two:
// FileMenu.cpp holds the menu and its commands, FileMenuProjectFile.cpp the
// project-file operations.
//
// A project file is an object store (an SQLite file) with the tables
// "Objects" (one compressed object stream per layer plus "GlobalData"),
// "VersionControl" (magic number, version, item count), "Rasters" and the
// working copy "tempRasters". A save writes "tempObjects" and
// "tempVersionControl" and swaps them in, all in one transaction that
// either reaches the file whole or leaves it as it was (ProjectFileWriter).
class FileMenu : public QObject, public ProjectFileActions
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 10;
    static constexpr int MaxBackups = 5;
    // The magic number of the current format, and of the older one whose
    // streams are read with stream version 6.
    static constexpr qint32 MagicNumber = qint32(0xA0A00200);
    static constexpr qint32 LegacyMagicNumber = qint32(0xA0A00100);

    explicit FileMenu(QMainWindow* window);
    ~FileMenu() override;

    // GAppData::canOpenProjectFile.
    static bool canOpenProjectFile(const QString& path);
    // "<project path>.~lock~".
    static QString lockFileName(const QString& path);
    // The stream version of a file's object streams: 6 for the legacy magic
    // number, 12 for any other (also a missing or unreadable one).
    static int streamVersionForMagic(const QString& magicText);

    // --- Project file (FileMenuProjectFile.cpp) ---
    // Opens the project file into the closed tree: takes a backup, locks the
    // file, reads the global-data block and rebuilds every stored layer.
    // A file locked by another user or computer is refused with a warning;
    // a project the user may not access loads the default configuration.
    void openProjectFile(const QString& path);
    // Writes the open project into the file; 0 on success, 1 on failure.
    // A failure leaves the file as it was, and the open project's path, lock
    // and title, and shows one message that names its cause. An existing
    // file is replaced only when it positively holds no store.
    int saveProjectFile(const QString& path);
    // Removes every layer, empties the working rasters and removes this
    // instance's lock.
    void closeProject() override;
    // 0 to go on, -1 to cancel the command that asked.
    int maybeSave() override;
    void writeLockFile(const QString& path);
    // True when another user or computer holds the file (also when its lock
    // file cannot be read); the lock's names and date are returned.
    bool readLockFile(const QString& path, QString& hostName, QString& macAddress, QString& userName,
        QString& date);
    // Deletes the lock file; whether it was deleted.
    bool removeLockFile(const QString& path);
    void addRecentFile(const QString& path);
    void updateRecentFileActions();
    // The start-up open of a file named on the command line; true when the
    // file was handed to openProjectFile.
    bool openFileFromCommandLine(const QString& path);

    QMenu* m_Menu;
    QMenu* m_RecentFilesMenu;
    QToolBar* m_ToolBar;
    QAction* m_NewAction;
    QAction* m_OpenAction;
    QAction* m_SaveAction;
    QAction* m_SaveAsAction;
    QAction* m_SaveImageAction;
    QAction* m_PrintAction;
    QAction* m_SwitchProjectAction;
    QAction* m_ProjectMemberAction;
    QAction* m_LibraryAction;
    QAction* m_SetPasswordAction;
    QAction* m_PreferencesAction;
    QAction* m_ExitAction;
    QAction* m_RecentFileActions[MaxRecentFiles];

public slots:
    // Both return 0 when the project was saved, otherwise 1.
    virtual int fileSaveAs();
    virtual void fileNew();
    virtual void fileOpen();
    virtual int fileSave();
    virtual void fileSaveImage();
    virtual void fileSwitchProject();
    virtual void fileProjectMember();
    virtual void fileSetPassword();
    virtual void fileLibraryAction_slot();
    virtual void filePreferences_slot();
    // Closes the main window, whose close runs the unsaved-changes question,
    // the project close, the settings, the usage line and the removal of
    // temporary files, and so ends the program.
    virtual void fileExit();
    virtual void filePrint();
    // The sender is one of the recent-file actions; its data is the path.
    virtual void openRecentFile();
    virtual void languageChange();
    // "Change &Password..." is enabled only for users holding role 19.
    void updatePasswordAction();

private:
    // As saveProjectFile(path), but the project is written into writtenFile, which, when it is another
    // file, takes the place of path (of the file it links to, when a link) only once the save
    // succeeded: a failure leaves path as it was.
    int saveProjectFile(const QString& path, const QString& writtenFile);
    // The start of every command that replaces the project: the stop flag
    // and the unsaved-changes question; false (the flag cleared again and
    // the layers redrawn) when the user cancelled.
    bool beginProjectChange();
    // An early end of such a command: clears the stop flag and redraws.
    void cancelProjectChange();
    // Checks the chosen file (format, access) before the current project is
    // closed, then closes it and opens the file. A refusal ends the command
    // with the current project still open.
    void replaceProjectWith(const QString& path);
    // A message when another user or computer holds the file; true then.
    bool refuseLockedFile(const QString& path);
    // A message when the file's application-state block is there but cannot be read (damaged, or
    // not written by this program); true then, and nothing is opened.
    bool refuseUnreadableFile(const QString& path);
    void warnReadOnly(const QString& path);
    // The one message of a failed save, naming its cause and the file.
    void reportFailedSave(const QString& path, const StoreError& error);
    // The open could not fill the working copy of the rasters.
    void warnRastersNotCopied(const QString& path, const StoreError& error);
    void refreshMapFolders();
    void redrawLayers();
    void updateReportActions();
    // Takes a backup of the file before it is opened.
    void backupProjectFile(const QString& path);
    void setWindowTitle();
    void rememberMostRecentFile(const QString& path);
    QWidget* messageParent() const;
    QString title() const;

    QMainWindow* m_Window;
    // The project file whose working rasters the open could not fill (a full disk, a read-only
    // file): while the project is saved from it, "Rasters" keeps what is stored. Empty otherwise.
    QString m_UnfilledWorkingRasters;
};
