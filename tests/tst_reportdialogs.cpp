// The report request dialogs through the local data service: the parameter names and values of
// groundwater and surface-water requests, the inputs refused before anything is sent, the choices
// remembered per report, the hint after a request, and the analyte selection with the database's
// analyte groups.
#include "support/DevService.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/TestFolder.h"

#include "app/GAppData.h"
#include "app/ReportSetting.h"
#include "app/UserData.h"
#include "charts/QInt32Item.h"
#include "charts/SelectAnalytesDialog.h"
#include "charts/XMeessageDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/ZStationData.h"
#include "service/ServiceAttempt.h"
#include "shell/GWReportDialog.h"
#include "shell/SWReportDialog.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

#include <memory>

namespace {

// Key of the level summary in m_ReportSettings, and the value written as LatestReportGUID so that
// a dialog opened afterwards starts on that report with its remembered setting.
const QString LevelSummaryGUID = QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a01");
// Key of the analyte group shown as "Major ions"; groupMembers returns seven ids for it, of which
// only 47, 49 and 7 are rows of the six-analyte list set up in initTestCase.
const QString MajorIonsGUID = QStringLiteral("5B0E7A52-3C41-4F8E-9A0B-2D6C1E8F4A11");

// Makes current the list row whose text equals report, which is what the dialog reacts to when it
// stores and restores per-report choices; if no row matches, QVERIFY returns from this helper
// only, so the calling test goes on, already marked failed, with no current report.
void choose(GWReportDialog& dialog, const QString& report)
{
    const QList<QListWidgetItem*> items = dialog.ReportListWidget->findItems(report, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    dialog.ReportListWidget->setCurrentItem(items.first());
}

// The analyte ids of the checked rows of the selection table.
QStringList checkedRows(const SelectAnalytesDialog& dialog)
{
    QStringList ids;
    // Rows come in table order, which follows m_DBAnalyteList (1, 47, 49, 7, 12, 25) and not the
    // order of the id text the dialog was given.
    for (int row = 0; row < dialog.pTableWidget->rowCount(); ++row) {
        // A row counts as checked when column 0's edit-role value reads as a positive number; the
        // id collected is the text of column 1.
        if (dialog.pTableWidget->item(row, 0)->data(Qt::EditRole).toInt() > 0)
            ids << dialog.pTableWidget->item(row, 1)->text();
    }
    return ids;
}

} // namespace

// One service, one GAppData and one tree serve every slot; init only clears remembered choices,
// the modified flag and the dialog settings file, so the North and Rivers collections stay for all
// tests, and any collection a test adds must be removed by that test.
class TestReportDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void groundwaterParameters_data();
    void groundwaterParameters();
    void surfaceWaterParameters_data();
    void surfaceWaterParameters();
    void inputsRefused_data();
    void inputsRefused();
    void identifierFollowsCollection();
    void createNeedsACurrentReport();
    void projectWithoutTimePeriods();
    void choicesRememberedPerReport();
    void hintUntilDeclined();
    void analyteGroupsChosen();
    void analyteChecksByHand();
    void analyteDialogFromTheReportDialog();

private:
    DevService m_Service;
    // Built in initTestCase and destroyed in cleanupTestCase after the tree has been emptied.
    std::unique_ptr<GAppData> m_App;
    // Owns the folders and the collection items; the items point at m_North and m_Rivers, members
    // that outlive every item.
    QTreeWidget m_Tree;
    ZStationData m_North;
    ZSWStationData m_Rivers;
};

void TestReportDialogs::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Replaces the wait between service attempts with one that returns at once; cleanupTestCase
    // puts back a default-constructed Wait.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    // Warnings raised by the dialogs carry this as their title, as inputsRefused checks.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Sent as the DatabaseName value, first in every parameter list below.
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
    // Groundwater requests send this as UnitSystemID; surface-water requests do not send it.
    m_App->m_UserData->m_UnitSystemID = 2;

    // Two alias sources mapped both ways: choosing "State Well Number" sends 3, and a name not in
    // this list sends 0.
    DBGetMappedList& sources = m_App->m_DBWellAliasSourceList_;
    sources.m_Names = QStringList{"Local ID", "State Well Number"};
    sources.m_IDs = QStringList{"5", "3"};
    sources.m_NameToID = {{"Local ID", "5"}, {"State Well Number", "3"}};
    sources.m_IDToName = {{"5", "Local ID"}, {"3", "State Well Number"}};
    // Six analytes whose order is the row order of the selection table; only the id-to-name map is
    // filled.
    DBGetMappedList& analytes = m_App->m_DBAnalyteList;
    analytes.m_Names = QStringList{"Alkalinity", "Sulfate", "Chloride", "Calcium", "Arsenic", "Nitrate as N"};
    analytes.m_IDs = QStringList{"1", "47", "49", "7", "12", "25"};
    for (int i = 0; i < analytes.m_IDs.size(); ++i)
        analytes.m_IDToName.insert(analytes.m_IDs[i], analytes.m_Names[i]);
    // Loads the analyte groups from the service; the group combo adds a custom-list entry at index
    // 0 to these four, giving five entries.
    m_App->m_DBAnalyteGroup.run();
    QCOMPARE(m_App->m_DBAnalyteGroup.m_Names.size(), 4);

    // The dialogs find the collections through these two folders of GAppData.
    auto* wells = new TestFolder(&m_Tree, QStringLiteral("Wells"));
    auto* stations = new TestFolder(&m_Tree, QStringLiteral("Surface Water Stations"));
    m_App->m_WellFolder = wells;
    m_App->m_SWStationFolder = stations;
    // Wells 4 (selected) and 11 are displayed, 7 is filtered out; ids sort as texts.
    for (int id : {4, 11, 7}) {
        WellData well;
        well.WellID = id;
        well.Displayed = id != 7;
        well.Selected = id == 4 || id == 7;
        // Keys are number texts, so the map orders them "11", "4", "7": all displayed wells go as
        // "11,4", and selected ones only as "4", because 7 is hidden although selected.
        m_North.m_Wells.insert(QString::number(id), well);
    }
    auto* north = new XObjectItem(wells, QStringLiteral("North"));
    north->m_Data = &m_North;
    north->setCheckState(0, Qt::Checked);
    // The same text ordering gives "21,3" for all stations and "3" for the selected ones.
    for (int id : {21, 3}) {
        SWStationData station;
        station.SWStationID = id;
        station.Displayed = true;
        station.Selected = id == 3;
        m_Rivers.m_Stations.insert(QString::number(id), station);
    }
    auto* rivers = new XObjectItem(stations, QStringLiteral("Rivers"));
    rivers->m_Data = &m_Rivers;
    rivers->setCheckState(0, Qt::Checked);
}

void TestReportDialogs::init()
{
    // Each test starts with no per-report choices, an unmodified project and an empty dialog
    // settings file, so no report is current on opening and the hint is shown.
    m_App->m_ReportSettings.clear();
    m_App->m_Modified = false;
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
}

void TestReportDialogs::cleanupTestCase()
{
    // The tree goes first, deleting folders and items, then the application data; the default wait
    // is put back last.
    m_Tree.clear();
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

// Names and values are semicolon-joined lists of equal length, the nth value belonging to the nth
// name; dates go as MM/dd/yyyy.
void TestReportDialogs::groundwaterParameters_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("analytes");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("values");

    // All displayed wells, alias source 3 for "State Well Number", and both dates, which the level
    // summary sends.
    QTest::newRow("wells, identifier and dates")
        << "Groundwater Level Summary" << false << "State Well Number" << ""
        << "DatabaseName;WellIDs;WellAliasSourceID;StartDate;EndDate;UnitSystemID"
        << "DemoValley;11,4;3;03/01/2020;12/31/2020;2";
    // Only the selected well 4; the identifier is not one of the project's alias sources, so the
    // id sent is 0, and the inventory sends no dates.
    QTest::newRow("own ids sent as 0") << "Well Inventory" << true << "QVX ID" << ""
                                       << "DatabaseName;WellIDs;WellAliasSourceID;UnitSystemID" << "DemoValley;4;0;2";
    // The analyte text is trimmed and inner runs of blanks shrink to one space, so "  1, 2   10 "
    // becomes "1, 2 10"; this report sends no alias source.
    QTest::newRow("analytes simplified") << "Groundwater Quality Summary" << false << "" << "  1, 2   10 "
                                         << "DatabaseName;WellIDs;AnalyteIDsGW;StartDate;EndDate;UnitSystemID"
                                         << "DemoValley;11,4;1, 2 10;03/01/2020;12/31/2020;2";
    // Analyte text made only of blanks drops both the AnalyteIDsGW name and its value.
    QTest::newRow("blank analytes left out") << "Groundwater Quality Summary" << false << "" << "   "
                                             << "DatabaseName;WellIDs;StartDate;EndDate;UnitSystemID"
                                             << "DemoValley;11,4;03/01/2020;12/31/2020;2";
}

// Fills the dialog from one row, clicks OK and compares the joined lists that the dialog keeps for
// the request.
void TestReportDialogs::groundwaterParameters()
{
    QFETCH(QString, report);
    QFETCH(bool, selectedOnly);
    QFETCH(QString, identifier);
    QFETCH(QString, analytes);
    QFETCH(QString, names);
    QFETCH(QString, values);

    GWReportDialog dialog;
    // With the hint on, an accepted request opens the hint message dialog (see hintUntilDeclined),
    // and nothing here would answer it.
    dialog.m_ShowHint = false;
    dialog.initialize();
    QCOMPARE(dialog.labelCollection->text(), QStringLiteral("Well Collection: "));
    // North is the only well collection, so it is preselected.
    QCOMPARE(dialog.cbCollection->currentText(), QStringLiteral("North"));
    choose(dialog, report);
    QCOMPARE(dialog.cbUseSelectedOnly->text(), QStringLiteral("Generate Report for Selected Wells Only."));
    dialog.cbUseSelectedOnly->setChecked(selectedOnly);
    // An empty identifier leaves the alias combo as initialize set it.
    if (!identifier.isEmpty())
        dialog.cbAliasID->setCurrentText(identifier);
    dialog.leAnalyteIDs->setText(analytes);
    dialog.dateEdit1->setDate(QDate(2020, 3, 1));
    dialog.dateEdit2->setDate(QDate(2020, 12, 31));

    // Collects every prompt raised while it exists; an empty list means the input passed every
    // check.
    PromptRecorder prompts;
    dialog.buttonOk->click();
    QCOMPARE(prompts.texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_ReportName, report);
    // Groundwater reports get a path under this folder.
    QVERIFY(dialog.m_ReportPath.startsWith(QStringLiteral("/QuorvelReports/Groundwater/")));
    QCOMPARE(dialog.m_ParameterNames, names);
    QCOMPARE(dialog.m_ParameterValues, values);
}

void TestReportDialogs::surfaceWaterParameters_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("values");

    // The flow summary needs an identifier kind, which a surface-water request never sends.
    QTest::newRow("stations and dates") << "Stream Flow Summary" << false << "DatabaseName;StationIDs;StartDate;EndDate"
                                        << "DemoValley;21,3;03/01/2020;12/31/2020";
    // Only selected station 3; the quality summary sends the typed analytes as AnalyteIDsSW, while
    // the flow summary row leaves them out although the same text is typed.
    QTest::newRow("selected stations and analytes")
        << "Surface Water Quality Summary" << true << "DatabaseName;StationIDs;AnalyteIDsSW;StartDate;EndDate"
        << "DemoValley;3;10,12;03/01/2020;12/31/2020";
}

// Same flow as groundwaterParameters on the surface-water dialog, with the analytes always typed
// as "10,12".
void TestReportDialogs::surfaceWaterParameters()
{
    QFETCH(QString, report);
    QFETCH(bool, selectedOnly);
    QFETCH(QString, names);
    QFETCH(QString, values);

    SWReportDialog dialog;
    dialog.m_ShowHint = false;
    dialog.initialize();
    QCOMPARE(dialog.labelCollection->text(), QStringLiteral("Station Collection: "));
    // Two surface-water reports, against three in the groundwater dialog.
    QCOMPARE(dialog.ReportListWidget->count(), 2);
    choose(dialog, report);
    // The alias controls are hidden, which matches the missing alias parameter.
    QVERIFY(dialog.cbAliasID->isHidden());
    QVERIFY(dialog.LabelAliasID->isHidden());
    QCOMPARE(dialog.cbUseSelectedOnly->text(), QStringLiteral("Generate Report for Selected Stations Only."));
    dialog.cbUseSelectedOnly->setChecked(selectedOnly);
    dialog.leAnalyteIDs->setText(QStringLiteral("10,12"));
    dialog.dateEdit1->setDate(QDate(2020, 3, 1));
    dialog.dateEdit2->setDate(QDate(2020, 12, 31));

    PromptRecorder prompts;
    dialog.buttonOk->click();
    QCOMPARE(prompts.texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_ParameterNames, names);
    QCOMPARE(dialog.m_ParameterValues, values);
}

// Each row must end in one warning with exactly that text, the dialog not accepted and no
// parameter names set.
void TestReportDialogs::inputsRefused_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("analytes");
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("message");

    // The messages end in two newlines, and the recorder keeps them that way.
    const QString analyteMessage = QStringLiteral("Analyte IDs must be numbers separated by commas.\n\n");
    const QString addressMessage =
        QStringLiteral("Please enter the e-mail addresses of the recipients, separated by semicolons.\n\n");
    // A semicolon inside the analyte text would add an entry to the semicolon-joined values, so
    // every value after it would fall under the wrong name.
    QTest::newRow("analytes shifting the lists") << "Groundwater Quality Summary" << "1;WellIDs" << ""
                                                 << QDate(2020, 12, 31) << "North" << analyteMessage;
    // Analyte names instead of ids are refused as well.
    QTest::newRow("analyte names") << "Groundwater Quality Summary" << "Chloride" << "" << QDate(2020, 12, 31)
                                   << "North" << analyteMessage;
    // Blanks around the only separator leave no recipient.
    QTest::newRow("no recipient") << "Well Inventory" << "" << " ; " << QDate(2020, 12, 31) << "North"
                                  << addressMessage;
    // The second entry has no address form, so the whole list is refused even though the first
    // entry would pass.
    QTest::newRow("no address") << "Well Inventory" << "" << "hydro@example.org;basin" << QDate(2020, 12, 31)
                                << "North" << addressMessage;
    // The dates are checked even for a report that does not use them.
    QTest::newRow("end before start")
        << "Well Inventory" << "" << "" << QDate(2020, 2, 28) << "North"
        << "Reporting Period is incorrect. Start Date must be earlier than End Date.\n\n";
    // South has no wells, so the level summary has none to report.
    QTest::newRow("no wells") << "Groundwater Level Summary" << "" << "" << QDate(2020, 12, 31) << "South"
                              << "Could not find any wells that match the specified criteria. A report will not be "
                                 "created. \n\n";
}

// Adds an empty South collection for the row, fills the dialog from the row and clicks OK.
void TestReportDialogs::inputsRefused()
{
    QFETCH(QString, report);
    QFETCH(QString, analytes);
    QFETCH(QString, recipients);
    QFETCH(QDate, end);
    QFETCH(QString, collection);
    QFETCH(QString, message);

    ZStationData south;
    auto* southItem = new XObjectItem(m_App->m_WellFolder, QStringLiteral("South"));
    southItem->m_Data = &south;
    southItem->setCheckState(0, Qt::Checked);

    GWReportDialog dialog;
    dialog.m_ShowHint = false;
    dialog.initialize();
    choose(dialog, report);
    dialog.cbCollection->setCurrentText(collection);
    dialog.leAnalyteIDs->setText(analytes);
    if (!recipients.isEmpty()) {
        // Index 1 of the delivery method enables the recipients field; rows without recipients
        // keep index 0.
        dialog.cbDeliveryMethod->setCurrentIndex(1);
        dialog.leRecipients->setText(recipients);
    }
    dialog.dateEdit1->setDate(QDate(2020, 3, 1));
    dialog.dateEdit2->setDate(end);

    PromptRecorder prompts;
    dialog.buttonOk->click();
    // The item is removed right after the click and before any comparison, because a failing
    // QCOMPARE returns at once and an item left in the tree would point at the destroyed local
    // south.
    delete southItem;
    QCOMPARE(prompts.texts(), QStringList{message});
    // Warning kind and application title, as set in initTestCase.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(dialog.m_ParameterNames.isEmpty());
}

// North's alias source is 3 ("State Well Number") and East's is 5 ("Local ID"); moving to West,
// whose source is not listed, keeps the previous choice.
void TestReportDialogs::identifierFollowsCollection()
{
    m_North.m_FilterOptions.m_AliasSourceID = 3;
    ZStationData east;
    east.m_FilterOptions.m_AliasSourceID = 5;
    auto* eastItem = new XObjectItem(m_App->m_WellFolder, QStringLiteral("East"));
    eastItem->m_Data = &east;
    eastItem->setCheckState(0, Qt::Checked);
    ZStationData west;      // an alias source the project does not list
    auto* westItem = new XObjectItem(m_App->m_WellFolder, QStringLiteral("West"));
    westItem->m_Data = &west;
    westItem->setCheckState(0, Qt::Checked);
    // The remembered kind is restored first; the collection's own kind wins on opening.
    m_App->m_DBReportTable.run();
    // The remembered kind for the level summary, which North's own source overrides on opening.
    m_App->m_ReportSettings[LevelSummaryGUID].m_WellAliasSource = QStringLiteral("Local ID");
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        // Makes the level summary current when the dialog opens, so that its remembered setting is
        // restored.
        settings.setValue(XDialogSettings::versionGroup(QStringLiteral("ReportDialogGeometry"))
                              + QStringLiteral("/LatestReportGUID"),
                          LevelSummaryGUID);
    }

    GWReportDialog dialog;
    dialog.initialize();
    // North's 3 wins over the remembered "Local ID".
    QCOMPARE(dialog.cbAliasID->currentText(), QStringLiteral("State Well Number"));
    dialog.cbCollection->setCurrentText(QStringLiteral("East"));
    QCOMPARE(dialog.cbAliasID->currentText(), QStringLiteral("Local ID"));
    dialog.cbCollection->setCurrentText(QStringLiteral("West"));
    // Unchanged from East, since West's source has no entry in the combo.
    QCOMPARE(dialog.cbAliasID->currentText(), QStringLiteral("Local ID"));

    delete eastItem;
    delete westItem;
    m_North.m_FilterOptions.m_AliasSourceID = 6;
}

// After init there is no LatestReportGUID, so nothing is current and OK stays disabled until a
// report is chosen.
void TestReportDialogs::createNeedsACurrentReport()
{
    GWReportDialog dialog;
    dialog.initialize();
    QCOMPARE(dialog.ReportListWidget->count(), 3);
    QCOMPARE(dialog.ReportListWidget->currentRow(), -1);
    QVERIFY(!dialog.buttonOk->isEnabled());
    choose(dialog, QStringLiteral("Well Inventory"));
    QVERIFY(dialog.buttonOk->isEnabled());
}

void TestReportDialogs::projectWithoutTimePeriods()
{
    // With this time period id set, the dates fall back to the current year so far.
    m_App->m_TimePeriodID = 42;
    GWReportDialog dialog;
    dialog.initialize();
    const QDate today = QDate::currentDate();
    // January 1 of the current year through today.
    QCOMPARE(dialog.dateEdit1->date(), QDate(today.year(), 1, 1));
    QCOMPARE(dialog.dateEdit2->date(), today);
}

// Switching reports stores the current choices under the report being left and restores those of
// the report chosen; a report with nothing stored gets PDF, delivery index 0, the recipients field
// disabled and selected-only off.
void TestReportDialogs::choicesRememberedPerReport()
{
    {
        SWReportDialog dialog;
        dialog.initialize();
        choose(dialog, QStringLiteral("Stream Flow Summary"));
        dialog.cbOutputFormat->setCurrentText(QStringLiteral("Word"));
        dialog.cbUseSelectedOnly->setChecked(true);
        dialog.dateEdit1->setDate(QDate(2019, 5, 1));
        dialog.dateEdit2->setDate(QDate(2019, 6, 1));
        dialog.cbDeliveryMethod->setCurrentIndex(1);
        QVERIFY(dialog.leRecipients->isEnabled());
        dialog.leRecipients->setText(QStringLiteral("hydro@example.org"));
        dialog.m_AnalyteGroupGUID = MajorIonsGUID;
        choose(dialog, QStringLiteral("Surface Water Quality Summary"));
        // Nothing is stored yet for the quality summary, so it shows the defaults.
        QCOMPARE(dialog.cbOutputFormat->currentText(), QStringLiteral("PDF"));
        QCOMPARE(dialog.cbDeliveryMethod->currentIndex(), 0);
        QVERIFY(!dialog.leRecipients->isEnabled());
        QVERIFY(!dialog.cbUseSelectedOnly->isChecked());
        choose(dialog, QStringLiteral("Stream Flow Summary"));
        QCOMPARE(dialog.cbOutputFormat->currentText(), QStringLiteral("Word"));
        QVERIFY(dialog.cbUseSelectedOnly->isChecked());
        QCOMPARE(dialog.dateEdit1->date(), QDate(2019, 5, 1));
        QCOMPARE(dialog.leRecipients->text(), QStringLiteral("hydro@example.org"));
        QCOMPARE(dialog.m_AnalyteGroupGUID, MajorIonsGUID);
        // Cancelling still stores the choices and the current report.
        dialog.CancelClicked();
    }
    // Read under the flow summary's key.
    const ReportSetting flow = m_App->m_ReportSettings.value(QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a04"));
    // The stored collection is the surface-water one; the well collection field stays empty.
    QCOMPARE(flow.m_StationCollection, QStringLiteral("Rivers"));
    // 1 here matches the delivery index chosen for this report.
    QCOMPARE(flow.m_SpareInt2, 1);
    QVERIFY(flow.m_WellCollection.isEmpty());
    QCOMPARE(flow.m_SelectedOnly, 0);

    // Opened again: the report shown last, with its choices.
    SWReportDialog again;
    // Opens on the flow summary, the report that was current at cancel, with delivery index 1 and
    // the recipients field enabled.
    again.initialize();
    QCOMPARE(again.ReportListWidget->currentItem()->text(), QStringLiteral("Stream Flow Summary"));
    QCOMPARE(again.cbOutputFormat->currentText(), QStringLiteral("Word"));
    QCOMPARE(again.cbDeliveryMethod->currentIndex(), 1);
    QVERIFY(again.leRecipients->isEnabled());
}

// Two runs: the first shows the hint and answers it with do-not-show-again, and the second must
// show none, so hint stays empty.
void TestReportDialogs::hintUntilDeclined()
{
    for (int run = 0; run < 2; ++run) {
        GWReportDialog dialog;
        dialog.initialize();
        choose(dialog, QStringLiteral("Well Inventory"));
        dialog.cbDeliveryMethod->setCurrentIndex(1);
        dialog.leRecipients->setText(QStringLiteral("hydro@example.org; basin@example.org"));
        QString hint;
        // A fresh object each run, to which answerModal binds the answer.
        QObject scope;
        answerModal<XMeessageDialog>(&scope, [&hint](XMeessageDialog* message) {
            hint = message->message->text();
            message->cbDoNotShowAgain->setChecked(true);
            message->buttonOk->click();
        });
        // The hint appears once OK is accepted with recipients given for delivery index 1.
        dialog.buttonOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // In the second run the declined hint is not shown, so the lambda never runs.
        QCOMPARE(hint, run == 0 ? QStringLiteral("The report will be generated and sent to the recipient(s).")
                                : QString());
        QVERIFY(!dialog.m_ShowHint);
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("ReportDialogGeometry")));
    QCOMPARE(settings.value(QStringLiteral("showHint")).toBool(), false);
    // Well Inventory, the only report chosen, is stored as the last current one.
    QCOMPARE(settings.value(QStringLiteral("LatestReportGUID")).toString(),
             QStringLiteral("6f1c2a40-0b1e-4d8a-9c31-2f7a5e0d1a03"));
}

void TestReportDialogs::analyteGroupsChosen()
{
    // groupMembers keeps the group's own order; it does not sort.
    const QStringList majorIons = SelectAnalytesDialog::groupMembers(MajorIonsGUID);
    QCOMPARE(majorIons, (QStringList{"4", "47", "49", "7", "21", "36", "32"}));

    // Exactly the group's members, in another order: the group is shown.
    SelectAnalytesDialog dialog;
    // Ids separated by blanks and commas, in another order, but the same set as the group.
    dialog.m_AnalyteIDList = QStringLiteral("32 36,21, 7 49,47,4");
    dialog.m_AnalyteGroupGUID = MajorIonsGUID;
    dialog.initialize();
    QVERIFY(!dialog.AnalyteGroupBox->isHidden());
    // Four groups plus the custom entry at index 0.
    QCOMPARE(dialog.cbAnalyteGroup->count(), 5);
    QCOMPARE(dialog.cbAnalyteGroup->currentText(), QStringLiteral("Major ions"));
    QCOMPARE(dialog.groupDescrption->text(), QStringLiteral("Cations and anions"));
    // One row per analyte of m_DBAnalyteList; the id column is hidden.
    QCOMPARE(dialog.pTableWidget->rowCount(), 6);
    QVERIFY(dialog.pTableWidget->isColumnHidden(1));
    // Of the group's seven ids only three are rows, in table order 47, 49, 7.
    QCOMPARE(checkedRows(dialog), (QStringList{"47", "49", "7"}));

    // Another group by hand: its members are checked, and only those go back.
    dialog.cbAnalyteGroup->setCurrentText(QStringLiteral("Metals"));
    // Choosing a group checks exactly its members and stores its key; the handler is also called
    // directly here.
    dialog.analyteGroupChanged(QStringLiteral("Metals"));
    QCOMPARE(checkedRows(dialog), QStringList{"12"});
    QCOMPARE(dialog.m_AnalyteGroupGUID, QStringLiteral("1F3D9C77-8E25-4B6A-B1C4-7A2E5D9F0C32"));
    // Picking a group leaves the project unmodified, unlike a check made by hand.
    QVERIFY(!m_App->m_Modified);
    dialog.accept();
    // Only the checked ids go back, joined by commas.
    QCOMPARE(dialog.m_AnalyteIDList, QStringLiteral("12"));

    // Not the whole group: a custom list.
    SelectAnalytesDialog partial;
    partial.m_AnalyteIDList = QStringLiteral("47,49");
    partial.m_AnalyteGroupGUID = MajorIonsGUID;
    partial.initialize();
    // 47 and 49 are only part of the group, so the custom entry is chosen although the group key
    // was given.
    QCOMPARE(partial.cbAnalyteGroup->currentIndex(), 0);
    QCOMPARE(partial.groupDescrption->text(), QStringLiteral("Customized list of analytes."));
    QCOMPARE(checkedRows(partial), (QStringList{"47", "49"}));
}

// Starts from the Metals group with only Arsenic (12) checked.
void TestReportDialogs::analyteChecksByHand()
{
    SelectAnalytesDialog dialog;
    dialog.m_AnalyteIDList = QStringLiteral("12");
    dialog.m_AnalyteGroupGUID = QStringLiteral("1F3D9C77-8E25-4B6A-B1C4-7A2E5D9F0C32");
    dialog.initialize();
    QCOMPARE(dialog.cbAnalyteGroup->currentText(), QStringLiteral("Metals"));

    // A check by the user makes the list a custom one and the project modified.
    dialog.pTableWidget->item(0, 0)->setData(Qt::CheckStateRole, Qt::Checked);
    // Row 0 is Alkalinity, id 1; after this check the selection matches no group, so the key
    // becomes "-1".
    QCOMPARE(dialog.cbAnalyteGroup->currentIndex(), 0);
    QCOMPARE(dialog.m_AnalyteGroupGUID, QStringLiteral("-1"));
    QVERIFY(m_App->m_Modified);

    // Only the checked analytes, in row order; the dialog's own rewrites change nothing else.
    m_App->m_Modified = false;
    // Showing only checked analytes leaves Alkalinity and Arsenic, in table order.
    dialog.cbShowSelectedAnalytesOnly->click();
    QCOMPARE(dialog.pTableWidget->rowCount(), 2);
    QCOMPARE(dialog.pTableWidget->item(1, 0)->text(), QStringLiteral("Arsenic"));
    dialog.clearClicked();
    QCOMPARE(checkedRows(dialog), QStringList());
    dialog.selectAllClicked();
    // Clearing and selecting all, both done by the dialog itself, leave the project unmodified.
    QVERIFY(!m_App->m_Modified);
    dialog.accept();
    // With only the two checked rows shown, clear and select all end with 1 and 12 checked, and
    // accept returns "1,12".
    QCOMPARE(dialog.m_AnalyteIDList, QStringLiteral("1,12"));
}

// The report dialog hands its analyte text to the selection dialog and takes back the ids, the
// show-selected choice and the group key.
void TestReportDialogs::analyteDialogFromTheReportDialog()
{
    GWReportDialog dialog;
    dialog.initialize();
    choose(dialog, QStringLiteral("Groundwater Quality Summary"));
    // The analyte button is enabled for the quality summary.
    QVERIFY(dialog.pbAnalyteIDs->isEnabled());
    // Blank-separated ids in reverse order.
    dialog.leAnalyteIDs->setText(QStringLiteral(" 25  7 "));
    QStringList shown;
    QObject scope;
    answerModal<SelectAnalytesDialog>(&scope, [&shown](SelectAnalytesDialog* analytes) {
        shown = checkedRows(*analytes);
        analytes->cbShowSelectedAnalytesOnly->click();
        analytes->buttonOk->click();
    });
    dialog.pbAnalyteIDs->click();
    // Checked in table order: 7 (Calcium) before 25 (Nitrate as N).
    QCOMPARE(shown, (QStringList{"7", "25"}));
    // Returned comma-joined in that same order.
    QCOMPARE(dialog.leAnalyteIDs->text(), QStringLiteral("7,25"));
    QVERIFY(dialog.m_ShowSelectedAnalytes);
    // 7 and 25 form no group, so the custom key comes back.
    QCOMPARE(dialog.m_AnalyteGroupGUID, QStringLiteral("-1"));
}

QTEST_MAIN(TestReportDialogs)
#include "tst_reportdialogs.moc"
