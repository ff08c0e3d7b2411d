// The File menu: its entries, tool bar and shortcuts, the password entry's
// role, Save and Save As with their file names and failures, and the checks
// that end Open and the recent files before the open project is touched.
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/SqliteFile.h"
#include "support/TestLayerFolder.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "framework/XObjectList.h"
#include "layers/LayerFamilies.h"
#include "shell/FileMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>

#include <vtkCamera.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <memory>

namespace {
// Flattens a menu's or tool bar's actions into their texts, with "|" for each separator, so a
// whole layout compares as one list with its mnemonic ampersands.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}
} // namespace

// Each test gets a fresh application data object, main window, object tree, layer folder and File
// menu from init and loses them in cleanup; only the temporary folder lives for the whole run.
class TestFileMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuAndToolBar();
    void passwordEntryNeedsRole19_data();
    void passwordEntryNeedsRole19();
    void saveOfUntitledProjectAsksForName_data();
    void saveOfUntitledProjectAsksForName();
    void saveAsCopiesTheOpenFileFirst();
    void saveAsOntoTheOpenFileSavesInPlace();
    void saveFailures();
    void saveAsOntoReadOnlyFile();
    void saveAsOntoAnotherProjectReplacesIt_data();
    void saveAsOntoAnotherProjectReplacesIt();
    void cancelledQuestionKeepsTheProject();
    void openEndsBeforeTheProjectIsClosed_data();
    void openEndsBeforeTheProjectIsClosed();
    void missingRecentFile();

private:
    // Gives the absolute path of a name inside the run's temporary folder; a name with slashes
    // points into subfolders, which callers create themselves.
    QString path(const QString& name) const { return m_Files.filePath(name); }

    // Created once with the test object, so files written by one test are still there for the
    // next. Tests and data rows therefore use names of their own, such as the "p/" and "q/"
    // prefixes of two rows that both use link.quorvel.
    QTemporaryDir m_Files;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<GAppData> m_App;
    vtkSmartPointer<vtkCamera> m_Camera;
    std::unique_ptr<QMainWindow> m_Window;
    // These three are owned through Qt parents: the tree and the menu by the window, the folder by
    // the tree.
    XObjectList* m_Tree = nullptr;
    TestLayerFolder* m_Folder = nullptr;
    FileMenu* m_Menu = nullptr;
};

void TestFileMenu::initTestCase()
{
    // Runs once, before the first init of any test.
    registerLayerFamilies();
}

void TestFileMenu::init()
{
    QVERIFY(m_Files.isValid());
    // A new recorder per test, so queued answers and recorded requests and messages never carry
    // over from another test.
    m_Prompts = std::make_unique<PromptRecorder>();
    m_App = std::make_unique<GAppData>();
    m_Camera = vtkSmartPointer<vtkCamera>::New();
    m_App->m_Camera = m_Camera;
    // User 1 holds role 19 by default, so the password entry starts in its enabled case;
    // passwordEntryNeedsRole19 replaces the roles per row.
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_RoleIDs = { 19 };
    // The save dialog is offered this title as its directory in saveOfUntitledProjectAsksForName,
    // in both of its rows.
    m_App->m_ProjectTitle = QStringLiteral("untitled");
    m_Window = std::make_unique<QMainWindow>();
    m_Tree = new XObjectList(m_Window.get());
    m_Folder = new TestLayerFolder(m_Tree);
    m_Menu = new FileMenu(m_Window.get());
}

void TestFileMenu::cleanup()
{
    // The tree, and with it the folder, is destroyed first, while the window, the menu and the
    // application data still exist; deleting a QObject detaches it from its parent, so the window
    // reset does not delete it a second time.
    delete m_Tree;
    m_Window.reset();
    // Application data and the recorder go last, after every widget is gone.
    m_App.reset();
    m_Prompts.reset();
}

void TestFileMenu::menuAndToolBar()
{
    const QStringList menu = entries(m_Menu->m_Menu->actions());
    QCOMPARE(m_Menu->m_Menu->title(), QStringLiteral("&File"));
    // The expected list fixes order, separators and mnemonics together, so one moved or renamed
    // entry fails the comparison.
    QCOMPARE(menu,
        (QStringList { "&New", "&Open...", "Recent Files", "|", "&Save", "Save &As...", "|", "Save &Image...",
            "Print...", "|", "Switch Pro&ject...", "Project &Members...", "Project Library...", "|",
            "Change &Password...", "|", "Preferences...", "|", "E&xit" }));
    // The recent-files submenu holds all MaxRecentFiles slots from the start, before any file was
    // added; missingRecentFile shows a slot becoming visible once used.
    QCOMPARE(m_Menu->m_RecentFilesMenu->actions().size(), FileMenu::MaxRecentFiles);
    QCOMPARE(m_Menu->m_ToolBar->windowTitle(), QStringLiteral("File"));
    // The tool bar carries a subset of the menu's actions, with separators of its own.
    QCOMPARE(entries(m_Menu->m_ToolBar->actions()),
        (QStringList { "&New", "&Open...", "&Save", "|", "Save &Image...", "|", "Project Library...",
            "Preferences..." }));
    QCOMPARE(m_Menu->m_NewAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(m_Menu->m_NewAction->toolTip(), QStringLiteral("New"));
    QCOMPARE(m_Menu->m_OpenAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(m_Menu->m_SaveAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(m_Menu->m_SaveImageAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
}

void TestFileMenu::passwordEntryNeedsRole19_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("enabled");
    // Role 19 need not come first; any position enables the entry, while the neighbouring ids 18
    // and 20 do not.
    QTest::newRow("role 19") << QList<int> { 3, 19 } << true;
    QTest::newRow("other roles") << QList<int> { 3, 18, 20 } << false;
    QTest::newRow("no roles") << QList<int>() << false;
}

void TestFileMenu::passwordEntryNeedsRole19()
{
    QFETCH(QList<int>, roles);
    QFETCH(bool, enabled);
    m_App->m_UserData->m_RoleIDs = roles;
    m_Menu->updatePasswordAction();
    QCOMPARE(m_Menu->m_SetPasswordAction->isEnabled(), enabled);
}

void TestFileMenu::saveOfUntitledProjectAsksForName_data()
{
    QTest::addColumn<QString>("projectFile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");
    // A name without extension gets ".quorvel" appended: "plain" is saved as "plain.quorvel".
    QTest::newRow("no file, name without extension") << "" << "plain" << "plain.quorvel";
    QTest::newRow("untitled, name with extension") << "untitled" << "named.quorvel" << "named.quorvel";
    // The extension test is case-sensitive: "upper.QUORVEL" does not count as having it and
    // becomes "upper.QUORVEL.quorvel".
    QTest::newRow("extension in other case") << "" << "upper.QUORVEL" << "upper.QUORVEL.quorvel";
}

void TestFileMenu::saveOfUntitledProjectAsksForName()
{
    QFETCH(QString, projectFile);
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    m_App->m_ProjectFile = projectFile;
    m_Folder->addLayer(QStringLiteral("A"), QString(), 1, {});
    m_Prompts->fileAnswers.enqueue(path(answer));
    // fileSave returns 0 on success and 1 on failure or cancel, as saveFailures shows; a project
    // without a usable file turns Save into the Save As dialog.
    QCOMPARE(m_Menu->fileSave(), 0);
    // Exactly one file dialog was requested, and its kind, caption, directory and filter are
    // checked below.
    QCOMPARE(m_Prompts->fileRequests.size(), 1);
    const XPromptHandler::FileRequest& request = m_Prompts->fileRequests.first();
    QCOMPARE(request.kind, XPromptHandler::FileKind::Save);
    QCOMPARE(request.caption, QStringLiteral("Save As"));
    QCOMPARE(request.directory, QStringLiteral("untitled"));
    QCOMPARE(request.filter, QStringLiteral("Quorvel Files (*.quorvel)"));
    QVERIFY(QFileInfo::exists(path(saved)));
    QCOMPARE(m_App->m_ProjectFile, path(saved));
    // After a successful save the most recent path and the process's current directory both move
    // to the saved file's folder; the current directory stays changed for later tests.
    QCOMPARE(m_App->m_MostRecentPath, m_Files.path());
    QCOMPARE(QDir::currentPath(), m_Files.path());
}

void TestFileMenu::saveAsCopiesTheOpenFileFirst()
{
    m_Prompts->fileAnswers.enqueue(path(QStringLiteral("first.quorvel")));
    // The first Save As writes first.quorvel from the empty project and makes it the open file,
    // holding its lock.
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    const QString first = path(QStringLiteral("first.quorvel"));
    // A working raster row is written straight into the open file on disk, so the next Save As can
    // only bring it over by copying that file.
    QVERIFY(SqliteFile::exec(first, QStringLiteral("insert into tempRasters values('raster.k_2024_1_1', '', x'01')")));
    m_Folder->addLayer(QStringLiteral("A"), QString(), 1, {});

    // The new file carries the open file's working rasters into its rasters.
    m_Prompts->fileAnswers.enqueue(path(QStringLiteral("second")));
    // "second" gets the extension appended, so the file checked below is second.quorvel.
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    const QString second = path(QStringLiteral("second.quorvel"));
    QCOMPARE(SqliteFile::rows(second, QStringLiteral("select GuidKey from Rasters")),
        QStringList { QStringLiteral("raster.k_2024_1_1") });
    // Two Objects rows are expected once layer A was added, the same count the in-place and
    // replacing tests check.
    QCOMPARE(SqliteFile::rows(second, QStringLiteral("select count(*) from Objects")).value(0), QStringLiteral("2"));
    QCOMPARE(m_App->m_ProjectFile, second);
    // The lock moved with the project.
    QVERIFY(!QFileInfo::exists(FileMenu::lockFileName(first)));
    QVERIFY(QFileInfo::exists(FileMenu::lockFileName(second)));
}

void TestFileMenu::saveAsOntoTheOpenFileSavesInPlace()
{
    const QString file = path(QStringLiteral("inplace.quorvel"));
    m_Prompts->fileAnswers.enqueue(file);
    // The first Save As creates the file and opens it; the second names that very file again.
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    m_Folder->addLayer(QStringLiteral("A"), QString(), 1, {});
    m_Prompts->fileAnswers.enqueue(file);
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    // The in-place save kept the file and added the layer: two Objects rows, and no message was
    // shown.
    QCOMPARE(SqliteFile::rows(file, QStringLiteral("select count(*) from Objects")).value(0), QStringLiteral("2"));
    // A copy onto itself would have removed the file first and failed.
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestFileMenu::saveFailures()
{
    // Cancelled name.
    m_Prompts->fileAnswers.enqueue(QString());
    // An empty answer from the dialog stands for a cancelled name; nothing is written and 1 is
    // returned.
    QCOMPARE(m_Menu->fileSaveAs(), 1);

    // The open file went away.
    const QString gone = path(QStringLiteral("gone.quorvel"));
    // The project points at a file that was never created, so an in-place Save cannot write it.
    m_App->m_ProjectFile = gone;
    QCOMPARE(m_Menu->fileSave(), 1);
    // Messages pile up in the recorder over the test, so only the last one is compared.
    QCOMPARE(m_Prompts->texts().last(),
        QStringLiteral("Save file failed. Cannot write to the file \"%1\"\n\n").arg(gone));

    // Saving under another name cannot copy the open file.
    const QString target = path(QStringLiteral("target.quorvel"));
    m_Prompts->fileAnswers.enqueue(target);
    // Save As under another name copies the open file first, and that copy fails because the
    // source is missing.
    QCOMPARE(m_Menu->fileSaveAs(), 1);
    QCOMPARE(m_Prompts->texts().last(),
        QStringLiteral("Save file failed.\nCould not copy the file \"%1\" to\n\"%2\"\n\n").arg(gone, target));
    // The failed copy leaves no target behind, and the project keeps pointing at the missing file.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(m_App->m_ProjectFile, gone);
}

void TestFileMenu::saveAsOntoReadOnlyFile()
{
    const QString open = path(QStringLiteral("open.quorvel"));
    m_Prompts->fileAnswers.enqueue(open);
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    // Creating the store in a scope of its own closes it again, leaving an empty project file at
    // the target.
    const QString target = path(QStringLiteral("readonly-target.quorvel"));
    { ObjectStore store(target, false); }
    // The target's schema is read before the attempt, so any write to it would show in the
    // comparison below.
    const QStringList before = SqliteFile::rows(target, QStringLiteral("select * from sqlite_master"));
    ReadOnlyFile readOnly(target);
    // Where the file stays writable the test is skipped instead of failing.
    if (!readOnly.isReadOnly())
        QSKIP("The file cannot be made read-only here");
    m_Prompts->fileAnswers.enqueue(target);
    QCOMPARE(m_Menu->fileSaveAs(), 1);
    QCOMPARE(m_Prompts->texts().last(), QStringLiteral("Save file failed.\nThe file \"%1\" is read-only. \n\n").arg(target));
    // The read-only target is untouched and the open project keeps its own file.
    QCOMPARE(SqliteFile::rows(target, QStringLiteral("select * from sqlite_master")), before);
    QCOMPARE(m_App->m_ProjectFile, open);
}

void TestFileMenu::saveAsOntoAnotherProjectReplacesIt_data()
{
    // The links made first ("name -> target", relative to the test's folder, the target as the link holds
    // it), the name chosen in the dialog, the file that opening it reaches (none: the save is refused),
    // whether that file holds a project beforehand, and another project that must stay as it is. A link
    // in the chosen name's place stays a link.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("other");
    QTest::newRow("a project file") << QStringList() << "replaced.quorvel" << "replaced.quorvel" << true << "";
    QTest::newRow("a link to a project in another folder")
        << QStringList { "link.quorvel -> shared/linked.quorvel" } << "link.quorvel" << "shared/linked.quorvel"
        << true << "";
    QTest::newRow("a link to a link")
        << QStringList { "inner-link.quorvel -> shared/twice-linked.quorvel", "outer-link.quorvel -> inner-link.quorvel" }
        << "outer-link.quorvel" << "shared/twice-linked.quorvel" << true << "";
    QTest::newRow("a link to no file yet") << QStringList { "dangling-link.quorvel -> shared/created.quorvel" }
                                           << "dangling-link.quorvel" << "shared/created.quorvel" << false << "";
    // ".." leaves the folder the link really lies in, not the linked folder it was reached through.
    QTest::newRow("through a linked folder, a target in the folder above")
        << QStringList { "p/alias -> real/sub", "p/real/sub/link.quorvel -> ../data/x.quorvel" }
        << "p/alias/link.quorvel" << "p/real/data/x.quorvel" << true << "p/data/x.quorvel";
    QTest::newRow("through a linked folder, no such folder beside the linked one")
        << QStringList { "q/alias -> real/sub", "q/real/sub/link.quorvel -> ../data/x.quorvel" }
        << "q/alias/link.quorvel" << "q/real/data/x.quorvel" << true << "";
    QTest::newRow("a loop of links")
        << QStringList { "loop-a.quorvel -> loop-b.quorvel", "loop-b.quorvel -> loop-a.quorvel" }
        << "loop-a.quorvel" << "" << false << "";
}

void TestFileMenu::saveAsOntoAnotherProjectReplacesIt()
{
    QFETCH(QStringList, links);
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QFETCH(bool, existing);
    QFETCH(QString, other);
    // The files of a folder but the locks, which move with the project.
    const auto filesIn = [](const QString& folder) {
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.erase(std::remove_if(files.begin(), files.end(),
                        [](const QString& name) { return name.endsWith(QLatin1String(".~lock~")); }),
            files.end());
        return files;
    };
    // An unreadable file reads as empty bytes, so the comparison of the other project fails only
    // on changed content.
    const auto readAll = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // A project is opened first under a name of its own, so the Save As below starts from an open
    // file that is not the target.
    const QString open = path(QStringLiteral("replacing.quorvel"));
    m_Prompts->fileAnswers.enqueue(open);
    QCOMPARE(m_Menu->fileSaveAs(), 0);

    // Empty only for the loop row, where no file can be reached and the save must be refused.
    const QString targetPath = target.isEmpty() ? QString() : path(target);
    // Owner read and write plus group read, checked after the save to show whether the replaced
    // file's mode survived.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // "other" is empty in most rows and then skipped; a target that exists beforehand is created
    // the same way.
    QStringList projects { other };
    if (existing)
        projects << target;
    for (const QString& project : projects) {
        if (project.isEmpty())
            continue;
        // The project's folder is made first, then an empty project file is left there by a store
        // that closes at once.
        QVERIFY(QDir().mkpath(QFileInfo(path(project)).absolutePath()));
        { ObjectStore store(path(project), false); }
        QVERIFY(QFile::setPermissions(path(project), permissions));
    }
    QMap<QString, QString> linkTargets;
    for (const QString& link : links) {
        // Splits an entry into the link's name and the target text the link is to hold.
        const QStringList parts = link.split(QStringLiteral(" -> "));
        QVERIFY(QDir().mkpath(QFileInfo(path(parts.at(0))).absolutePath()));
        // The target is stored as written, so relative targets resolve from the link's own folder,
        // made on the line before.
        QVERIFY(QFile::link(parts.at(1), path(parts.at(0))));
        // symLinkTarget gives the absolute path the link resolves to, kept so a refused save can
        // be shown not to have replaced the link.
        linkTargets.insert(path(parts.at(0)), QFileInfo(path(parts.at(0))).symLinkTarget());
    }
    // The target's folder must exist before the save, which matters for the dangling link whose
    // "shared" folder nothing else creates.
    if (!targetPath.isEmpty())
        QVERIFY(QDir().mkpath(QFileInfo(targetPath).absolutePath()));
    const QString chosenPath = path(chosen);
    const QString chosenFolder = QFileInfo(chosenPath).absolutePath();
    // The chosen name's folder, the target's folder and the other project's bytes are recorded
    // before the save, to spot stray files and unwanted writes afterwards.
    const QStringList before = filesIn(chosenFolder);
    const QStringList beforeTarget = targetPath.isEmpty() ? QStringList() : filesIn(QFileInfo(targetPath).absolutePath());
    const QByteArray otherBefore = other.isEmpty() ? QByteArray() : readAll(path(other));

    m_Folder->addLayer(QStringLiteral("A"), QString(), 1, {});
    m_Prompts->fileAnswers.enqueue(chosenPath);
    if (targetPath.isEmpty()) {
        // Nothing is written, and the links stay as they were.
        QCOMPARE(m_Menu->fileSaveAs(), 1);
        // Exactly one message, the refusal, naming the chosen path as typed rather than a resolved
        // one.
        QCOMPARE(m_Prompts->texts(),
            QStringList { QStringLiteral("The file cannot be opened for writing: the project was not saved; the file "
                                         "on disk is unchanged.\n\nFile: %1")
                              .arg(chosenPath) });
        // Each link still exists as a link and still resolves to the target recorded when it was
        // made.
        for (auto link = linkTargets.cbegin(); link != linkTargets.cend(); ++link) {
            QVERIFY(QFileInfo(link.key()).isSymLink());
            QCOMPARE(QFileInfo(link.key()).symLinkTarget(), link.value());
        }
        QCOMPARE(filesIn(chosenFolder), before);
        QCOMPARE(m_App->m_ProjectFile, open);
        return;
    }
    // The save succeeds and, next line, shows no message at all.
    QCOMPARE(m_Menu->fileSaveAs(), 0);
    QVERIFY(m_Prompts->messages.isEmpty());
    // The file the links reach now holds the project: two Objects rows.
    QCOMPARE(SqliteFile::rows(targetPath, QStringLiteral("select count(*) from Objects")).value(0), QStringLiteral("2"));
    // A chosen link stays a link, so the save wrote through it instead of putting a plain file in
    // its place.
    QCOMPARE(QFileInfo(chosenPath).isSymLink(), !links.isEmpty());
    // The project keeps the name chosen in the dialog, not the file behind the links.
    QCOMPARE(m_App->m_ProjectFile, chosenPath);
    if (!other.isEmpty())
        QCOMPARE(readAll(path(other)), otherBefore);
    // The older file's permissions stay, and nothing else is left beside the name or its file.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Qt reports owner and user permission flags together; the mask keeps the nine mode bits so
    // they compare with those set beforehand.
    if (existing)
        QCOMPARE(QFile::permissions(targetPath) & modeBits, permissions);
    // The chosen folder gains and loses nothing, so no temporary or backup file is left beside the
    // name.
    QCOMPARE(filesIn(chosenFolder), before);
    QStringList expectedTarget = beforeTarget;
    // A target that did not exist before is the one new file of its folder.
    if (!existing)
        expectedTarget.append(QFileInfo(targetPath).fileName());
    // entryList returns sorted names, so the list with the appended name is sorted before
    // comparing.
    expectedTarget.sort();
    QCOMPARE(filesIn(QFileInfo(targetPath).absolutePath()), expectedTarget);
}

void TestFileMenu::cancelledQuestionKeepsTheProject()
{
    m_Folder->addLayer(QStringLiteral("Open"), QString(), 1, {});
    m_App->m_Modified = true;
    // Cancel answers the save question, so the open command stops there.
    m_Prompts->buttonAnswers.enqueue(QMessageBox::Cancel);
    m_Menu->fileOpen();
    QCOMPARE(m_Prompts->texts(), QStringList { QStringLiteral("Save the changes to the current file?") });
    // No file dialog followed the cancel.
    QVERIFY(m_Prompts->fileRequests.isEmpty());
    // The project was neither closed nor saved: its layer remains, it is still modified and m_Stop
    // is not set.
    QCOMPARE(m_Folder->layers().size(), 1);
    QVERIFY(m_App->m_Modified);
    QVERIFY(!m_App->m_Stop);
}

void TestFileMenu::openEndsBeforeTheProjectIsClosed_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<QString>("message");
    // An empty answer stands for a cancelled dialog, with no message expected.
    QTest::newRow("cancelled") << "" << QByteArray() << "";
    // A file holding plain text instead of a database is refused as unsupported.
    QTest::newRow("no project file") << "text.quorvel" << QByteArray() << "The format of file %1 is not supported.";
    // A real project beside a lock file; the expected message shows the lock's last two lines as
    // Username and Computer.
    QTest::newRow("locked") << "held.quorvel"
                            << QByteArray("#QVX_Lockfile\r\n1.0\r\n2024\r\n02:00:00:00:00:99\r\npc\r\nsomeone\r\n")
                            << "The selected file is being used by the user below and cannot be opened.\n"
                               "Username: someone\nComputer: pc\r\n";
}

void TestFileMenu::openEndsBeforeTheProjectIsClosed()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, lock);
    QFETCH(QString, message);
    m_Folder->addLayer(QStringLiteral("Open"), QString(), 1, {});
    // Not modified, so no save question comes before the file dialog and the recorder sees only
    // the outcome.
    m_App->m_Modified = false;
    const QString file = answer.isEmpty() ? QString() : path(answer);
    if (!file.isEmpty()) {
        QFile content(file);
        QVERIFY(content.open(QIODevice::WriteOnly));
        if (lock.isEmpty()) {
            // Plain text, so the file exists but holds no project.
            content.write("no database");
        } else {
            // For the locked row the written file is dropped and replaced by a real project store,
            // so only the lock can stop the open.
            content.close();
            QFile::remove(file);
            ObjectStore store(file, false);
            // The lock sits at the name FileMenu gives for this project; store and lock both stay
            // open until the block ends.
            QFile lockFile(FileMenu::lockFileName(file));
            QVERIFY(lockFile.open(QIODevice::WriteOnly));
            lockFile.write(lock);
        }
    }
    m_Prompts->fileAnswers.enqueue(file);
    m_Menu->fileOpen();
    QCOMPARE(m_Prompts->texts(),
        message.isEmpty() ? QStringList() : QStringList { message.contains("%1") ? message.arg(file) : message });
    // Every row, the cancelled one too, asked for the dialog; its filter spells "files" in lower
    // case, unlike the Save dialog's "Files".
    QCOMPARE(m_Prompts->fileRequests.first().caption, QStringLiteral("Open Quorvel File"));
    QCOMPARE(m_Prompts->fileRequests.first().filter, QStringLiteral("Quorvel files (*.quorvel)"));
    // Each failure ends before the open project is touched: its single layer remains and m_Stop
    // stays clear.
    QCOMPARE(m_Folder->layers().size(), 1);
    QVERIFY(!m_App->m_Stop);
}

void TestFileMenu::missingRecentFile()
{
    // Creating and closing a store leaves a real project file to list.
    const QString file = path(QStringLiteral("recent.quorvel"));
    { ObjectStore store(file, false); }
    // Adding the file fills the first recent slot and makes it visible.
    m_Menu->addRecentFile(file);
    QVERIFY(m_Menu->m_RecentFileActions[0]->isVisible());
    // The file is deleted after it was listed, so the slot points at nothing.
    QVERIFY(QFile::remove(file));
    m_Folder->addLayer(QStringLiteral("Open"), QString(), 1, {});
    // The project is modified, so a save question would be asked if the command got as far as
    // closing it.
    m_App->m_Modified = true;
    m_Menu->m_RecentFileActions[0]->trigger();
    // No question about the open project: the command ends at once.
    QCOMPARE(m_Prompts->texts(), QStringList { QStringLiteral("The file '%1' does not exist.").arg(file) });
    QCOMPARE(m_Folder->layers().size(), 1);
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
