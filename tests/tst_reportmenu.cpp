// The Report menu through the local data service: its entries offered by the folders' collections
// and the project's reports; a report ordered through the groundwater dialog, produced on its
// thread and announced; the question after a produced report and each of its answers (open, save
// under the format's filter and extension, discard); failures of production, e-mail and saving.
#include "support/DevService.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TestFolder.h"
#include "support/UrlRecorder.h"

#include "app/GAppData.h"
#include "app/ReportSetting.h"
#include "app/UserData.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectItem.h"
#include "layers/wells/ZStationData.h"
#include "service/ReportCreatedEvent.h"
#include "service/ServiceAttempt.h"
#include "shell/GWReportDialog.h"
#include "shell/ReportMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Report name carried by every event here and quoted in the menu's messages.
const QString LevelSummary = QStringLiteral("Groundwater Level Summary");

// True only when the file opened and all bytes were written.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Empty for a file that cannot be opened, so comparing with expected content also checks that the
// file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Window and menu are made fresh in init and deleted in cleanup; the service, the application data
// and the two folders last for the whole run.
class TestReportMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void entriesFollowCollectionsAndReports_data();
    void entriesFollowCollectionsAndReports();
    void saveNamesAndFilters_data();
    void saveNamesAndFilters();
    void producedReportAnswered_data();
    void producedReportAnswered();
    void failedReportReported_data();
    void failedReportReported();
    void failedCopyKeepsTheDownload();
    void reportNotOpenedIsKept_data();
    void reportNotOpenedIsKept();
    void groundwaterReportOrderedAndAnnounced();

private:
    // A downloaded report in the user data folder, listed as temporary.
    QString downloadedReport(const QString& name, const QByteArray& content)
    {
        // Writes the file under Reports/ of the user data folder and adds it to m_TempFiles, the
        // list the tests read to see whether the menu kept or discarded the download; returns an
        // empty path when the write fails.
        const QString folder = m_App->GetUserDataFolder() + QStringLiteral("Reports/");
        QDir().mkpath(folder);
        const QString path = folder + name;
        if (!writeFile(path, content))
            return QString();
        m_App->m_TempFiles.append(path);
        return path;
    }
    // Adds a checked collection with displayed wells 4 and 11; m_Collections owns the data, the
    // folder owns the item, and cleanup deletes the items before the data.
    void addCollection(XFolder* folder, const QString& caption)
    {
        auto* data = new ZStationData;
        WellData well;
        well.WellID = 4;
        well.Displayed = true;
        data->m_Wells.insert(QStringLiteral("4"), well);
        WellData other = well;
        other.WellID = 11;
        data->m_Wells.insert(QStringLiteral("11"), other);
        m_Collections.emplace_back(data);
        auto* item = new XObjectItem(folder, caption);
        item->m_Data = data;
        item->setCheckState(0, Qt::Checked);
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QMainWindow> m_Window;
    // A child of m_Window, deleted with it in cleanup.
    ReportMenu* m_Menu = nullptr;
    QTreeWidget m_Tree;
    TestFolder* m_Wells = nullptr;
    TestFolder* m_Stations = nullptr;
    // Owns the data of the collections added by addCollection.
    std::vector<std::unique_ptr<ZStationData>> m_Collections;
};

// Same service setup as the dialog tests but without a unit system or lists; each test loads the
// reports itself when it needs them.
void TestReportMenu::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Service attempts retry with no wait; cleanupTestCase puts back a default-constructed Wait.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
    // The menu reaches the collections through these folders of the application data.
    m_Wells = new TestFolder(&m_Tree, QStringLiteral("Wells"));
    m_Stations = new TestFolder(&m_Tree, QStringLiteral("Surface Water Stations"));
    m_App->m_WellFolder = m_Wells;
    m_App->m_SWStationFolder = m_Stations;
}

void TestReportMenu::init()
{
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // Restored for each test because entriesFollowCollectionsAndReports switches to project 3.
    m_App->m_UserData->m_ProjectID = 1;
    // Tests read this list after each event, so it must hold only their own download.
    m_App->m_TempFiles.clear();
    m_Window = std::make_unique<QMainWindow>();
    m_App->m_MainForm = nullptr;
    // A fresh menu for each test, on a fresh window.
    m_Menu = new ReportMenu(m_Window.get());
}

void TestReportMenu::cleanup()
{
    // Deletes the menu along with the window first; deleting a tree item removes it from its
    // parent, so child(0) reaches the next item each time.
    m_Window.reset();
    while (m_Wells->childCount() > 0)
        delete m_Wells->child(0);
    while (m_Stations->childCount() > 0)
        delete m_Stations->child(0);
    // Freed only after the items that point at it are gone.
    m_Collections.clear();
}

void TestReportMenu::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

void TestReportMenu::entriesFollowCollectionsAndReports_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<bool>("wellCollection");
    QTest::addColumn<bool>("stationCollection");
    QTest::addColumn<bool>("groundwater");
    QTest::addColumn<bool>("surfaceWater");

    QTest::newRow("no collections") << 1 << false << false << false << false;
    QTest::newRow("wells only") << 1 << true << false << true << false;
    QTest::newRow("stations only") << 1 << false << true << false << true;
    QTest::newRow("both") << 1 << true << true << true << true;
    // Project 3 lists no reports, so neither action is enabled even with both kinds of collection.
    QTest::newRow("project without reports") << 3 << true << true << false << false;
}

void TestReportMenu::entriesFollowCollectionsAndReports()
{
    QFETCH(int, project);
    QFETCH(bool, wellCollection);
    QFETCH(bool, stationCollection);
    QFETCH(bool, groundwater);
    QFETCH(bool, surfaceWater);

    m_App->m_UserData->m_ProjectID = project;
    // Records from the previous row's project are dropped before loading.
    m_App->m_DBReportTable.m_Records.clear();
    m_App->m_DBReportTable.run();
    // Only project 1 has reports.
    QCOMPARE(m_App->m_DBReportTable.countReports(1) > 0, project == 1);

    // With no collection in either folder, both actions start disabled.
    m_Menu->updateReportActions();
    QVERIFY(!m_Menu->m_GWReportAction->isEnabled());
    QVERIFY(!m_Menu->m_SWReportAction->isEnabled());
    if (wellCollection)
        addCollection(m_Wells, QStringLiteral("North"));
    if (stationCollection)
        new XObjectItem(m_Stations, QStringLiteral("Stations"));
    // The folders reach the menu through the registered report actions.
    ReportActions::update();
    QCOMPARE(m_Menu->m_GWReportAction->isEnabled(), groundwater);
    QCOMPARE(m_Menu->m_SWReportAction->isEnabled(), surfaceWater);
    QCOMPARE(m_Menu->m_Menu->title(), QStringLiteral("&Report"));
    // Exactly these two entries, in this order.
    QCOMPARE(m_Menu->m_Menu->actions(),
             (QList<QAction*>{m_Menu->m_GWReportAction, m_Menu->m_SWReportAction}));
}

void TestReportMenu::saveNamesAndFilters_data()
{
    // Filter and path depend on the output format in capitals; an unknown format gets no filter
    // and no extension.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");

    // The base name is lowercased and the format's extension added, so "/Data/Reports/Quarterly"
    // gives "/Data/Reports/quarterly.pdf"; the folders keep their case.
    QTest::newRow("PDF") << "PDF" << "/Data/Reports/Quarterly" << "PDF Files (*.pdf)"
                         << "/Data/Reports/quarterly.pdf";
    // A matching extension in capitals is not doubled: "Q1.PDF" gives "q1.pdf".
    QTest::newRow("extension in capitals") << "PDF" << "/Data/Q1.PDF" << "PDF Files (*.pdf)" << "/Data/q1.pdf";
    QTest::newRow("Word") << "WORD" << "/r/Summary" << "Word Files (*.doc)" << "/r/summary.doc";
    QTest::newRow("Excel") << "EXCEL" << "/r/Levels" << "Excel Files (*.xls)" << "/r/levels.xls";
    // A name that already ends in ".csv" is kept as it is.
    QTest::newRow("comma delimited") << "CSV (COMMA DELIMITED)" << "/r/data.csv" << "Comma Delimited Files (*.csv)"
                                     << "/r/data.csv";
    QTest::newRow("web archive") << "MHTML (WEB ARCHIVE)" << "/r/Web" << "Web Archive Files (*.mhtml)"
                                 << "/r/web.mhtml";
    // "HTML" has no entry: an empty filter, and the name is only lowercased.
    QTest::newRow("unknown format") << "HTML" << "/r/Page" << "" << "/r/page";
}

void TestReportMenu::saveNamesAndFilters()
{
    QFETCH(QString, format);
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, saved);

    QCOMPARE(ReportMenu::saveFilter(format), filter);
    QCOMPARE(ReportMenu::savePath(chosen, format), saved);
}

void TestReportMenu::producedReportAnswered_data()
{
    // answer is the button the question returns; chosen is queued for the save dialog only when it
    // is not empty.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen");      // the save dialog's answer
    QTest::addColumn<bool>("downloadKept");
    QTest::addColumn<QString>("savedAs");     // relative to the target folder

    // Opening keeps the download, still listed as temporary, and hands its file URL to the
    // desktop.
    QTest::newRow("open") << int(QMessageBox::Open) << "" << true << "";
    // Saving copies the file under the lowercased name with the CSV extension, then deletes the
    // download.
    QTest::newRow("save") << int(QMessageBox::Save) << "Levels/Quarterly" << false << "Levels/quarterly.csv";
    // No file answer is queued, so no file is chosen and the download stays listed.
    QTest::newRow("save dialog cancelled") << int(QMessageBox::Save) << "" << true << "";
    // Cancel and a closed box both delete the download and take it off the list.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << "" << false << "";
    QTest::newRow("box closed") << int(QMessageBox::NoButton) << "" << false << "";
}

void TestReportMenu::producedReportAnswered()
{
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, downloadKept);
    QFETCH(QString, savedAs);

    QTemporaryDir target;
    QVERIFY(QDir(target.path()).mkpath(QStringLiteral("Levels")));
    const QString report = downloadedReport(QStringLiteral("Summary_1.csv"), "a,b\r\n");
    QVERIFY(!report.isEmpty());

    PromptRecorder prompts;
    UrlRecorder desktop;
    // buttonAnswers is taken by the question and fileAnswers by the save dialog, in queue order.
    prompts.buttonAnswers.enqueue(QMessageBox::StandardButton(answer));
    if (!chosen.isEmpty())
        prompts.fileAnswers.enqueue(target.filePath(chosen));
    ReportCreatedEvent event(LevelSummary, report, QStringLiteral("CSV (COMMA DELIMITED)"), true);
    // sendEvent handles the event synchronously, so every prompt and file change has happened
    // before the checks.
    QCoreApplication::sendEvent(m_Menu, &event);

    QCOMPARE(prompts.messages.size(), 1);
    const XPromptHandler::Message& question = prompts.messages.first();
    QCOMPARE(question.kind, XPromptHandler::MessageKind::Question);
    QCOMPARE(question.title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(question.text, QStringLiteral("The report \"Groundwater Level Summary\" has been created.\n"
                                           "Do you like to open or save the report file?"));
    QCOMPARE(question.buttons, QMessageBox::Open | QMessageBox::Save | QMessageBox::Cancel);
    // Open is the default button.
    QCOMPARE(question.defaultButton, QMessageBox::Open);
    QCOMPARE(question.buttonTexts.value(QMessageBox::Open), QStringLiteral("&Open"));
    QCOMPARE(question.buttonTexts.value(QMessageBox::Save), QStringLiteral("&Save"));
    QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("&Cancel"));

    // Only the open answer passes the report to the desktop.
    QCOMPARE(desktop.urls, answer == QMessageBox::Open ? QList<QUrl>{QUrl::fromLocalFile(report)} : QList<QUrl>());
    if (answer == QMessageBox::Save) {
        QCOMPARE(prompts.fileRequests.size(), 1);
        QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save Report File"));
        QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Comma Delimited Files (*.csv)"));
    }
    // Kept downloads stay listed; saved or discarded ones are deleted and taken off the list.
    QCOMPARE(QFile::exists(report), downloadKept);
    QCOMPARE(m_App->m_TempFiles.contains(report), downloadKept);
    if (!savedAs.isEmpty())
        QCOMPARE(readFile(target.filePath(savedAs)), QByteArray("a,b\r\n"));
    // The folder gains exactly the saved file, or nothing.
    QCOMPARE(QDir(target.filePath(QStringLiteral("Levels"))).entryList(QDir::Files).size(), savedAs.isEmpty() ? 0 : 1);
}

void TestReportMenu::failedReportReported_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("texts");

    // No file and failure: one warning.
    QTest::newRow("not produced") << "" << false
                                  << QStringList{"Failed to create the report \"Groundwater Level Summary\""};
    // An e-mail request ends with an event too: refused is reported, accepted says nothing more.
    QTest::newRow("e-mail accepted") << "" << true << QStringList();
}

// Sends a finished-report event without a file, then checks the warning, if there is one, and that
// a plain user event raises nothing.
void TestReportMenu::failedReportReported()
{
    QFETCH(QString, filePath);
    QFETCH(bool, success);
    QFETCH(QStringList, texts);

    PromptRecorder prompts;
    ReportCreatedEvent event(LevelSummary, filePath, QString(), success);
    QCoreApplication::sendEvent(m_Menu, &event);
    QCOMPARE(prompts.texts(), texts);
    if (!texts.isEmpty()) {
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        // A warning with only an OK button.
        QCOMPARE(prompts.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Other events are not the menu's.
    QEvent other(QEvent::User);
    // A plain user event raises no further prompt.
    QCoreApplication::sendEvent(m_Menu, &other);
    QCOMPARE(prompts.texts(), texts);
}

// Saving into a missing folder shows the question, then a failure warning that names the target
// path the copy would have used.
void TestReportMenu::failedCopyKeepsTheDownload()
{
    const QString report = downloadedReport(QStringLiteral("Summary_2.pdf"), "%PDF-1.4\n");
    PromptRecorder prompts;
    prompts.buttonAnswers.enqueue(QMessageBox::Save);
    // A folder that does not exist: the copy cannot be made.
    QTemporaryDir target;
    // Chosen as "Report"; the message shows "report.pdf", the name after lowercasing and adding
    // the extension.
    const QString chosen = target.filePath(QStringLiteral("Missing/Report"));
    prompts.fileAnswers.enqueue(chosen);
    ReportCreatedEvent event(LevelSummary, report, QStringLiteral("PDF"), true);
    QCoreApplication::sendEvent(m_Menu, &event);

    QCOMPARE(prompts.messages.size(), 2);
    QCOMPARE(prompts.messages.last().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.last().text,
             QStringLiteral("Failed to save the report file \"%1\"").arg(target.filePath("Missing/report.pdf")));
    // The download is neither deleted nor changed, and it stays listed as temporary.
    QCOMPARE(readFile(report), QByteArray("%PDF-1.4\n"));
    QCOMPARE(m_App->m_TempFiles, QStringList{report});
}

// A report that is not opened is kept where it was downloaded, off the temporary files that go when
// the program closes, and the user is told where: one the desktop would run (the service names the
// file), and one no program on the computer opens.
void TestReportMenu::reportNotOpenedIsKept_data()
{
    // name is the downloaded file's name; kind and text are the second message expected after the
    // user answers Open.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("desktopOpensFiles");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // %1 is filled with the report path in native separators.
    const QString runs = QStringLiteral("The file was saved as\n%1\nIt is not opened here because opening it could run a program.");
    // A launcher file, which the desktop could run.
    QTest::newRow("launcher") << "x.desktop" << true << int(XPromptHandler::MessageKind::Information) << runs;
    // The suffix check ignores case.
    QTest::newRow("script, suffix in capitals") << "Summary.SH" << true
                                                << int(XPromptHandler::MessageKind::Information) << runs;
    // The test's platform has no program for files at all.
    QTest::newRow("no program opens it") << "Summary_3.pdf" << false << int(XPromptHandler::MessageKind::Warning)
        << "The file was saved as\n%1\nIt could not be opened: no program on this computer was found to open it.";
}

// The user answers Open; the menu shows the question, then a second message, and leaves the file
// in place.
void TestReportMenu::reportNotOpenedIsKept()
{
    QFETCH(QString, name);
    QFETCH(bool, desktopOpensFiles);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // Every row writes a launcher's text, whatever the name.
    const QString report = downloadedReport(name, "[Desktop Entry]\nExec=true\n");
    QVERIFY(!report.isEmpty());

    PromptRecorder prompts;
    std::unique_ptr<UrlRecorder> desktop;
    if (desktopOpensFiles)
        desktop = std::make_unique<UrlRecorder>();
    prompts.buttonAnswers.enqueue(QMessageBox::Open);
    ReportCreatedEvent event(LevelSummary, report, QStringLiteral("PDF"), true);
    QCoreApplication::sendEvent(m_Menu, &event);

    // Nothing is handed to the desktop, even where it could open files.
    if (desktop)
        QVERIFY(desktop->urls.isEmpty());
    QCOMPARE(prompts.messages.size(), 2);
    QCOMPARE(int(prompts.messages.last().kind), kind);
    QCOMPARE(prompts.messages.last().text, text.arg(QDir::toNativeSeparators(report)));
    QCOMPARE(readFile(report), QByteArray("[Desktop Entry]\nExec=true\n"));
    // The kept file is off the temporary list.
    QVERIFY(m_App->m_TempFiles.isEmpty());
}

void TestReportMenu::groundwaterReportOrderedAndAnnounced()
{
    // Loads the reports so the dialog can list the level summary.
    m_App->m_DBReportTable.run();
    addCollection(m_Wells, QStringLiteral("North"));
    m_Menu->updateReportActions();
    QVERIFY(m_Menu->m_GWReportAction->isEnabled());
    // The dialog opens on the level summary, as CSV, without its hint.
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("ReportDialogGeometry")));
        settings.setValue(QStringLiteral("showHint"), false);
        settings.setValue(QStringLiteral("LatestReportGUID"), QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01"));
    }
    // Stored in mixed case; the usage log and the service see it in capitals.
    m_App->m_ReportSettings[QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01")].m_OutputFormat =
        QStringLiteral("CSV (Comma delimited)");

    PromptRecorder prompts;
    // Cancel discards the produced report.
    prompts.buttonAnswers.enqueue(QMessageBox::Cancel);
    bool seen = false;
    QObject scope;
    // Answers the dialog when it opens: records whether the level summary is current, then orders
    // it.
    answerModal<GWReportDialog>(&scope, [&seen](GWReportDialog* dialog) {
        seen = dialog->ReportListWidget->currentItem()
            && dialog->ReportListWidget->currentItem()->text() == LevelSummary;
        dialog->buttonOk->click();
    });
    // One RunTimeLog row per ordered report, with the report name and the format in capitals.
    const QString usageLine = QStringLiteral("select count(*) from RunTimeLog where LogMessage ="
                                             " 'QVX: ReportMenu::reportGW: Groundwater Level Summary"
                                             " CSV (COMMA DELIMITED)'");
    const QString master = m_Service.databaseFile(QStringLiteral("Quorvel"));
    // There is no such row before the order.
    QCOMPARE(SqliteFile::rows(master, usageLine), QStringList{"0"});
    m_Menu->m_GWReportAction->trigger();
    QVERIFY(seen);
    // The report is produced on a thread, so the question arrives through the event loop; the wait
    // is up to 30 seconds.
    QVERIFY(QTest::qWaitFor([&prompts]() { return !prompts.messages.isEmpty(); }, 30000));

    QCOMPARE(prompts.texts(), QStringList{"The report \"Groundwater Level Summary\" has been created.\n"
                                          "Do you like to open or save the report file?"});
    // Exactly one createReportFile call carries the format.
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("CSV (COMMA DELIMITED)")).count("createReportFile"), 1);
    QCOMPARE(SqliteFile::rows(master, usageLine), QStringList{"1"});
    // Discarded: the download is gone, and so is the finished thread object.
    QVERIFY(m_App->m_TempFiles.isEmpty());
    // The finished thread object leaves the menu's children shortly afterwards.
    QVERIFY(QTest::qWaitFor([this]() { return m_Menu->findChildren<QThread*>().isEmpty(); }, 10000));
}

QTEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
