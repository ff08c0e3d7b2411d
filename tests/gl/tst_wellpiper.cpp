// The well collection's Piper diagrams in a shown main window through the local data service: the
// well menu's entries and titles, the multiple-well dialog kept in step with the selection, removals,
// legend classes, time period, name, display settings and alias source, the labels, the colour ramps,
// the single-well symbol header, the picks each dialog ignores, the two exports and a picture.
#include "support/CollectionPiperBed.h"
#include "support/ModalAnswer.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"
#include "support/XlsxReadBack.h"

#include "app/UserData.h"
#include "charts/PiperSampleSetting.h"
#include "framework/XObjectList.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"

#include <QHeaderView>

// The well collection as CollectionPiperBed drives it.
struct WellPiperFamily
{
    using Service = WellTestService;
    using Item = XStationItem;
    using Collection = ZStationData;
    using Record = WellData;
    using MultiDialog = XMwPiperDiagramDialog;
    using SingleDialog = XSwPiperDiagramDialog;

    // Public demo wells with major-ion samples.
    static QStringList siteIDs()
    {
        // The tests refer to these wells by index 0 to 3 (for example the "listed" column of
        // multiWellFollowsSelection_data), so both the order and the count of this list matter.
        return { QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("15") };
    }
    // Fills the service's lookup lists, the same step the selection-map test takes right after
    // starting the service.
    static void prepareProject(Service& service) { service.fillLookupLists(); }
    static void offerSites(Service&, const QStringList& ids)
    {
        // The chooser stands in for the well picker: the lambda writes the captured IDs into
        // chosen and returns true, so the next collection gets exactly these wells without a
        // prompt. The list is captured by value, so it outlives this call.
        XStationFolder::setWellChooser([ids](ZStationData*, QStringList* chosen) {
            *chosen = ids;
            return true;
        });
    }
    // A default-constructed WellChooser replaces the lambda installed by offerSites.
    static void withdrawSites() { XStationFolder::setWellChooser(XStationFolder::WellChooser()); }
    // The ID list is not used; the wells come from the chooser, so offerSites must run before
    // this.
    static Item* addCollection(Service& service, const QStringList&) { return service.addCollection(); }
    static XFolder* folder(const GAppData& app) { return app.m_WellFolder; }
    static QMap<QString, Record>& records(Collection& data) { return data.m_Wells; }
    static QMap<QString, PiperSampleSetting>& sampleSettings(Collection& data) { return data.m_SampleSettings; }
    static QString pickedSite(const Item& item) { return item.pickedWellOfThisLayer(); }
    static MultiDialog* multi(const Item& item) { return item.m_MwPiperDialog; }
    static SingleDialog* single(const Item& item) { return item.m_SwPiperDialog; }
    static void showMulti(Item& item) { item.DisplayMwPiperDiagram(); }
    static void showSingle(Item& item) { item.DisplaySwPiperDiagram(); }
    static DBPiperDiagramData* siteData(MultiDialog& dialog, const QString& id) { return dialog.GetWellData(id); }
    static void setCurrentSite(MultiDialog& dialog, const QString& id, bool force) { dialog.SetCurrentWell(id, force); }
    static void setCurrentSite(SingleDialog& dialog, const QString& id, bool force)
    {
        dialog.SetCurrentWell(id, force);
    }
    // The item's menu actions work on m_MenuWellID, so it is set before each of SelectWell,
    // UnselectWell and RemoveWell.
    static void selectSite(Item& item, const QString& id)
    {
        item.m_MenuWellID = id;
        item.SelectWell();
    }
    static void deselectSite(Item& item, const QString& id)
    {
        item.m_MenuWellID = id;
        item.UnselectWell();
    }
    static void removeSite(Item& item, const QString& id)
    {
        item.m_MenuWellID = id;
        item.RemoveWell();
    }
    static void setTimePeriod(Item& item, int periodID)
    {
        // The time period belongs to the item's folder; if that folder is not an XStationFolder,
        // QVERIFY records the failure and returns from this helper only.
        auto* folder = dynamic_cast<XStationFolder*>(item.m_Folder);
        QVERIFY(folder);
        folder->setTimePeriod(periodID);
    }
    static QString sampleOperation() { return QStringLiteral("GetNumberofSamples"); }
    static QStringList menuEntries()
    {
        return { QStringLiteral("Individual Wells"), QStringLiteral("Multiple Selected Wells") };
    }
    // %1 takes the collection's name; renameAndDisplaySettings sees "[East Field]" after renaming
    // the collection.
    static QString singleTitle() { return QStringLiteral("Single-Well Piper Diagram [%1]"); }
    static QString multiTitle() { return QStringLiteral("Multiple-Well Piper Diagram [%1]"); }
    static QString singleUsage() { return QStringLiteral("XStationItem::DisplaySwPiperDiagram"); }
    static QString multiUsage() { return QStringLiteral("XStationItem::DisplayMwPiperDiagram"); }
    static QString picturePrefix() { return QStringLiteral("wellpiper"); }
};

// Most slots only hand their data row to a verify helper of CollectionPiperBed, which reaches the
// well classes through WellPiperFamily.
class TestWellPiper : public QObject, public CollectionPiperBed<WellPiperFamily>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuOpensBothDialogs();
    void multiWellDialogForm();
    void multiWellFollowsSelection_data();
    void multiWellFollowsSelection();
    void removalFromDisplay_data();
    void removalFromDisplay();
    void legendClassOffAndOn();
    void periodChangeRefreshesBothDialogs_data();
    void periodChangeRefreshesBothDialogs();
    void renameAndDisplaySettings();
    void aliasSourceRenamesColumn();
    void labels_data();
    void labels();
    void rampMarksModified_data();
    void rampMarksModified();
    void singleWellHeaders();
    void ownPicksIgnored();
    void multiWellExportForOrganisation14();
    void singleWellExport();
    void screenshot();
};

void TestWellPiper::initTestCase()
{
    // The service is started once for the whole test case and stopped in cleanupTestCase.
    startService();
}

void TestWellPiper::init()
{
    // The organisation is set back to 1 before every test because multiWellExportForOrganisation14
    // switches it to 14 and that setting would otherwise leak into later tests.
    m_Service.app->m_UserData->m_OrganizationID = 1;
    openCollection();
    // openCollection reports its own failures; stopping here keeps frameCollection from working on
    // an item that was never made.
    if (QTest::currentTestFailed())
        return;
    // Runs only after a collection was opened without failure.
    m_Service.frameCollection(m_Item);
}

void TestWellPiper::cleanup()
{
    closeCollection();
}

void TestWellPiper::cleanupTestCase()
{
    stopService();
}

void TestWellPiper::menuOpensBothDialogs()
{
    verifyMenuOpensBothDialogs();
}

void TestWellPiper::multiWellDialogForm()
{
    // The set-up check runs first; the rest of this test relies on it and stops as soon as it
    // fails.
    verifySetUpFetchesPickedSite();
    if (QTest::currentTestFailed())
        return;
    XMwPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    // The multiple-well dialog uses caller 3 and the single-well dialog caller 2
    // (singleWellHeaders); ownPicksIgnored relies on this pairing.
    QCOMPARE(dialog->m_CallerID, 3);
    // The dialog lists the first two wells, in that order; later row indexes 0 and 1 refer to
    // these wells.
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 2));
    QStringList headers;
    for (int column = 0; column < dialog->m_ControlTable->columnCount(); ++column)
        headers << dialog->m_ControlTable->horizontalHeaderItem(column)->text();
    // Eight columns, the first two with empty headers.
    QCOMPARE(headers, QStringList({ "", "", "Symbol Color", "Symbol", "Well ID", "State Well Number", "Well Name",
                          "Comments" }));
    QCOMPARE(dialog->m_ControlTable->columnWidth(XMwPiperDiagramDialog::AliasColumn), 80);
    QVERIFY(dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::WellIdColumn)->toolTip().isEmpty());
    // The alias cell shows the alias-list name of the first well and must not be editable.
    QCOMPARE(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::AliasColumn)->text(),
        data()->m_AliasList.m_IDToName.value(m_SiteIDs.at(0)));
    QVERIFY(!(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::AliasColumn)->flags() & Qt::ItemIsEditable));
    QCOMPARE(dialog->cbSymbolColor->toolTip(), QStringLiteral("Assign colors to selected wells."));
    // The symbol-colour combo offers 59 entries.
    QCOMPARE(dialog->cbSymbolColor->count(), 59);
    // Opening the dialog fetched and cached the samples of the well it was opened on.
    QVERIFY(dialog->m_SiteDataCache.contains(m_SiteIDs.at(0)));
    QVERIFY(dialog->m_DataModel->rowCount() > 0);
    QVERIFY(dialog->m_ControlTable->currentRow() == 0);

    // A comment edit reaches the well's record in column 7.
    dialog->m_ControlTable->item(1, XMwPiperDiagramDialog::WellCommentsColumn)->setText(QStringLiteral("dry"));
    QCOMPARE(data()->m_Wells[m_SiteIDs.at(1)].PiperComment, QStringLiteral("dry"));
    // The symbol header's choice reaches every well.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Square"));
    dialog->ControlTableHeaderClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Select Symbol"));
    for (const QString& id : m_SiteIDs.mid(0, 2))
        QCOMPARE(data()->m_Wells[id].PiperSymbol, 5);
}

void TestWellPiper::multiWellFollowsSelection_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("listed");    // indexes into the four wells, in row order
    // The dialog starts with wells 0 and 1 listed, so "select one" appends well 2, "deselect one"
    // leaves only well 1, "band" adds well 3, and the two "all" rows list all four wells or none.
    QTest::newRow("select one well") << "select one" << QStringList { "0", "1", "2" };
    QTest::newRow("deselect one well") << "deselect one" << QStringList { "1" };
    QTest::newRow("rectangle around a well") << "band" << QStringList { "0", "1", "3" };
    QTest::newRow("select all") << "select all" << QStringList { "0", "1", "2", "3" };
    QTest::newRow("deselect all") << "deselect all" << QStringList {};
}

void TestWellPiper::multiWellFollowsSelection()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, listed);
    verifyMultiFollowsSelection(operation, listed);
}

void TestWellPiper::removalFromDisplay_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("dataTabEmptied");
    // Only the single removal empties the Data tab; a list removal leaves it as it was.
    QTest::newRow("one well from its menu") << "one" << true;
    QTest::newRow("the selected wells") << "selected" << false;
}

void TestWellPiper::removalFromDisplay()
{
    QFETCH(QString, operation);
    QFETCH(bool, dataTabEmptied);
    verifyRemovalFromDisplay(operation, dataTabEmptied);
}

void TestWellPiper::legendClassOffAndOn()
{
    XMwPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    const QString current = m_SiteIDs.at(0);
    // The legend row is found by mapping each row's text to a class code under the current legend
    // category; if more than one row matches, the last one wins.
    const int code = VStation::classCode(data()->m_Wells[current], data()->m_LegendCategory);
    XWellSymbolCheckListItem* row = nullptr;
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* candidate = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(i));
        if (candidate && ZStationData::attributeCode(candidate->text(0), data()->m_LegendCategory) == code)
            row = candidate;
    }
    QVERIFY(row);
    QStringList inClass;
    // Only the first two wells are listed, so only those are checked for membership in the class.
    for (const QString& id : m_SiteIDs.mid(0, 2)) {
        if (data()->isWellInClass(id.toInt(), code))
            inClass << id;
    }
    const int open = m_Item->viewerSet()->openViewerCount();
    // The multiple-well dialog must be the only open viewer.
    QCOMPARE(open, 1);
    // Unchecking the row takes the class's wells out of the list but keeps their cached samples;
    // checking it again lists them again.
    row->setCheckState(0, Qt::Unchecked);
    for (const QString& id : inClass) {
        QVERIFY(!listedSites().contains(id));
        QVERIFY(dialog->m_SiteDataCache.contains(id));
    }
    row->setCheckState(0, Qt::Checked);
    for (const QString& id : inClass)
        QVERIFY(listedSites().contains(id));
}

void TestWellPiper::periodChangeRefreshesBothDialogs_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked collection") << true;
    QTest::newRow("unchecked collection") << false;
}

void TestWellPiper::periodChangeRefreshesBothDialogs()
{
    QFETCH(bool, checked);
    verifyPeriodChangeRefreshesBothDialogs(checked);
}

void TestWellPiper::renameAndDisplaySettings()
{
    XMwPiperDiagramDialog* multi = openMulti(m_SiteIDs.at(0));
    XSwPiperDiagramDialog* single = openSingle(m_SiteIDs.at(0));
    QVERIFY(multi && single);
    // The name lives in column 1 of the NameRow of the item's setting table; editing it retitles
    // both dialogs.
    auto* table = qobject_cast<XStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("East Field"));
    QCOMPARE(multi->windowTitle(), QStringLiteral("Multiple-Well Piper Diagram [East Field]"));
    QCOMPARE(single->windowTitle(), QStringLiteral("Single-Well Piper Diagram [East Field]"));

    // A well hidden by the display settings loses its row (samples kept) and comes back at the end.
    QVERIFY(!multi->m_Plot->grab().isNull());
    data()->m_Wells[m_SiteIDs.at(0)].Displayed = false;
    // Changing Displayed on the record alone does not reach the dialog; synchronizeWells must
    // follow. A well that comes back is appended, so the order becomes well 1, then well 0.
    m_Item->viewerSet()->synchronizeWells();
    QCOMPARE(listedSites(), QStringList { m_SiteIDs.at(1) });
    QVERIFY(multi->m_SiteDataCache.contains(m_SiteIDs.at(0)));
    data()->m_Wells[m_SiteIDs.at(0)].Displayed = true;
    m_Item->viewerSet()->synchronizeWells();
    QCOMPARE(listedSites(), QStringList({ m_SiteIDs.at(1), m_SiteIDs.at(0) }));

    // A legend change in the setting table brings in a selection made behind the dialog's back.
    data()->SetSiteSelected(m_SiteIDs.at(3), true);
    auto* legend = qobject_cast<QComboBox*>(table->cellWidget(XStationSettingTable::LegendRow, 1));
    QVERIFY(legend);
    // Chooses index 2 when the category is 1 and index 1 otherwise, so the combo's current index
    // changes and the legend-change path runs.
    legend->setCurrentIndex(data()->m_LegendCategory == 1 ? 2 : 1);
    QVERIFY(listedSites().contains(m_SiteIDs.at(3)));
}

void TestWellPiper::aliasSourceRenamesColumn()
{
    XMwPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    const QString name = dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::WellNameColumn)->text();
    const QString before = dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::AliasColumn)->text();
    // Cleared first, so the check at the end shows that Modify set it.
    m_Service.app->m_Modified = false;
    // "Modify..." with another alias source.
    QString chosen;
    QObject scope;
    // Handles the WellImportFromDBDialog that Modify opens: moves the alias combo on by one entry
    // (the modulo wraps from the last entry back to the first), records the new text and accepts.
    answerRunning<WellImportFromDBDialog>(&scope, [&chosen](WellImportFromDBDialog* import) {
        import->cbShowAliasAs->setCurrentIndex((import->cbShowAliasAs->currentIndex() + 1)
            % import->cbShowAliasAs->count());
        chosen = import->cbShowAliasAs->currentText();
        import->accept();
    });
    m_Item->Modify();
    // The new source must differ from the old header, which also requires the combo to hold at
    // least two entries.
    QVERIFY(!chosen.isEmpty() && chosen != before);
    QCOMPARE(dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::AliasColumn)->text(), chosen);
    // Every row's alias cell follows the new source, and no listed well may lack an alias.
    for (int row = 0; row < dialog->m_ControlTable->rowCount(); ++row) {
        const QString alias = data()->m_AliasList.m_IDToName.value(dialog->getSiteID(row));
        QVERIFY(!alias.isEmpty());
        QCOMPARE(dialog->m_ControlTable->item(row, XMwPiperDiagramDialog::AliasColumn)->text(), alias);
    }
    // Changing the alias source leaves the name column as it was.
    QCOMPARE(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::WellNameColumn)->text(), name);
    QVERIFY(m_Service.app->m_Modified);
}

void TestWellPiper::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("label");     // %1 the well ID
    // An empty name, "na" or "NA" leaves only the Well ID part followed by four spaces. A name
    // alone is simplified ("North  Well" becomes "North Well"). An alias is trimmed and simplified
    // too ("  16N  03E " becomes "16N 03E"), and then the parts are joined by two spaces.
    QTest::newRow("no alias, no name") << "" << "" << "Well ID = [%1]    ";
    QTest::newRow("name na") << "na" << "" << "Well ID = [%1]    ";
    QTest::newRow("name NA") << "NA" << "" << "Well ID = [%1]    ";
    QTest::newRow("name only") << "North  Well" << "" << "Well ID = [%1]    Well Name = [North Well]";
    QTest::newRow("simplified alias") << "SV-3" << "  16N  03E "
                                      << "Well ID = [%1]  State Well Number = [16N 03E]  Well Name = [SV-3]";
}

void TestWellPiper::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, alias);
    QFETCH(QString, label);
    const QString id = m_SiteIDs.at(0);
    XMwPiperDiagramDialog* multi = openMulti(id);
    XSwPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    // The name and the alias are changed straight on the data, after both dialogs are open, so the
    // labels must follow data changes.
    site(id).WellName = name;
    data()->m_AliasList.m_IDToName[id] = alias;
    verifyDataLabels(id, label);
}

void TestWellPiper::rampMarksModified_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::newRow("multiple-well dialog") << true;
    QTest::newRow("single-well dialog") << false;
}

void TestWellPiper::rampMarksModified()
{
    QFETCH(bool, multiple);
    verifyRampMarksModified(multiple);
}

void TestWellPiper::singleWellHeaders()
{
    XSwPiperDiagramDialog* dialog = openSingle(m_SiteIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(dialog->m_CallerID, 2);
    // In the single-well dialog the comments column gets the width 80 that the alias column gets
    // in the multiple-well dialog.
    QCOMPARE(dialog->m_ControlTable->columnWidth(XIndividualSitePiperDiagramDialog::CommentsColumn), 80);
    const int rows = dialog->m_ControlTable->rowCount();
    // At least two rows, so "every row" checks more than one sample.
    QVERIFY(rows > 1);
    // Reads each row's symbol cell through its EditRole value as an int.
    const auto kinds = [&]() {
        QList<int> values;
        for (int row = 0; row < rows; ++row) {
            values << dialog->m_ControlTable->item(row, XIndividualSitePiperDiagramDialog::SymbolColumn)
                          ->data(Qt::EditRole)
                          .toInt();
        }
        return values;
    };
    const QList<int> before = kinds();

    // Cancel changes nothing.
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.size(), 1);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Select Symbol"));
    QCOMPARE(kinds(), before);

    // "Circle" gives every row and sample symbol 3.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Circle"));
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SymbolColumn);
    // With 5 rows, the expected list is five 3s.
    QCOMPARE(kinds(), QVector<int>(rows, 3).toList());
    for (int row = 0; row < rows; ++row)
        QCOMPARE(data()->m_SampleSettings.value(dialog->SampleIdOfRow(row)).m_SymbolKind, 3);

    // "Symbol Color" gives every row the chosen colour.
    m_Prompts->colorAnswers.enqueue(QColor(Qt::darkGreen));
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::ColorColumn);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(data()->m_SampleSettings.value(dialog->SampleIdOfRow(row)).m_Color, QColor(Qt::darkGreen));

    // "Sample ID" asks nothing.
    const int colours = m_Prompts->colorRequests.size();
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SampleIdColumn);
    QCOMPARE(m_Prompts->colorRequests.size(), colours);
    // Still only two item prompts: the cancelled one and the "Circle" one.
    QCOMPARE(m_Prompts->itemRequests.size(), 2);
}

void TestWellPiper::ownPicksIgnored()
{
    XMwPiperDiagramDialog* multi = openMulti(m_SiteIDs.at(0));
    XSwPiperDiagramDialog* single = openSingle(m_SiteIDs.at(0));
    QVERIFY(multi && single);
    const QString other = m_SiteIDs.at(1);
    // Caller 3 is the multiple-well dialog's own caller, so only the single-well dialog follows
    // this pick, both in its current well and in its plot; the caller-2 pick below works the other
    // way round.
    emit m_Item->WellPickedSignal(other.toInt(), 3);
    QCOMPARE(multi->m_CurrentSiteID, m_SiteIDs.at(0));
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(single->m_Plot->m_SiteID, other);
    emit m_Item->WellPickedSignal(m_SiteIDs.at(2).toInt(), 2);
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(multi->m_CurrentSiteID, m_SiteIDs.at(2));

    // The multiple-well dialog's row change picks the well on the map with caller 3.
    QSignalSpy picks(multi, &XPiperViewerDialog::FeaturePickedSignal);
    // With no update delay, the row change sends its pick at once; QTRY_COMPARE still waits for
    // the event loop to deliver it.
    multi->m_UpdateDelayMs = 0;
    multi->m_ControlTable->setCurrentCell(1, 0);
    QTRY_COMPARE(picks.count(), 1);
    // The signal carries the site ID of row 1 and caller 3.
    QCOMPARE(picks.at(0), QVariantList({ multi->getSiteID(1), 3 }));
}

void TestWellPiper::multiWellExportForOrganisation14()
{
    // Well 2 is selected on the data before the dialog opens, so it is listed together with wells
    // 0 and 1.
    data()->SetSiteSelected(m_SiteIDs.at(2), true);
    XMwPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 3));
    // Changed after the dialog is open and before the export.
    m_Service.app->m_UserData->m_OrganizationID = 14;
    // The first well has no cross-reference ID; the other two share one.
    WellTestService::fillList(m_Service.app->m_DBORGXXREFIDList, { m_SiteIDs.at(1), m_SiteIDs.at(2) },
        { "XR-7", "XR-7" });
    // Without an alias, well 1's State Well Number cell reads "N/A".
    data()->m_AliasList.m_IDToName.remove(m_SiteIDs.at(1));
    // The recorder counts URL openings; the export opens exactly one.
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("wells.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    // Sheets follow the row order. A well without a cross-reference ID gets "NA_0", and the second
    // sheet with the same ID gets " (2)" appended.
    QCOMPARE(book.sheetNames(), QStringList({ "NA_0", "XR-7", "XR-7 (2)" }));
    for (int sheet = 0; sheet < 3; ++sheet) {
        const QString id = m_SiteIDs.at(sheet);
        // Cells are read as (sheet, row, column): labels sit in column 0 of rows 2 to 5, the
        // sample header in row 7 with "Comments" in column 26, and sample data from row 8 on.
        QCOMPARE(book.cell(sheet, 2, 0).text, QStringLiteral("Well ID"));
        QCOMPARE(book.cell(sheet, 2, 1).text, id);
        QCOMPARE(book.cell(sheet, 3, 0).text, QStringLiteral("Well Name"));
        QCOMPARE(book.cell(sheet, 4, 0).text, QStringLiteral("State Well Number"));
        QCOMPARE(book.cell(sheet, 5, 0).text, QStringLiteral("ORGX XREF ID:"));
        QCOMPARE(book.cell(sheet, 7, 0).text, QStringLiteral("Sample ID"));
        QCOMPARE(book.cell(sheet, 7, 26).text, QStringLiteral("Comments"));
        QVERIFY(!book.cell(sheet, 8, 0).text.isEmpty());
    }
    QCOMPARE(book.cell(0, 5, 1).text, QStringLiteral("N/A"));
    QCOMPARE(book.cell(1, 5, 1).text, QStringLiteral("XR-7"));
    // The sheet shows the alias in simplified form.
    QCOMPARE(book.cell(0, 4, 1).text, data()->m_AliasList.m_IDToName.value(m_SiteIDs.at(0)).simplified());
    QCOMPARE(book.cell(1, 4, 1).text, QStringLiteral("N/A"));
    QCOMPARE(urls.urls.size(), 1);
}

void TestWellPiper::singleWellExport()
{
    const QString id = m_SiteIDs.at(0);
    XSwPiperDiagramDialog* dialog = openSingle(id);
    QVERIFY(dialog);
    // With its alias removed, the well's State Well Number reads "N/A".
    data()->m_AliasList.m_IDToName.remove(id);
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("well.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    // The single-well book has one sheet, named after the well ID.
    QCOMPARE(book.sheetNames(), QStringList { id });
    QCOMPARE(book.cell(0, 2, 0).text, QStringLiteral("Well ID"));
    QCOMPARE(book.cell(0, 2, 1).text, id);
    QCOMPARE(book.cell(0, 3, 1).text, data()->m_Wells[id].WellName.simplified());
    QCOMPARE(book.cell(0, 4, 0).text, QStringLiteral("State Well Number"));
    QCOMPARE(book.cell(0, 4, 1).text, QStringLiteral("N/A"));
    QCOMPARE(book.cell(0, 6, 0).text, QStringLiteral("Sample ID"));
    // The sample header sits in row 6, one row higher than in the multiple-well sheets, and each
    // sample takes one row after it: with 10 samples the last row is 16.
    QCOMPARE(book.rows(0).last(), 6 + dialog->m_DataModel->rowCount());
}

void TestWellPiper::screenshot()
{
    verifyScreenshot();
}

QTEST_MAIN(TestWellPiper)
#include "tst_wellpiper.moc"
