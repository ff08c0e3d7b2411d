// The documents and photo viewers against a devservice process: the documents of a well grouped by
// file type, the search through them, the groups and term kept in the settings, the photos with
// thumbnails at the asked width, and the download of a double-clicked entry.
#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/XFileViewerDialog.h"
#include "charts/XPhotoViewerDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBReferenceFileTable.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TableLookup.h"
#include "support/UrlRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {
// The well whose documents and photos every test opens; the file type query checked below carries
// this ID.
const int Well = 3;

// The table as text: "+Type" / "-Type" for open and closed headers, file rows as "  name|size|description",
// hidden rows left out.
QStringList visibleRows(const XFileViewerDialog& d)
{
    QStringList rows;
    for (int row = 0; row < d.m_Table->rowCount(); ++row) {
        if (d.m_Table->isRowHidden(row))
            continue;
        // A row is a group header when it appears in m_HeaderRows; its position there is the group
        // index into m_Expanded, so header k shows "+" or "-" from m_Expanded[k].
        const int group = d.m_HeaderRows.indexOf(row);
        if (group >= 0)
            rows << (d.m_Expanded.at(group) ? QStringLiteral("+") : QStringLiteral("-")) + d.m_Table->item(row, 0)->text();
        else
            rows << QStringLiteral("  ") + d.m_Table->item(row, 0)->text();
    }
    return rows;
}

} // namespace

class TestDocumentViewers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void documentsGroupedByType();
    void groupsOpenAndCloseAndAreRemembered();
    void searchHighlightsAndWraps();
    void searchOpensClosedGroupAndIsRestored();
    void termWithoutMatchIsReported();
    void doubleClickDownloadsTheDocument();
    void photosWithThumbnails();
    void photoTextsAsTheServiceGaveThem();
    void photoDoubleClickAndClosingByEscape();

private:
    // One dev service process serves every test in this class; it is started once in initTestCase.
    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
};

void TestDocumentViewers::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    // If the service cannot start, the whole run stops with the error text it gave.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The wait given to ServiceAttempt is replaced by one that returns at once, so no test pauses
    // in it.
    ServiceAttempt::setWait([](int) {});
    // The application object with the demo user's login, IDs and database name is set up once and
    // shared by every test.
    m_App = std::make_unique<GAppData>();
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_App->m_DatabaseName = "DemoValley";
}

void TestDocumentViewers::init()
{
    // Each test starts unmodified so it can check that closing a dialog marks the application as
    // modified.
    m_App->m_Modified = false;
}

void TestDocumentViewers::cleanup()
{
    // Removes the dialog settings file, so stored groups, search term and geometry cannot pass
    // from one test to the next.
    QFile::remove(XDialogSettings::fileName());
}

void TestDocumentViewers::cleanupTestCase()
{
    m_App.reset();
    // A default-constructed Wait puts back the normal wait replaced in initTestCase.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestDocumentViewers::documentsGroupedByType()
{
    // The dialog loads the well's documents in its constructor; four file types are found and
    // every group starts open.
    XFileViewerDialog dialog(nullptr, 250, Well, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Documents"));
    QCOMPARE(dialog.m_GroupTypeIDs.size(), 4);
    QStringList expected;
    // The expected text comes from the dialog's own data: each type name in group order, followed
    // by the files whose type ID, turned into text, equals that group's ID.
    for (int group = 0; group < dialog.m_GroupTypeIDs.size(); ++group) {
        expected << QStringLiteral("+") + dialog.m_FileTypes.m_Names.at(group);
        for (const ZReferenceFile& file : dialog.m_Files->m_Files) {
            if (QString::number(file.m_FileTypeID) == dialog.m_GroupTypeIDs.at(group))
                expected << QStringLiteral("  ") + file.m_FileName;
        }
    }
    QCOMPARE(visibleRows(dialog), expected);
    // Four header rows plus six file rows.
    QCOMPARE(dialog.m_Table->rowCount(), 4 + 6);
    const int report = TableLookup::rowWithText(dialog.m_Table, 0, QStringLiteral("Annual report 2014.pdf"));
    // Columns 1 to 3 hold size, description and the path in the store; the path column stays
    // hidden.
    QCOMPARE(dialog.m_Table->item(report, 1)->text(), QStringLiteral("2 KB"));
    QCOMPARE(dialog.m_Table->item(report, 2)->text(), QStringLiteral("Annual groundwater report for 2014"));
    QCOMPARE(dialog.m_Table->item(report, 3)->text(), QStringLiteral("Reports/Annual report 2014.pdf"));
    QVERIFY(dialog.m_Table->isColumnHidden(3));
    // With an empty search box, Next is disabled.
    QVERIFY(!dialog.m_NextButton->isEnabled());
    // The type list as the service received it.
    QCOMPARE(m_Service.operationsReceiving(
                 QStringLiteral("Select distinct ft.FileTypeID, ft.Name from ReferenceFileType as ft, WellReferenceFile "
                                "wrf, ReferenceFile rf where ft.FileTypeId = rf.FileTypeId and rf.ReferenceFileID = "
                                "wrf.ReferenceFileID and wrf.WellID = 3")),
             QStringList {"GetMappedList2GZip"});
}

void TestDocumentViewers::groupsOpenAndCloseAndAreRemembered()
{
    QString closedType;
    {
        XFileViewerDialog dialog(nullptr, 250, Well, 0);
        // The closed group is kept by its type ID, not its index, and the second dialog finds it
        // again through m_GroupTypeIDs.
        const int logs = dialog.m_FileTypes.m_Names.indexOf(QStringLiteral("Well Logs"));
        closedType = dialog.m_GroupTypeIDs.at(logs);
        dialog.CellClicked(dialog.m_HeaderRows.at(logs), 1); // only column 0 counts
        // The click in column 1 left the group open.
        QVERIFY(dialog.m_Expanded.at(logs));
        // A click in column 0 toggles the group: its header turns to "-" and its file rows are
        // hidden.
        dialog.CellClicked(dialog.m_HeaderRows.at(logs), 0);
        QVERIFY(!dialog.m_Expanded.at(logs));
        QVERIFY(!visibleRows(dialog).contains(QStringLiteral("  Well 3 pump test.csv")));
        QVERIFY(visibleRows(dialog).contains(QStringLiteral("-Well Logs")));
        // reject stores the open and closed groups and marks the application modified.
        dialog.reject();
        QVERIFY(m_App->m_Modified);
    }
    XFileViewerDialog again(nullptr, 250, Well, 0);
    const int logs = again.m_GroupTypeIDs.indexOf(closedType);
    QVERIFY(!again.m_Expanded.at(logs));
    // Only the group closed before comes back closed; the other three are open.
    QCOMPARE(again.m_Expanded.count(true), 3);
    again.expandAll();
    QCOMPARE(again.m_Expanded.count(true), 4);
    again.collapseAll();
    // With every group closed only the four header rows remain visible.
    QCOMPARE(visibleRows(again).size(), 4);
}

void TestDocumentViewers::searchHighlightsAndWraps()
{
    XFileViewerDialog dialog(nullptr, 250, Well, 0);
    // The term is upper case with extra spaces inside and around it, yet it matches names starting
    // "Well 3", so letter case and surplus spaces do not count.
    dialog.m_FindEdit->setText(QStringLiteral("  WELL   3 "));
    QVERIFY(dialog.m_NextButton->isEnabled());
    // Previous with nothing selected goes to the last match; Next from the last wraps to the
    // first, and Previous from the first wraps back to the last.
    dialog.m_PreviousButton->click();
    // Name or description, any case: the drilling log (both), the pump test (name).
    QCOMPARE(dialog.m_Matches.size(), 2);
    const int first = dialog.m_Matches.first();
    const int last = dialog.m_Matches.last();
    QCOMPARE(TableLookup::selectedRow(dialog.m_Table), last);
    dialog.m_NextButton->click();
    QCOMPARE(TableLookup::selectedRow(dialog.m_Table), first);
    dialog.m_PreviousButton->click();
    QCOMPARE(TableLookup::selectedRow(dialog.m_Table), last);
    // Matched rows are highlighted in column 2 with this colour.
    QCOMPARE(dialog.m_Table->item(first, 2)->background().color(), QColor(177, 210, 243));
    // Typing removes the highlight at once.
    dialog.m_FindEdit->setText(QStringLiteral("report"));
    QVERIFY(dialog.m_Matches.isEmpty());
    QCOMPARE(dialog.m_Table->item(first, 2)->background().color(), dialog.m_Table->palette().base().color());
    QCOMPARE(TableLookup::selectedRow(dialog.m_Table), -1);
}

void TestDocumentViewers::searchOpensClosedGroupAndIsRestored()
{
    {
        // Closing with every group closed and the term "pump" stores both for the next dialog.
        XFileViewerDialog dialog(nullptr, 250, Well, 0);
        dialog.collapseAll();
        dialog.m_FindEdit->setText(QStringLiteral("pump"));
        dialog.reject();
    }
    // The stored term is searched at once: its group opens, the match is selected, no box.
    PromptRecorder prompts;
    XFileViewerDialog dialog(nullptr, 250, Well, 0);
    QCOMPARE(dialog.m_FindEdit->text(), QStringLiteral("pump"));
    const int pump = TableLookup::rowWithText(dialog.m_Table, 0, QStringLiteral("Well 3 pump test.csv"));
    QCOMPARE(dialog.m_Matches, QList<int> {pump});
    QCOMPARE(TableLookup::selectedRow(dialog.m_Table), pump);
    QVERIFY(!dialog.m_Table->isRowHidden(pump));
    // Only the group holding the pump test opens; the others stay closed as stored.
    QCOMPARE(dialog.m_Expanded.count(true), 1);
    // No message box was raised while the stored term was searched.
    QVERIFY(prompts.messages.isEmpty());
}

void TestDocumentViewers::termWithoutMatchIsReported()
{
    // Records message boxes instead of showing them, so their text can be compared.
    PromptRecorder prompts;
    XFileViewerDialog dialog(nullptr, 250, Well, 0);
    dialog.m_FindEdit->setText(QStringLiteral("nowhere"));
    // With no match, Next raises one box naming the term after a line break.
    dialog.m_NextButton->click();
    QCOMPARE(prompts.texts(), QStringList {"Could not find any item containing the search term:\nnowhere"});
}

void TestDocumentViewers::doubleClickDownloadsTheDocument()
{
    // Records the URLs the dialog opens instead of opening them.
    UrlRecorder opened;
    XFileViewerDialog dialog(nullptr, 250, Well, 0);
    // Double-clicking a group header opens nothing.
    dialog.CellDoubleClicked(dialog.m_HeaderRows.first(), 0);
    QVERIFY(opened.urls.isEmpty());
    // A file row opens on a double-click in any column, here column 2: the file is saved under its
    // name in the user data folder and that local file is opened.
    dialog.CellDoubleClicked(TableLookup::rowWithText(dialog.m_Table, 0, QStringLiteral("Well 3 drilling log.txt")), 2);
    QCOMPARE(opened.urls,
             QList<QUrl> {QUrl::fromLocalFile(QDir(m_App->GetUserDataFolder()).filePath("Well 3 drilling log.txt"))});
}

void TestDocumentViewers::photosWithThumbnails()
{
    // The width 180 sets column 0 and the width of each thumbnail.
    XPhotoViewerDialog dialog(nullptr, 180, Well, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Photos/Images"));
    QCOMPARE(dialog.m_Table->rowCount(), 2);
    QCOMPARE(dialog.m_Table->columnWidth(0), 180);
    for (int row = 0; row < 2; ++row) {
        const QImage thumbnail = dialog.m_Table->item(row, 0)->data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(thumbnail.width(), 180);
        // The thumbnail cell has no text; name, size and description are in column 1.
        QVERIFY(dialog.m_Table->item(row, 0)->text().isEmpty());
    }
    const ZReferenceFile& first = dialog.m_Images->m_Files.first();
    QCOMPARE(dialog.m_Table->item(0, 1)->text(),
             QStringLiteral("Filename: well_003_wellhead.jpg\nFile Size: %1 KB\nDescription:\nWellhead with sounding port")
                 .arg(first.m_FileSize / 1024));
    // One photo per request, thumbnails at the column's width.
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("10 3 0 1 1 1 180 ")), QStringList {"GetReferenceFiles4"});
}

void TestDocumentViewers::photoTextsAsTheServiceGaveThem()
{
    // A stored name and a description holding placeholders of their own are shown unchanged.
    const QString valley = m_Service.databaseFile(QStringLiteral("DemoValley"));
    const QString photos = m_Service.storeFolder() + QStringLiteral("/Photos/");
    const QString name = QStringLiteral("well_%1_wellhead.jpg");
    // The photo file and its database row are changed together, so the stored name the service
    // returns still finds the file.
    QVERIFY(QFile::rename(photos + QStringLiteral("well_003_wellhead.jpg"), photos + name));
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("update ReferenceFile set StoredFileName = 'well_%1_wellhead.jpg',"
                                                    " Description = 'Wellhead %2 %1' where ReferenceFileID = 11")));
    // The size is read from the renamed file, as the shown text gives it divided by 1024.
    const qint64 size = QFileInfo(photos + name).size();
    QString text;
    {
        // The text is copied out in this block and compared only after the row and file are put
        // back, so a failure cannot leave the store changed for later tests; the row count check
        // avoids reading a missing item.
        XPhotoViewerDialog dialog(nullptr, 180, Well, 0);
        if (dialog.m_Table->rowCount() > 0)
            text = dialog.m_Table->item(0, 1)->text();
    }
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("update ReferenceFile set StoredFileName = 'well_003_wellhead.jpg',"
                                                    " Description = 'Wellhead with sounding port'"
                                                    " where ReferenceFileID = 11")));
    QVERIFY(QFile::rename(photos + name, photos + QStringLiteral("well_003_wellhead.jpg")));
    // The %1 and %2 come back as written, so the service's texts are not passed through
    // QString::arg again.
    QCOMPARE(text, QStringLiteral("Filename: well_%1_wellhead.jpg\nFile Size: ") + QString::number(size / 1024)
                       + QStringLiteral(" KB\nDescription:\nWellhead %2 %1"));
}

void TestDocumentViewers::photoDoubleClickAndClosingByEscape()
{
    UrlRecorder opened;
    XPhotoViewerDialog dialog(nullptr, 180, Well, 0);
    // Row 1 is the second photo; double-clicking it saves well_003_site.jpg in the user data
    // folder and opens it.
    dialog.CellDoubleClicked(1, 0);
    QCOMPARE(opened.urls,
             QList<QUrl> {QUrl::fromLocalFile(QDir(m_App->GetUserDataFolder()).filePath("well_003_site.jpg"))});
    dialog.show();
    dialog.move(40, 50);
    dialog.resize(500, 300);
    // Escape closes the dialog, which stores its geometry and marks the application modified.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(m_App->m_Modified);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // The geometry lies in the group that XDialogSettings::versionGroup names for this key, in the
    // file cleanup removes.
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XPhotoViewerDialogGeometry")));
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 500);
    QCOMPARE(settings.value(QStringLiteral("height")).toInt(), 300);
    // Width and height are compared; for the position only the keys must exist.
    QVERIFY(settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y")));
}

QTEST_MAIN(TestDocumentViewers)
#include "tst_documentviewers.moc"
