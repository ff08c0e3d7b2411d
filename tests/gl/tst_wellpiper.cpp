// The well collection's Piper diagrams in a shown main window through the local data service: the
// well menu's entries and titles, the multiple-well dialog kept in step with the selection, removals,
// legend classes, time period, name, display settings and alias source, the labels, the colour ramps,
// the single-well symbol header, the picks each dialog ignores, the two exports and a picture.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"
#include "support/TestTimePeriod.h"
#include "support/ImagePixels.h"
#include "support/PaintCounter.h"
#include "support/WellCollectionFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "charts/PiperSampleSetting.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectList.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

class TestWellPiper : public QObject, public WellCollectionFixture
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

private:
    void pickWell(const QString& wellID);
    XMwPiperDiagramDialog* openMulti(const QString& picked);
    XSwPiperDiagramDialog* openSingle(const QString& picked);
    QStringList listedWells() const;
    int usageLines(const QString& tag) const;
    int sampleFetches(const QString& wellID) const;
    ZStationData* data() const { return m_Item->m_CollectionData; }

    std::unique_ptr<PromptRecorder> m_Prompts;
    QTemporaryDir m_Folder;
};

void TestWellPiper::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    m_Service.fillLookupLists();
    TestTimePeriod::add(*m_Service.app, 999, 0.0, 1e15);
    // Public demo wells with major-ion samples: the first two selected.
    m_WellIDs = QStringList { QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("15") };
    offerWells();
}

void TestWellPiper::init()
{
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
    m_Service.app->m_TimePeriodID = 999;
    m_Service.app->m_UserData->m_OrganizationID = 1;
    m_Prompts = std::make_unique<PromptRecorder>();
    openCollection();
    for (const QString& id : m_WellIDs.mid(0, 2))
        data()->SetSiteSelected(id, true);
    m_Service.frameCollection(m_Item);
}

void TestWellPiper::cleanup()
{
    closeCollection();
    m_Prompts.reset();
}

void TestWellPiper::cleanupTestCase()
{
    forgetWells();
}

void TestWellPiper::pickWell(const QString& wellID)
{
    // The collection draws its wells, and so keeps a pick, only at a close enough scale.
    const WellData& well = data()->m_Wells[wellID];
    m_Service.app->m_Canvas->jumpTo(well.MapX, well.MapY, 2000.0);
    m_Item->FeaturePicked(wellID, -1);
}

XMwPiperDiagramDialog* TestWellPiper::openMulti(const QString& picked)
{
    pickWell(picked);
    m_Item->DisplayMwPiperDiagram();
    // A dialog opened without a picked well stays empty: only a built one counts.
    XMwPiperDiagramDialog* dialog = m_Item->m_MwPiperDialog;
    return dialog && dialog->m_ControlTable ? dialog : nullptr;
}

XSwPiperDiagramDialog* TestWellPiper::openSingle(const QString& picked)
{
    pickWell(picked);
    m_Item->DisplaySwPiperDiagram();
    XSwPiperDiagramDialog* dialog = m_Item->m_SwPiperDialog;
    return dialog && dialog->m_ControlTable ? dialog : nullptr;
}

QStringList TestWellPiper::listedWells() const
{
    QStringList ids;
    XMwPiperDiagramDialog* dialog = m_Item->m_MwPiperDialog;
    for (int row = 0; dialog && row < dialog->m_ControlTable->rowCount(); ++row)
        ids << dialog->getSiteID(row);
    return ids;
}

// How often the service was asked for a well's samples (its request log).
int TestWellPiper::sampleFetches(const QString& wellID) const
{
    return m_Service.service.operationsReceiving(wellID).count(QStringLiteral("GetNumberofSamples"));
}

int TestWellPiper::usageLines(const QString& tag) const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1'").arg(tag))
        .size();
}

void TestWellPiper::menuOpensBothDialogs()
{
    pickWell(m_WellIDs.at(0));
    QCOMPARE(m_Item->pickedWellOfThisLayer(), m_WellIDs.at(0));
    const int singleLogged = usageLines(QStringLiteral("XStationItem::DisplaySwPiperDiagram"));
    const int multiLogged = usageLines(QStringLiteral("XStationItem::DisplayMwPiperDiagram"));
    for (const QString& entry : { QStringLiteral("Individual Wells"), QStringLiteral("Multiple Selected Wells") }) {
        QStringList entries;
        bool icon = false;
        MenuProbe::whileOpen([&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() != QStringLiteral("Piper Diagram"))
                    continue;
                icon = !action->icon().isNull();
                for (QAction* sub : action->menu()->actions())
                    entries << sub->text();
                MenuProbe::findAction(action->menu(), entry)->trigger();
            }
        });
        m_Item->mapFeatureMenu(m_WellIDs.at(0));
        QCoreApplication::processEvents();
        QVERIFY(icon);
        QCOMPARE(entries, QStringList({ "Individual Wells", "Multiple Selected Wells" }));
    }
    const QString name = data()->m_Name;
    QPointer<XSwPiperDiagramDialog> single = m_Item->m_SwPiperDialog.data();
    QPointer<XMwPiperDiagramDialog> multi = m_Item->m_MwPiperDialog.data();
    QVERIFY(single && multi);
    QVERIFY(single->m_ControlTable && multi->m_ControlTable);
    QCOMPARE(single->windowTitle(), QStringLiteral("Single-Well Piper Diagram [%1]").arg(name));
    QCOMPARE(multi->windowTitle(), QStringLiteral("Multiple-Well Piper Diagram [%1]").arg(name));
    QCOMPARE(single->parentWidget(), static_cast<QWidget*>(m_Window.get()));
    QVERIFY(single->isVisible() && multi->isVisible() && !multi->isModal());
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplaySwPiperDiagram")), singleLogged + 1);
    QCOMPARE(usageLines(QStringLiteral("XStationItem::DisplayMwPiperDiagram")), multiLogged + 1);

    // A second opening shows the same dialogs.
    m_Item->DisplayMwPiperDiagram();
    m_Item->DisplaySwPiperDiagram();
    QCOMPARE(m_Item->m_MwPiperDialog.data(), multi.data());
    QCOMPARE(m_Item->m_SwPiperDialog.data(), single.data());

    // The dialogs follow the layer's visibility and are deleted after their closing.
    m_Item->Hide(false);
    QVERIFY(!single->isVisible() && !multi->isVisible());
    m_Item->Show(false);
    QVERIFY(single->isVisible() && multi->isVisible());
    multi->close();
    QVERIFY(!m_Item->m_MwPiperDialog);
    QVERIFY(multi);
    QTRY_VERIFY(!multi);
    single->OK_Clicked();
    QVERIFY(!m_Item->m_SwPiperDialog);
    QTRY_VERIFY(!single);
    // The item takes an open dialog along.
    QPointer<XMwPiperDiagramDialog> again = openMulti(m_WellIDs.at(0));
    QVERIFY(again);
    delete m_Item;
    m_Item = nullptr;
    QVERIFY(!again);
}

void TestWellPiper::multiWellDialogForm()
{
    pickWell(m_WellIDs.at(0));
    {
        // Only the picked well's samples are fetched while setting up; the plot fetches the others.
        const int pickedFetches = sampleFetches(m_WellIDs.at(0));
        const int otherFetches = sampleFetches(m_WellIDs.at(1));
        XMwPiperDiagramDialog setUp(nullptr, m_Item, Qt::WindowFlags());
        QVERIFY(setUp.m_ControlTable);
        QCOMPARE(sampleFetches(m_WellIDs.at(0)), pickedFetches + 1);
        QCOMPARE(sampleFetches(m_WellIDs.at(1)), otherFetches);
    }
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(dialog->m_CallerID, 3);
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 2));
    QStringList headers;
    for (int column = 0; column < dialog->m_ControlTable->columnCount(); ++column)
        headers << dialog->m_ControlTable->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, QStringList({ "", "", "Symbol Color", "Symbol", "Well ID", "State Well Number", "Well Name",
                          "Comments" }));
    QCOMPARE(dialog->m_ControlTable->columnWidth(XMwPiperDiagramDialog::AliasColumn), 80);
    QVERIFY(dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::WellIdColumn)->toolTip().isEmpty());
    QCOMPARE(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::AliasColumn)->text(),
        data()->m_AliasList.m_IDToName.value(m_WellIDs.at(0)));
    QVERIFY(!(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::AliasColumn)->flags() & Qt::ItemIsEditable));
    QCOMPARE(dialog->cbSymbolColor->toolTip(), QStringLiteral("Assign colors to selected wells."));
    QCOMPARE(dialog->cbSymbolColor->count(), 59);
    QVERIFY(dialog->m_SiteDataCache.contains(m_WellIDs.at(0)));
    QVERIFY(dialog->m_DataModel->rowCount() > 0);
    QVERIFY(dialog->m_ControlTable->currentRow() == 0);

    // A comment edit reaches the well's record in column 7.
    dialog->m_ControlTable->item(1, XMwPiperDiagramDialog::WellCommentsColumn)->setText(QStringLiteral("dry"));
    QCOMPARE(data()->m_Wells[m_WellIDs.at(1)].PiperComment, QStringLiteral("dry"));
    // The symbol header's choice reaches every well.
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Square"));
    dialog->ControlTableHeaderClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Select Symbol"));
    for (const QString& id : m_WellIDs.mid(0, 2))
        QCOMPARE(data()->m_Wells[id].PiperSymbol, 5);
}

void TestWellPiper::multiWellFollowsSelection_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("listed");    // indexes into the four wells, in row order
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
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    // The first well's samples are kept whatever leaves the table.
    DBPiperDiagramData* kept = dialog->m_SiteDataCache.value(m_WellIDs.at(0));
    QVERIFY(kept);
    if (operation == "select one") {
        m_Item->m_MenuWellID = m_WellIDs.at(2);
        m_Item->SelectWell();
        // The newly selected well's row becomes current.
        QCOMPARE(dialog->getSiteID(dialog->m_ControlTable->currentRow()), m_WellIDs.at(2));
    } else if (operation == "deselect one") {
        m_Item->m_MenuWellID = m_WellIDs.at(0);
        m_Item->UnselectWell();
    } else if (operation == "band") {
        const WellData& well = data()->m_Wells[m_WellIDs.at(3)];
        m_Item->selectSites(well.MapX - 1.0, well.MapX + 1.0, well.MapY - 1.0, well.MapY + 1.0);
    } else if (operation == "select all") {
        m_Item->SelectAll();
    } else {
        m_Item->DeselectAll();
    }
    QStringList expected;
    for (const QString& index : listed)
        expected << m_WellIDs.at(index.toInt());
    QCOMPARE(listedWells(), expected);
    QCOMPARE(dialog->m_SiteDataCache.value(m_WellIDs.at(0)), kept);
    const int fetches = sampleFetches(m_WellIDs.at(0));
    QCOMPARE(dialog->GetWellData(m_WellIDs.at(0)), kept);
    QCOMPARE(sampleFetches(m_WellIDs.at(0)), fetches);
    QCOMPARE(dialog->pbExport->isEnabled(), !expected.isEmpty());
    // The plot draws the listed wells, fetching their samples as it paints.
    QVERIFY(!dialog->m_Plot->grab().isNull());
    for (const QString& id : expected)
        QVERIFY2(dialog->m_SiteDataCache.contains(id), qPrintable(id));
    QVERIFY(m_Prompts->texts().isEmpty());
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
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    QVERIFY(!dialog->m_Plot->grab().isNull());
    QVERIFY(dialog->m_SiteDataCache.contains(m_WellIDs.at(1)));
    const int shownSamples = dialog->m_DataModel->rowCount();
    const QString shownLabel = dialog->m_DataLabel->text();
    QVERIFY(shownSamples > 0 && !shownLabel.isEmpty());
    PaintCounter paints(dialog->m_Plot);
    QStringList gone;
    m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
    if (operation == "one") {
        m_Item->m_MenuWellID = m_WellIDs.at(0);
        m_Item->RemoveWell();
        gone << m_WellIDs.at(0);
    } else {
        m_Item->RemoveSelectedStations();
        gone = m_WellIDs.mid(0, 2);
    }
    QStringList left = m_WellIDs.mid(0, 2);
    for (const QString& id : gone)
        left.removeAll(id);
    QCOMPARE(listedWells(), left);
    // The plot is repainted without the removed wells.
    QTRY_VERIFY(paints.paints > 0);
    for (const QString& id : gone) {
        // Removed wells' samples are dropped: asking for them fetches them again.
        QVERIFY2(!dialog->m_SiteDataCache.contains(id), qPrintable(id));
        const int fetches = sampleFetches(id);
        QVERIFY(dialog->GetWellData(id));
        QCOMPARE(sampleFetches(id), fetches + 1);
    }
    if (dataTabEmptied) {
        QCOMPARE(dialog->m_DataModel->rowCount(), 0);
        QVERIFY(dialog->m_DataLabel->text().isEmpty());
    } else {
        QCOMPARE(dialog->m_DataModel->rowCount(), shownSamples);
        QCOMPARE(dialog->m_DataLabel->text(), shownLabel);
    }
}

void TestWellPiper::legendClassOffAndOn()
{
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    const QString current = m_WellIDs.at(0);
    const int code = VStation::classCode(data()->m_Wells[current], data()->m_LegendCategory);
    XWellSymbolCheckListItem* row = nullptr;
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* candidate = dynamic_cast<XWellSymbolCheckListItem*>(m_Item->child(i));
        if (candidate && ZStationData::attributeCode(candidate->text(0), data()->m_LegendCategory) == code)
            row = candidate;
    }
    QVERIFY(row);
    QStringList inClass;
    for (const QString& id : m_WellIDs.mid(0, 2)) {
        if (data()->isWellInClass(id.toInt(), code))
            inClass << id;
    }
    const int open = m_Item->viewerSet()->openViewerCount();
    QCOMPARE(open, 1);
    row->setCheckState(0, Qt::Unchecked);
    for (const QString& id : inClass) {
        QVERIFY(!listedWells().contains(id));
        QVERIFY(dialog->m_SiteDataCache.contains(id));
    }
    row->setCheckState(0, Qt::Checked);
    for (const QString& id : inClass)
        QVERIFY(listedWells().contains(id));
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
    const QString id = m_WellIDs.at(0);
    XMwPiperDiagramDialog* multi = openMulti(id);
    XSwPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    const DBPiperDiagramData* multiData = multi->m_SiteDataCache.value(id);
    const DBPiperDiagramData* singleData = single->m_SiteDataCache.value(id);
    QVERIFY(multiData && singleData);
    const int all = int(singleData->m_Records.size());
    QVERIFY(all > 2);
    QCOMPARE(single->m_ControlTable->rowCount(), all);
    QCOMPARE(multi->m_DataModel->rowCount(), all);

    // A period up to the middle sample's date.
    std::vector<double> dates;
    for (const SampleResultForPiperDiagram& sample : singleData->m_Records)
        dates.push_back(sample.SampleDateTime);
    int inPeriod = 0;
    const ZTimePeriod* half =
        TestTimePeriod::addUpToMiddle(*m_Service.app, 990 + (checked ? 1 : 0), dates, &inPeriod);
    QVERIFY(inPeriod < all);

    if (!checked)
        m_Item->setCheckState(0, Qt::Unchecked);
    QCoreApplication::processEvents();
    PaintCounter multiPaints(multi->m_Plot);
    PaintCounter singlePaints(single->m_Plot);
    const int fetches = sampleFetches(id);
    m_Service.app->m_TimePeriodID = half->m_TimePeriodID;
    auto* folder = dynamic_cast<XStationFolder*>(m_Item->m_Folder);
    QVERIFY(folder);
    folder->setTimePeriod(half->m_TimePeriodID);
    QCoreApplication::processEvents();

    QCOMPARE(single->m_ControlTable->rowCount(), inPeriod);
    QCOMPARE(single->m_DataModel->rowCount(), inPeriod);
    QCOMPARE(multi->m_DataModel->rowCount(), inPeriod);
    // No new fetch: the same retrievers.
    QCOMPARE(multi->m_SiteDataCache.value(id), multiData);
    QCOMPARE(single->m_SiteDataCache.value(id), singleData);
    QCOMPARE(sampleFetches(id), fetches);
    if (checked) {
        QTRY_VERIFY(multiPaints.paints > 0);
        QTRY_VERIFY(singlePaints.paints > 0);
    } else {
        QCOMPARE(multiPaints.paints, 0);
        QCOMPARE(singlePaints.paints, 0);
    }
    m_Service.app->m_TimePeriodID = 999;
}

void TestWellPiper::renameAndDisplaySettings()
{
    XMwPiperDiagramDialog* multi = openMulti(m_WellIDs.at(0));
    XSwPiperDiagramDialog* single = openSingle(m_WellIDs.at(0));
    QVERIFY(multi && single);
    auto* table = qobject_cast<XStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("East Field"));
    QCOMPARE(multi->windowTitle(), QStringLiteral("Multiple-Well Piper Diagram [East Field]"));
    QCOMPARE(single->windowTitle(), QStringLiteral("Single-Well Piper Diagram [East Field]"));

    // A well hidden by the display settings loses its row (samples kept) and comes back at the end.
    QVERIFY(!multi->m_Plot->grab().isNull());
    data()->m_Wells[m_WellIDs.at(0)].Displayed = false;
    m_Item->viewerSet()->synchronizeWells();
    QCOMPARE(listedWells(), QStringList { m_WellIDs.at(1) });
    QVERIFY(multi->m_SiteDataCache.contains(m_WellIDs.at(0)));
    data()->m_Wells[m_WellIDs.at(0)].Displayed = true;
    m_Item->viewerSet()->synchronizeWells();
    QCOMPARE(listedWells(), QStringList({ m_WellIDs.at(1), m_WellIDs.at(0) }));

    // A legend change in the setting table brings in a selection made behind the dialog's back.
    data()->SetSiteSelected(m_WellIDs.at(3), true);
    auto* legend = qobject_cast<QComboBox*>(table->cellWidget(XStationSettingTable::LegendRow, 1));
    QVERIFY(legend);
    legend->setCurrentIndex(data()->m_LegendCategory == 1 ? 2 : 1);
    QVERIFY(listedWells().contains(m_WellIDs.at(3)));
}

void TestWellPiper::aliasSourceRenamesColumn()
{
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    const QString name = dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::WellNameColumn)->text();
    const QString before = dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::AliasColumn)->text();
    m_Service.app->m_Modified = false;
    // "Modify..." with another alias source.
    QString chosen;
    QObject scope;
    answerRunning<WellImportFromDBDialog>(&scope, [&chosen](WellImportFromDBDialog* import) {
        import->cbShowAliasAs->setCurrentIndex((import->cbShowAliasAs->currentIndex() + 1)
            % import->cbShowAliasAs->count());
        chosen = import->cbShowAliasAs->currentText();
        import->accept();
    });
    m_Item->Modify();
    QVERIFY(!chosen.isEmpty() && chosen != before);
    QCOMPARE(dialog->m_ControlTable->horizontalHeaderItem(XMwPiperDiagramDialog::AliasColumn)->text(), chosen);
    for (int row = 0; row < dialog->m_ControlTable->rowCount(); ++row) {
        const QString alias = data()->m_AliasList.m_IDToName.value(dialog->getSiteID(row));
        QVERIFY(!alias.isEmpty());
        QCOMPARE(dialog->m_ControlTable->item(row, XMwPiperDiagramDialog::AliasColumn)->text(), alias);
    }
    QCOMPARE(dialog->m_ControlTable->item(0, XMwPiperDiagramDialog::WellNameColumn)->text(), name);
    QVERIFY(m_Service.app->m_Modified);
}

void TestWellPiper::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("label");     // %1 the well ID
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
    const QString id = m_WellIDs.at(0);
    XMwPiperDiagramDialog* multi = openMulti(id);
    XSwPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    data()->m_Wells[id].WellName = name;
    data()->m_AliasList.m_IDToName[id] = alias;
    multi->SetCurrentWell(id, true);
    single->SetCurrentWell(id, true);
    QCOMPARE(multi->m_DataLabel->text(), label.arg(id));
    QCOMPARE(single->m_DataLabel.text(), label.arg(id));
    // Unforced, the well already shown is not loaded again.
    single->m_DataLabel.clear();
    single->SetCurrentWell(id, false);
    QVERIFY(single->m_DataLabel.text().isEmpty());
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
    const QString id = m_WellIDs.at(0);
    XPiperViewerDialog* dialog = multiple ? static_cast<XPiperViewerDialog*>(openMulti(id)) : openSingle(id);
    QVERIFY(dialog);
    m_Service.app->m_Modified = false;
    dialog->cbSymbolColor->setCurrentIndex(7);
    emit dialog->cbSymbolColor->activated(7);
    QVERIFY(m_Service.app->m_Modified);
    if (multiple) {
        // Both wells take the ramp's first and middle colours.
        QCOMPARE(data()->m_Wells[m_WellIDs.at(0)].PiperColor, dialog->GetSymbolColors(0, 2));
        QCOMPARE(data()->m_Wells[m_WellIDs.at(1)].PiperColor, dialog->GetSymbolColors(1, 2));
    } else {
        // The well keeps the choice for its samples.
        QCOMPARE(data()->m_Wells[id].m_PiperColorRamp, 7);
        auto* single = m_Item->m_SwPiperDialog.data();
        const QString first = single->SampleIdOfRow(0);
        QCOMPARE(data()->m_SampleSettings.value(first).m_Color, dialog->GetSymbolColors(0, single->m_ControlTable->rowCount()));
    }
}

void TestWellPiper::singleWellHeaders()
{
    XSwPiperDiagramDialog* dialog = openSingle(m_WellIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(dialog->m_CallerID, 2);
    QCOMPARE(dialog->m_ControlTable->columnWidth(XIndividualSitePiperDiagramDialog::CommentsColumn), 80);
    const int rows = dialog->m_ControlTable->rowCount();
    QVERIFY(rows > 1);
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
    QCOMPARE(m_Prompts->itemRequests.size(), 2);
}

void TestWellPiper::ownPicksIgnored()
{
    XMwPiperDiagramDialog* multi = openMulti(m_WellIDs.at(0));
    XSwPiperDiagramDialog* single = openSingle(m_WellIDs.at(0));
    QVERIFY(multi && single);
    const QString other = m_WellIDs.at(1);
    emit m_Item->WellPickedSignal(other.toInt(), 3);
    QCOMPARE(multi->m_CurrentSiteID, m_WellIDs.at(0));
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(single->m_Plot->m_SiteID, other);
    emit m_Item->WellPickedSignal(m_WellIDs.at(2).toInt(), 2);
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(multi->m_CurrentSiteID, m_WellIDs.at(2));

    // The multiple-well dialog's row change picks the well on the map with caller 3.
    QSignalSpy picks(multi, &XPiperViewerDialog::FeaturePickedSignal);
    multi->m_UpdateDelayMs = 0;
    multi->m_ControlTable->setCurrentCell(1, 0);
    QTRY_COMPARE(picks.count(), 1);
    QCOMPARE(picks.at(0), QVariantList({ multi->getSiteID(1), 3 }));
}

void TestWellPiper::multiWellExportForOrganisation14()
{
    data()->SetSiteSelected(m_WellIDs.at(2), true);
    XMwPiperDiagramDialog* dialog = openMulti(m_WellIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(listedWells(), m_WellIDs.mid(0, 3));
    m_Service.app->m_UserData->m_OrganizationID = 14;
    // The first well has no cross-reference ID; the other two share one.
    WellTestService::fillList(m_Service.app->m_DBORGXXREFIDList, { m_WellIDs.at(1), m_WellIDs.at(2) },
        { "XR-7", "XR-7" });
    data()->m_AliasList.m_IDToName.remove(m_WellIDs.at(1));
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("wells.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), QStringList({ "NA_0", "XR-7", "XR-7 (2)" }));
    for (int sheet = 0; sheet < 3; ++sheet) {
        const QString id = m_WellIDs.at(sheet);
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
    QCOMPARE(book.cell(0, 4, 1).text, data()->m_AliasList.m_IDToName.value(m_WellIDs.at(0)).simplified());
    QCOMPARE(book.cell(1, 4, 1).text, QStringLiteral("N/A"));
    QCOMPARE(urls.urls.size(), 1);
}

void TestWellPiper::singleWellExport()
{
    const QString id = m_WellIDs.at(0);
    XSwPiperDiagramDialog* dialog = openSingle(id);
    QVERIFY(dialog);
    data()->m_AliasList.m_IDToName.remove(id);
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("well.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), QStringList { id });
    QCOMPARE(book.cell(0, 2, 0).text, QStringLiteral("Well ID"));
    QCOMPARE(book.cell(0, 2, 1).text, id);
    QCOMPARE(book.cell(0, 3, 1).text, data()->m_Wells[id].WellName.simplified());
    QCOMPARE(book.cell(0, 4, 0).text, QStringLiteral("State Well Number"));
    QCOMPARE(book.cell(0, 4, 1).text, QStringLiteral("N/A"));
    QCOMPARE(book.cell(0, 6, 0).text, QStringLiteral("Sample ID"));
    QCOMPARE(book.rows(0).last(), 6 + dialog->m_DataModel->rowCount());
}

void TestWellPiper::screenshot()
{
    XMwPiperDiagramDialog* multi = openMulti(m_WellIDs.at(0));
    QVERIFY(multi);
    m_Item->SelectAll();
    XSwPiperDiagramDialog* single = openSingle(m_WellIDs.at(0));
    QVERIFY(single);
    multi->resize(1000, 640);
    single->resize(1000, 640);
    QCoreApplication::processEvents();
    const QImage multiImage = multi->grab().toImage();
    const QImage singleImage = single->grab().toImage();
    QVERIFY(!multiImage.isNull() && !singleImage.isNull());
    // Every listed well's colour is in the diagram.
    const QImage plot = multi->m_Plot->grab().toImage();
    for (const QString& id : listedWells()) {
        const QRgb colour = data()->m_Wells[id].PiperColor.rgb();
        QVERIFY2(ImagePixels::contains(plot, colour), qPrintable(id));
    }
    saveScreenshot(multiImage, QStringLiteral("wellpiper-multiple.png"));
    saveScreenshot(singleImage, QStringLiteral("wellpiper-single.png"));
    single->m_ViewTabs->m_TabWidget->setCurrentIndex(1);
    saveScreenshot(single, QStringLiteral("wellpiper-single-data.png"));
}

QTEST_MAIN(TestWellPiper)
#include "tst_wellpiper.moc"
