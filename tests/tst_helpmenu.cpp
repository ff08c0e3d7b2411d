/*
 * Tests the Help menu by building a HelpMenu on a QMainWindow and checking what its actions do.
 * The menu bar gets one Help menu with its entries in a fixed order. The document actions open
 * files from a temporary data folder, and UrlRecorder and PromptRecorder capture what gets opened
 * or prompted. The test also checks that the PDFs in the build's data folder are well formed, and
 * drives the About box through a zero-delay timer. Before each test function, init points the
 * program data folder at a fresh temporary folder and zeroes the version globals; cleanup undoes
 * both.
 */
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "shell/AboutQuorvelDialog.h"
#include "shell/HelpMenu.h"
#include "shell/VersionFile.h"
#include "support/PromptRecorder.h"
#include "support/TestPaths.h"
#include "support/UrlRecorder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {
// Runs the About box through the menu and returns it as it was shown.
struct AboutSeen {
    // Label texts read while the dialog is open; all stay empty if no About dialog was the active
    // modal widget when the timer fired.
    QString title, product, version, copyright, legal;
    bool hasLogo = false;
    bool accepted = false;
};

// The zero-delay timer fires only once an event loop runs, so it runs inside the modal loop that
// trigger() starts for the About box; clicking OK there ends that loop and lets trigger() return.
AboutSeen runAbout(HelpMenu& menu)
{
    AboutSeen seen;
    QTimer::singleShot(0, [&seen] {
        auto* about = qobject_cast<AboutQuorvelDialog*>(QApplication::activeModalWidget());
        if (!about)
            return;
        seen.title = about->windowTitle();
        seen.product = about->productLabel->text();
        seen.version = about->versionLabel->text();
        seen.copyright = about->copyrightLabel->text();
        seen.legal = about->legalLabel->text();
        seen.hasLogo = !about->logoLabel->pixmap(Qt::ReturnByValue).isNull();
        // Connected before the click so the accepted signal caused by OK is caught.
        QObject::connect(about, &QDialog::accepted, [&seen] { seen.accepted = true; });
        about->okButton->click();
    });
    menu.helpAboutAction->trigger();
    return seen;
}
} // namespace

class TestHelpMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuEntriesInOrder();
    void documentsOpenFromTheDataFolder_data();
    void documentsOpenFromTheDataFolder();
    void missingDocumentOpensNothing();
    void shippedDocumentsArePdf_data();
    void shippedDocumentsArePdf();
    void aboutBoxShowsTheVersionFile_data();
    void aboutBoxShowsTheVersionFile();

private:
    // Owned by the fixture: created in init and deleted in cleanup, so each test function starts
    // with an empty folder.
    QTemporaryDir* m_Folder = nullptr;
};

void TestHelpMenu::init()
{
    m_Folder = new QTemporaryDir;
    XUtility::setProgramDataFolder(m_Folder->path());
    // Zeroed so the "no version file" row shows Version 0.0.0 rather than numbers read for an
    // earlier row.
    g_VersionMajor = g_VersionMinor = g_VersionPatch = 0;
}

void TestHelpMenu::cleanup()
{
    // The data folder setting is cleared before the folder is deleted, so it never names a removed
    // folder.
    XUtility::setProgramDataFolder(QString());
    delete m_Folder;
    m_Folder = nullptr;
}

void TestHelpMenu::menuEntriesInOrder()
{
    QMainWindow window;
    HelpMenu menu(&window);
    const QList<QAction*> bar = window.menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first()->text(), QStringLiteral("&Help"));
    QCOMPARE(bar.first()->menu(), menu.m_HelpMenu);

    QStringList entries;
    for (QAction* action : menu.m_HelpMenu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, (QStringList {QStringLiteral("&User Guide"), QStringLiteral("-"),
                           QStringLiteral("Quorvel &Terms of Service..."), QStringLiteral("Quorvel &Legal Notice..."),
                           QStringLiteral("-"), QStringLiteral("&About...")}));
    // The actions belong to the main window, so its shortcuts reach them.
    QCOMPARE(menu.helpAboutAction->parent(), &window);
}

void TestHelpMenu::documentsOpenFromTheDataFolder_data()
{
    // The entry column indexes the action array in the test: 0 user guide, 1 terms of service, 2
    // legal notice.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("desktopOpensFiles");
    QTest::newRow("user guide") << 0 << "qvx.pdf" << true;
    QTest::newRow("terms of service") << 1 << "terms_qv.pdf" << true;
    QTest::newRow("legal notice") << 2 << "legalnotices_qv.pdf" << true;
    // The test's platform has no program for files at all: the user is told where the document is.
    QTest::newRow("no program opens the legal notice") << 2 << "legalnotices_qv.pdf" << false;
}

void TestHelpMenu::documentsOpenFromTheDataFolder()
{
    QFETCH(int, entry);
    QFETCH(QString, fileName);
    QFETCH(bool, desktopOpensFiles);
    // A folder name with a blank and a "#" must reach the viewer as one local path.
    QVERIFY(QDir(m_Folder->path()).mkdir(QStringLiteral("my data #1")));
    const QString folder = m_Folder->path() + QStringLiteral("/my data #1");
    XUtility::setProgramDataFolder(folder);
    // Every document is created as an empty file, so each row finds its file present whichever
    // entry it triggers.
    for (const char* name : {"qvx.pdf", "terms_qv.pdf", "legalnotices_qv.pdf"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QMainWindow window;
    HelpMenu menu(&window);
    PromptRecorder prompts;
    std::unique_ptr<UrlRecorder> opened;
    // Only rows that open files get a UrlRecorder; the row without one is the case where no
    // program opens files.
    if (desktopOpensFiles)
        opened = std::make_unique<UrlRecorder>();
    QAction* actions[] = {menu.helpContentsAction, menu.helpTermsOfServiceAction, menu.helpLegalNoticeAction};
    actions[entry]->trigger();
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!desktopOpensFiles) {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().text,
            QStringLiteral("The file\n%1\ncould not be opened: no program on this computer was found to open it.")
                .arg(path));
        return;
    }
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(opened->urls, QList<QUrl> {QUrl::fromLocalFile(path)});
    // Converting back must give the same path; a "#" read as a URL fragment would cut it short.
    QCOMPARE(opened->urls.first().toLocalFile(), path);
}

// No files are written to the fresh folder, so both actions find nothing, and unlike the
// no-program case no warning is shown either.
void TestHelpMenu::missingDocumentOpensNothing()
{
    QMainWindow window;
    HelpMenu menu(&window);
    PromptRecorder prompts;
    UrlRecorder opened;
    menu.helpContentsAction->trigger();
    menu.helpLegalNoticeAction->trigger();
    QVERIFY(opened.urls.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
}

void TestHelpMenu::shippedDocumentsArePdf_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("user guide") << "qvx.pdf";
    QTest::newRow("terms of service") << "terms_qv.pdf";
    QTest::newRow("legal notice") << "legalnotices_qv.pdf";
}

void TestHelpMenu::shippedDocumentsArePdf()
{
    QFETCH(QString, fileName);
    // Reads the real shipped files from the build's data folder, not the temporary one.
    QFile file(TestPaths::binaryDir() + QStringLiteral("/data/") + fileName);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-1."));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // The cross-reference offset at the end points at the table itself.
    const int at = bytes.lastIndexOf("startxref");
    // Skips the 9 characters of "startxref" and takes the next line as a number; for
    // "startxref\n1234\n%%EOF" the offset is 1234.
    const int offset = bytes.mid(at + 9).trimmed().split('\n').first().toInt();
    QVERIFY(bytes.mid(offset).startsWith("xref"));
}

void TestHelpMenu::aboutBoxShowsTheVersionFile_data()
{
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<QString>("expected");
    QTest::newRow("version file") << "5.4.5" << "Version 5.4.5";
    QTest::newRow("two-digit parts") << "10.0.12" << "Version 10.0.12";
    QTest::newRow("no version file") << QString() << "Version 0.0.0";
}

void TestHelpMenu::aboutBoxShowsTheVersionFile()
{
    QFETCH(QString, versionLine);
    QFETCH(QString, expected);
    // isNull, not isEmpty: the row that passes QString() means no version file is written at all.
    if (!versionLine.isNull()) {
        QFile file(m_Folder->path() + QStringLiteral("/version.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The version goes on the third line, and the expected texts show it is read from there.
        file.write("x\nfalse\n" + versionLine.toUtf8() + "\nhttp://127.0.0.1:1/\n");
    }
    // Read before the menu is built; with no file the globals keep the zeros set in init.
    readVersionFile(m_Folder->path());

    QMainWindow window;
    HelpMenu menu(&window);
    const AboutSeen seen = runAbout(menu);
    QCOMPARE(seen.version, expected);
    QCOMPARE(seen.title, QStringLiteral("About Quorvel Explorer"));
    QCOMPARE(seen.product, QStringLiteral("Quorvel Explorer"));
    QVERIFY(seen.copyright.startsWith(QStringLiteral("Copyright")));
    QVERIFY(!seen.legal.isEmpty());
    QVERIFY(seen.hasLogo);
    QVERIFY(seen.accepted);
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
