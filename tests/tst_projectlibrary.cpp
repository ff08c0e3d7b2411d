// The project library against a devservice process: the filters become the condition the service
// receives (quotes doubled, "*" as "%"), the files listed for it, the settings they persist in, and
// the download into the user data folder with the desktop's opener intercepted.
#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/LibraryDialog.h"
#include "charts/LibraryModel.h"
#include "charts/XLibraryProxyModel.h"
#include "framework/XDialogSettings.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/UrlRecorder.h"

#include <QFile>
#include <QSettings>
#include <QTest>

#include <memory>

// Every slot talks to one devservice started in initTestCase. init clears the failures an earlier
// test set on the service, and cleanup removes the dialog settings file, so each test builds a
// LibraryDialog from default filters.
class TestProjectLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void sizeTexts_data();
    void sizeTexts();
    void opensWithEveryFileOfTheProject();
    void filtersAsTheServiceReceivesThem_data();
    void filtersAsTheServiceReceivesThem();
    void fileTypeIsSent();
    void sizesSortByBytes();
    void withoutAutoApplyNothingChangesUntilApply();
    void restoredSettings();
    void resetKeepsProviderAndDates();
    void downloadOpensTheLocalCopy();
    void launcherIsSavedButNotOpened();
    void emptyServerPathDownloadsNothing();
    void plainFileNames_data();
    void plainFileNames();

private:
    // Reads the file-name column of the source model in its own row order, so the lists compared
    // below follow the service's order rather than the sorted proxy's.
    QStringList fileNames(const LibraryDialog& dialog) const;
    // The page request of the demo project's files as the service logs it.
    static QString pageRequest(int fileType, int count, const QString& condition)
    {
        // Only the file type, the file count and the condition vary. For example, type 3, three
        // files and no condition give "3 1 2 0 0 3 100 ", with a trailing space where the empty
        // condition goes.
        return QStringLiteral("%1 1 2 0 0 %2 100 %3").arg(fileType).arg(count).arg(condition);
    }

    // Started once and shared by all tests, so its log of received texts keeps growing from test
    // to test.
    DevService m_Service;
    // Created after the service connects and holds the user, database and lookup lists set in
    // initTestCase. It is reset in cleanupTestCase before the wait and the service settings are
    // restored.
    std::unique_ptr<GAppData> m_App;
};

void TestProjectLibrary::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // A wait that returns at once lets any retry go ahead without pausing between attempts.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_App->m_DatabaseName = "DemoValley";
    // The file-type and organization lists are loaded once up front, so the model can show names
    // for type and provider ids, such as "Reports" and the county name checked in row 4.
    m_App->m_DBReferenceFileTypeList.m_SQL = QStringLiteral("select FileTypeId, [Name] from ReferenceFileType");
    m_App->m_DBReferenceFileTypeList.execute(false);
    m_App->m_DBOrganizationList.m_SQL = QStringLiteral("select OrganizationID, [Name] from Organization");
    m_App->m_DBOrganizationList.execute(false);
}

void TestProjectLibrary::init()
{
    // Drops whatever failures a previous test asked the service to produce.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestProjectLibrary::cleanup()
{
    // Deleting the settings file after each test means the next dialog starts from defaults, which
    // opensWithEveryFileOfTheProject and withoutAutoApplyNothingChangesUntilApply rely on.
    QFile::remove(XDialogSettings::fileName());
}

void TestProjectLibrary::cleanupTestCase()
{
    // The application data goes first. Then the default wait and the service settings come back,
    // so nothing set here outlives the test case.
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

QStringList TestProjectLibrary::fileNames(const LibraryDialog& dialog) const
{
    QStringList names;
    for (int row = 0; row < dialog.m_Model->rowCount(); ++row)
        names << dialog.m_Model->index(row, 1).data(Qt::EditRole).toString();
    return names;
}

void TestProjectLibrary::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // The rows walk the unit boundaries. Below 1024 the count stays in Bytes with no decimals.
    // 1152 / 1024 = 1.125 rounds up to 1.13. 1048575 / 1024 = 1023.999 stays in KB yet prints
    // 1024.00. 5000000000 / 1048576 = 4768.37 shows that MB is the largest unit.
    QTest::newRow("bytes") << qint64(1023) << "1023 Bytes";
    QTest::newRow("one KB") << qint64(1024) << "1.00 KB";
    QTest::newRow("half up") << qint64(1152) << "1.13 KB";
    QTest::newRow("just below a MB") << qint64(1048575) << "1024.00 KB";
    QTest::newRow("one MB") << qint64(1048576) << "1.00 MB";
    QTest::newRow("large") << qint64(5000000000) << "4768.37 MB";
}

void TestProjectLibrary::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(LibraryModel::sizeText(bytes), text);
}

void TestProjectLibrary::opensWithEveryFileOfTheProject()
{
    // Building the dialog fetches at once: the type "All" and auto apply are the defaults, so the
    // first list needs no click.
    LibraryDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Library"));
    QCOMPARE(dialog.cbFileType->currentText(), QStringLiteral("All"));
    // Without stored settings the limit is 1000.
    QCOMPARE(dialog.cbMaxRecords->currentText(), QStringLiteral("1000"));
    QVERIFY(dialog.cbAutoApply->isChecked());
    QCOMPARE(fileNames(dialog),
             (QStringList {"ValleyMonitoringPlan.pdf", "ReadMe.txt", "Annual report 2014.pdf", "Annual report 2015.pdf",
                           "O'Brien [draft] review.txt", "Well 3 drilling log.txt", "Well 3 pump test.csv",
                           "setup-tool.desktop", "Gauge rating table.csv"}));
    // All nine files arrive in one GetReferenceFiles4 call carrying type 0, count 9 and an empty
    // condition.
    QCOMPARE(m_Service.operationsReceiving(pageRequest(0, 9, QString())), QStringList {"GetReferenceFiles4"});

    // Names of types and providers, size texts; the server path is hidden.
    const LibraryModel& model = *dialog.m_Model;
    QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("Reports"));
    QCOMPARE(model.index(4, 2).data().toString(), QStringLiteral("1023 Bytes"));
    QCOMPARE(model.index(4, 5).data().toString(), QStringLiteral("Colusa County Water Resources"));
    QCOMPARE(model.index(3, 2).data().toString(), QStringLiteral("1.00 MB"));
    // The model still holds the server path in column 4 even though the view hides that column.
    QCOMPARE(model.index(3, 4).data().toString(), QStringLiteral("Reports/Annual report 2015.pdf"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("File Size"));
    QVERIFY(dialog.table->isColumnHidden(4));
    // Sorted by type name, the first row selected.
    QCOMPARE(dialog.m_Proxy->index(0, 0).data().toString(), QStringLiteral("Documents"));
    QCOMPARE(dialog.table->currentIndex().row(), 0);
}

void TestProjectLibrary::filtersAsTheServiceReceivesThem_data()
{
    // Each row gives the control to fill, the text typed, the exact condition the model builds and
    // the files that come back.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("name with stars") << "Name" << "*report*" << " and rf.FileName like '%report%' "
                                     << QStringList {"Annual report 2014.pdf", "Annual report 2015.pdf"};
    // The text is trimmed, its quote doubled and its trailing star turned into "%", while the
    // brackets pass through as typed.
    QTest::newRow("quote and bracket")
        << "Name" << "  O'Brien [draft]* " << " and rf.FileName like 'O''Brien [draft]%' "
        << QStringList {"O'Brien [draft] review.txt"};
    QTest::newRow("description") << "Comments" << "*well 3" << " and rf.Description like '%well 3' "
                                 << QStringList {"Well 3 drilling log.txt"};
    QTest::newRow("provider")
        << "Provider" << "Colusa*"
        << " and rf.FileProviderID in (select OrganizationID from organization where [Name] like 'Colusa%') "
        << QStringList {"O'Brien [draft] review.txt"};
    // This provider text tries to close the literal. Doubling each quote keeps the whole text
    // inside one like pattern, so it matches no organization and no file.
    QTest::newRow("provider quote closes nothing")
        << "Provider" << "x') or 1=1 or ('"
        << " and rf.FileProviderID in (select OrganizationID from organization where [Name] like "
           "'x'') or 1=1 or (''') "
        << QStringList {};
    // An After date goes into the condition unchanged, compared with ">=".
    QTest::newRow("after the day") << "After" << "2015-03-10" << " and rf.CreateDate >= '2015-03-10' "
                                   << QStringList {"Annual report 2014.pdf", "Annual report 2015.pdf",
                                                   "O'Brien [draft] review.txt", "setup-tool.desktop"};
    // A Before date becomes "<=" the following day, so 2015-03-10 gives '2015-03-11' and files
    // added during the 10th stay in.
    QTest::newRow("before takes the whole day")
        << "Before" << "2015-03-10" << " and rf.CreateDate <= '2015-03-11' "
        << QStringList {"ValleyMonitoringPlan.pdf", "ReadMe.txt", "Annual report 2014.pdf", "Well 3 drilling log.txt",
                        "Well 3 pump test.csv", "Gauge rating table.csv"};
}

void TestProjectLibrary::filtersAsTheServiceReceivesThem()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, condition);
    QFETCH(QStringList, files);
    LibraryDialog dialog;
    // The text goes in before its box is checked, so any request the check sets off already
    // carries the pattern.
    if (control == QLatin1String("Name")) {
        dialog.leMatchName->setText(value);
        dialog.cbMatchName->setChecked(true);
    } else if (control == QLatin1String("Comments")) {
        dialog.leMatchComments->setText(value);
        dialog.cbMatchComments->setChecked(true);
    } else if (control == QLatin1String("Provider")) {
        dialog.leMatchProvider->setText(value);
        dialog.cbMatchProvider->setChecked(true);
    } else {
        // Date rows use the ISO form of the data and fill either the After pair or the Before
        // pair.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        QCheckBox* box = control == QLatin1String("After") ? dialog.cbAddedAfter : dialog.cbAddedBefore;
        QDateEdit* edit = control == QLatin1String("After") ? dialog.deAddedAfter : dialog.deAddedBefore;
        edit->setDate(date);
        box->setChecked(true);
    }
    // Apply makes the condition current, whichever controls auto apply already reacted to.
    dialog.pbApplyFilters->click();
    QCOMPARE(dialog.m_Model->m_Condition, condition);
    QCOMPARE(fileNames(dialog), files);
    // Only rows that return files can be matched to a logged page request by count and condition.
    if (!files.isEmpty())
        QVERIFY(!m_Service.operationsReceiving(pageRequest(0, files.size(), condition)).isEmpty());
    // The patterns can not end their literal: the service still holds all its files.
    dialog.ResetFilterClicked();
    // Reset leaves the provider and date boxes checked, as resetKeepsProviderAndDates shows, so
    // they are unchecked here. With auto apply on, each uncheck refetches, until no condition is
    // left.
    dialog.cbMatchProvider->setChecked(false);
    dialog.cbAddedAfter->setChecked(false);
    dialog.cbAddedBefore->setChecked(false);
    QCOMPARE(fileNames(dialog).size(), 9);
}

void TestProjectLibrary::fileTypeIsSent()
{
    LibraryDialog dialog;
    // Picking "Reports" is enough: auto apply sends type id 3 and saves it under FileTypeID
    // straight away.
    dialog.cbFileType->setCurrentIndex(dialog.cbFileType->findText(QStringLiteral("Reports")));
    QCOMPARE(dialog.m_Model->m_FileTypeID, 3);
    QCOMPARE(fileNames(dialog).size(), 3);
    QCOMPARE(m_Service.operationsReceiving(pageRequest(3, 3, QString())), QStringList {"GetReferenceFiles4"});
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Dialogs/LibraryDialog/FileTypeID")).toInt(), 3);
}

void TestProjectLibrary::sizesSortByBytes()
{
    LibraryDialog dialog;
    // The size column sorts by the byte counts from EditRole, not by the shown texts.
    dialog.table->sortByColumn(2, Qt::AscendingOrder);
    QList<qint64> bytes;
    for (int row = 0; row < dialog.m_Proxy->rowCount(); ++row)
        bytes << dialog.m_Proxy->index(row, 2).data(Qt::EditRole).toLongLong();
    QList<qint64> sorted = bytes;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(bytes, sorted);
    // As texts "1.00 MB" would sort before "120 Bytes" and "2.00 KB" after "146.48 KB".
    QCOMPARE(dialog.m_Proxy->index(dialog.m_Proxy->rowCount() - 1, 2).data().toString(), QStringLiteral("1.00 MB"));
}

void TestProjectLibrary::withoutAutoApplyNothingChangesUntilApply()
{
    LibraryDialog dialog;
    // Auto apply is turned off first, so the following edits only change controls.
    dialog.cbAutoApply->setChecked(false);
    LibraryModel* before = dialog.m_Model;
    dialog.leMatchName->setText(QStringLiteral("*pump*"));
    dialog.cbMatchName->click();
    // The signal is emitted by hand because no focus change happens in the test.
    emit dialog.leMatchName->editingFinished();
    dialog.cbFileType->setCurrentIndex(2);
    // The same model pointer and an absent or empty settings file show that nothing was fetched or
    // saved before Apply.
    QCOMPARE(dialog.m_Model, before);
    QVERIFY(!QFile::exists(XDialogSettings::fileName())
            || QSettings(XDialogSettings::fileName(), QSettings::IniFormat).allKeys().isEmpty());

    // The type goes back to "All" so that only the name pattern narrows what Apply fetches.
    dialog.cbFileType->setCurrentIndex(0);
    dialog.pbApplyFilters->click();
    QCOMPARE(fileNames(dialog), QStringList {"Well 3 pump test.csv"});
    // Apply writes all the dialog's settings, including auto apply turned off and the default
    // limit of 1000.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Dialogs/LibraryDialog"));
    QCOMPARE(settings.value(QStringLiteral("matchingNameChecked")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("matchingNamePattern")).toString(), QStringLiteral("*pump*"));
    QCOMPARE(settings.value(QStringLiteral("autoApplyFiltersChecked")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("maxRecords")).toInt(), 1000);
}

void TestProjectLibrary::restoredSettings()
{
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Dialogs/LibraryDialog"));
        settings.setValue(QStringLiteral("FileTypeID"), 4);
        settings.setValue(QStringLiteral("maxRecords"), 5000);
        settings.setValue(QStringLiteral("matchingCommentsChecked"), true);
        settings.setValue(QStringLiteral("matchingCommentsPattern"), QStringLiteral("*log*"));
        settings.setValue(QStringLiteral("addedAfterDate"), QDate(2011, 2, 3));
    }
    LibraryDialog dialog;
    // The stored FileTypeID 4 is matched by id and shows as "Well Logs".
    QCOMPARE(dialog.cbFileType->currentText(), QStringLiteral("Well Logs"));
    // 5000 is no item: the limit falls back to 100.
    QCOMPARE(dialog.cbMaxRecords->currentText(), QStringLiteral("100"));
    QCOMPARE(dialog.deAddedAfter->date(), QDate(2011, 2, 3));
    // No Before date was stored, so that edit starts at today.
    QCOMPARE(dialog.deAddedBefore->date(), QDate::currentDate());
    // The stored comments pattern "*log*" is applied at construction, leaving only the drilling
    // log.
    QCOMPARE(fileNames(dialog), QStringList {"Well 3 drilling log.txt"});
}

void TestProjectLibrary::resetKeepsProviderAndDates()
{
    LibraryDialog dialog;
    // Auto apply is off before the edits, so only the reset can have turned it back on.
    dialog.cbAutoApply->setChecked(false);
    dialog.leMatchProvider->setText(QStringLiteral("Valley*"));
    dialog.cbMatchProvider->setChecked(true);
    dialog.leMatchName->setText(QStringLiteral("*report*"));
    dialog.cbMatchName->setChecked(true);
    dialog.cbFileType->setCurrentIndex(3);
    dialog.pbReset->click();
    QCOMPARE(dialog.cbFileType->currentIndex(), 0);
    QVERIFY(!dialog.cbMatchName->isChecked());
    QVERIFY(dialog.cbAutoApply->isChecked());
    QVERIFY(dialog.cbMatchProvider->isChecked());
    // After reset the condition holds just the provider clause, which matches four files.
    QCOMPARE(dialog.m_Model->m_Condition,
             QStringLiteral(" and rf.FileProviderID in (select OrganizationID from organization where [Name] like "
                            "'Valley%') "));
    QCOMPARE(fileNames(dialog).size(), 4);
}

void TestProjectLibrary::downloadOpensTheLocalCopy()
{
    // The recorder catches what the desktop opener would get, so no program starts.
    UrlRecorder opened;
    // The temporary file list is emptied so the comparison below sees only this test's entries.
    m_App->m_TempFiles.clear();
    LibraryDialog dialog;
    dialog.leMatchName->setText(QStringLiteral("*2014*"));
    dialog.cbMatchName->setChecked(true);
    dialog.pbApplyFilters->click();
    QCOMPARE(dialog.table->currentIndex().row(), 0);
    // The same file is downloaded twice: both clicks open it, yet the local copy is listed only
    // once in m_TempFiles.
    dialog.pbDownload->click();
    dialog.pbDownload->click();

    const QString local = QDir(m_App->GetUserDataFolder()).filePath(QStringLiteral("Annual report 2014.pdf"));
    QCOMPARE(opened.urls.size(), 2);
    QCOMPARE(opened.urls.first(), QUrl::fromLocalFile(local));
    QCOMPARE(m_App->m_TempFiles, QStringList {local});
    QFile copy(local);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The local copy must equal, byte for byte, the file in the service's store folder under its
    // server path.
    QFile stored(m_Service.storeFolder() + QStringLiteral("/Reports/Annual report 2014.pdf"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), stored.readAll());
}

void TestProjectLibrary::launcherIsSavedButNotOpened()
{
    UrlRecorder opened;
    // Message boxes are collected here instead of being shown.
    PromptRecorder prompts;
    LibraryDialog dialog;
    dialog.leMatchName->setText(QStringLiteral("*.desktop"));
    dialog.cbMatchName->setChecked(true);
    dialog.pbApplyFilters->click();
    // The launcher is saved but not handed to the opener; a single message names where it was
    // saved.
    dialog.pbDownload->click();
    QVERIFY(opened.urls.isEmpty());
    const QString local = QDir(m_App->GetUserDataFolder()).filePath(QStringLiteral("setup-tool.desktop"));
    QVERIFY(QFile::exists(local));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(local));
    // Kept where the message says, also once the program has closed.
    QVERIFY(!m_App->m_TempFiles.contains(local));
}

void TestProjectLibrary::emptyServerPathDownloadsNothing()
{
    UrlRecorder opened;
    // An empty server path returns false straight away.
    QVERIFY(!LibraryDialog::downloadAndOpen(nullptr, QString(), QStringLiteral("a.pdf")));
    // A name that is no plain file name is refused before anything is asked.
    const int texts = m_Service.receivedTextCount();
    QVERIFY(!LibraryDialog::downloadAndOpen(nullptr, QStringLiteral("Reports/x.pdf"), QStringLiteral("..")));
    QCOMPARE(m_Service.receivedTextCount(), texts);
    QVERIFY(opened.urls.isEmpty());
    // No wait cursor is left behind after a refusal.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestProjectLibrary::plainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    // Only the part after the last slash or backslash is kept, so "../../.bashrc" gives ".bashrc"
    // and "a\\b/c.csv" gives "c.csv". ".", ".." and names ending in a separator give an empty
    // name, which downloadAndOpen refuses.
    QTest::newRow("plain") << "a b.pdf" << "a b.pdf";
    QTest::newRow("slashes") << "../../.bashrc" << ".bashrc";
    QTest::newRow("backslashes") << "..\\..\\x.txt" << "x.txt";
    QTest::newRow("mixed") << "a\\b/c.csv" << "c.csv";
    QTest::newRow("dot dot") << "a/.." << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("folder") << "docs/" << "";
    QTest::newRow("empty") << "" << "";
}

void TestProjectLibrary::plainFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QCOMPARE(LibraryDialog::plainFileName(name), plain);
}

// QTEST_MAIN supplies main and the application object the dialogs need.
QTEST_MAIN(TestProjectLibrary)
#include "tst_projectlibrary.moc"
