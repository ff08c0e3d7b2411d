/*
 * Drives the save-image dialog through its form, its OK check, the file choice, the writability
 * check and the geometry kept in the dialog settings file. File and message prompts go through the
 * XPrompt handler, which FileAnswer or PromptRecorder takes over while they exist, so each test
 * can read the requests and warnings the dialog made. The writability check is the replaceable
 * SaveImageDialog::s_IsWritable, and the folder the file prompt opens in follows g_LastImageFile
 * and the current folder. Because these are process-wide, init and cleanup reset the settings
 * file, g_LastImageFile, s_IsWritable and the current folder around every test.
 */
#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XPrompt.h"
#include "app/XPromptHandler.h"
#include "app/XUtility.h"
#include "charts/SaveImageDialog.h"
#include "framework/XDialogSettings.h"
#include "support/PromptRecorder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Settings group holding the dialog's geometry; hasStoredGeometry looks for the "geometry" key in
// it.
const QString Group = QStringLiteral("Dialogs/SaveImageDialog");
// The filter list the dialog must pass, in this order; its first entry, "PNG Files (*.png)", is
// what FileAnswer reports when no other filter is picked.
const QString Filters = QStringLiteral("PNG Files (*.png);;JPEG Files (*.jpg);;TIFF Files (*.tif)");

// Answers the file dialog like the real one: the chosen file and the filter
// picked (the first one unless another is named), or a cancel.
class FileAnswer : public XPromptHandler
{
public:
    // The handler is set for the object's lifetime and cleared in the destructor, so a later test
    // never reaches a destroyed handler.
    FileAnswer() { XPrompt::setHandler(this); }
    ~FileAnswer() override { XPrompt::setHandler(nullptr); }
    // Every message is recorded and answered with Ok.
    QMessageBox::StandardButton message(const Message& message) override
    {
        messages << message;
        return QMessageBox::Ok;
    }
    QString fileName(const FileRequest& request, QString* selectedFilter) override
    {
        requests << request;
        filterOnEntry = selectedFilter ? *selectedFilter : QStringLiteral("<none>");
        currentFolderOnEntry = QDir::currentPath();
        if (file.isEmpty())
            return QString();
        if (selectedFilter)
            *selectedFilter = pickedFilter.isEmpty() ? request.filter.section(QStringLiteral(";;"), 0, 0) : pickedFilter;
        return file;
    }
    QString file;
    QString pickedFilter;
    QString filterOnEntry;
    QString currentFolderOnEntry;
    QList<FileRequest> requests;
    QList<Message> messages;
};

bool hasStoredGeometry()
{
    // Reads the INI file on disk at each call, so it sees only what the dialog has written there.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(Group);
    return settings.contains(QStringLiteral("geometry"));
}
} // namespace

class TestSaveImageDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtForm();
    void okWithoutFileWarns();
    void chooseFile_data();
    void chooseFile();
    void notWritableFileKeepsField();
    void fileDialogOpensInLastImageFolder();
    void closingWritesGeometry_data();
    void closingWritesGeometry();
    void firstRunCentred();
    void geometryRestored();

private:
    std::unique_ptr<GAppData> m_AppData;
    // Rebuilt by init, so every test gets a new empty folder.
    std::unique_ptr<QTemporaryDir> m_Folder;
    // Taken once at the start, so cleanup can go back to it after a test has moved the current
    // folder.
    QString m_StartFolder;
};

void TestSaveImageDialog::initTestCase()
{
    // With a version set, closingWritesGeometry can show that no group named after it is written.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    m_AppData = std::make_unique<GAppData>();
    m_StartFolder = QDir::currentPath();
}

void TestSaveImageDialog::init()
{
    // No settings file means no stored geometry, which firstRunCentred and okWithoutFileWarns rely
    // on.
    QFile::remove(XDialogSettings::fileName());
    m_Folder = std::make_unique<QTemporaryDir>();
    g_LastImageFile.clear();
}

void TestSaveImageDialog::cleanup()
{
    // Puts back the writability check that notWritableFileKeepsField replaces with a lambda over
    // its local list.
    SaveImageDialog::s_IsWritable = &XUtility::isFileWritable;
    QDir::setCurrent(m_StartFolder);
    g_LastImageFile.clear();
}

void TestSaveImageDialog::builtForm()
{
    SaveImageDialog dialog(nullptr);
    QVERIFY(qobject_cast<XDialog*>(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Image"));
    // 483 by 153 is also the size firstRunCentred centres.
    QCOMPARE(dialog.size(), QSize(483, 153));
    QCOMPARE(dialog.m_settingsGroup, Group);
    QVERIFY(dialog.m_selectedFilter.isEmpty());
    QCOMPARE(dialog.label->text(), QStringLiteral("Image File:"));
    QCOMPARE(dialog.label_2->text(), QStringLiteral("Manification:"));
    QVERIFY(dialog.leImageFile->isReadOnly());
    QCOMPARE(dialog.leImageFile->placeholderText(),
        QStringLiteral("Click the [...] button to the right to select a file"));
    QStringList entries;
    for (int i = 0; i < dialog.cbMagnification->count(); ++i)
        entries << dialog.cbMagnification->itemText(i);
    QCOMPARE(entries, QStringList({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }));
    QCOMPARE(dialog.cbMagnification->toolTip(),
        QStringLiteral("Magnification of the current map window. Set a \nlarger value for a higher output resolution."));
    QCOMPARE(dialog.cbMagnification->whatsThis(),
        QStringLiteral("Magnification of the current map window. Set a larger value for a higher output resolution."));
    QCOMPARE(dialog.pbOK->toolTip(), QStringLiteral("Click to save the current map window to the image file."));
    QCOMPARE(dialog.pbImageFile->text(), QStringLiteral("..."));

    // The field takes no typing.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.leImageFile->setFocus();
    // Typing into the read-only field leaves it empty; only the [...] button fills it.
    QTest::keyClicks(dialog.leImageFile, QStringLiteral("typed.png"));
    QVERIFY(dialog.leImageFile->text().isEmpty());
}

void TestSaveImageDialog::okWithoutFileWarns()
{
    SaveImageDialog dialog(nullptr);
    PromptRecorder prompts;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With no file, OK warns once and the dialog stays open; nothing has closed it, so no geometry
    // is stored yet.
    dialog.pbOK->click();
    QCOMPARE(prompts.texts(), QStringList({ "Image File is not specified." }));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, m_AppData->m_ApplicationName);
    QCOMPARE(prompts.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(dialog.isVisible());
    QVERIFY(!hasStoredGeometry());

    // The path need not exist for OK to accept it, and no second warning follows.
    dialog.leImageFile->setText(m_Folder->filePath(QStringLiteral("map.png")));
    dialog.pbOK->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.messages.size(), 1);
}

void TestSaveImageDialog::chooseFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("filter");

    // An empty picked filter makes FileAnswer report the first filter, so the first row ends with
    // PNG although the file is .tif and TIFF was preset: the dialog keeps the filter the prompt
    // reports, not one taken from the extension. A cancel empties both field and filter.
    QTest::newRow("filter left as it was: PNG") << "map.tif" << "" << "map.tif" << "PNG Files (*.png)";
    QTest::newRow("JPEG picked") << "map.jpg" << "JPEG Files (*.jpg)" << "map.jpg" << "JPEG Files (*.jpg)";
    QTest::newRow("cancelled: field and filter emptied") << "" << "" << "" << "";
}

void TestSaveImageDialog::chooseFile()
{
    QFETCH(QString, answer);
    QFETCH(QString, picked);
    QFETCH(QString, field);
    QFETCH(QString, filter);

    SaveImageDialog dialog(nullptr);
    dialog.leImageFile->setText(QStringLiteral("/old/map.png"));
    dialog.m_selectedFilter = QStringLiteral("TIFF Files (*.tif)");
    FileAnswer files;
    files.file = answer.isEmpty() ? QString() : m_Folder->filePath(answer);
    files.pickedFilter = picked;
    dialog.pbImageFile->click();

    QCOMPARE(files.requests.size(), 1);
    QCOMPARE(files.requests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(files.requests.first().caption, QStringLiteral("Save Image"));
    // No folder is named in the request; fileDialogOpensInLastImageFolder shows the folder comes
    // from the current folder instead.
    QVERIFY(files.requests.first().directory.isEmpty());
    QCOMPARE(files.requests.first().filter, Filters);
    // The file dialog always starts with the first filter.
    QCOMPARE(files.filterOnEntry, QString());
    QCOMPARE(dialog.leImageFile->text(), field.isEmpty() ? QString() : m_Folder->filePath(field));
    QCOMPARE(dialog.m_selectedFilter, filter);
    QVERIFY(files.messages.isEmpty());
}

void TestSaveImageDialog::notWritableFileKeepsField()
{
    const QString locked = m_Folder->filePath(QStringLiteral("locked.png"));
    const QString fresh = m_Folder->filePath(QStringLiteral("fresh.png"));
    QFile file(locked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList asked;
    // Lists every path asked about and calls only locked unwritable; it holds asked by reference,
    // so cleanup must restore the default once the list is gone.
    SaveImageDialog::s_IsWritable = [&asked, locked](const QString& path) {
        asked << path;
        return path != locked;
    };

    SaveImageDialog dialog(nullptr);
    dialog.leImageFile->setText(QStringLiteral("/old/map.png"));
    FileAnswer files;
    files.file = locked;
    dialog.pbImageFile->click();
    QCOMPARE(files.messages.size(), 1);
    QCOMPARE(files.messages.first().text, QStringLiteral("This selected file is not writable."));
    QCOMPARE(files.messages.first().title, m_AppData->m_ApplicationName);
    QCOMPARE(files.messages.first().kind, XPromptHandler::MessageKind::Warning);
    // After the warning the field keeps its old text instead of being emptied as on a cancel.
    QCOMPARE(dialog.leImageFile->text(), QStringLiteral("/old/map.png"));

    // A file that does not exist yet is never asked about.
    files.file = fresh;
    dialog.pbImageFile->click();
    QCOMPARE(dialog.leImageFile->text(), fresh);
    // fresh was never created, so the check is skipped for it and asked still holds only locked.
    QCOMPARE(asked, QStringList({ locked }));
    QCOMPARE(files.messages.size(), 1);
}

void TestSaveImageDialog::fileDialogOpensInLastImageFolder()
{
    QVERIFY(QDir(m_Folder->path()).mkpath(QStringLiteral("maps")));
    // canonicalPath resolves links in the temporary folder's path so it matches the folder
    // QDir::currentPath reports.
    const QString folder = QDir(m_Folder->filePath(QStringLiteral("maps"))).canonicalPath();
    const QString last = folder + QStringLiteral("/last.png");
    QFile file(last);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    SaveImageDialog dialog(nullptr);
    FileAnswer files;
    // gone.png does not exist, so the current folder stays where it was.
    g_LastImageFile = m_Folder->filePath(QStringLiteral("gone.png"));
    dialog.pbImageFile->click();
    QCOMPARE(files.currentFolderOnEntry, m_StartFolder);

    g_LastImageFile = last;
    dialog.pbImageFile->click();
    QCOMPARE(files.currentFolderOnEntry, folder);
}

void TestSaveImageDialog::closingWritesGeometry_data()
{
    // 0 is the Cancel button, 1 the Escape key, 2 the close box, 3 OK with a file.
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("window close box") << 2;
    QTest::newRow("OK with a file") << 3;
}

void TestSaveImageDialog::closingWritesGeometry()
{
    QFETCH(int, how);
    SaveImageDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    switch (how) {
    case 0:
        dialog.pbCancel->click();
        break;
    case 1:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case 2:
        QVERIFY(dialog.close());
        break;
    default:
        dialog.leImageFile->setText(QStringLiteral("/tmp/map.png"));
        dialog.pbOK->click();
        break;
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(how == 3 ? QDialog::Accepted : QDialog::Rejected));
    // Every way of closing, rejected or accepted, writes the geometry.
    QVERIFY(hasStoredGeometry());
    // The group carries no application version.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Only the first part of Group's path sits at the top level.
    QCOMPARE(settings.childGroups(), QStringList({ "Dialogs" }));
}

void TestSaveImageDialog::firstRunCentred()
{
    SaveImageDialog dialog(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer halves centre the 483 by 153 form on the primary screen: on a 1920 by 1080 screen at
    // the origin that is 960 - 241 = 719 across and 540 - 76 = 464 down.
    QCOMPARE(dialog.pos(), QPoint(screen.width() / 2 - 483 / 2 + screen.left(),
        screen.height() / 2 - 153 / 2 + screen.top()));
}

void TestSaveImageDialog::geometryRestored()
{
    {
        // The inner block destroys the first dialog, after reject has stored its moved and resized
        // geometry, before the second one is built and reads it back.
        SaveImageDialog first(nullptr);
        first.move(40, 60);
        first.resize(520, 170);
        first.reject();
    }
    SaveImageDialog second(nullptr);
    QCOMPARE(second.size(), QSize(520, 170));
    QCOMPARE(second.pos(), QPoint(40, 60));
}

QTEST_MAIN(TestSaveImageDialog)
#include "tst_saveimagedialog.moc"
