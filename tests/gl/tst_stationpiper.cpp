// The station collection's Piper diagrams in a shown main window through the local data service:
// the station menu's entries and titles, the multiple-station dialog's form and its rows kept in
// step with the selection, removals, legend classes, display settings and the time period, the
// labels, the colour ramps, the single-station headers, the picks each dialog ignores, the two
// exports and a picture.
#include "support/CollectionPiperBed.h"
#include "support/ModalAnswer.h"
#include "support/StationTestService.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "charts/ComboBoxDelegate.h"
#include "charts/PiperSampleSetting.h"
#include "charts/swPiperDiagramOptions.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationSettingTable.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/SWStationData.h"

#include <QHeaderView>

// The station collection as CollectionPiperBed drives it.
struct StationPiperFamily
{
    using Service = StationTestService;
    using Item = XSWStationItem;
    using Collection = ZSWStationData;
    using Record = SWStationData;
    using MultiDialog = XMsPiperDiagramDialog;
    using SingleDialog = XSsPiperDiagramDialog;

    // Demo stations with major-ion samples (1 to 3 stream gauges, 4 a canal gauge).
    static QStringList siteIDs()
    {
        // The order here is the order of m_SiteIDs, which every test indexes: at(0) to at(2) are
        // the stream gauges and at(3) is the canal gauge with its own legend row.
        return { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") };
    }
    static void prepareProject(Service& service)
    {
        // The station lists are filled before the sign-in, which is called with a
        // default-constructed argument.
        service.fillStationLists();
        service.signIn({});
    }
    // The stations dialog answers with the stations addCollection names.
    static void offerSites(Service& service, const QStringList&) { service.answerStationChoice(); }
    static void withdrawSites() {}
    // The stations are added through the service, so the returned item belongs to the running
    // project and not to the test.
    static Item* addCollection(Service& service, const QStringList& ids) { return service.addStations(ids); }
    static XFolder* folder(const GAppData& app) { return app.m_SWStationFolder; }
    static QMap<QString, Record>& records(Collection& data) { return data.m_Stations; }
    static QMap<QString, PiperSampleSetting>& sampleSettings(Collection& data) { return data.m_PiperSampleSettings; }
    static QString pickedSite(const Item& item) { return item.pickedStationOfThisLayer(); }
    // These return the stored dialog pointers without opening anything, so the tests check them
    // with QVERIFY before use.
    static MultiDialog* multi(const Item& item) { return item.m_MsPiperDialog; }
    static SingleDialog* single(const Item& item) { return item.m_SsPiperDialog; }
    static void showMulti(Item& item) { item.DisplayMsPiperDiagram(); }
    static void showSingle(Item& item) { item.DisplaySsPiperDiagram(); }
    static DBPiperDiagramData* siteData(MultiDialog& dialog, const QString& id) { return dialog.GetStationData(id); }
    // There are two overloads, one per dialog type; each passes force through unchanged.
    static void setCurrentSite(MultiDialog& dialog, const QString& id, bool force)
    {
        dialog.SetCurrentStation(id, force);
    }
    static void setCurrentSite(SingleDialog& dialog, const QString& id, bool force)
    {
        dialog.SetCurrentStation(id, force);
    }
    // SelectSWStation takes no id and the field is assigned just before it, so the field has to be
    // set first. With the two lines swapped, the call would act on whatever station was current
    // before.
    static void selectSite(Item& item, const QString& id)
    {
        item.m_CurrentSWStationID = id;
        item.SelectSWStation();
    }
    // This follows the same order as selectSite: the current ID first, then DeselectSWStation.
    static void deselectSite(Item& item, const QString& id)
    {
        item.m_CurrentSWStationID = id;
        item.DeselectSWStation();
    }
    // This follows the same order as selectSite: the current ID first, then RemoveSWStation.
    static void removeSite(Item& item, const QString& id)
    {
        item.m_CurrentSWStationID = id;
        item.RemoveSWStation();
    }
    // The period is set on the item's folder, not on the item itself.
    static void setTimePeriod(Item& item, int periodID) { item.m_Folder->setTimePeriod(periodID); }
    static QString sampleOperation() { return QStringLiteral("GetNumberofSWSamples"); }
    static QStringList menuEntries()
    {
        return { QStringLiteral("Individual Stations"), QStringLiteral("Multiple Selected Stations") };
    }
    // Both title patterns are returned with their %1 placeholder still unfilled.
    static QString singleTitle() { return QStringLiteral("Single-Station Piper Diagram [%1]"); }
    static QString multiTitle() { return QStringLiteral("Multiple-Station Piper Diagram [%1]"); }
    // The usage names spell out the item method that opens each dialog, in Class::Method form.
    static QString singleUsage() { return QStringLiteral("XSWStationItem::DisplaySsPiperDiagram"); }
    static QString multiUsage() { return QStringLiteral("XSWStationItem::DisplayMsPiperDiagram"); }
    static QString picturePrefix() { return QStringLiteral("stationpiper"); }
};

// openMulti, openSingle, listedSites, site, data, m_Prompts, m_Item and the verify helpers all
// come from CollectionPiperBed, which is built on the family above.
class TestStationPiper : public QObject, public CollectionPiperBed<StationPiperFamily>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuOpensBothDialogs();
    void multiStationForm();
    void selectionAddsRowWithoutRepaint();
    void hiddenLayerDropsWaitingRowPick();
    void multiStationFollowsSelection_data();
    void multiStationFollowsSelection();
    void removalFromDisplay_data();
    void removalFromDisplay();
    void legendClassOffAndOn();
    void displaySettings();
    void periodChangeRefreshesBothDialogs_data();
    void periodChangeRefreshesBothDialogs();
    void labels_data();
    void labels();
    void rampMarksModified_data();
    void rampMarksModified();
    void singleStationHeaders();
    void ownPicksIgnored();
    void multiStationExport();
    void singleStationExport();
    void screenshot();
};

void TestStationPiper::initTestCase()
{
    // The service starts once for the whole test case, while the collection is opened and closed
    // around each test function.
    startService();
}

void TestStationPiper::init()
{
    // Each test function starts from a freshly opened collection, so edits such as names,
    // selections and symbols do not carry over between tests.
    openCollection();
}

void TestStationPiper::cleanup()
{
    closeCollection();
}

void TestStationPiper::cleanupTestCase()
{
    stopService();
}

void TestStationPiper::menuOpensBothDialogs()
{
    verifyMenuOpensBothDialogs();
}

void TestStationPiper::multiStationForm()
{
    verifySetUpFetchesPickedSite();
    // A QVERIFY that fails inside a called helper only returns from that helper, so the test
    // checks the failure flag and stops here instead of running on with a broken setup.
    if (QTest::currentTestFailed())
        return;
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    // 3123 is the caller ID this dialog puts on its own picks; ownPicksIgnored emits that ID and
    // expects this dialog to ignore it.
    QCOMPARE(dialog->m_CallerID, 3123);
    // When the dialog opens, only the first two stations are listed.
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 2));
    QStringList headers;
    QList<int> widths;
    // Every header is visited to collect its text and width, and no header may carry a tool tip;
    // the message names the header that failed.
    for (int column = 0; column < dialog->m_ControlTable->columnCount(); ++column) {
        const QTableWidgetItem* header = dialog->m_ControlTable->horizontalHeaderItem(column);
        headers << header->text();
        widths << dialog->m_ControlTable->columnWidth(column);
        QVERIFY2(header->toolTip().isEmpty(), qPrintable(header->text()));
    }
    // The first two columns have empty header texts.
    QCOMPARE(headers, QStringList({ "", "", "Symbol Color", "Symbol", "Station ID", "Station Name", "Comments" }));
    // The icon columns keep the header's least width.
    QCOMPARE(widths.mid(XPiperDiagramDialog::ColorColumn), QList<int>({ 85, 85, 80, 85, 80 }));
    QCOMPARE(dialog->m_ControlTable->item(0, XPiperDiagramDialog::SiteNameColumn)->text(),
        site(m_SiteIDs.at(0)).Name);
    // "Random" and 55 ramps, no tool tip, the collection's ramp current.
    QCOMPARE(dialog->cbSymbolColor->count(), 56);
    QVERIFY(dialog->cbSymbolColor->toolTip().isEmpty());
    // The collection's stored ramp option is compared directly with the combo index, so the two
    // numberings must match.
    QCOMPARE(dialog->cbSymbolColor->currentIndex(), data()->m_MultiStationPiperOptions.m_SymbolColorRamp);
    // Opening the dialog has already fetched the first station's samples into the cache, filled
    // the data model and made row 0 current.
    QVERIFY(dialog->m_SiteDataCache.contains(m_SiteIDs.at(0)));
    QVERIFY(dialog->m_DataModel->rowCount() > 0);
    QCOMPARE(dialog->m_ControlTable->currentRow(), 0);

    // The cells spell kind 6 "Filled Triangle"; the header's choice keeps "Fiiled Triangle".
    auto* symbols = qobject_cast<ComboBoxDelegate*>(
        dialog->m_ControlTable->itemDelegateForColumn(XPiperDiagramDialog::SymbolColumn));
    QVERIFY(symbols);
    QCOMPARE(symbols->displayText(6, QLocale()), QStringLiteral("Filled Triangle"));
    QCOMPARE(dialog->m_SymbolNames.at(6), QStringLiteral("Fiiled Triangle"));
    // The queued answer uses the dialog's own list text, because the prompt's answer has to match
    // an entry of m_SymbolNames. The answer is queued before the click that asks for it.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Fiiled Triangle"));
    dialog->ControlTableHeaderClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Curve Symbol"));
    QCOMPARE(m_Prompts->itemRequests.last().items.at(6), QStringLiteral("Fiiled Triangle"));
    // One header choice sets symbol kind 6 on every listed station, not only on the current row.
    for (const QString& id : m_SiteIDs.mid(0, 2))
        QCOMPARE(site(id).PiperSymbol, 6);

    // A comment edit reaches the station's record.
    dialog->m_ControlTable->item(1, XPiperDiagramDialog::CommentsColumn)->setText(QStringLiteral("turbid"));
    QCOMPARE(site(m_SiteIDs.at(1)).PiperComment, QStringLiteral("turbid"));

    // The options name the legend's station columns.
    QStringList legendTexts;
    // The handler has to be registered before the click, because the options dialog opens modally
    // and blocks the click. It reads both check box labels and rejects, so no option changes.
    answerModal<swPiperDiagramOptions>(this, [&](swPiperDiagramOptions* options) {
        legendTexts << options->cbShowID->text() << options->cbShowSampleDate->text();
        options->reject();
    });
    QTest::mouseClick(dialog->pbOptions, Qt::LeftButton);
    // The second check box is read through cbShowSampleDate but is labelled "Show Station Name".
    QCOMPARE(legendTexts, QStringList({ "Show Station ID", "Show Station Name" }));

    // Without a current row the map buttons ask for a station.
    dialog->m_ControlTable->setCurrentCell(-1, -1);
    QTest::mouseClick(dialog->pbGoto, Qt::LeftButton);
    QTest::mouseClick(dialog->pbPanto, Qt::LeftButton);
    QCOMPARE(m_Prompts->texts(), QStringList({ "Select a station first!", "Select a station first!" }));
}

void TestStationPiper::selectionAddsRowWithoutRepaint()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    // Grabbing the plot forces a first paint. The processEvents call below then flushes any
    // pending paints, so the counter starts from a drawn plot.
    QVERIFY(!dialog->m_Plot->grab().isNull());
    QCoreApplication::processEvents();
    const QString added = m_SiteIDs.at(2);
    // The station is marked selected before it is handed to AddStation.
    site(added).Selected = true;
    PaintCounter paints(dialog->m_Plot);
    const int fetches = sampleFetches(added);
    // The modified flag is cleared so the next check shows that AddStation itself sets it.
    m_Service.app->m_Modified = false;
    QVERIFY(dialog->AddStation(added));
    QVERIFY(m_Service.app->m_Modified);
    // A second add of the same station and an id outside the collection are both refused, and the
    // list gains exactly one row.
    QVERIFY(!dialog->AddStation(added));
    QVERIFY(!dialog->AddStation(QStringLiteral("777")));
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 3));
    QCoreApplication::processEvents();
    // No repaint and no fetch until the caller repaints; that paint fetches the samples.
    QCOMPARE(paints.paints, 0);
    QCOMPARE(sampleFetches(added), fetches);
    QVERIFY(!dialog->m_SiteDataCache.contains(added));
    // repaint() paints synchronously, so the fetch and the cache entry can be checked straight
    // after it without waiting.
    dialog->m_Plot->repaint();
    QCOMPARE(sampleFetches(added), fetches + 1);
    QVERIFY(dialog->m_SiteDataCache.contains(added));
    // RemoveStation without dropData does not repaint either, and keeps the samples.
    paints.paints = 0;
    // Passing false keeps the cached samples, and no repaint is triggered.
    QVERIFY(dialog->RemoveStation(added, false));
    QCoreApplication::processEvents();
    QCOMPARE(paints.paints, 0);
    QVERIFY(dialog->m_SiteDataCache.contains(added));
}

void TestStationPiper::hiddenLayerDropsWaitingRowPick()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    // The spy sits on the base-class signal, which is the one the row-change pick goes through.
    QSignalSpy picks(dialog, &XPiperViewerDialog::FeaturePickedSignal);
    // A row change picks its station after a pause; the layer goes off the map meanwhile.
    dialog->m_ControlTable->setCurrentCell(1, XPiperDiagramDialog::SiteIdColumn);
    // A row change starts the update timer instead of picking at once.
    QVERIFY(dialog->m_UpdateTimer->isActive());
    // Hiding the layer hides the dialog and stops the timer, so the pending pick is dropped rather
    // than delivered later.
    m_Item->Hide(true);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->m_UpdateTimer->isActive());
    // The wait runs 100 ms past the dialog's own delay, so a pick would have arrived by now if the
    // timer were still running.
    QTest::qWait(dialog->m_UpdateDelayMs + 100);
    QCOMPARE(picks.count(), 0);

    // Shown again, a row change picks as before.
    m_Item->Show(true);
    QVERIFY(dialog->isVisible());
    // Row 1 is still current from before the hide, so the test moves to row 0 first; only then is
    // the move back to row 1 a real change.
    dialog->m_ControlTable->setCurrentCell(0, XPiperDiagramDialog::SiteIdColumn);
    dialog->m_ControlTable->setCurrentCell(1, XPiperDiagramDialog::SiteIdColumn);
    QTRY_COMPARE(picks.count(), 1);
    // The first and only pick is for row 1, so the change to row 0 never fired on its own within
    // the delay.
    QCOMPARE(picks.first().first().toString(), m_SiteIDs.at(1));
}

void TestStationPiper::multiStationFollowsSelection_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("listed");    // indexes into the four stations, in row order
    // The dialog starts with rows 0 and 1. Selecting station index 2 appends it, and the rectangle
    // around station index 3 appends that one instead.
    QTest::newRow("select one station") << "select one" << QStringList { "0", "1", "2" };
    QTest::newRow("deselect one station") << "deselect one" << QStringList { "1" };
    QTest::newRow("rectangle around a station") << "band" << QStringList { "0", "1", "3" };
    QTest::newRow("select all") << "select all" << QStringList { "0", "1", "2", "3" };
    // Deselecting every station leaves no rows at all.
    QTest::newRow("deselect all") << "deselect all" << QStringList {};
}

void TestStationPiper::multiStationFollowsSelection()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, listed);
    verifyMultiFollowsSelection(operation, listed);
}

void TestStationPiper::removalFromDisplay_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("dataTabEmptied");
    // Only the single removal empties the Data tab; a list removal leaves it as it was.
    QTest::newRow("one station from its menu") << "one" << true;
    QTest::newRow("the selected stations") << "selected" << false;
}

void TestStationPiper::removalFromDisplay()
{
    QFETCH(QString, operation);
    QFETCH(bool, dataTabEmptied);
    verifyRemovalFromDisplay(operation, dataTabEmptied);
}

void TestStationPiper::legendClassOffAndOn()
{
    // Stations 1 to 3 are stream gauges, the first legend row; station 4 is selected too.
    data()->SetSiteSelected(m_SiteIDs.at(3), true);
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(3));
    QVERIFY(dialog);
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 2) + QStringList { m_SiteIDs.at(3) });
    QVERIFY(!dialog->m_Plot->grab().isNull());
    // Exactly one viewer is open, the multiple-station dialog.
    QCOMPARE(m_Item->viewerSet()->openViewerCount(), 1);
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row && row->isChecked());
    // Unchecking the first legend row drops stations 1 and 2 from the list, while their cached
    // samples stay.
    row->setCheckState(0, Qt::Unchecked);
    QCOMPARE(listedSites(), QStringList { m_SiteIDs.at(3) });
    for (const QString& id : m_SiteIDs.mid(0, 2))
        QVERIFY2(dialog->m_SiteDataCache.contains(id), qPrintable(id));
    row->setCheckState(0, Qt::Checked);
    // After the recheck the stream gauges come back after station 4, not in their old place.
    QCOMPARE(listedSites(), QStringList { m_SiteIDs.at(3) } + m_SiteIDs.mid(0, 2));
}

void TestStationPiper::displaySettings()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    QVERIFY(!dialog->m_Plot->grab().isNull());
    // A station hidden by the display settings loses its row (samples kept) and comes back at the end.
    site(m_SiteIDs.at(0)).Displayed = false;
    m_Item->viewerSet()->synchronizeStations();
    QCOMPARE(listedSites(), QStringList { m_SiteIDs.at(1) });
    QVERIFY(dialog->m_SiteDataCache.contains(m_SiteIDs.at(0)));
    // m_Built stays set, so the dialog was not rebuilt for the change.
    QVERIFY(dialog->m_Built);
    site(m_SiteIDs.at(0)).Displayed = true;
    m_Item->viewerSet()->synchronizeStations();
    // The station comes back at the end of the list, after station 2.
    QCOMPARE(listedSites(), QStringList({ m_SiteIDs.at(1), m_SiteIDs.at(0) }));

    // A legend change in the setting table brings in a selection made behind the dialog's back.
    site(m_SiteIDs.at(2)).Selected = true;
    auto* table = qobject_cast<XSWStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    auto* legend = qobject_cast<QComboBox*>(table->cellWidget(XSWStationSettingTable::LegendRow, 1));
    QVERIFY(legend);
    // The index chosen differs from the one matching the current classification, because a
    // QComboBox emits no change signal when it is set to its current index.
    legend->setCurrentIndex(data()->m_LegendClassification == 0 ? 1 : 0);
    QVERIFY(listedSites().contains(m_SiteIDs.at(2)));
}

void TestStationPiper::periodChangeRefreshesBothDialogs_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked collection") << true;
    QTest::newRow("unchecked collection") << false;
}

void TestStationPiper::periodChangeRefreshesBothDialogs()
{
    QFETCH(bool, checked);
    verifyPeriodChangeRefreshesBothDialogs(checked);
}

void TestStationPiper::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");     // %1 the station ID
    // An empty name, "na" and "NA" all give the ID part alone, with its two trailing spaces kept.
    QTest::newRow("no name") << "" << "Station ID = [%1]  ";
    QTest::newRow("name na") << "na" << "Station ID = [%1]  ";
    QTest::newRow("name NA") << "NA" << "Station ID = [%1]  ";
    // The name is simplified before display: " Butte  Creek " becomes "Butte Creek".
    QTest::newRow("simplified name") << " Butte  Creek " << "Station ID = [%1]  Station Name = [Butte Creek]";
}

void TestStationPiper::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    const QString id = m_SiteIDs.at(0);
    XMsPiperDiagramDialog* multi = openMulti(id);
    XSsPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    // The name changes only after both dialogs are open, so the check covers labels of dialogs
    // that already exist.
    site(id).Name = name;
    verifyDataLabels(id, label);
}

void TestStationPiper::rampMarksModified_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::newRow("multiple-station dialog") << true;
    QTest::newRow("single-station dialog") << false;
}

void TestStationPiper::rampMarksModified()
{
    QFETCH(bool, multiple);
    verifyRampMarksModified(multiple);
}

void TestStationPiper::singleStationHeaders()
{
    XSsPiperDiagramDialog* dialog = openSingle(m_SiteIDs.at(0));
    QVERIFY(dialog);
    // 5 is this dialog's caller ID, the one ownPicksIgnored emits to show that the single-station
    // dialog ignores its own picks.
    QCOMPARE(dialog->m_CallerID, 5);
    QCOMPARE(dialog->m_ControlTable->columnWidth(XIndividualSitePiperDiagramDialog::CommentsColumn), 100);
    const int rows = dialog->m_ControlTable->rowCount();
    // At least two rows are needed, or the later "every row" check would prove nothing.
    QVERIFY(rows > 1);
    // The lambda takes a snapshot of each row's colour and symbol kind, looked up by sample ID.
    // QMap::value yields a default setting for a sample that has none.
    const auto settings = [&]() {
        QList<QPair<QColor, int>> values;
        for (int row = 0; row < rows; ++row) {
            const PiperSampleSetting setting = data()->m_PiperSampleSettings.value(dialog->SampleIdOfRow(row));
            values << qMakePair(setting.m_Color, setting.m_SymbolKind);
        }
        return values;
    };
    const auto before = settings();

    // "Symbol Color" and "Symbol" ask nothing and change nothing.
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::ColorColumn);
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SymbolColumn);
    QVERIFY(m_Prompts->colorRequests.isEmpty());
    QVERIFY(m_Prompts->itemRequests.isEmpty());
    QCOMPARE(settings(), before);

    // "Sample ID" gives every row and sample the chosen colour.
    m_Prompts->colorAnswers.enqueue(QColor(Qt::darkGreen));
    dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SampleIdColumn);
    QCOMPARE(m_Prompts->colorRequests.size(), 1);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(data()->m_PiperSampleSettings.value(dialog->SampleIdOfRow(row)).m_Color, QColor(Qt::darkGreen));
}

void TestStationPiper::ownPicksIgnored()
{
    XMsPiperDiagramDialog* multi = openMulti(m_SiteIDs.at(0));
    XSsPiperDiagramDialog* single = openSingle(m_SiteIDs.at(0));
    QVERIFY(multi && single);
    const QString other = m_SiteIDs.at(1);
    // A pick carrying 3123, the multiple-station dialog's own caller ID, is ignored by that
    // dialog. The single-station dialog follows it, updating its plot and its label.
    emit m_Item->FeaturePickedSignal(other.toInt(), 3123);
    QCOMPARE(multi->m_CurrentSiteID, m_SiteIDs.at(0));
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(single->m_Plot->m_SiteID, other);
    QCOMPARE(single->m_DataLabel.text(),
        QStringLiteral("Station ID = [%1]  Station Name = [%2]").arg(other, site(other).Name.simplified()));
    // The reverse case: with caller 5 the single-station dialog stays put and the multiple-station
    // dialog moves to the third station.
    emit m_Item->FeaturePickedSignal(m_SiteIDs.at(2).toInt(), 5);
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(multi->m_CurrentSiteID, m_SiteIDs.at(2));

    // The multiple-station dialog's row change picks the station on the map with caller 3123.
    QSignalSpy picks(multi, &XPiperViewerDialog::FeaturePickedSignal);
    // A zero delay lets the timer fire on the next pass of the event loop, which QTRY_COMPARE
    // provides while it waits.
    multi->m_UpdateDelayMs = 0;
    multi->m_ControlTable->setCurrentCell(1, 0);
    QTRY_COMPARE(picks.count(), 1);
    // The signal carries the row's station ID and this dialog's caller ID, and the application's
    // selected feature follows.
    QCOMPARE(picks.at(0), QVariantList({ multi->getSiteID(1), 3123 }));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, multi->getSiteID(1));
}

void TestStationPiper::multiStationExport()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_SiteIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(listedSites(), m_SiteIDs.mid(0, 2));
    // A sample comment outside Latin-1 is written as every other text.
    const QString comment = QStringLiteral("Trübung ≥ 5 NTU — 濁り");
    DBPiperDiagramData* samples = dialog->GetStationData(m_SiteIDs.at(1));
    QVERIFY(samples && !samples->m_Records.empty());
    // The comment is set on the cached record, so the export reads the dialog's cache rather than
    // the service.
    samples->m_Records.front().Comments = comment;
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("stations.xlsx"));
    // The save path is queued before the click that opens the file prompt.
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    // There is one sheet per listed station, named by its ID and in row order.
    QCOMPARE(book.sheetNames(), m_SiteIDs.mid(0, 2));
    for (int sheet = 0; sheet < 2; ++sheet) {
        const QString id = m_SiteIDs.at(sheet);
        QCOMPARE(book.cell(sheet, 2, 0).text, QStringLiteral("Station ID"));
        QCOMPARE(book.cell(sheet, 2, 1).text, id);
        QCOMPARE(book.cell(sheet, 3, 0).text, QStringLiteral("Station Name"));
        QCOMPARE(book.cell(sheet, 3, 1).text, site(id).Name.simplified());
        QCOMPARE(book.cell(sheet, 5, 0).text, QStringLiteral("Sample ID"));
        QCOMPARE(book.cell(sheet, 5, 26).text, QStringLiteral("Comments"));
        // The sample header sits on row 5 and the records follow one per row, so the last row is 5
        // plus the record count; with 4 records it is 9.
        QCOMPARE(book.rows(sheet).last(), 5 + int(dialog->GetStationData(id)->m_Records.size()));
    }
    // Sheet 1 is the second station, and its row 6 is the first, edited record.
    QCOMPARE(book.cell(1, 6, 0).text, QString::number(samples->m_Records.front().SampleID));
    QCOMPARE(book.cell(1, 6, 26).text, comment);
    // Exactly one URL request is recorded during the export.
    QCOMPARE(urls.urls.size(), 1);
}

void TestStationPiper::singleStationExport()
{
    const QString id = m_SiteIDs.at(1);
    XSsPiperDiagramDialog* dialog = openSingle(id);
    QVERIFY(dialog);
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("station.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), QStringList { id });
    QCOMPARE(book.cell(0, 2, 0).text, QStringLiteral("Station ID"));
    QCOMPARE(book.cell(0, 2, 1).text, id);
    QCOMPARE(book.cell(0, 3, 0).text, QStringLiteral("Station Name"));
    QCOMPARE(book.cell(0, 3, 1).text, site(id).Name.simplified());
    QCOMPARE(book.cell(0, 5, 0).text, QStringLiteral("Sample ID"));
    // Here the row count comes from the data model, not from a record list.
    QCOMPARE(book.rows(0).last(), 5 + dialog->m_DataModel->rowCount());
    QCOMPARE(urls.urls.size(), 1);
}

void TestStationPiper::screenshot()
{
    verifyScreenshot();
}

QTEST_MAIN(TestStationPiper)
#include "tst_stationpiper.moc"
