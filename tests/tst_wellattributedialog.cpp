// The well attribute dialog through the local data service: what it reads and
// shows, the exact statement it writes for each change, the right it needs
// (checked by the program and by the service), failed reads and writes, and
// the collection item's slots that open it and the document viewers.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/XFileViewerDialog.h"
#include "charts/XPhotoViewerDialog.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XAttributeTableProxyModel.h"
#include "framework/XDialogSettings.h"
#include "layers/wells/WellAttributeDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"

#include <QSettings>
#include <QTest>

// Every slot runs against one WellTestService started once in initTestCase. init restores the
// faults, the current user, the well record and the stored site before each slot, so no data row
// sees another row's writes.
class TestWellAttributeDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void readShowsStoredValues_data();
    void readShowsStoredValues();
    void writeSendsOnlyChanges_data();
    void writeSendsOnlyChanges();
    void writeNeedsTheRight_data();
    void writeNeedsTheRight();
    void failedWriteIsReportedAndKeepsTheDialog();
    void failedReadWritesNothingUntouched_data();
    void failedReadWritesNothingUntouched();
    void cancelKeepsServerAndStoresGeometry();

    void attributesSlotNeedsRightAndWell();
    void documentsAndPhotosNeedAMenuWell();
    void attributeTableSelectsTheMenuWell();

private:
    // Stores the site's two values in the service's database (SQL literals).
    void storeSite(const QString& bedrock, const QString& elevation);
    // Returns the site's bedrock and elevation as one tab-joined row, for example "0\t12.5" right
    // after init, or an empty string when the site has no row.
    QString siteValues() const;
    // Returns the RunTimeLog rows of the Quorvel database whose message is exactly "QVX: "
    // followed by the text. Counting them before and after a slot call shows whether that call
    // logged its use.
    QStringList usageLines(const QString& text) const;

    // Shared by all slots. Its injectFault and operation counters are the only view into what the
    // dialog sent.
    WellTestService m_Service;
    // Id of the database user named demo. init makes it the current user before every slot.
    int m_DemoUser = 0;
    // initTestCase checks that this user has no userInRole row for role 11, so the service refuses
    // its write even when the program is told the user holds that role.
    int m_FormerUser = 0;           // a user of the database without rights
    // The first well by WellID. Its WellSiteID picks the WellSite row that every slot reads and
    // writes. init sets the record to bedrock 1 and elevation 5.0, unlike the stored 0 and 12.5,
    // so a check can tell whether a value came from the record or from the database.
    WellData m_Well;
};

// Starts the service once for the whole run. A failed start fails the run with the service's own
// error text.
void TestWellAttributeDialog::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // The warnings' titles are compared with this name.
    m_Service.app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // An empty result turns into 0 through value(0).toInt(), which the check that follows rejects.
    m_DemoUser = SqliteFile::rows(m_Service.valley(), QStringLiteral("select UserId from User where UserName = 'demo'"))
                     .value(0).toInt();
    m_FormerUser = SqliteFile::rows(m_Service.valley(), QStringLiteral("select UserId from User where UserName = 'former'"))
                       .value(0).toInt();
    QVERIFY(m_DemoUser > 0 && m_FormerUser > 0);
    QVERIFY(SqliteFile::rows(m_Service.valley(),
                QStringLiteral("select 1 from userInRole where UserID = %1 and UserRoleID = 11").arg(m_FormerUser))
                .isEmpty());
    // Rows come back tab-joined, so the single row splits into id, site id and name. The order by
    // makes the chosen well the same on every run.
    const QStringList well = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select WellID, WellSiteID, WellName from Well order by WellID limit 1")).value(0).split('\t');
    m_Well.WellID = well.value(0).toInt();
    m_Well.WellSiteID = well.value(1).toInt();
    m_Well.WellName = well.value(2);
    // With a site id of 0, every site statement below would match no row and the comparisons would
    // be meaningless.
    QVERIFY(m_Well.WellSiteID > 0);
}

void TestWellAttributeDialog::init()
{
    // "clear" removes faults that an earlier slot injected, such as the failing write and the
    // failing read.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    g_CurrentUser->m_UserID = m_DemoUser;
    // With roles 11 and 14 the demo user's saves go through, as writeSendsOnlyChanges expects.
    g_CurrentUser->m_RoleIDs = { 11, 14 };
    m_Well.BedrockEncountered = 1;
    m_Well.BOAElevation = 5.0;
    // Every slot starts from stored bedrock 0 and elevation 12.5.
    storeSite(QStringLiteral("0"), QStringLiteral("12.5"));
}

void TestWellAttributeDialog::storeSite(const QString& bedrock, const QString& elevation)
{
    // The values go into the SQL as literals, so "NULL" stores a null. For site 7, storeSite("0",
    // "12.5") runs "update WellSite set BedrockEncountered = 0, BOAElevation = 12.5 where
    // WellSiteID = 7".
    QVERIFY(SqliteFile::exec(m_Service.valley(),
        QStringLiteral("update WellSite set BedrockEncountered = %1, BOAElevation = %2 where WellSiteID = %3")
            .arg(bedrock, elevation)
            .arg(m_Well.WellSiteID)));
}

QString TestWellAttributeDialog::siteValues() const
{
    return SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select BedrockEncountered, BOAElevation from WellSite where WellSiteID = %1").arg(m_Well.WellSiteID))
        .value(0);
}

QStringList TestWellAttributeDialog::usageLines(const QString& text) const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage = 'QVX: %1'").arg(text));
}

// Each row pairs stored literals with the combo index and the elevation text the dialog is
// expected to show.
void TestWellAttributeDialog::readShowsStoredValues_data()
{
    QTest::addColumn<QString>("bedrock");
    QTest::addColumn<QString>("elevation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("values") << "1" << "123.4" << 1 << "123.4";
    // Null values show as the first combo entry and "n/a".
    QTest::newRow("NULLs show No and n/a") << "NULL" << "NULL" << 0 << "n/a";
    // -999999 shows as "n/a" rather than as a number, and bedrock 2 selects index 2.
    QTest::newRow("no-data elevation") << "2" << "-999999" << 2 << "n/a";
    // Large elevations show with six significant digits in exponent form.
    QTest::newRow("six significant digits") << "0" << "1234567.8" << 0 << "1.23457E+06";
}

void TestWellAttributeDialog::readShowsStoredValues()
{
    QFETCH(QString, bedrock);
    QFETCH(QString, elevation);
    QFETCH(int, index);
    QFETCH(QString, shown);
    storeSite(bedrock, elevation);
    const QString query =
        QStringLiteral("Select BedrockEncountered, BOAElevation from Wellsite where wellsiteid = %1").arg(m_Well.WellSiteID);
    // Counting the calls that received the exact select text, before and after construction, shows
    // that the dialog reads once and with that statement.
    const int before = m_Service.service.operationsReceiving(query).size();

    // The constructor alone performs the read: the dialog is never shown here.
    WellAttributeDialog dialog(nullptr, &m_Well);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Well Attributes"));
    QCOMPARE(dialog.WellText->text(),
        QStringLiteral("Well ID = %1; Well Name = %2").arg(m_Well.WellID).arg(m_Well.WellName));
    QCOMPARE(m_Service.service.operationsReceiving(query).size(), before + 1);
    QCOMPARE(dialog.cbBedrock->currentIndex(), index);
    // m_Bedrock and m_BOAText keep the values as read. writeSendsOnlyChanges shows that OK
    // compares the widgets against these, not against the database.
    QCOMPARE(dialog.m_Bedrock, index);
    QCOMPARE(dialog.leAttribute1->text(), shown);
    QCOMPARE(dialog.m_BOAText, shown);
}

void TestWellAttributeDialog::writeSendsOnlyChanges_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("assignments");     // empty: nothing sent
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("recordBedrock");
    QTest::addColumn<double>("recordElevation");
    // Stored before each row: bedrock 0, elevation 12.5; the record holds 1 and 5.
    QTest::newRow("no change sends nothing") << 0 << "12.5" << "" << "0\t12.5" << 1 << 5.0;
    // The stored code equals the combo index, so index 2 stores 2.
    QTest::newRow("No to Yes") << 2 << "12.5" << "BedrockEncountered = 2 where WellsiteID = %1" << "2\t12.5" << 2 << 5.0;
    // 1234567.8 is sent as 1.23457E+06, so the database holds 1234570.0 and the record takes that
    // rounded value, not the typed one.
    QTest::newRow("large elevation in G 6")
        << 0 << "1234567.8" << "BOAElevation = 1.23457E+06 where WellsiteID = %1" << "0\t1234570.0" << 1 << 1234570.0;
    QTest::newRow("plain elevation") << 0 << "123.4" << "BOAElevation = 123.4 where WellsiteID = %1" << "0\t123.4" << 1
                                     << 123.4;
    // An emptied field is written as -999999, and the record takes that value too.
    QTest::newRow("cleared elevation writes no data")
        << 0 << "" << "BOAElevation = -999999 where WellsiteID = %1" << "0\t-999999.0" << 1 << -999999.0;
    QTest::newRow("n/a over a number writes no data")
        << 0 << "n/a" << "BOAElevation = -999999 where WellsiteID = %1" << "0\t-999999.0" << 1 << -999999.0;
    // "12.50" differs from the shown "12.5" only as text, yet it is still written, as the number
    // 12.5.
    QTest::newRow("same number, other text") << 0 << "12.50" << "BOAElevation = 12.5 where WellsiteID = %1" << "0\t12.5"
                                             << 1 << 12.5;
    // With both fields changed, a single statement carries both assignments, bedrock first,
    // separated by a comma.
    QTest::newRow("both") << 1 << "-3.25" << "BedrockEncountered = 1, BOAElevation = -3.25 where WellsiteID = %1"
                          << "1\t-3.25" << 1 << -3.25;
}

void TestWellAttributeDialog::writeSendsOnlyChanges()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, assignments);
    QFETCH(QString, stored);
    QFETCH(int, recordBedrock);
    QFETCH(double, recordElevation);
    // receivedTextCount grows by one for the constructor's read and by one more for each statement
    // sent.
    const int before = m_Service.service.receivedTextCount();
    const QString statement = QStringLiteral("Update Wellsite set ") + assignments.arg(m_Well.WellSiteID);
    const int sentBefore = m_Service.service.operationsReceiving(statement).size();

    WellAttributeDialog dialog(nullptr, &m_Well);
    dialog.cbBedrock->setCurrentIndex(index);
    dialog.leAttribute1->setText(text);
    // PromptRecorder captures message boxes so that none blocks, and its empty list proves that OK
    // raised no prompt.
    PromptRecorder prompts;
    dialog.pbOK->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(prompts.messages.isEmpty());
    if (assignments.isEmpty()) {
        // Only the read reached the service.
        QCOMPARE(m_Service.service.receivedTextCount(), before + 1);
    } else {
        const QStringList receiving = m_Service.service.operationsReceiving(statement);
        QCOMPARE(receiving.size(), sentBefore + 1);
        // A write reaches the service through the ExecuteNonQuery3UTF operation.
        QCOMPARE(receiving.last(), QStringLiteral("ExecuteNonQuery3UTF"));
        QCOMPARE(m_Service.service.receivedTextCount(), before + 2);
    }
    // The database is compared first, then the record that the dialog updated through its pointer.
    QCOMPARE(siteValues(), stored);
    QCOMPARE(m_Well.BedrockEncountered, recordBedrock);
    QCOMPARE(m_Well.BOAElevation, recordElevation);
}

void TestWellAttributeDialog::writeNeedsTheRight_data()
{
    // A single flag chooses which side, the program or the service, refuses the write.
    QTest::addColumn<bool>("programKnowsRight");
    // The program knows the user lacks the right: it neither reads nor writes.
    QTest::newRow("refused by the program") << false;
    // The program is told the user has it; the service knows better.
    QTest::newRow("refused by the service") << true;
}

void TestWellAttributeDialog::writeNeedsTheRight()
{
    QFETCH(bool, programKnowsRight);
    g_CurrentUser->m_UserID = m_FormerUser;
    // With role 11 the program lets the save through and the database refuses it. With only role
    // 14 the program refuses the save itself.
    g_CurrentUser->m_RoleIDs = programKnowsRight ? QList<int> { 11 } : QList<int> { 14 };
    const int before = m_Service.service.receivedTextCount();
    const QString statement =
        QStringLiteral("Update Wellsite set BedrockEncountered = 2 where WellsiteID = %1").arg(m_Well.WellSiteID);

    WellAttributeDialog dialog(nullptr, &m_Well);
    // The dialog is shown so that its closing on refusal can be observed.
    dialog.show();
    dialog.cbBedrock->setCurrentIndex(2);
    PromptRecorder prompts;
    dialog.pbOK->click();

    // Both refusals produce exactly one warning titled with the application name.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(dialog.result() != QDialog::Accepted);
    if (programKnowsRight) {
        // The service received the statement but did not store it: the site still reads 0 and
        // 12.5.
        QVERIFY(!m_Service.service.operationsReceiving(statement).isEmpty());
        QCOMPARE(prompts.texts()[0], QStringLiteral("The attributes of well %1 could not be saved.").arg(m_Well.WellID));
    } else {
        // Not even the constructor's read reached the service, because the count was taken before
        // the dialog existed.
        QCOMPARE(m_Service.service.receivedTextCount(), before);
        QCOMPARE(prompts.texts()[0], QStringLiteral("You are not permitted to change the attributes of wells."));
        // When the program refuses, the dialog closes without being accepted.
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(siteValues(), QStringLiteral("0\t12.5"));
    // The record keeps its bedrock of 1 after either refusal.
    QCOMPARE(m_Well.BedrockEncountered, 1);
}

void TestWellAttributeDialog::failedWriteIsReportedAndKeepsTheDialog()
{
    WellAttributeDialog dialog(nullptr, &m_Well);
    dialog.show();
    dialog.leAttribute1->setText(QStringLiteral("77"));
    // The fault is injected after construction, so the read succeeds and only the write fails.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("ExecuteNonQuery3UTF fail 3")));
    PromptRecorder prompts;
    dialog.pbOK->click();

    // Exactly one prompt, naming the well's id.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The attributes of well %1 could not be saved.").arg(m_Well.WellID) });
    // The dialog stays open and unaccepted, and neither the record nor the database changes, so
    // the typed 77 is still there for a retry.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(m_Well.BOAElevation, 5.0);
    QCOMPARE(siteValues(), QStringLiteral("0\t12.5"));

    // The user may try again once the service answers.
    dialog.pbOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The retry, made with no clear in between, stores 77.0 and updates the record.
    QCOMPARE(siteValues(), QStringLiteral("0\t77.0"));
    QCOMPARE(m_Well.BOAElevation, 77.0);
}

void TestWellAttributeDialog::failedReadWritesNothingUntouched_data()
{
    QTest::addColumn<bool>("callFails");
    QTest::newRow("the read fails") << true;
    QTest::newRow("no row for the site") << false;
}

void TestWellAttributeDialog::failedReadWritesNothingUntouched()
{
    QFETCH(bool, callFails);
    // A copy, so that changing its site id leaves m_Well untouched for later slots.
    WellData well = m_Well;
    if (callFails)
        QVERIFY(m_Service.service.injectFault(QStringLiteral("getContent fail 3")));
    else
        well.WellSiteID = 999999;
    const int before = m_Service.service.receivedTextCount();

    WellAttributeDialog dialog(nullptr, &well);
    // Both cases show the same defaults as a null row: index 0 and "n/a".
    QCOMPARE(dialog.leAttribute1->text(), QStringLiteral("n/a"));
    QCOMPARE(dialog.cbBedrock->currentIndex(), 0);
    // The widgets still hold what the dialog showed, so OK writes nothing, and the stored 0 and
    // 12.5 are not overwritten with "n/a".
    dialog.pbOK->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // No statement: a failed call logs no text, a read without a row one.
    QCOMPARE(m_Service.service.receivedTextCount(), before + (callFails ? 0 : 1));
    QCOMPARE(siteValues(), QStringLiteral("0\t12.5"));
    // The record keeps its elevation, since nothing was written.
    QCOMPARE(well.BOAElevation, 5.0);
}

void TestWellAttributeDialog::cancelKeepsServerAndStoresGeometry()
{
    const QString group = XDialogSettings::versionGroup(QStringLiteral("Dialogs/WellAttributeDialog"));
    // Removing the group first means the later contains check proves that this dialog stored its
    // geometry.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).remove(group);
    QRect saved;
    {
        WellAttributeDialog dialog(nullptr, &m_Well);
        dialog.setGeometry(40, 50, 420, 230);
        dialog.show();
        // Waiting for exposure gives the window its real geometry before it is closed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A change that closing must not save.
        dialog.cbBedrock->setCurrentIndex(2);
        dialog.close();     // the window's close button
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The geometry is taken inside the block. Whatever the dialog stores on closing or on
        // destruction is in place once the block ends.
        saved = dialog.geometry();
    }
    QCOMPARE(siteValues(), QStringLiteral("0\t12.5"));
    // The database still holds 0 and 12.5 after the close, and the settings now hold a geometry
    // key under the versioned group.
    QVERIFY(QSettings(XDialogSettings::fileName(), QSettings::IniFormat).contains(group + QStringLiteral("/geometry")));

    WellAttributeDialog again(nullptr, &m_Well);
    // A new dialog restores the stored size. Only the size is compared, not the position.
    QCOMPARE(again.size(), saved.size());
    // The Cancel button also rejects.
    again.pbCancel->click();
    QCOMPARE(again.result(), int(QDialog::Rejected));
}

void TestWellAttributeDialog::attributesSlotNeedsRightAndWell()
{
    // m_Wells is keyed by the id as a string, the same form as m_MenuWellID.
    auto* data = new ZStationData;     // owned by the item
    data->m_Wells.insert(QString::number(m_Well.WellID), m_Well);
    XStationItem item(nullptr, QStringLiteral("Wells"));
    // The item's collection and its data point to the same object.
    item.m_CollectionData = data;
    item.m_Data = data;
    int opened = 0;
    QObject scope;
    // answerModal runs the lambda on each WellAttributeDialog that goes modal while scope lives.
    // Here it picks bedrock 2 and clicks OK, so every opened dialog is counted and saved.
    answerModal<WellAttributeDialog>(&scope, [&](WellAttributeDialog* dialog) {
        ++opened;
        dialog->cbBedrock->setCurrentIndex(2);
        dialog->pbOK->click();
    });

    // No menu well, a well the collection does not hold, no right: no dialog.
    item.Attributes();
    // The collection does not hold this id.
    item.m_MenuWellID = QStringLiteral("424242");
    item.Attributes();
    item.m_MenuWellID = QString::number(m_Well.WellID);
    // With only role 14, the slot opens no dialog even for a held well.
    g_CurrentUser->m_RoleIDs = { 14 };
    item.Attributes();
    // The wait lets a dialog that had opened be answered and counted before the count is checked.
    QTest::qWait(50);
    QCOMPARE(opened, 0);

    g_CurrentUser->m_RoleIDs = { 11 };
    item.Attributes();
    QCOMPARE(opened, 1);
    // The saved bedrock reaches both the collection's record and the database.
    QCOMPARE(data->m_Wells.value(item.m_MenuWellID).BedrockEncountered, 2);
    QCOMPARE(siteValues(), QStringLiteral("2\t12.5"));
}

void TestWellAttributeDialog::documentsAndPhotosNeedAMenuWell()
{
    // The item has no collection data, so the slots depend only on m_MenuWellID.
    XStationItem item(nullptr, QStringLiteral("Wells"));
    PromptRecorder prompts;
    QObject scope;
    // Each captured pair holds the viewer's object id and object type.
    QList<QPair<int, int>> documents;
    QList<QPair<int, int>> photos;
    answerModal<XFileViewerDialog>(&scope, [&](XFileViewerDialog* dialog) {
        documents.append({ dialog->m_ObjectID, dialog->m_ObjectType });
        dialog->reject();
    });
    // Log lines are counted beforehand so that calls made without a menu well can be shown to log
    // nothing.
    const QStringList documentLines = usageLines(QStringLiteral("XStationItem::DisplayDocuments"));
    const QStringList photoLines = usageLines(QStringLiteral("XStationItem::DisplayPhotos"));

    item.DisplayDocuments();
    item.DisplayPhotos();
    QTest::qWait(50);
    QVERIFY(documents.isEmpty());
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplayDocuments")), documentLines);
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplayPhotos")), photoLines);

    item.m_MenuWellID = QString::number(m_Well.WellID);
    item.DisplayDocuments();
    // The file viewer opens for the menu well with object type 0.
    QCOMPARE(documents, (QList<QPair<int, int>> { { m_Well.WellID, 0 } }));
    // Each viewer that opens adds one usage line under its slot's name.
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplayDocuments")).size(), documentLines.size() + 1);
    answerModal<XPhotoViewerDialog>(&scope, [&](XPhotoViewerDialog* dialog) {
        photos.append({ dialog->m_ObjectID, dialog->m_ObjectType });
        dialog->reject();
    });
    item.DisplayPhotos();
    QCOMPARE(photos, (QList<QPair<int, int>> { { m_Well.WellID, 0 } }));
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplayPhotos")).size(), photoLines.size() + 1);
}

void TestWellAttributeDialog::attributeTableSelectsTheMenuWell()
{
    // Three well ids, in WellID order, from the valley database.
    const QStringList ids = SqliteFile::rows(m_Service.valley(), QStringLiteral("select WellID from Well order by WellID limit 3"));
    auto* data = new ZStationData;     // owned by the item
    data->m_Name = QStringLiteral("North Wells");
    QVERIFY(data->LoadStationData(ids));
    // Every well is marked displayed, because the attribute table lists only displayed wells.
    for (WellData& well : data->m_Wells)
        well.Displayed = true;
    XStationItem item(nullptr, QStringLiteral("North Wells"));
    item.m_CollectionData = data;
    item.m_Data = data;
    // Reads the selection from the table each time it is called, so it reflects the most recent
    // OpenAttributeTableSlot.
    auto selectedRows = [&item]() {
        QList<int> rows;
        for (const QModelIndex& index : item.m_AttributeTableDialog->table->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };

    item.m_MenuWellID = ids[2];
    // Opens the attribute table and selects the menu well's row.
    item.OpenAttributeTableSlot();
    QVERIFY(item.m_AttributeTableDialog);
    // The title carries the collection's name in brackets.
    QCOMPARE(item.m_AttributeTableDialog->windowTitle(), QStringLiteral("Well Attributes [North Wells]"));
    QCOMPARE(selectedRows().size(), 1);
    const AttributeTableDialog* table = item.m_AttributeTableDialog;
    // The selected row is a proxy row, so it is looked up through the proxy at the model's id
    // column. It must give back the menu well's id.
    QCOMPARE(table->m_Proxy->data(table->m_Proxy->index(selectedRows()[0], table->m_Model->m_IdColumn), Qt::EditRole)
                 .toString(),
        ids[2]);

    // A well the table does not hold: the first row.
    item.m_MenuWellID = QStringLiteral("424242");
    // When the table holds no row for the menu well, the selection falls on row 0.
    item.OpenAttributeTableSlot();
    QCOMPARE(selectedRows(), QList<int> { 0 });
}

QTEST_MAIN(TestWellAttributeDialog)
#include "tst_wellattributedialog.moc"
