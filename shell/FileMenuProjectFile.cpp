// The project file: open, save, close, the unsaved-changes question, the
// lock file, the backups and the recent-file list.
#include "shell/FileMenu.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/VPushPin.h"
#include "canvas/VScale.h"
#include "canvas/XCanvas3D.h"
#include "canvas/ZPushPinData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ZObjectData.h"
#include "platform/HeapRetention.h"
#include "platform/LinkedSaveFile.h"
#include "shell/Mainform.h"
#include "shell/ProjectFileWriter.h"
#include "shell/ViewMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cstdio>

namespace {
// Names of the store tables and rows used below: "Objects" holds one blob per GuidKey,
// "GlobalData" among them, and "VersionControl" holds the magic number and item count as text in
// its "Data" column.
const QString ObjectsTable = QStringLiteral("Objects");
const QString VersionTable = QStringLiteral("VersionControl");
const QString GlobalDataKey = QStringLiteral("GlobalData");
const QString MagicKey = QStringLiteral("Magic Number");
const QString ItemCountKey = QStringLiteral("Number of Items");
// The first lines of a lock file are searched for this marker without regard to case; a file
// without it is not taken as a lock.
const QString LockMarker = QStringLiteral("#QVX_Lockfile");
const QString RecentFilesKey = QStringLiteral("recentFileList");
// Upper bound in milliseconds for the event processing during a close, so a long event queue
// cannot hold the close up for good.
constexpr int EventWaitMs = 15000;

// Keeps the window painted without taking user input.
void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Handles pending events for at most maxTime milliseconds, still without user input.
void processEvents(int maxTime)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, maxTime);
}

// The bar may be null, so each helper below checks it and then does nothing.
XProgressBar* progressBar()
{
    return g_AppData->m_ProgressBar;
}

void stepProgress()
{
    if (XProgressBar* bar = progressBar())
        bar->stepBy(1);
}

void hideProgress()
{
    if (XProgressBar* bar = progressBar())
        bar->hide();
}

// The bar restarts at 0; open passes the stored item count as maximum, save the count it computed,
// so each stepProgress moves it by one item.
void showProgress(const QString& message, int maximum)
{
    if (XProgressBar* bar = progressBar()) {
        bar->setMessage(message);
        bar->setProgress(0, maximum);
        bar->show();
    }
}

// The folders whose layers a project file keeps, in the tree's order.
QList<XFolder*> layerFolders()
{
    // Group folders are skipped; with no object list the result is empty.
    QList<XFolder*> folders;
    if (g_AppData->m_ObjectList) {
        for (XFolder* folder : qAsConst(g_AppData->m_ObjectList->m_Folders)) {
            if (!folder->m_IsGroup)
                folders << folder;
        }
    }
    return folders;
}

// Children that are not XItem, or are not object items, are left out; the others keep the folder's
// order.
QList<XObjectItem*> layerItems(XFolder* folder)
{
    QList<XObjectItem*> items;
    for (int i = 0; i < folder->childCount(); ++i) {
        auto* node = dynamic_cast<XItem*>(folder->child(i));
        if (XObjectItem* item = node ? node->asObjectItem() : nullptr)
            items << item;
    }
    return items;
}

// The name a stored layer goes by in messages: its second type string, else its type, else its key.
QString storedLayerName(const QByteArray& data, int streamVersion, const QString& type, const QString& key)
{
    // Reads the stream again from its start: the first string is skipped, the second is the name.
    // A stream that breaks before a non-empty name falls back to the caller's type, and to the
    // GuidKey when that is empty too.
    QDataStream in(data);
    in.setVersion(streamVersion);
    QString storedType;
    QString name;
    in >> storedType >> name;
    if (in.status() == QDataStream::Ok && !name.isEmpty())
        return name;
    return type.isEmpty() ? key : type;
}

QString isoNow()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

// The first part of a lock-file line split at commas and white space.
QString firstField(const QString& line)
{
    // Static, so the pattern is built once. For the line " a,  b c " the result is "a"; an empty
    // line gives an empty string, since value(0) of an empty list is a default QString.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return line.simplified().split(separators, Qt::SkipEmptyParts).value(0);
}
} // namespace

// Save writes the magic number with QString::number, so it is parsed as decimal text; a blank or
// non-numeric text fails toInt and takes the current version.
int FileMenu::streamVersionForMagic(const QString& magicText)
{
    bool isNumber = false;
    const qint32 magic = magicText.trimmed().toInt(&isNumber);
    return isNumber && magic == LegacyMagicNumber ? ZObjectData::LegacyStreamVersion : ZObjectData::StreamVersion;
}

QString FileMenu::lockFileName(const QString& path)
{
    const QFileInfo info(path);
    // Built from path() and fileName(), so "site.quorvel" gives "./site.quorvel.~lock~".
    return info.path() + QLatin1Char('/') + info.fileName() + QStringLiteral(".~lock~");
}

void FileMenu::writeLockFile(const QString& path)
{
    const GAppData& app = *g_AppData;
    QFile file(lockFileName(path));
    // A lock that cannot be written leaves no message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Line order: marker, format version, time, MAC address, host, user. readLockFile reads the
    // last four in this order after the marker and version lines, so both must change together.
    const QStringList lines { LockMarker, QStringLiteral("1.0"), isoNow(), app.m_MacAddress, app.m_HostName,
        app.m_WindowsUserName };
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

bool FileMenu::readLockFile(const QString& path, QString& hostName, QString& macAddress, QString& userName,
    QString& date)
{
    // No lock file means the project is free (false); a lock file that cannot be opened counts as
    // held (true).
    QFile file(lockFileName(path));
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    QTextStream in(&file);
    // Empty lines and lines starting with '#' are passed over; the first other line, the version
    // line, is read and dropped by the break.
    bool marked = false;
    while (!in.atEnd()) {
        const QString simplified = in.readLine().simplified();
        if (!simplified.isEmpty() && !simplified.startsWith(QLatin1Char('#')))
            break;  // the version line
        if (simplified.contains(LockMarker, Qt::CaseInsensitive))
            marked = true;
    }
    if (!marked)
        return false;
    // Lines missing at the end, the version line included, read as empty: a lock cut short while it was
    // written still holds the file.
    date = firstField(in.readLine());
    // The date and MAC address keep only their first field, while host and user names keep the
    // whole simplified line, inner spaces included.
    macAddress = firstField(in.readLine());
    hostName = in.readLine().simplified();
    userName = in.readLine().simplified();
    const GAppData& app = *g_AppData;
    // Only a match of both MAC address and user name makes the lock this instance's own; host and
    // date are returned but not compared, so the same user on another computer is refused.
    return !(macAddress == app.m_MacAddress && userName == app.m_WindowsUserName);
}

bool FileMenu::refuseUnreadableFile(const QString& path)
{
    // Passes a file whose GlobalData blob can be read, and a file with no GlobalData row at all;
    // only a row that exists but cannot be read is refused.
    ObjectStore store(path, false);
    QByteArray block;
    if (store.getBlob(block, GlobalDataKey, ObjectsTable) || store.countKey(GlobalDataKey, ObjectsTable) == 0)
        return false;
    XPrompt::warning(messageParent(), title(), QStringLiteral("Cannot open file %1 for reading").arg(path));
    return true;
}

bool FileMenu::removeLockFile(const QString& path)
{
    // False also when there was no lock file to delete.
    return QFile::remove(lockFileName(path));
}

void FileMenu::backupProjectFile(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.dir();
    const QStringList pattern { info.fileName() + QStringLiteral(".~bak~*") };
    // Oldest first.
    QFileInfoList backups = folder.entryInfoList(pattern, QDir::Files, QDir::Time | QDir::Reversed);
    // Removes the oldest until fewer than MaxBackups remain, so the new copy makes at most five.
    // Each pass drops one entry from the list whether or not its file goes, so the loop ends even
    // when a file stays.
    while (backups.size() >= MaxBackups) {
        const QFileInfo oldest = backups.takeFirst();
        // A backup that cannot be removed is skipped silently.
        if (oldest.exists() && oldest.isWritable())
            QFile::remove(oldest.filePath());
    }
    const QDateTime now = QDateTime::currentDateTime();
    QString backup = QStringLiteral("%1.~bak~%2").arg(path, now.toString(QStringLiteral("yyyyMMddhhmmss")));
    // A second open within the same second takes the ".bak_" name with ISO time; that name does
    // not match the ".~bak~*" pattern, so such copies are not among those pruned above.
    if (QFileInfo::exists(backup))
        backup = QStringLiteral("%1.bak_%2").arg(path, now.toString(Qt::ISODate));
    XUtility::copyFile(path, backup);
}

void FileMenu::setWindowTitle()
{
    if (Mainform* window = g_AppData->m_MainForm)
        window->setWindowTitle(window->configurationTitle());
}

void FileMenu::rememberMostRecentFile(const QString& path)
{
    g_AppData->m_MostRecentFile = path;
    // The path is kept both in the application state and in the settings file, under the versioned
    // "MainWindow" group.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.setValue(XDialogSettings::versionGroup(QStringLiteral("MainWindow")) + QStringLiteral("/mostRecentQuorvelFile"),
        path);
}

void FileMenu::openProjectFile(const QString& path)
{
    GAppData& app = *g_AppData;
    // Both refusals come before any state changes, so a refused file leaves the current project
    // untouched.
    if (refuseLockedFile(path) || refuseUnreadableFile(path))
        return;
    app.m_Loading = true;
    // The closed project's data objects are gone; a new tile store may take
    // the address of one, so their list empties once no tile thread reads it.
    app.WaitForTileThreads();
    app.m_SaveObjects.clear();
    // The process's current directory becomes the file's folder.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    // The backup is copied before the lock is written and before the journal-mode change and
    // raster copy write to the file.
    backupProjectFile(path);
    writeLockFile(path);
    // setWaitCursor reports whether it set a cursor; that answer is given back to restoreCursor on
    // both return paths below.
    bool cursorSet = XUtility::setWaitCursor();
    app.m_OpeningProject = true;

    ObjectStore store(path, false);
    // Every key of "Objects" is read up front, GlobalData included; the layer loop skips it.
    const QStringList keys = store.selectColumn(QStringLiteral("GuidKey"), ObjectsTable, QString());
    const bool writable = XUtility::isFileWritable(path);
    // A read-only file is neither switched to DELETE journal mode nor given a raster copy.
    if (writable)
        store.execDML(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    QString magic;
    QString itemCount;
    store.getText(magic, MagicKey, QStringLiteral("Data"), VersionTable);
    store.getText(itemCount, ItemCountKey, QStringLiteral("Data"), VersionTable);
    const int streamVersion = streamVersionForMagic(magic);
    // The working copy of the rasters; until it is filled, a save must not put it in their place.
    m_UnfilledWorkingRasters = path;
    // m_UnfilledWorkingRasters stays set on a read-only file or a failed copy; a later save of
    // this project then keeps the stored "Rasters" table.
    if (writable) {
        // Error reporting is off during the copy, so a failure shows only the warning naming
        // lastError's cause.
        store.setReportErrors(false);
        if (store.copyTable(QStringLiteral("Rasters"), QLatin1String(ZObjectData::TempRasterTable)))
            m_UnfilledWorkingRasters.clear();
        else
            warnRastersNotCopied(path, store.lastError());
        store.setReportErrors(true);
    }

    QByteArray block;
    store.getBlob(block, GlobalDataKey, ObjectsTable);
    {
        QDataStream in(block);
        in.setVersion(streamVersion);
        // Reset before loading, so only a LoadGlobalData that sets it again lets the open go on;
        // the stream version of the magic number serves this block and every layer.
        app.m_GlobalDataRead = false;
        app.LoadGlobalData(in);
    }

    // A missing item count reads as 0 through toInt.
    showProgress(QStringLiteral("Opening project..."), itemCount.toInt());
    stepProgress();

    if (!app.m_GlobalDataRead) {
        XUtility::restoreCursor(cursorSet);
        XPrompt::warning(messageParent(), title(),
            QStringLiteral("The file contains project information that you are not authorized to access. \n"
                           "Please contact %1 for assistance.")
                .arg(QStringLiteral("the Quorvel support team")));
        // Only this instance's lock goes: the block named some other path as
        // its file, which must not lose its lock.
        removeLockFile(path);
        // With m_ProjectFile empty, closeProject skips both its temp-raster cleanup and its lock
        // removal.
        app.m_ProjectFile.clear();
        closeProject();
        if (app.m_MainForm)
            app.m_MainForm->loadDefaultConfiguration();
        app.m_Loading = false;
        app.m_OpeningProject = false;
        hideProgress();
        return;
    }

    app.m_ProjectTitle = QFileInfo(path).fileName();
    app.m_ProjectFile = path;
    // Layers whose stream is damaged: their folders leave them out, the rest of the project opens.
    QStringList unreadLayers;
    // Each key other than GlobalData is one layer: its type string is read here and addObject
    // reads the rest of the same stream, so the status afterwards reflects any read that ran short
    // or failed during the layer's load.
    for (const QString& key : keys) {
        if (key == GlobalDataKey)
            continue;
        QByteArray data;
        store.getBlob(data, key, ObjectsTable);
        QDataStream in(data);
        in.setVersion(streamVersion);
        QString type;
        in >> type;
        if (app.m_ObjectList)
            app.m_ObjectList->addObject(type, in);
        if (in.status() != QDataStream::Ok)
            unreadLayers << storedLayerName(data, streamVersion, type, key);
        stepProgress();
        processEvents();
    }
    // Logo and scale are built only after every layer is in place, then all layers are redrawn.
    if (XCanvas3D* canvas = app.m_Canvas) {
        canvas->createLogo();
        canvas->createScale();
        canvas->redrawLayers();
    }
    hideProgress();
    XUtility::restoreCursor(cursorSet);
    setWindowTitle();
    if (app.m_Renderer)
        app.m_Renderer->ResetCameraClippingRange();
    if (app.m_Canvas)
        app.m_Canvas->render();
    // These flags are cleared only on this path; the access-refused branch clears m_Loading and
    // m_OpeningProject itself.
    app.m_Stop = false;
    app.m_Loading = false;
    app.m_Modified = false;
    app.m_OpeningProject = false;
    addRecentFile(path);
    // The preferences of the signed-in user are loaded only after the project is open.
    if (app.m_UserData)
        g_Preferences.Load(app.m_UserData->m_UserID);
    rememberMostRecentFile(path);
    // The damaged-layer warning comes last, after title, recent list and most-recent file are
    // updated, so the project is already fully open behind it.
    if (!unreadLayers.isEmpty()) {
        XPrompt::warning(messageParent(), title(),
            QStringLiteral("These layers of the file %1 are damaged and were left out:\n%2")
                .arg(path, unreadLayers.join(QLatin1Char('\n'))));
    }
    // The stored blocks read for the layers are freed.
    HeapRetention::giveBack();
}

int FileMenu::saveProjectFile(const QString& path)
{
    return saveProjectFile(path, path);
}

int FileMenu::saveProjectFile(const QString& path, const QString& writtenFile)
{
    GAppData& app = *g_AppData;
    const QFileInfo info(path);
    // Only an existing file is checked; a new path goes straight to writing.
    if (info.exists() && !XUtility::isFileWritable(path)) {
        XPrompt::warning(messageParent(), title(), QStringLiteral("Unable to save. The current file is read-only."));
        return 1;
    }
    app.m_Loading = true;
    const QList<XFolder*> folders = layerFolders();
    // One count for the global block plus every object item; folders of 3 and 2 items give 6. Open
    // uses this count as its progress maximum. Items without data are counted but not written.
    int itemCount = 1;
    for (XFolder* folder : folders)
        itemCount += layerItems(folder).size();

    bool cursorSet = XUtility::setWaitCursor();
    showProgress(QStringLiteral("Saving file..."), itemCount);
    app.m_SaveSucceeded = true;
    processEvents();

    // A working copy that the open could not fill never replaces the stored rasters.
    const bool keepStoredRasters =
        !m_UnfilledWorkingRasters.isEmpty() && m_UnfilledWorkingRasters == app.m_ProjectFile;
    bool written = false;
    StoreError error;
    {
        // Every row goes into one transaction: a failure anywhere leaves the file as it was.
        ProjectFileWriter writer(writtenFile);
        // Each later step runs only while every earlier one succeeded; the first failing putObject
        // stops both loops.
        written = writer.begin()
            && writer.putVersionRows(QString::number(MagicNumber), app.m_VersionText, itemCount);
        if (written) {
            QByteArray block;
            QDataStream out(&block, QIODevice::WriteOnly);
            out.setVersion(ZObjectData::StreamVersion);
            app.SaveGlobalData(out);
            written = writer.putObject(GlobalDataKey, block);
            stepProgress();
        }
        for (int f = 0; written && f < folders.size(); ++f) {
            for (XObjectItem* item : layerItems(folders.at(f))) {
                ZObjectData* data = item->m_Data;
                if (!data)
                    continue;
                QByteArray stream;
                QDataStream out(&stream, QIODevice::WriteOnly);
                out.setVersion(ZObjectData::StreamVersion);
                data->write(out);
                written = writer.putObject(data->m_GuidKey, stream);
                stepProgress();
                processEvents();
                if (!written)
                    break;
            }
        }
        // keepStoredRasters holds when the open could not fill the working rasters of the open
        // project, also when saving it under another path; commit then gets false and "Rasters"
        // stays as stored. Vacuum runs only after a commit, and the error is read after either
        // outcome so its cause reaches reportFailedSave.
        written = written && writer.commit(!keepStoredRasters);
        if (written)
            writer.vacuum();
        else
            writer.rollback();
        error = writer.error();
    }
    // A project written beside its file takes the file's place, and its permissions, only now that it
    // is complete; the rename replaces the older file in one step. Where path is a link, the file it
    // points at is replaced and the link stays.
    if (written && writtenFile != path) {
        // Permissions are copied before the rename, so the replacing file has them from its first
        // moment under the target name.
        if (info.exists())
            QFile::setPermissions(writtenFile, QFile::permissions(path));
        const QString replaced = LinkedSaveFile::target(path);
        // std::rename on the encoded names; a failure leaves writtenFile in place and reports
        // cause Other.
        written = std::rename(QFile::encodeName(writtenFile).constData(), QFile::encodeName(replaced).constData()) == 0;
        if (!written)
            error = StoreError(StoreError::Cause::Other);
    }
    // The cleanup below runs on success and failure alike.
    app.m_SaveSucceeded = written;
    hideProgress();
    XUtility::restoreCursor(cursorSet);
    processEvents();
    app.m_Loading = false;
    app.m_Stop = false;

    // On failure the open project's path, title, lock and modified flag are left as they were;
    // m_SaveSucceeded goes back to true once the message has been shown.
    if (!written) {
        reportFailedSave(path, error);
        app.m_SaveSucceeded = true;
        return 1;
    }
    // The new path inherits the unfilled mark, so its next save keeps the stored rasters too.
    if (keepStoredRasters)
        m_UnfilledWorkingRasters = path;
    // Saving under another name drops the lock of the file left behind and locks the new one.
    if (!app.m_ProjectFile.isEmpty() && app.m_ProjectFile != path)
        removeLockFile(app.m_ProjectFile);
    app.m_ProjectTitle = info.fileName();
    app.m_ProjectFile = path;
    app.m_Modified = false;
    writeLockFile(path);
    setWindowTitle();
    rememberMostRecentFile(path);
    addRecentFile(path);
    return 0;
}

void FileMenu::closeProject()
{
    GAppData& app = *g_AppData;
    // Blinking is stopped, tile threads are halted and waited for, and pending events run for up
    // to EventWaitMs before anything is torn down.
    app.m_StopBlink = true;
    app.m_BlinkTimer.start(10);
    app.SetStopFlag(true);
    app.WaitForTileThreads();
    processEvents(EventWaitMs);

    const QString path = app.m_ProjectFile;
    // The working rasters are emptied only in an existing, writable file.
    if (!path.isEmpty() && QFileInfo::exists(path) && XUtility::isFileWritable(path)) {
        ObjectStore store(path, false);
        store.deleteAllRows(QLatin1String(ZObjectData::TempRasterTable));
    }

    XCanvas3D* canvas = app.m_Canvas;
    if (app.m_MainForm && app.m_MainForm->m_ViewMenu)
        app.m_MainForm->m_ViewMenu->resetTools();
    // The pin goes with its place: the next redraw would build it again from the pin map.
    if (canvas && canvas->m_PushPin) {
        canvas->m_PushPin->removeActors();
        canvas->m_PushPinData->m_PushPins.clear();
    }
    if (app.m_SettingDockWindow)
        app.m_SettingDockWindow->setTable(nullptr);
    if (app.m_PropertyDockWindow)
        app.m_PropertyDockWindow->setTable(nullptr);

    // Each layer folder gathers its data, refreshes, loses all children and is left unchecked and
    // collapsed.
    for (XFolder* folder : layerFolders()) {
        folder->collectObjectData();
        folder->refreshItems();
        processEvents(EventWaitMs);
        if (folder->childCount() > 0)
            folder->RemoveAll();
        processEvents();
        folder->setChecked(false, true);
        folder->setExpanded(false);
    }
    app.ResetFolderStates();

    if (canvas) {
        // Logo and scale are deleted and set to null, so the next open's createLogo and
        // createScale build new ones.
        if (canvas->m_Logo) {
            canvas->m_Logo->removeFromRenderer();
            delete canvas->m_Logo;
            canvas->m_Logo = nullptr;
        }
        if (canvas->m_Scale) {
            canvas->m_Scale->removeFromRenderer();
            delete canvas->m_Scale;
            canvas->m_Scale = nullptr;
        }
        XUtility::removePropsFromRenderer(canvas->m_BlinkProps, app.m_Renderer, false);
    }
    XUtility::clearPick();

    // Zero coordinates make the find-location dialog center on the view next time, as it treats
    // 0,0 as no stored point.
    app.m_FindInputMode = 0;
    app.m_FindX = 0.0;
    app.m_FindY = 0.0;
    app.m_ReportSettings.clear();

    // Only this instance's own lock is removed, never one another user holds.
    QString host, mac, user, date;
    // readLockFile returns false for a missing lock or one of this instance, and only then is the
    // lock removed.
    if (!path.isEmpty() && !readLockFile(path, host, mac, user, date))
        removeLockFile(path);
    // The blink timer, set to 10 ms at the start, goes back to 1000 ms.
    app.m_BlinkTimer.start(1000);
    // The project's data are freed; each layer gives its own back as it is deleted.
    HeapRetention::giveBack();
}

void FileMenu::reportFailedSave(const QString& path, const StoreError& error)
{
    // The message names the cause first, then the file.
    QString text = QStringLiteral("%1: the project was not saved; the file on disk is unchanged.\n\nFile: %2")
                       .arg(error.causeText(), path);
    // A cause without words of its own shows SQLite's message.
    if (error.cause() == StoreError::Cause::Other && !error.message().isEmpty())
        text += QStringLiteral("\n") + error.message();
    XPrompt::critical(messageParent(), title(), text);
}

void FileMenu::warnRastersNotCopied(const QString& path, const StoreError& error)
{
    XPrompt::warning(messageParent(), title(),
        QStringLiteral("%1: the raster maps of the project could not be copied for this session.\n"
                       "Raster Maps will not be displayed correctly, and saving keeps the raster maps stored in "
                       "the file as they are.\n\nFile: %2")
            .arg(error.causeText(), path));
}

int FileMenu::maybeSave()
{
    GAppData& app = *g_AppData;
    if (!app.m_Modified)
        return 0;
    // Escape cancels: leaving the box must never discard the changes.
    const QMessageBox::StandardButton answer = XPrompt::question(messageParent(), title(),
        QStringLiteral("Save the changes to the current file?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Yes runs fileSave, and a failed save returns -1, so the command that asked stops instead of
    // losing the changes.
    if (answer == QMessageBox::Yes)
        return fileSave() == 0 ? 0 : -1;
    if (answer == QMessageBox::No)
        return 0;
    return -1;
}

void FileMenu::addRecentFile(const QString& path)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QStringList files = settings.value(RecentFilesKey).toStringList();
    // Both slash forms are removed so a path never appears twice; "C:\a\p.quorvel" is stored as
    // "C:/a/p.quorvel" at the top, and the list is cut to MaxRecentFiles.
    QString slashes = path;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString backslashes = path;
    backslashes.replace(QLatin1Char('/'), QLatin1Char('\\'));
    files.removeAll(backslashes);
    files.removeAll(slashes);
    files.prepend(slashes);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    settings.setValue(RecentFilesKey, files);
    settings.sync();
    updateRecentFileActions();
}

void FileMenu::updateRecentFileActions()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QStringList files;
    // Files no longer on disk are dropped before numbering, so the shown entries are numbered from
    // 1 with no gaps; the settings list itself keeps them.
    for (const QString& file : settings.value(RecentFilesKey).toStringList()) {
        if (QFileInfo::exists(file))
            files << file;
    }
    const int shown = std::min<int>(files.size(), MaxRecentFiles);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* action = m_RecentFileActions[i];
        if (i < shown) {
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            action->setStatusTip(files[i]);
            action->setData(files[i]);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

bool FileMenu::openFileFromCommandLine(const QString& path)
{
    // The suffix is compared in upper case, so ".quorvel" and ".QUORVEL" both pass; any other file
    // returns false without a message.
    if (path.isEmpty() || QFileInfo(path).suffix().toUpper() != QLatin1String("QUORVEL"))
        return false;
    if (!canOpenProjectFile(path)) {
        XPrompt::warning(messageParent(), title(), QStringLiteral("The format of file %1 is not supported.").arg(path));
        return false;
    }
    // A read-only file is only warned about and still opens.
    if (!XUtility::isFileWritable(path))
        warnReadOnly(path);
    openProjectFile(path);
    updateReportActions();
    updatePasswordAction();
    return true;
}
