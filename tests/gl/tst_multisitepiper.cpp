// The multi-site Piper diagram of a Piper layer in a shown main window,
// through the local data service: opening from a picked site, the downloads,
// the debounced row picks and the picks from the map and the plot, edits that
// spread over selected rows, header clicks and the colour ramp, the buttons,
// the saved geometry, and the rows following the layer's selection.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PiperTestLayer.h"
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/TestPaths.h"
#include "support/Screenshot.h"
#include "support/TestTimePeriod.h"
#include "support/ImagePixels.h"
#include "support/PiperLayerFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XColorPicker.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectList.h"
#include "framework/colorRamp.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/XPiperSymbolCheckListItem.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "platform/QtColorPicker.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Qt Test class whose private slots are the tests; the service, m_Item, openLayer and closeLayer
// used throughout come from PiperLayerFixture, and the helpers below work on the open layer's
// sites and on the dialog held in m_Dialog.
class TestMultiSitePiper : public QObject, public PiperLayerFixture
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before all tests, init before and cleanup after each test
    // (each data row included), and cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each _data slot adds named rows; Qt Test runs the test of the same name once per row, and
    // QFETCH reads that row's values.
    void openFromPickedSite_data();
    void openFromPickedSite();
    void siteMenuOpensDialog();
    void downloadProgress_data();
    void downloadProgress();
    void quickRowMovesPickOnce();
    void plotAndMapPicks();
    void editsSpreadOverSelectedRows_data();
    void editsSpreadOverSelectedRows();
    void rampColoursSelectedRows();
    void headerSortKeepsCurrentSite();
    void headerColourAndSymbol();
    void commentEdit();
    void buttonsFollowRowCount();
    void geometryKeys_data();
    void geometryKeys();
    void dropDataFetchesAgain_data();
    void dropDataFetchesAgain();
    void followsLayerSelection();
    void removeSiteEmptiesDataTab();
    void legendEntriesTakeKindOut();
    void dialogFollowsLayerVisibility();
    void zoomWithoutCurrentRow();
    void optionsAndPrint();
    void screenshot();

private:
    // Selects the first count sites of the kind (any kind for -1) and returns their ids.
    QStringList selectSites(int count, int kind = -1);
    // Picks the site on the map and opens the dialog.
    XPiperDiagramDialog* open(const QString& pickedID);
    // Linear scan through getSiteID, so the answer follows the rows after any sort; -1 when the
    // site has no row.
    int rowOf(const QString& siteID) const;
    QStringList rowIDs() const;
    void selectRows(const QList<int>& rows);
    // Returns a reference, so callers change the layer's own site in place; pass an id already in
    // m_Sites, since the map's operator[] adds an entry for an unknown key.
    PiperSite& site(const QString& id) { return m_Item->m_PiperData->m_Sites[id]; }
    static void clearGeometry();

    // Not owned by the test: open() and siteMenuOpensDialog set it from the item, and cleanup only
    // resets it.
    XPiperDiagramDialog* m_Dialog = nullptr;
};

void TestMultiSitePiper::initTestCase()
{
    // Started once for the whole run; the time period below is added to its app and stays current
    // for every test.
    startService();
    // Registers period 999 and makes it the app's current period, so each download in these tests
    // is taken for this period.
    TestTimePeriod::add(*m_Service.app, 999, 0.0, 1e15);
    m_Service.app->m_TimePeriodID = 999;
}

void TestMultiSitePiper::init()
{
    // Cleared before every test so each dialog opens without restored geometry; geometryKeys
    // depends on starting from no saved keys.
    clearGeometry();
    openLayer();
    // quickRowMovesPickOnce needs 12 sites, and openFromPickedSite and legendEntriesTakeKindOut
    // need sites of both kind 0 and kind 1.
    QVERIFY(m_Item->m_PiperData->m_Sites.size() >= 12);
    QVERIFY(m_Item->m_PiperData->hasSitesOfKind(0) && m_Item->m_PiperData->hasSitesOfKind(1));
    // Distinct names and colours, so that the table's sorts and the colour checks tell sites apart.
    int i = 0;
    // Red steps by one per site in map order, e.g. the third site gets (12, 20, 30).
    for (PiperSite& each : m_Item->m_PiperData->m_Sites) {
        each.m_SymbolColor = QColor(10 + i, 20, 30);
        ++i;
    }
}

void TestMultiSitePiper::cleanup()
{
    // Reset first so no test sees a pointer to a dialog that closeLayer may have destroyed.
    m_Dialog = nullptr;
    closeLayer();
}

void TestMultiSitePiper::cleanupTestCase()
{
    stopService();
}

void TestMultiSitePiper::clearGeometry()
{
    // Removing the versioned group drops every saved geometry key (x, y, width, height, sp0) at
    // once.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.remove(XDialogSettings::versionGroup(QStringLiteral("XPiperDiagramDialogGeometry")));
}

QStringList TestMultiSitePiper::selectSites(int count, int kind)
{
    QStringList ids;
    for (PiperSite& each : m_Item->m_PiperData->m_Sites) {
        // Checked before the kind filter, so count 0 returns no ids and a count larger than the
        // matching sites returns fewer; callers check the size where it matters.
        if (ids.size() == count)
            break;
        // kind -1 skips the filter and takes sites of any kind in map order.
        if (kind >= 0 && each.m_Kind != kind)
            continue;
        // Marks the layer's site directly; earlier selections are not cleared, so two calls add
        // up, as in legendEntriesTakeKindOut (two wells plus two stations make four rows).
        each.m_Selected = true;
        ids << each.m_ID;
    }
    return ids;
}

XPiperDiagramDialog* TestMultiSitePiper::open(const QString& pickedID)
{
    // Caller -1 is a plain map pick; it makes the site current before the dialog is built, so that
    // site's row becomes the current one.
    m_Item->FeaturePicked(pickedID, -1);
    // Creates the dialog, or raises it when one is already up.
    m_Item->DisplayPiperDiagram();
    m_Dialog = m_Item->m_PiperDialog;
    if (m_Dialog)
        m_Dialog->m_UpdateDelayMs = 20;
    // Null when no dialog came up; callers wrap open in QVERIFY.
    return m_Dialog;
}

int TestMultiSitePiper::rowOf(const QString& siteID) const
{
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row) {
        if (m_Dialog->getSiteID(row) == siteID)
            return row;
    }
    return -1;
}

QStringList TestMultiSitePiper::rowIDs() const
{
    QStringList ids;
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row)
        ids << m_Dialog->getSiteID(row);
    return ids;
}

void TestMultiSitePiper::selectRows(const QList<int>& rows)
{
    XTableWidget* table = m_Dialog->m_ControlTable;
    // Cleared first so that only the given rows are selected; each range spans all
    // ControlColumnCount columns, so whole rows are selected.
    table->clearSelection();
    for (int row : rows)
        table->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, XPiperDiagramDialog::ControlColumnCount - 1), true);
}

void TestMultiSitePiper::openFromPickedSite_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    // The name's outer spaces and the inner run of spaces become single spaces in the label: "
    // North   field " shows as "North field".
    QTest::newRow("a named well") << 0 << QStringLiteral("  North   field ") << QStringLiteral("Well ID = [%1]  Well Name = [North field]");
    // An empty name still gives the brackets, with nothing between them.
    QTest::newRow("a nameless well") << 0 << QString() << QStringLiteral("Well ID = [%1]  Well Name = []");
    QTest::newRow("a station") << 1 << QStringLiteral("Creek") << QStringLiteral("Station ID = [%1]  Station Name = [Creek]");
}

void TestMultiSitePiper::openFromPickedSite()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, label);
    // Three sites of one kind; the middle one is picked, so it sits in row 1 with rows listed in
    // map order.
    const QStringList ids = selectSites(3, kind);
    QCOMPARE(ids.size(), 3);
    site(ids.at(1)).m_Name = name;
    QVERIFY(open(ids.at(1)));
    QCOMPARE(m_Dialog->windowTitle(), QStringLiteral("Multisite Piper Diagram [") + m_Item->m_PiperData->m_Name + "]");
    QVERIFY(m_Dialog->isVisible());
    QCOMPARE(rowIDs(), ids);
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 1);
    QCOMPARE(m_Dialog->m_CurrentSiteID, ids.at(1));
    // %1 is filled with the id minus its first character.
    QCOMPARE(m_Dialog->m_DataLabel->text(), label.arg(ids.at(1).mid(1)));
    // The site's samples of the period fill "Data"; every listed site was downloaded at the opening.
    const DBPiperDiagramData* data = m_Dialog->m_SiteDataCache.value(ids.at(1));
    QVERIFY(data);
    QVERIFY(!data->m_Records.empty());
    QCOMPARE(m_Dialog->m_DataModel->rowCount(), int(data->m_Records.size()));
    // All three selected sites were downloaded, not only the picked one.
    QCOMPARE(m_Dialog->m_SiteDataCache.size(), 3);
    QCOMPARE(m_Dialog->m_Plot->m_CurrentSiteID, ids.at(1));
    // The table's columns and what a row holds.
    XTableWidget* table = m_Dialog->m_ControlTable;
    // Seven columns, with the site id in the fifth (index 4).
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Site ID"));
    // A new row is switched on (1) and its symbol cell holds the site's m_SymbolKind as text.
    QCOMPARE(table->item(1, XPiperDiagramDialog::OnColumn)->data(Qt::EditRole).toInt(), 1);
    QCOMPARE(table->item(1, XPiperDiagramDialog::SymbolColumn)->data(Qt::EditRole).toString(),
        QString::number(site(ids.at(1)).m_SymbolKind));
    QVERIFY(!m_Dialog->cbIncludeDubious->isVisible());
    // Index of the ramp combo follows the layer's saved m_SymbolColorRamp option.
    QCOMPARE(m_Dialog->cbSymbolColor->count(), 59);
    QCOMPARE(m_Dialog->cbSymbolColor->currentIndex(), m_Item->m_PiperData->m_MultiSiteOptions.m_SymbolColorRamp);
    // A second display brings up the same dialog.
    m_Item->DisplayPiperDiagram();
    QCOMPARE(m_Item->m_PiperDialog.data(), m_Dialog);
}

void TestMultiSitePiper::siteMenuOpensDialog()
{
    const QStringList ids = selectSites(2);
    m_Item->FeaturePicked(ids.at(1), -1);
    // Armed before mapFeatureMenu, since it has to act once the menu is showing.
    MenuProbe::triggerWhenOpen(QStringLiteral("Multiple Selected Sites"));
    m_Item->mapFeatureMenu(ids.at(1));
    // QTRY_VERIFY processes events until the dialog exists, because the menu action runs after the
    // menu call.
    QTRY_VERIFY(m_Item->m_PiperDialog);
    m_Dialog = m_Item->m_PiperDialog;
    QVERIFY(m_Dialog->isVisible());
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 1);
    // 52 is also the caller id the item echoes in picks from the dialog (see
    // quickRowMovesPickOnce).
    QCOMPARE(m_Dialog->m_CallerID, 52);
}

void TestMultiSitePiper::downloadProgress_data()
{
    QTest::addColumn<int>("sites");
    // One site takes the path without progress; two and four check the per-site steps.
    QTest::newRow("one site") << 1;
    QTest::newRow("two sites") << 2;
    QTest::newRow("four sites") << 4;
}

void TestMultiSitePiper::downloadProgress()
{
    QFETCH(int, sites);
    RecordingProgressBar bar;
    // Hidden at the start so the test can see that the dialog hides it again after the downloads.
    bar.setVisible(false);
    XProgressBar* before = m_Service.app->m_ProgressBar;
    // The app's bar is swapped for a recording one during open(), and restored before any check so
    // that a failed check cannot leave the app pointing at this stack object.
    m_Service.app->m_ProgressBar = &bar;
    QStringList seconds;
    // Records the second message at each step, so the list shows the order in which sites were
    // downloaded.
    bar.onStep = [&](int) { seconds << bar.secondMessage(); };
    const QStringList ids = selectSites(sites);
    open(ids.first());
    m_Service.app->m_ProgressBar = before;
    QVERIFY(m_Dialog);
    QCOMPARE(m_Dialog->m_SiteDataCache.size(), sites);
    if (sites == 1) {
        QVERIFY(bar.events.isEmpty());
        QVERIFY(seconds.isEmpty());
        return;
    }
    QCOMPARE(bar.message(), QStringLiteral("Downloading data..."));
    // One step per site, e.g. four sites give four steps and a "second 0/4" event after the second
    // bar is shown.
    QCOMPARE(bar.steps, sites);
    QStringList expected;
    for (const QString& id : ids)
        expected << QStringLiteral("Well/Station ID %1:").arg(id);
    QCOMPARE(seconds, expected);
    QCOMPARE(bar.events.first(), QStringLiteral("second bar shown"));
    QCOMPARE(bar.events.at(1), QStringLiteral("second %1/%2").arg(0).arg(sites));
    QVERIFY(bar.events.contains(QStringLiteral("widget hidden")));
    QVERIFY(!bar.isVisible());
}

void TestMultiSitePiper::quickRowMovesPickOnce()
{
    const QStringList ids = selectSites(12);
    QVERIFY(open(ids.first()));
    // Spies created after open() so the loads and picks of the opening are not counted.
    QSignalSpy loads(m_Dialog->m_DataModel, &QAbstractItemModel::modelReset);
    QSignalSpy picks(m_Item, &XPiperItem::FeaturePickedSignal);
    // 300 ms is longer than ten key clicks take, so all ten row moves fall within a single
    // debounce.
    m_Dialog->m_UpdateDelayMs = 300;
    m_Dialog->m_ControlTable->setFocus();
    // Rows 0 to 10: ten Down keys from row 0 end on row 10 of the twelve.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(m_Dialog->m_ControlTable, Qt::Key_Down);
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 10);
    // No pick yet: the timer is still running after the last key.
    QCOMPARE(picks.count(), 0);
    // Only one pick for the ten moves, and one model reset of "Data".
    QTRY_COMPARE_WITH_TIMEOUT(picks.count(), 1, 5000);
    QVERIFY(!m_Dialog->m_UpdateTimer->isActive());
    QCOMPARE(loads.count(), 1);
    // The item picked the last row's site and echoed the pick with the dialog's caller id.
    QCOMPARE(picks.first().at(0).toString(), ids.at(10));
    QCOMPARE(picks.first().at(1).toInt(), 52);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, ids.at(10));
    QCOMPARE(m_Dialog->m_CurrentSiteID, ids.at(10));
    QCOMPARE(m_Dialog->m_ShownSiteID, ids.at(10));
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 10);
}

void TestMultiSitePiper::plotAndMapPicks()
{
    const QStringList ids = selectSites(5);
    QVERIFY(open(ids.first()));
    // A released symbol of the plot: the item picks it on the map and the pick comes back.
    emit m_Dialog->m_Plot->MouseReleased(ids.at(3));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, ids.at(3));
    QCOMPARE(m_Item->m_PickedSiteID, ids.at(3));
    QCOMPARE(m_Dialog->m_CurrentSiteID, ids.at(3));
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 3);
    // The label shows the id without its first character, as in openFromPickedSite.
    QVERIFY(m_Dialog->m_DataLabel->text().contains(ids.at(3).mid(1)));
    // Applying the pick moved the row without starting a pick of its own.
    QVERIFY(!m_Dialog->m_UpdateTimer->isActive());
    // A pick on the map.
    m_Item->FeaturePicked(ids.at(2), -1);
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 2);
    QCOMPARE(m_Dialog->m_Plot->m_CurrentSiteID, ids.at(2));
    // The dialog's own echo is ignored.
    emit m_Item->FeaturePickedSignal(ids.at(4), 52);
    QCOMPARE(m_Dialog->m_CurrentSiteID, ids.at(2));
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 2);
    // A site without a row: "Data" follows, the current row stays.
    const QString unlisted = m_Item->m_PiperData->m_Sites.lastKey();
    QVERIFY(!ids.contains(unlisted));
    m_Item->FeaturePicked(unlisted, -1);
    QCOMPARE(m_Dialog->m_ShownSiteID, unlisted);
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 2);
}

void TestMultiSitePiper::editsSpreadOverSelectedRows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<int>("expectedChanged");
    // Rows 0 to 4 are selected: an edit on one of them reaches all five, an edit on row 5 or 6
    // only its own row.
    QTest::newRow("on/off on a selected row") << int(XPiperDiagramDialog::OnColumn) << 2 << 5;
    QTest::newRow("on/off on an unselected row") << int(XPiperDiagramDialog::OnColumn) << 6 << 1;
    QTest::newRow("highlight on a selected row") << int(XPiperDiagramDialog::HighlightColumn) << 0 << 5;
    QTest::newRow("symbol on a selected row") << int(XPiperDiagramDialog::SymbolColumn) << 4 << 5;
    QTest::newRow("symbol on an unselected row") << int(XPiperDiagramDialog::SymbolColumn) << 5 << 1;
    QTest::newRow("colour on a selected row") << int(XPiperDiagramDialog::ColorColumn) << 1 << 5;
    QTest::newRow("colour on an unselected row") << int(XPiperDiagramDialog::ColorColumn) << 6 << 1;
}

void TestMultiSitePiper::editsSpreadOverSelectedRows()
{
    QFETCH(int, column);
    QFETCH(int, editedRow);
    QFETCH(int, expectedChanged);
    // Seven sites give two unselected rows, 5 and 6.
    const QStringList ids = selectSites(7);
    QVERIFY(open(ids.first()));
    XTableWidget* table = m_Dialog->m_ControlTable;
    selectRows({ 0, 1, 2, 3, 4 });
    QCOMPARE(m_Dialog->GetSelectedRowCount(), 5);
    const QColor colour(200, 100, 50);
    // Cleared so the check after the edit shows that the edit itself marked the project modified.
    m_Service.app->m_Modified = false;
    switch (column) {
    case XPiperDiagramDialog::OnColumn:
        // Sites start shown (checked), so the edit unchecks; highlight starts off, so that edit
        // checks.
        table->item(editedRow, column)->setData(Qt::CheckStateRole, Qt::Unchecked);
        break;
    case XPiperDiagramDialog::HighlightColumn:
        table->item(editedRow, column)->setData(Qt::CheckStateRole, Qt::Checked);
        break;
    case XPiperDiagramDialog::SymbolColumn:
        // A symbol edit arrives as EditRole text; the count below finds the rows whose kind became
        // 6.
        table->item(editedRow, column)->setData(Qt::EditRole, QStringLiteral("6"));
        break;
    default:
        // The colour column holds an XColorPicker cell widget, not an item, so the edit goes
        // through its setColor.
        qobject_cast<XColorPicker*>(table->cellWidget(editedRow, column))->setColor(colour);
        break;
    }
    QVERIFY(m_Service.app->m_Modified);
    int changed = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const PiperSite& each = site(m_Dialog->getSiteID(row));
        bool isChanged = false;
        switch (column) {
        case XPiperDiagramDialog::OnColumn:
            isChanged = !each.m_Shown;
            QCOMPARE(table->item(row, column)->data(Qt::EditRole).toInt(), isChanged ? 0 : 1);
            break;
        case XPiperDiagramDialog::HighlightColumn:
            isChanged = each.m_Highlighted;
            QCOMPARE(table->item(row, column)->data(Qt::EditRole).toInt(), isChanged ? 1 : 0);
            break;
        case XPiperDiagramDialog::SymbolColumn:
            isChanged = each.m_SymbolKind == 6;
            QCOMPARE(table->item(row, column)->data(Qt::EditRole).toInt(), each.m_SymbolKind);
            break;
        default:
            isChanged = each.m_SymbolColor == colour;
            QCOMPARE(qobject_cast<XColorPicker*>(table->cellWidget(row, column))->m_Picker->currentColor(),
                each.m_SymbolColor);
            break;
        }
        if (isChanged) {
            ++changed;
            // Each changed row must be the edited one, or one of the selected rows 0 to 4 when the
            // edited row is among them.
            QVERIFY(row == editedRow || (editedRow <= 4 && row <= 4));
        }
    }
    QCOMPARE(changed, expectedChanged);
}

void TestMultiSitePiper::rampColoursSelectedRows()
{
    const QStringList ids = selectSites(5);
    QVERIFY(open(ids.first()));
    selectRows({ 1, 2, 4 });
    const int choice = 5;
    // setCurrentIndex alone does not emit activated (Qt emits it only on a user choice), so the
    // signal is emitted by hand below.
    m_Dialog->cbSymbolColor->setCurrentIndex(choice);
    m_Service.app->m_Modified = false;
    const QColor untouched = site(ids.at(3)).m_SymbolColor;
    emit m_Dialog->cbSymbolColor->activated(choice);
    // The ramp is taken at choice - 1, and the jth of n selected rows gets the ramp colour at j /
    // n: the three rows get 0, 1/3 and 2/3.
    const QList<QColor> ramp = colorRamp(choice - 1);
    const int rows[] = { 1, 2, 4 };
    for (int j = 0; j < 3; ++j) {
        const QColor expected = colorRampColor(ramp, float(j) / 3.0f);
        QCOMPARE(site(ids.at(rows[j])).m_SymbolColor, expected);
        // Column 2 is the colour column, whose picker must show the same colour as the site.
        auto* picker = qobject_cast<XColorPicker*>(m_Dialog->m_ControlTable->cellWidget(rows[j], 2));
        QCOMPARE(picker->m_Picker->currentColor(), expected);
    }
    QCOMPARE(site(ids.at(3)).m_SymbolColor, untouched);
    // The sites' colours are saved with the project: the change is one to save.
    QVERIFY(m_Service.app->m_Modified);
    // With one row selected the ramp spreads over every row.
    selectRows({ 0 });
    // Five rows, so the positions are 0, 0.2, 0.4, 0.6 and 0.8, in row order.
    emit m_Dialog->cbSymbolColor->activated(choice);
    for (int j = 0; j < 5; ++j)
        QCOMPARE(site(ids.at(j)).m_SymbolColor, colorRampColor(ramp, float(j) / 5.0f));
}

void TestMultiSitePiper::headerSortKeepsCurrentSite()
{
    const QStringList ids = selectSites(6);
    QVERIFY(open(ids.at(2)));
    XTableWidget* table = m_Dialog->m_ControlTable;
    QHeaderView* header = table->horizontalHeader();
    // Ten pixels into the site id section and five down lands the click on that header, whatever
    // the widths of the columns before it.
    const QPoint idHeader(header->sectionViewportPosition(XPiperDiagramDialog::SiteIdColumn) + 10, 5);
    // The first click sorts by site id descending, the second ascending again.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, idHeader);
    QStringList descending = ids;
    std::sort(descending.begin(), descending.end(), std::greater<QString>());
    QCOMPARE(rowIDs(), descending);
    // Sorting moves the current site's row but keeps it current and selected.
    QCOMPARE(m_Dialog->getSiteID(table->currentRow()), ids.at(2));
    QVERIFY(table->item(table->currentRow(), XPiperDiagramDialog::SiteIdColumn)->isSelected());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, idHeader);
    QCOMPARE(rowIDs(), ids);
    QCOMPARE(m_Dialog->getSiteID(table->currentRow()), ids.at(2));
    // After sorting descending again a colour edit in the moved row reaches its site.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, idHeader);
    const int row = rowOf(ids.at(0));
    // Six rows sorted descending put the smallest id, ids.at(0), at the last row, 5.
    QCOMPARE(row, 5);
    // Cleared so the colour edit reaches only the edited row and not a selection.
    table->clearSelection();
    qobject_cast<XColorPicker*>(table->cellWidget(row, XPiperDiagramDialog::ColorColumn))->setColor(QColor(1, 2, 3));
    QCOMPARE(site(ids.at(0)).m_SymbolColor, QColor(1, 2, 3));
    // ids.at(5) is now in row 0, where ids.at(0) sat before the sort, and must be left alone.
    QVERIFY(site(ids.at(5)).m_SymbolColor != QColor(1, 2, 3));
    // The row change of the sort started no pick.
    QVERIFY(!m_Dialog->m_UpdateTimer->isActive());
}

void TestMultiSitePiper::headerColourAndSymbol()
{
    const QStringList ids = selectSites(4);
    QVERIFY(open(ids.first()));
    // Answers the prompts in queue order: the symbol prompt from the first click, then the colour
    // prompt from the second.
    PromptRecorder prompts;
    prompts.itemAnswers.enqueue(QStringLiteral("Square"));
    prompts.colorAnswers.enqueue(QColor(9, 8, 7));
    // A header click applies the choice to every row, with no row selected.
    emit m_Dialog->m_ControlTable->horizontalHeader()->sectionClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(prompts.itemRequests.size(), 1);
    QCOMPARE(prompts.itemRequests.first().title, QStringLiteral("Select Symbol"));
    QCOMPARE(prompts.itemRequests.first().items.at(6), QStringLiteral("Fiiled Triangle"));
    emit m_Dialog->m_ControlTable->horizontalHeader()->sectionClicked(XPiperDiagramDialog::ColorColumn);
    for (int row = 0; row < 4; ++row) {
        const PiperSite& each = site(m_Dialog->getSiteID(row));
        // The answer "Square" becomes symbol kind 5.
        QCOMPARE(each.m_SymbolKind, 5);
        QCOMPARE(m_Dialog->m_ControlTable->item(row, XPiperDiagramDialog::SymbolColumn)->data(Qt::EditRole).toInt(), 5);
        QCOMPARE(each.m_SymbolColor, QColor(9, 8, 7));
    }
    // A cancelled choice changes nothing.
    emit m_Dialog->m_ControlTable->horizontalHeader()->sectionClicked(XPiperDiagramDialog::SymbolColumn);
    QCOMPARE(site(ids.first()).m_SymbolKind, 5);
}

void TestMultiSitePiper::commentEdit()
{
    const QStringList ids = selectSites(3);
    QVERIFY(open(ids.first()));
    m_Service.app->m_Modified = false;
    // Rows are selected, yet a comment goes only to the row edited, unlike the columns of
    // editsSpreadOverSelectedRows.
    selectRows({ 0, 1, 2 });
    m_Dialog->m_ControlTable->item(1, XPiperDiagramDialog::CommentsColumn)->setText(QStringLiteral("dry season"));
    QCOMPARE(site(ids.at(1)).m_Comment, QStringLiteral("dry season"));
    QVERIFY(site(ids.at(0)).m_Comment.isEmpty());
    QVERIFY(m_Service.app->m_Modified);
}

void TestMultiSitePiper::buttonsFollowRowCount()
{
    const QStringList ids = selectSites(2);
    QVERIFY(open(ids.first()));
    QVERIFY(m_Dialog->pbExport->isEnabled() && m_Dialog->pbSave->isEnabled());
    // Deselecting every site leaves no rows; export and save need at least one.
    m_Item->DeselectAll();
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
    QVERIFY(!m_Dialog->pbExport->isEnabled());
    QVERIFY(!m_Dialog->pbSave->isEnabled());
    // SelectSite works on m_MenuSiteID, so it is set first.
    m_Item->m_MenuSiteID = ids.at(1);
    m_Item->SelectSite();
    QCOMPARE(rowIDs(), QStringList{ ids.at(1) });
    QVERIFY(m_Dialog->pbExport->isEnabled() && m_Dialog->pbSave->isEnabled());
    QCOMPARE(m_Dialog->m_ControlTable->currentRow(), 0);
}

void TestMultiSitePiper::geometryKeys_data()
{
    QTest::addColumn<bool>("closeButton");
    // Both ways of closing must save the geometry and mark the project modified.
    QTest::newRow("the window's close button") << false;
    QTest::newRow("Close") << true;
}

void TestMultiSitePiper::geometryKeys()
{
    QFETCH(bool, closeButton);
    const QStringList ids = selectSites(3);
    QVERIFY(open(ids.first()));
    m_Dialog->move(40, 30);
    m_Dialog->resize(900, 600);
    // Splitter sizes are set after the resize so they fit the 900-pixel width.
    m_Dialog->m_Splitter->setSizes({ 250, 650 });
    const QPoint place = m_Dialog->pos();
    const int left = m_Dialog->m_Splitter->sizes().first();
    // QPointer becomes null once the dialog is deleted, which the checks below use to see the
    // deferred deletion.
    QPointer<XPiperDiagramDialog> dialog = m_Dialog;
    m_Service.app->m_Modified = false;
    if (closeButton)
        QTest::mouseClick(m_Dialog->buttonOk, Qt::LeftButton);
    else
        m_Dialog->close();
    QVERIFY(m_Service.app->m_Modified);
    // The item forgets the dialog at once and deletes it after its close handling.
    QVERIFY(!m_Item->m_PiperDialog);
    QVERIFY(dialog);
    // QTRY_VERIFY processes events until the deferred deletion has run.
    QTRY_VERIFY(!dialog);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XPiperDiagramDialogGeometry")));
        QCOMPARE(settings.value(QStringLiteral("x")).toInt(), place.x());
        QCOMPARE(settings.value(QStringLiteral("y")).toInt(), place.y());
        QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 900);
        QCOMPARE(settings.value(QStringLiteral("height")).toInt(), 600);
        // sp0 stores the width of the splitter's first pane.
        QCOMPARE(settings.value(QStringLiteral("sp0")).toInt(), left);
    }
    // Reopened: a new dialog in the saved place.
    QVERIFY(open(ids.first()));
    QCOMPARE(m_Dialog->size(), QSize(900, 600));
    // The splitter is given sp0 and width - sp0, which its layout scales to its own width.
    QVERIFY(qAbs(m_Dialog->m_Splitter->sizes().first() - left) <= left / 20);
    m_Dialog->close();
    // Waits until the item has forgotten the closed dialog, so the next open builds a new one.
    QTRY_VERIFY(!m_Item->m_PiperDialog);
    // Without one of the keys nothing is restored.
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XPiperDiagramDialogGeometry")));
        settings.setValue(QStringLiteral("width"), 700);
        // A width of 700 with sp0 missing: the dialog must ignore the whole set, so it does not
        // open 700 wide.
        settings.remove(QStringLiteral("sp0"));
    }
    QVERIFY(open(ids.first()));
    QVERIFY(m_Dialog->width() != 700);
}

void TestMultiSitePiper::dropDataFetchesAgain_data()
{
    QTest::addColumn<bool>("dropData");
    QTest::newRow("with dropData") << true;
    QTest::newRow("without dropData") << false;
}

void TestMultiSitePiper::dropDataFetchesAgain()
{
    QFETCH(bool, dropData);
    const QStringList ids = selectSites(3);
    QVERIFY(open(ids.at(2)));
    const QString id = ids.at(2);
    const DBPiperDiagramData* before = m_Dialog->m_SiteDataCache.value(id);
    QVERIFY(before);
    // dropData decides whether the removed site's samples stay cached.
    QVERIFY(m_Dialog->RemoveSite(id, dropData));
    // The removed site was the last of the three rows, so the first two remain in order.
    QCOMPARE(rowIDs(), ids.mid(0, 2));
    // The current row moved with the removal, not by the user's choice: no pick follows.
    QVERIFY(!m_Dialog->m_UpdateTimer->isActive());
    QCOMPARE(m_Dialog->m_SiteDataCache.contains(id), !dropData);
    QVERIFY(m_Dialog->AddSite(id));
    // A site already listed is refused, and so is an id with no site in the layer.
    QVERIFY(!m_Dialog->AddSite(id));
    QVERIFY(!m_Dialog->AddSite(QStringLiteral("W999999999")));
    QCOMPARE(rowIDs(), ids);
    // The plot fetches the site again when it paints.
    m_Dialog->m_Plot->repaint();
    QVERIFY(m_Dialog->m_SiteDataCache.contains(id));
    if (!dropData)
        QCOMPARE(m_Dialog->m_SiteDataCache.value(id), before);
    QVERIFY(!m_Dialog->m_SiteDataCache.value(id)->m_Records.empty());
}

void TestMultiSitePiper::followsLayerSelection()
{
    const QStringList ids = selectSites(1);
    QVERIFY(open(ids.first()));
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 1);
    // A band over the whole layer selects every displayed site: each gets its row and its samples.
    m_Item->selectSites(-1e9, 1e9, -1e9, 1e9);
    QStringList all;
    for (const PiperSite& each : qAsConst(m_Item->m_PiperData->m_Sites))
        all << each.m_ID;
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), all.size());
    QCOMPARE(m_Dialog->m_SiteDataCache.size(), all.size());
    QVERIFY(m_Dialog->m_ControlTable->isVisible());
    // A band deselection takes rows out and drops their samples.
    const PiperSite& first = m_Item->m_PiperData->m_Sites.first();
    // A band of zero size at the first site's position takes only sites placed at that exact
    // point.
    m_Item->deselectSites(first.m_X, first.m_X, first.m_Y, first.m_Y);
    QVERIFY(!m_Dialog->IsInControlTable(first.m_ID));
    QVERIFY(!m_Dialog->m_SiteDataCache.contains(first.m_ID));
    // "Deselect All Sites" empties the table.
    m_Item->DeselectAll();
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
    QVERIFY(m_Dialog->m_SiteDataCache.isEmpty());
    // Deselecting one site keeps its samples.
    m_Item->m_MenuSiteID = ids.first();
    m_Item->SelectSite();
    QCOMPARE(rowIDs(), ids);
    // Painting fetches the site's samples, so the cache holds them before the deselection.
    m_Dialog->m_Plot->repaint();
    QVERIFY(m_Dialog->m_SiteDataCache.contains(ids.first()));
    // Unlike a band deselection, deselecting this one site leaves its samples cached.
    m_Item->UnselectSite();
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
    QVERIFY(m_Dialog->m_SiteDataCache.contains(ids.first()));
}

void TestMultiSitePiper::removeSiteEmptiesDataTab()
{
    const QStringList ids = selectSites(3);
    // Opened on the site that is then removed, so "Data" shows its samples first.
    QVERIFY(open(ids.at(1)));
    QVERIFY(m_Dialog->m_DataModel->rowCount() > 0);
    PromptRecorder prompts;
    // Answers the removal's confirmation with Yes; RemoveDisplayedSites below needs its own
    // answer.
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->m_MenuSiteID = ids.at(1);
    m_Item->RemoveSite();
    QVERIFY(!m_Item->m_PiperData->m_Sites.contains(ids.at(1)));
    QCOMPARE(rowIDs(), (QStringList{ ids.at(0), ids.at(2) }));
    // Removing the shown site leaves "Data" with no rows and no label.
    QCOMPARE(m_Dialog->m_DataModel->rowCount(), 0);
    QVERIFY(m_Dialog->m_DataLabel->text().isEmpty());
    // Removing the selected sites from the layer takes their rows and samples.
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveDisplayedSites();
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
    QVERIFY(!m_Dialog->m_SiteDataCache.contains(ids.at(0)));
}

void TestMultiSitePiper::legendEntriesTakeKindOut()
{
    const QStringList wells = selectSites(2, 0);
    const QStringList stations = selectSites(2, 1);
    QVERIFY(open(wells.first()));
    // Two wells and two stations, listed by map order.
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 4);
    XPiperSymbolCheckListItem* wellEntry = nullptr;
    // The layer's legend entries are its children; the one with text "Well" is used.
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* entry = dynamic_cast<XPiperSymbolCheckListItem*>(m_Item->child(i));
        if (entry && entry->text(0) == QStringLiteral("Well"))
            wellEntry = entry;
    }
    QVERIFY(wellEntry);
    wellEntry->setChecked(false, true);
    // Unchecking the well entry leaves only the station rows.
    QCOMPARE(rowIDs(), stations);
    wellEntry->setChecked(true, true);
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 4);
    // Checked by membership, since rows put back need not keep their former order.
    for (const QString& id : wells)
        QVERIFY(m_Dialog->IsInControlTable(id));
}

void TestMultiSitePiper::dialogFollowsLayerVisibility()
{
    const QStringList ids = selectSites(2);
    QVERIFY(open(ids.first()));
    // Unchecking the layer hides the dialog, and checking it shows the dialog again.
    m_Item->setChecked(false, true);
    QVERIFY(!m_Dialog->isVisible());
    m_Item->setChecked(true, true);
    QVERIFY(m_Dialog->isVisible());
}

void TestMultiSitePiper::zoomWithoutCurrentRow()
{
    const QStringList ids = selectSites(2);
    QVERIFY(open(ids.first()));
    // Leaves the dialog with no rows and so no current row.
    m_Item->DeselectAll();
    PromptRecorder prompts;
    QTest::mouseClick(m_Dialog->pbGoto, Qt::LeftButton);
    QTest::mouseClick(m_Dialog->pbPanto, Qt::LeftButton);
    // Each button shows the same message once, rather than moving the map.
    QCOMPARE(prompts.texts(), (QStringList{ QStringLiteral("Select a well first!"), QStringLiteral("Select a well first!") }));
}

void TestMultiSitePiper::optionsAndPrint()
{
    const QStringList ids = selectSites(2);
    QVERIFY(open(ids.first()));
    bool styleShown = true;
    QStringList legendTexts;
    // Registered before the click, since the options dialog is modal and the click returns only
    // after it closes.
    answerModal<swPiperDiagramOptions>(this, [&](swPiperDiagramOptions* options) {
        // Symbol style controls must be hidden in the multi-site options.
        styleShown = options->textLabelSymbolStyle->isVisible() || options->comboSymbolStyle->isVisible();
        legendTexts << options->cbShowID->text() << options->cbShowSampleDate->text();
        // Toggles comments, so the change is seen whatever the saved option was.
        options->cbShowComments->setChecked(!options->cbShowComments->isChecked());
        options->OKClicked();
    });
    // Read before the click, so the option's value before the toggle is compared after it.
    const bool comments = m_Item->m_PiperData->m_MultiSiteOptions.m_ShowComments;
    m_Service.app->m_Modified = false;
    QTest::mouseClick(m_Dialog->pbOptions, Qt::LeftButton);
    QVERIFY(!styleShown);
    QCOMPARE(legendTexts, (QStringList{ QStringLiteral("Show Well/Station ID"), QStringLiteral("Show Well/Station Name") }));
    QCOMPARE(m_Item->m_PiperData->m_MultiSiteOptions.m_ShowComments, !comments);
    QVERIFY(m_Service.app->m_Modified);

    QString group;
    answerModal<PrintPreviewDialog>(this, [&](PrintPreviewDialog* preview) {
        group = preview->settingsGroup();
        // Rejected, so nothing is printed; only the preview's settings group is checked.
        preview->reject();
    });
    QTest::mouseClick(m_Dialog->pbPrint, Qt::LeftButton);
    QVERIFY2(group.endsWith(QStringLiteral("PrintPreviewDialogPiperDiagram")), qPrintable(group));
}

void TestMultiSitePiper::screenshot()
{
    const QStringList ids = selectSites(8);
    int i = 0;
    for (const QString& id : ids) {
        // Kinds 0 to 7 and hues 45 degrees apart; the third site is highlighted.
        site(id).m_SymbolKind = i % 8;
        // QColor(rgb()) turns the HSV colour into an RGB one, so that equality and rgba() match
        // the pixels of the grabbed image.
        site(id).m_SymbolColor = QColor(QColor::fromHsv((i * 45) % 360, 220, 200).rgb());
        site(id).m_Highlighted = i == 2;
        ++i;
    }
    QVERIFY(open(ids.at(2)));
    m_Dialog->resize(1100, 700);
    QVERIFY(QTest::qWaitForWindowExposed(m_Dialog));
    // Grabbed after the window is exposed, so the plot has been laid out and painted.
    const QImage image = m_Dialog->m_Plot->grab().toImage();
    QVERIFY(!image.isNull());
    if (screenshotsWanted()) {
        saveScreenshot(m_Dialog, QStringLiteral("piper-multisite-dialog.png"));
        // The data screenshot is taken with the second tab current.
        m_Dialog->m_ViewTabs->m_TabWidget->setCurrentIndex(1);
        saveScreenshot(m_Dialog, QStringLiteral("piper-multisite-data.png"));
    }
    // The colour of every filled symbol without a highlight outline appears in the diagram.
    for (const QString& id : ids) {
        const PiperSite& shown = site(id);
        // Only even, nonzero kinds with samples and no highlight are checked: here kinds 4 and 6,
        // since kind 2 belongs to the highlighted site.
        if (shown.m_SymbolKind % 2 != 0 || shown.m_SymbolKind == 0 || shown.m_Highlighted
            || m_Dialog->m_SiteDataCache.value(id)->m_Records.empty())
            continue;
        QVERIFY2(ImagePixels::contains(image, site(id).m_SymbolColor.rgba()), qPrintable(id));
    }
}

// QTEST_MAIN creates the application and runs every test slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMultiSitePiper)
#include "tst_multisitepiper.moc"
