// The station collection's Piper diagrams in a shown main window through the local data service:
// the station menu's entries and titles, the multiple-station dialog's form and its rows kept in
// step with the selection, removals, legend classes, display settings and the time period, the
// labels, the colour ramps, the single-station headers, the picks each dialog ignores, the two
// exports and a picture.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"
#include "support/SharedMainWindow.h"
#include "support/TestTimePeriod.h"
#include "support/ImagePixels.h"
#include "support/PaintCounter.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "charts/ComboBoxDelegate.h"
#include "charts/PiperSampleSetting.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/XDialogSettings.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationSettingTable.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "service/DBPiperDiagramData.h"
#include "service/SWStationData.h"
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

class TestStationPiper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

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

private:
    void pickStation(const QString& stationID);
    XMsPiperDiagramDialog* openMulti(const QString& picked);
    XSsPiperDiagramDialog* openSingle(const QString& picked);
    QStringList listedStations() const;
    int usageLines(const QString& tag) const;
    int sampleFetches(const QString& stationID) const;
    ZSWStationData* data() const { return m_Item->m_CollectionData; }
    SWStationData& station(const QString& id) const { return data()->m_Stations[id]; }

    StationTestService m_Service;
    SharedMainWindow m_Windows;
    Mainform* m_Window = nullptr;
    std::unique_ptr<PromptRecorder> m_Prompts;
    QTemporaryDir m_Folder;
    // Demo stations with major-ion samples (1 to 3 stream gauges, 4 a canal gauge): the first two
    // selected.
    const QStringList m_StationIDs { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4") };
    XSWStationItem* m_Item = nullptr;
};

void TestStationPiper::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    m_Service.fillStationLists();
    m_Service.signIn({});
    TestTimePeriod::add(*m_Service.app, 999, 0.0, 1e15);
    m_Service.answerStationChoice();
}

void TestStationPiper::init()
{
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
    m_Service.app->m_TimePeriodID = 999;
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Window = &m_Windows.show(*m_Service.app);
    m_Item = m_Service.addStations(m_StationIDs);
    QVERIFY(m_Item);
    QCOMPARE(data()->m_Stations.size(), m_StationIDs.size());
    for (const QString& id : m_StationIDs.mid(0, 2))
        data()->SetSiteSelected(id, true);
}

void TestStationPiper::cleanup()
{
    m_Item = nullptr;
    m_Windows.empty(*m_Service.app, { m_Service.app->m_SWStationFolder });
    m_Prompts.reset();
}

void TestStationPiper::pickStation(const QString& stationID)
{
    // The collection draws its stations, and so keeps a pick, only at a close enough scale.
    const SWStationData& picked = station(stationID);
    m_Service.app->m_Canvas->jumpTo(picked.MapX, picked.MapY, 2000.0);
    m_Item->FeaturePicked(stationID, -1);
}

XMsPiperDiagramDialog* TestStationPiper::openMulti(const QString& picked)
{
    pickStation(picked);
    m_Item->DisplayMsPiperDiagram();
    // A dialog opened without a picked station stays empty: only a built one counts.
    XMsPiperDiagramDialog* dialog = m_Item->m_MsPiperDialog;
    return dialog && dialog->m_ControlTable ? dialog : nullptr;
}

XSsPiperDiagramDialog* TestStationPiper::openSingle(const QString& picked)
{
    pickStation(picked);
    m_Item->DisplaySsPiperDiagram();
    XSsPiperDiagramDialog* dialog = m_Item->m_SsPiperDialog;
    return dialog && dialog->m_ControlTable ? dialog : nullptr;
}

QStringList TestStationPiper::listedStations() const
{
    QStringList ids;
    XMsPiperDiagramDialog* dialog = m_Item->m_MsPiperDialog;
    for (int row = 0; dialog && row < dialog->m_ControlTable->rowCount(); ++row)
        ids << dialog->getSiteID(row);
    return ids;
}

// How often the service was asked for a station's samples (its request log).
int TestStationPiper::sampleFetches(const QString& stationID) const
{
    return m_Service.service.operationsReceiving(stationID).count(QStringLiteral("GetNumberofSWSamples"));
}

int TestStationPiper::usageLines(const QString& tag) const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1'").arg(tag))
        .size();
}

void TestStationPiper::menuOpensBothDialogs()
{
    pickStation(m_StationIDs.at(0));
    QCOMPARE(m_Item->pickedStationOfThisLayer(), m_StationIDs.at(0));
    const int singleLogged = usageLines(QStringLiteral("XSWStationItem::DisplaySsPiperDiagram"));
    const int multiLogged = usageLines(QStringLiteral("XSWStationItem::DisplayMsPiperDiagram"));
    for (const QString& entry :
        { QStringLiteral("Individual Stations"), QStringLiteral("Multiple Selected Stations") }) {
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
        m_Item->mapFeatureMenu(m_StationIDs.at(0));
        QCoreApplication::processEvents();
        QVERIFY(icon);
        QCOMPARE(entries, QStringList({ "Individual Stations", "Multiple Selected Stations" }));
    }
    const QString name = data()->m_Name;
    QPointer<XSsPiperDiagramDialog> single = m_Item->m_SsPiperDialog.data();
    QPointer<XMsPiperDiagramDialog> multi = m_Item->m_MsPiperDialog.data();
    QVERIFY(single && multi);
    QVERIFY(single->m_ControlTable && multi->m_ControlTable);
    QCOMPARE(single->windowTitle(), QStringLiteral("Single-Station Piper Diagram [%1]").arg(name));
    QCOMPARE(multi->windowTitle(), QStringLiteral("Multiple-Station Piper Diagram [%1]").arg(name));
    QCOMPARE(multi->parentWidget(), static_cast<QWidget*>(m_Window));
    QVERIFY(single->isVisible() && multi->isVisible() && !multi->isModal() && !single->isModal());
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::DisplaySsPiperDiagram")), singleLogged + 1);
    QCOMPARE(usageLines(QStringLiteral("XSWStationItem::DisplayMsPiperDiagram")), multiLogged + 1);

    // A second opening shows the same dialogs.
    m_Item->DisplayMsPiperDiagram();
    m_Item->DisplaySsPiperDiagram();
    QCOMPARE(m_Item->m_MsPiperDialog.data(), multi.data());
    QCOMPARE(m_Item->m_SsPiperDialog.data(), single.data());

    // The dialogs follow the layer's visibility and are deleted after their closing.
    m_Item->Hide(false);
    QVERIFY(!single->isVisible() && !multi->isVisible());
    m_Item->Show(false);
    QVERIFY(single->isVisible() && multi->isVisible());
    multi->close();
    QVERIFY(!m_Item->m_MsPiperDialog);
    QVERIFY(multi);
    QTRY_VERIFY(!multi);
    single->OK_Clicked();
    QVERIFY(!m_Item->m_SsPiperDialog);
    QTRY_VERIFY(!single);
    // The item takes its open dialogs along.
    QPointer<XMsPiperDiagramDialog> again = openMulti(m_StationIDs.at(0));
    QPointer<XSsPiperDiagramDialog> singleAgain = openSingle(m_StationIDs.at(0));
    QVERIFY(again && singleAgain);
    delete m_Item;
    m_Item = nullptr;
    QVERIFY(!again && !singleAgain);
}

void TestStationPiper::multiStationForm()
{
    pickStation(m_StationIDs.at(0));
    {
        // Only the picked station's samples are fetched while setting up; the plot fetches the others.
        const int pickedFetches = sampleFetches(m_StationIDs.at(0));
        const int otherFetches = sampleFetches(m_StationIDs.at(1));
        XMsPiperDiagramDialog setUp(nullptr, m_Item, Qt::WindowFlags());
        QVERIFY(setUp.m_ControlTable);
        QCOMPARE(sampleFetches(m_StationIDs.at(0)), pickedFetches + 1);
        QCOMPARE(sampleFetches(m_StationIDs.at(1)), otherFetches);
    }
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(dialog->m_CallerID, 3123);
    QCOMPARE(listedStations(), m_StationIDs.mid(0, 2));
    QStringList headers;
    QList<int> widths;
    for (int column = 0; column < dialog->m_ControlTable->columnCount(); ++column) {
        const QTableWidgetItem* header = dialog->m_ControlTable->horizontalHeaderItem(column);
        headers << header->text();
        widths << dialog->m_ControlTable->columnWidth(column);
        QVERIFY2(header->toolTip().isEmpty(), qPrintable(header->text()));
    }
    QCOMPARE(headers, QStringList({ "", "", "Symbol Color", "Symbol", "Station ID", "Station Name", "Comments" }));
    // The icon columns keep the header's least width.
    QCOMPARE(widths.mid(XPiperDiagramDialog::ColorColumn), QList<int>({ 85, 85, 80, 85, 80 }));
    QCOMPARE(dialog->m_ControlTable->item(0, XPiperDiagramDialog::SiteNameColumn)->text(),
        station(m_StationIDs.at(0)).Name);
    // "Random" and 55 ramps, no tool tip, the collection's ramp current.
    QCOMPARE(dialog->cbSymbolColor->count(), 56);
    QVERIFY(dialog->cbSymbolColor->toolTip().isEmpty());
    QCOMPARE(dialog->cbSymbolColor->currentIndex(), data()->m_MultiStationPiperOptions.m_SymbolColorRamp);
    QVERIFY(dialog->m_SiteDataCache.contains(m_StationIDs.at(0)));
    QVERIFY(dialog->m_DataModel->rowCount() > 0);
    QCOMPARE(dialog->m_ControlTable->currentRow(), 0);

    // The cells spell kind 6 "Filled Triangle"; the header's choice keeps "Fiiled Triangle".
    auto* symbols = qobject_cast<ComboBoxDelegate*>(
        dialog->m_ControlTable->itemDelegateForColumn(XPiperDiagramDialog::SymbolColumn));
    QVERIFY(symbols);
    QCOMPARE(symbols->displayText(6, QLocale()), QStringLiteral("Filled Triangle"));
    QCOMPARE(dialog->m_SymbolNames.at(6), QStringLiteral("Fiiled Triangle"));
    m_Prompts->itemAnswers.enqueue(QStringLiteral("Fiiled Triangle"));
    dialog->ControlTableHeaderClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(m_Prompts->itemRequests.last().title, QStringLiteral("Curve Symbol"));
    QCOMPARE(m_Prompts->itemRequests.last().items.at(6), QStringLiteral("Fiiled Triangle"));
    for (const QString& id : m_StationIDs.mid(0, 2))
        QCOMPARE(station(id).PiperSymbol, 6);

    // A comment edit reaches the station's record.
    dialog->m_ControlTable->item(1, XPiperDiagramDialog::CommentsColumn)->setText(QStringLiteral("turbid"));
    QCOMPARE(station(m_StationIDs.at(1)).PiperComment, QStringLiteral("turbid"));

    // The options name the legend's station columns.
    QStringList legendTexts;
    answerModal<swPiperDiagramOptions>(this, [&](swPiperDiagramOptions* options) {
        legendTexts << options->cbShowID->text() << options->cbShowSampleDate->text();
        options->reject();
    });
    QTest::mouseClick(dialog->pbOptions, Qt::LeftButton);
    QCOMPARE(legendTexts, QStringList({ "Show Station ID", "Show Station Name" }));

    // Without a current row the map buttons ask for a station.
    dialog->m_ControlTable->setCurrentCell(-1, -1);
    QTest::mouseClick(dialog->pbGoto, Qt::LeftButton);
    QTest::mouseClick(dialog->pbPanto, Qt::LeftButton);
    QCOMPARE(m_Prompts->texts(), QStringList({ "Select a station first!", "Select a station first!" }));
}

void TestStationPiper::selectionAddsRowWithoutRepaint()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QVERIFY(!dialog->m_Plot->grab().isNull());
    QCoreApplication::processEvents();
    const QString added = m_StationIDs.at(2);
    station(added).Selected = true;
    PaintCounter paints(dialog->m_Plot);
    const int fetches = sampleFetches(added);
    m_Service.app->m_Modified = false;
    QVERIFY(dialog->AddStation(added));
    QVERIFY(m_Service.app->m_Modified);
    QVERIFY(!dialog->AddStation(added));
    QVERIFY(!dialog->AddStation(QStringLiteral("777")));
    QCOMPARE(listedStations(), m_StationIDs.mid(0, 3));
    QCoreApplication::processEvents();
    // No repaint and no fetch until the caller repaints; that paint fetches the samples.
    QCOMPARE(paints.paints, 0);
    QCOMPARE(sampleFetches(added), fetches);
    QVERIFY(!dialog->m_SiteDataCache.contains(added));
    dialog->m_Plot->repaint();
    QCOMPARE(sampleFetches(added), fetches + 1);
    QVERIFY(dialog->m_SiteDataCache.contains(added));
    // RemoveStation without dropData does not repaint either, and keeps the samples.
    paints.paints = 0;
    QVERIFY(dialog->RemoveStation(added, false));
    QCoreApplication::processEvents();
    QCOMPARE(paints.paints, 0);
    QVERIFY(dialog->m_SiteDataCache.contains(added));
}

void TestStationPiper::hiddenLayerDropsWaitingRowPick()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QSignalSpy picks(dialog, &XPiperViewerDialog::FeaturePickedSignal);
    // A row change picks its station after a pause; the layer goes off the map meanwhile.
    dialog->m_ControlTable->setCurrentCell(1, XPiperDiagramDialog::SiteIdColumn);
    QVERIFY(dialog->m_UpdateTimer->isActive());
    m_Item->Hide(true);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->m_UpdateTimer->isActive());
    QTest::qWait(dialog->m_UpdateDelayMs + 100);
    QCOMPARE(picks.count(), 0);

    // Shown again, a row change picks as before.
    m_Item->Show(true);
    QVERIFY(dialog->isVisible());
    dialog->m_ControlTable->setCurrentCell(0, XPiperDiagramDialog::SiteIdColumn);
    dialog->m_ControlTable->setCurrentCell(1, XPiperDiagramDialog::SiteIdColumn);
    QTRY_COMPARE(picks.count(), 1);
    QCOMPARE(picks.first().first().toString(), m_StationIDs.at(1));
}

void TestStationPiper::multiStationFollowsSelection_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("listed");    // indexes into the four stations, in row order
    QTest::newRow("select one station") << "select one" << QStringList { "0", "1", "2" };
    QTest::newRow("deselect one station") << "deselect one" << QStringList { "1" };
    QTest::newRow("rectangle around a station") << "band" << QStringList { "0", "1", "3" };
    QTest::newRow("select all") << "select all" << QStringList { "0", "1", "2", "3" };
    QTest::newRow("deselect all") << "deselect all" << QStringList {};
}

void TestStationPiper::multiStationFollowsSelection()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, listed);
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    // The first station's samples are kept whatever leaves the table.
    DBPiperDiagramData* kept = dialog->m_SiteDataCache.value(m_StationIDs.at(0));
    QVERIFY(kept);
    PaintCounter paints(dialog->m_Plot);
    if (operation == "select one") {
        m_Item->m_CurrentSWStationID = m_StationIDs.at(2);
        m_Item->SelectSWStation();
        // The newly selected station's row becomes current.
        QCOMPARE(dialog->getSiteID(dialog->m_ControlTable->currentRow()), m_StationIDs.at(2));
    } else if (operation == "deselect one") {
        m_Item->m_CurrentSWStationID = m_StationIDs.at(0);
        m_Item->DeselectSWStation();
    } else if (operation == "band") {
        const SWStationData& inBand = station(m_StationIDs.at(3));
        m_Item->selectSites(inBand.MapX - 1.0, inBand.MapX + 1.0, inBand.MapY - 1.0, inBand.MapY + 1.0);
    } else if (operation == "select all") {
        m_Item->SelectAll();
    } else {
        m_Item->DeselectAll();
    }
    QStringList expected;
    for (const QString& index : listed)
        expected << m_StationIDs.at(index.toInt());
    QCOMPARE(listedStations(), expected);
    QCOMPARE(dialog->m_SiteDataCache.value(m_StationIDs.at(0)), kept);
    const int fetches = sampleFetches(m_StationIDs.at(0));
    QCOMPARE(dialog->GetStationData(m_StationIDs.at(0)), kept);
    QCOMPARE(sampleFetches(m_StationIDs.at(0)), fetches);
    QCOMPARE(dialog->pbExport->isEnabled(), !expected.isEmpty());
    QCOMPARE(dialog->pbSave->isEnabled(), !expected.isEmpty());
    // The item repainted the plot, which fetches the listed stations' samples as it paints.
    QTRY_VERIFY(paints.paints > 0);
    for (const QString& id : expected)
        QVERIFY2(dialog->m_SiteDataCache.contains(id), qPrintable(id));
    QVERIFY(m_Prompts->texts().isEmpty());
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
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QVERIFY(!dialog->m_Plot->grab().isNull());
    QVERIFY(dialog->m_SiteDataCache.contains(m_StationIDs.at(1)));
    const int shownSamples = dialog->m_DataModel->rowCount();
    const QString shownLabel = dialog->m_DataLabel->text();
    QVERIFY(shownSamples > 0 && !shownLabel.isEmpty());
    PaintCounter paints(dialog->m_Plot);
    QStringList gone;
    m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
    if (operation == "one") {
        m_Item->m_CurrentSWStationID = m_StationIDs.at(0);
        m_Item->RemoveSWStation();
        gone << m_StationIDs.at(0);
    } else {
        m_Item->RemoveSelectedStations();
        gone = m_StationIDs.mid(0, 2);
    }
    QStringList left = m_StationIDs.mid(0, 2);
    for (const QString& id : gone)
        left.removeAll(id);
    QCOMPARE(listedStations(), left);
    // The plot is repainted without the removed stations.
    QTRY_VERIFY(paints.paints > 0);
    for (const QString& id : gone) {
        // Removed stations' samples are dropped: asking for them fetches them again.
        QVERIFY2(!dialog->m_SiteDataCache.contains(id), qPrintable(id));
        const int fetches = sampleFetches(id);
        QVERIFY(dialog->GetStationData(id));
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

void TestStationPiper::legendClassOffAndOn()
{
    // Stations 1 to 3 are stream gauges, the first legend row; station 4 is selected too.
    data()->SetSiteSelected(m_StationIDs.at(3), true);
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(3));
    QVERIFY(dialog);
    QCOMPARE(listedStations(), m_StationIDs.mid(0, 2) + QStringList { m_StationIDs.at(3) });
    QVERIFY(!dialog->m_Plot->grab().isNull());
    QCOMPARE(m_Item->viewerSet()->openViewerCount(), 1);
    auto* row = dynamic_cast<XSWStationSymbolCheckListItem*>(m_Item->child(0));
    QVERIFY(row && row->isChecked());
    row->setCheckState(0, Qt::Unchecked);
    QCOMPARE(listedStations(), QStringList { m_StationIDs.at(3) });
    for (const QString& id : m_StationIDs.mid(0, 2))
        QVERIFY2(dialog->m_SiteDataCache.contains(id), qPrintable(id));
    row->setCheckState(0, Qt::Checked);
    QCOMPARE(listedStations(), QStringList { m_StationIDs.at(3) } + m_StationIDs.mid(0, 2));
}

void TestStationPiper::displaySettings()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QVERIFY(!dialog->m_Plot->grab().isNull());
    // A station hidden by the display settings loses its row (samples kept) and comes back at the end.
    station(m_StationIDs.at(0)).Displayed = false;
    m_Item->viewerSet()->synchronizeStations();
    QCOMPARE(listedStations(), QStringList { m_StationIDs.at(1) });
    QVERIFY(dialog->m_SiteDataCache.contains(m_StationIDs.at(0)));
    QVERIFY(dialog->m_Built);
    station(m_StationIDs.at(0)).Displayed = true;
    m_Item->viewerSet()->synchronizeStations();
    QCOMPARE(listedStations(), QStringList({ m_StationIDs.at(1), m_StationIDs.at(0) }));

    // A legend change in the setting table brings in a selection made behind the dialog's back.
    station(m_StationIDs.at(2)).Selected = true;
    auto* table = qobject_cast<XSWStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    auto* legend = qobject_cast<QComboBox*>(table->cellWidget(XSWStationSettingTable::LegendRow, 1));
    QVERIFY(legend);
    legend->setCurrentIndex(data()->m_LegendClassification == 0 ? 1 : 0);
    QVERIFY(listedStations().contains(m_StationIDs.at(2)));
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
    const QString id = m_StationIDs.at(0);
    XMsPiperDiagramDialog* multi = openMulti(id);
    XSsPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    const DBPiperDiagramData* multiData = multi->m_SiteDataCache.value(id);
    const DBPiperDiagramData* singleData = single->m_SiteDataCache.value(id);
    QVERIFY(multiData && singleData);
    const int all = int(singleData->m_Records.size());
    QVERIFY(all > 2);
    QCOMPARE(single->m_ControlTable->rowCount(), all);
    QCOMPARE(single->m_DataModel->rowCount(), all);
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
    m_Item->m_Folder->setTimePeriod(half->m_TimePeriodID);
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

void TestStationPiper::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");     // %1 the station ID
    QTest::newRow("no name") << "" << "Station ID = [%1]  ";
    QTest::newRow("name na") << "na" << "Station ID = [%1]  ";
    QTest::newRow("name NA") << "NA" << "Station ID = [%1]  ";
    QTest::newRow("simplified name") << " Butte  Creek " << "Station ID = [%1]  Station Name = [Butte Creek]";
}

void TestStationPiper::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    const QString id = m_StationIDs.at(0);
    XMsPiperDiagramDialog* multi = openMulti(id);
    XSsPiperDiagramDialog* single = openSingle(id);
    QVERIFY(multi && single);
    station(id).Name = name;
    multi->SetCurrentStation(id, true);
    single->SetCurrentStation(id, true);
    QCOMPARE(multi->m_DataLabel->text(), label.arg(id));
    QCOMPARE(single->m_DataLabel.text(), label.arg(id));
    // Unforced, the station already shown is not loaded again.
    single->m_DataLabel.clear();
    single->SetCurrentStation(id, false);
    QVERIFY(single->m_DataLabel.text().isEmpty());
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
    const QString id = m_StationIDs.at(0);
    XPiperViewerDialog* dialog = multiple ? static_cast<XPiperViewerDialog*>(openMulti(id)) : openSingle(id);
    QVERIFY(dialog);
    m_Service.app->m_Modified = false;
    dialog->cbSymbolColor->setCurrentIndex(7);
    emit dialog->cbSymbolColor->activated(7);
    QVERIFY(m_Service.app->m_Modified);
    if (multiple) {
        // Both stations take the ramp's first and middle colours.
        QCOMPARE(station(m_StationIDs.at(0)).PiperColor, dialog->GetSymbolColors(0, 2));
        QCOMPARE(station(m_StationIDs.at(1)).PiperColor, dialog->GetSymbolColors(1, 2));
    } else {
        // The station keeps the choice for its samples, in the saved record's carried integer.
        QCOMPARE(station(id).m_PiperColorRamp, 7);
        auto* single = m_Item->m_SsPiperDialog.data();
        const QString first = single->SampleIdOfRow(0);
        QCOMPARE(data()->m_PiperSampleSettings.value(first).m_Color,
            dialog->GetSymbolColors(0, single->m_ControlTable->rowCount()));
        // A dialog opened again for the station takes its ramp back.
        single->OK_Clicked();
        QTRY_VERIFY(!m_Item->m_SsPiperDialog);
        XSsPiperDiagramDialog* again = openSingle(id);
        QVERIFY(again);
        QCOMPARE(again->cbSymbolColor->currentIndex(), 7);
    }
}

void TestStationPiper::singleStationHeaders()
{
    XSsPiperDiagramDialog* dialog = openSingle(m_StationIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(dialog->m_CallerID, 5);
    QCOMPARE(dialog->m_ControlTable->columnWidth(XIndividualSitePiperDiagramDialog::CommentsColumn), 100);
    const int rows = dialog->m_ControlTable->rowCount();
    QVERIFY(rows > 1);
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
    XMsPiperDiagramDialog* multi = openMulti(m_StationIDs.at(0));
    XSsPiperDiagramDialog* single = openSingle(m_StationIDs.at(0));
    QVERIFY(multi && single);
    const QString other = m_StationIDs.at(1);
    emit m_Item->FeaturePickedSignal(other.toInt(), 3123);
    QCOMPARE(multi->m_CurrentSiteID, m_StationIDs.at(0));
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(single->m_Plot->m_SiteID, other);
    QCOMPARE(single->m_DataLabel.text(),
        QStringLiteral("Station ID = [%1]  Station Name = [%2]").arg(other, station(other).Name.simplified()));
    emit m_Item->FeaturePickedSignal(m_StationIDs.at(2).toInt(), 5);
    QCOMPARE(single->m_CurrentSiteID, other);
    QCOMPARE(multi->m_CurrentSiteID, m_StationIDs.at(2));

    // The multiple-station dialog's row change picks the station on the map with caller 3123.
    QSignalSpy picks(multi, &XPiperViewerDialog::FeaturePickedSignal);
    multi->m_UpdateDelayMs = 0;
    multi->m_ControlTable->setCurrentCell(1, 0);
    QTRY_COMPARE(picks.count(), 1);
    QCOMPARE(picks.at(0), QVariantList({ multi->getSiteID(1), 3123 }));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, multi->getSiteID(1));
}

void TestStationPiper::multiStationExport()
{
    XMsPiperDiagramDialog* dialog = openMulti(m_StationIDs.at(0));
    QVERIFY(dialog);
    QCOMPARE(listedStations(), m_StationIDs.mid(0, 2));
    // A sample comment outside Latin-1 is written as every other text.
    const QString comment = QStringLiteral("Trübung ≥ 5 NTU — 濁り");
    DBPiperDiagramData* samples = dialog->GetStationData(m_StationIDs.at(1));
    QVERIFY(samples && !samples->m_Records.empty());
    samples->m_Records.front().Comments = comment;
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("stations.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), m_StationIDs.mid(0, 2));
    for (int sheet = 0; sheet < 2; ++sheet) {
        const QString id = m_StationIDs.at(sheet);
        QCOMPARE(book.cell(sheet, 2, 0).text, QStringLiteral("Station ID"));
        QCOMPARE(book.cell(sheet, 2, 1).text, id);
        QCOMPARE(book.cell(sheet, 3, 0).text, QStringLiteral("Station Name"));
        QCOMPARE(book.cell(sheet, 3, 1).text, station(id).Name.simplified());
        QCOMPARE(book.cell(sheet, 5, 0).text, QStringLiteral("Sample ID"));
        QCOMPARE(book.cell(sheet, 5, 26).text, QStringLiteral("Comments"));
        QCOMPARE(book.rows(sheet).last(), 5 + int(dialog->GetStationData(id)->m_Records.size()));
    }
    QCOMPARE(book.cell(1, 6, 0).text, QString::number(samples->m_Records.front().SampleID));
    QCOMPARE(book.cell(1, 6, 26).text, comment);
    QCOMPARE(urls.urls.size(), 1);
}

void TestStationPiper::singleStationExport()
{
    const QString id = m_StationIDs.at(1);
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
    QCOMPARE(book.cell(0, 3, 1).text, station(id).Name.simplified());
    QCOMPARE(book.cell(0, 5, 0).text, QStringLiteral("Sample ID"));
    QCOMPARE(book.rows(0).last(), 5 + dialog->m_DataModel->rowCount());
    QCOMPARE(urls.urls.size(), 1);
}

void TestStationPiper::screenshot()
{
    XMsPiperDiagramDialog* multi = openMulti(m_StationIDs.at(0));
    QVERIFY(multi);
    m_Item->SelectAll();
    XSsPiperDiagramDialog* single = openSingle(m_StationIDs.at(0));
    QVERIFY(single);
    multi->resize(1000, 640);
    single->resize(1000, 640);
    QCoreApplication::processEvents();
    const QImage multiImage = multi->grab().toImage();
    const QImage singleImage = single->grab().toImage();
    QVERIFY(!multiImage.isNull() && !singleImage.isNull());
    // Every listed station's colour is in the diagram.
    const QImage plot = multi->m_Plot->grab().toImage();
    QCOMPARE(listedStations(), m_StationIDs);
    for (const QString& id : listedStations()) {
        const QRgb colour = station(id).PiperColor.rgb();
        QVERIFY2(ImagePixels::contains(plot, colour), qPrintable(id));
    }
    saveScreenshot(multiImage, QStringLiteral("stationpiper-multiple.png"));
    saveScreenshot(singleImage, QStringLiteral("stationpiper-single.png"));
    single->m_ViewTabs->m_TabWidget->setCurrentIndex(1);
    saveScreenshot(single, QStringLiteral("stationpiper-single-data.png"));
}

QTEST_MAIN(TestStationPiper)
#include "tst_stationpiper.moc"
