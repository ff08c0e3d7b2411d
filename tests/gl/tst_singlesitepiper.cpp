// The single-site Piper diagram of a Piper layer in a shown main window,
// through the local data service: opening for the picked site, the sample
// rows kept in the layer's sample settings, edits over selected rows, the
// colour ramp and the header's colour, map and plot picks, the "Data" label,
// an empty period, the saved geometry and a look at the dialog.
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/PiperTestLayer.h"
#include "support/PromptRecorder.h"
#include "support/TestPaths.h"
#include "support/Screenshot.h"
#include "support/TestTimePeriod.h"
#include "support/ImagePixels.h"
#include "support/PiperLayerFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/PiperSampleSetting.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XColorPicker.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/XDialogSettings.h"
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "platform/QtColorPicker.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Each test opens the Piper layer through the fixture and a site's dialog through open(). m_Dialog
// only observes that dialog, because the item owns and deletes it.
class TestSingleSitePiper : public QObject, public PiperLayerFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openForPickedSite();
    void siteMenuOpensDialog();
    void layerVisibilityLeavesDialog_data();
    void layerVisibilityLeavesDialog();
    void reopenRestoresSettings();
    void editsSpreadOverSelectedRows_data();
    void editsSpreadOverSelectedRows();
    void commentStaysOnItsRow();
    void rampColoursSelectedRows();
    void randomRamp();
    void headerClicks();
    void mapPicks();
    void plotClickSelectsRow();
    void emptyPeriod();
    void dataLabel_data();
    void dataLabel();
    void geometry();
    void optionsAndPrint();
    void screenshot();

private:
    // The first well site (kind 0) or station (kind 1) of the layer with at least minSamples samples.
    QString siteWithSamples(int kind, int minSamples);
    // Picking the site with caller −1 makes it current. The display call then creates the dialog,
    // or reuses it when it already exists.
    XIndividualSitePiperDiagramDialog* open(const QString& siteID);
    void selectRows(const QList<int>& rows);
    QColor rowColor(int row) const;
    PiperSampleSetting& setting(int row) const;
    static void clearGeometry();

    // This pointer does not own the dialog and is only reset in cleanup. Tests that close the
    // dialog watch it through a QPointer instead.
    XIndividualSitePiperDiagramDialog* m_Dialog = nullptr;
};

void TestSingleSitePiper::initTestCase()
{
    startService();
    // Period 999 spans 0 to 1e15 and lists every sample. Period 998 spans 0 to 1000, and
    // emptyPeriod expects it to list none of a site's samples.
    TestTimePeriod::add(*m_Service.app, 999, 0.0, 1e15);
    TestTimePeriod::add(*m_Service.app, 998, 0.0, 1000.0);
}

void TestSingleSitePiper::init()
{
    // Each test starts with no saved dialog geometry, so the dialog opens at its base size, and
    // under the wide period.
    clearGeometry();
    m_Service.app->m_TimePeriodID = 999;
    openLayer();
}

void TestSingleSitePiper::cleanup()
{
    // Only the pointer is forgotten here. closeLayer takes care of the layer and of whatever
    // dialog it still holds.
    m_Dialog = nullptr;
    closeLayer();
}

void TestSingleSitePiper::cleanupTestCase()
{
    stopService();
}

void TestSingleSitePiper::clearGeometry()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // This removes the whole versioned geometry group (position, size and splitter) from the INI
    // settings file.
    settings.remove(XDialogSettings::versionGroup(QStringLiteral("XIndividualSitePiperDiagramDialogGeometry")));
}

QString TestSingleSitePiper::siteWithSamples(int kind, int minSamples)
{
    for (const PiperSite& each : qAsConst(m_Item->m_PiperData->m_Sites)) {
        if (each.m_Kind != kind)
            continue;
        // Site ids carry a one-character prefix before the number, as "W123" does, and mid(1)
        // strips it. Each candidate runs a service query just to count its samples.
        DBPiperDiagramData data(each.m_ID.mid(1).toInt(), kind, 0);
        data.run();
        if (int(data.m_Records.size()) >= minSamples)
            return each.m_ID;
    }
    // If no site qualifies the result is empty, and callers check for that before opening.
    return QString();
}

XIndividualSitePiperDiagramDialog* TestSingleSitePiper::open(const QString& siteID)
{
    m_Item->FeaturePicked(siteID, -1);
    m_Item->DisplayIndividualSitePiperDiagram();
    m_Dialog = m_Item->m_IndividualSiteDialog;
    return m_Dialog;
}

void TestSingleSitePiper::selectRows(const QList<int>& rows)
{
    // Whole rows are selected through the model, one select per row on its column-0 index with the
    // Rows flag, after clearing the old selection.
    m_Dialog->m_ControlTable->clearSelection();
    for (int row : rows) {
        m_Dialog->m_ControlTable->selectionModel()->select(m_Dialog->m_ControlTable->model()->index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QColor TestSingleSitePiper::rowColor(int row) const
{
    // The colour column holds an XColorPicker widget, not an item. A cell without one gives an
    // invalid QColor.
    auto* picker = qobject_cast<XColorPicker*>(
        m_Dialog->m_ControlTable->cellWidget(row, XIndividualSitePiperDiagramDialog::ColorColumn));
    return picker ? picker->m_Picker->currentColor() : QColor();
}

PiperSampleSetting& TestSingleSitePiper::setting(int row) const
{
    // The layer keeps settings by sample id, not by row, and the dialog supplies each row's id.
    return m_Item->m_PiperData->m_SampleSettings[m_Dialog->SampleIdOfRow(row)];
}

void TestSingleSitePiper::openForPickedSite()
{
    const QString id = siteWithSamples(0, 2);
    QVERIFY(!id.isEmpty());
    QVERIFY(open(id));
    QVERIFY(m_Dialog->isVisible());
    QCOMPARE(m_Dialog->windowTitle(),
        QStringLiteral("Single Site Piper Diagram [") + m_Item->m_PiperData->m_Name + QStringLiteral("]"));
    // 51 is the dialog's caller id, and mapPicks sends a pick carrying it.
    QCOMPARE(m_Dialog->m_CallerID, 51);
    QCOMPARE(m_Dialog->m_CurrentSiteID, id);
    QVERIFY(!m_Dialog->cbIncludeDubious->isVisible());
    QVERIFY(!m_Dialog->pbPanto->isVisible());
    QVERIFY(!m_Dialog->pbGoto->isVisible());
    QCOMPARE(m_Dialog->cbSymbolColor->count(), 59);
    QCOMPARE(m_Dialog->cbSymbolColor->toolTip(), QStringLiteral("Assign colors to selected samples."));
    // One row per sample, in the same order as the sample table the plot draws from.
    const DBPiperDiagramData* data = m_Dialog->m_SiteDataCache.value(id);
    QVERIFY(data);
    // Under period 999 every fetched sample is listed, so the table, the model and the cached
    // records all have the same number of rows.
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), int(data->m_Records.size()));
    QCOMPARE(m_Dialog->m_DataModel->rowCount(), int(data->m_Records.size()));
    QCOMPARE(m_Dialog->m_ControlTable->columnCount(), 7);
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row) {
        QCOMPARE(m_Dialog->SampleIdOfRow(row), QString::number(data->m_Records[std::size_t(row)].SampleID));
        // SampleDateTime is divided by 1000 before being turned into a date from seconds, and
        // column 5 shows it in month/day/year form.
        QCOMPARE(m_Dialog->m_ControlTable->item(row, 5)->text(),
            XUtility::secondsToDateTime(data->m_Records[std::size_t(row)].SampleDateTime / 1000.0)
                .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
        // Opening creates a setting for every sample listed.
        QVERIFY(m_Item->m_PiperData->m_SampleSettings.contains(m_Dialog->SampleIdOfRow(row)));
    }
    // A row past the end gives an empty sample id.
    QCOMPARE(m_Dialog->SampleIdOfRow(m_Dialog->m_ControlTable->rowCount()), QString());
    QCOMPARE(m_Dialog->m_ControlTable->horizontalHeaderItem(4)->text(), QStringLiteral("Sample ID"));
    QCOMPARE(m_Dialog->m_ControlTable->horizontalHeaderItem(0)->text(), QString());
    // The plot reads the same table and model.
    QCOMPARE(m_Dialog->m_Plot->m_Model, m_Dialog->m_DataModel);
    QCOMPARE(m_Dialog->m_Plot->m_ControlTable, static_cast<QTableWidget*>(m_Dialog->m_ControlTable));
    QCOMPARE(m_Dialog->m_Plot->m_SiteID, id);
    // A second display shows the same dialog.
    XIndividualSitePiperDiagramDialog* first = m_Dialog;
    // Displaying again keeps the existing dialog instead of making a second one.
    m_Item->DisplayIndividualSitePiperDiagram();
    QCOMPARE(m_Item->m_IndividualSiteDialog.data(), first);
}

void TestSingleSitePiper::siteMenuOpensDialog()
{
    const QString id = siteWithSamples(1, 1);
    QVERIFY(!id.isEmpty());
    m_Item->FeaturePicked(id, -1);
    // The probe triggers the "Individual Sites" entry once the feature menu opens, so the dialog
    // appears only after the menu's event handling, which is why QTRY is used.
    MenuProbe::triggerWhenOpen(QStringLiteral("Individual Sites"));
    m_Item->mapFeatureMenu(id);
    QTRY_VERIFY(m_Item->m_IndividualSiteDialog);
    QCOMPARE(m_Item->m_IndividualSiteDialog->m_CurrentSiteID, id);
    // The single-site entry does not open the multi-site Piper dialog.
    QVERIFY(!m_Item->m_PiperDialog);
}

void TestSingleSitePiper::layerVisibilityLeavesDialog_data()
{
    QTest::addColumn<bool>("dialogShown");  // as the user left it before the layer is hidden and shown again

    QTest::newRow("dialog open") << true;
    QTest::newRow("dialog hidden") << false;
}

void TestSingleSitePiper::layerVisibilityLeavesDialog()
{
    QFETCH(bool, dialogShown);
    const QString id = siteWithSamples(0, 1);
    QVERIFY(!id.isEmpty());
    QVERIFY(open(id));
    m_Dialog->setVisible(dialogShown);
    // Hiding and showing the layer changes only whether it is drawn. The dialog keeps whatever
    // visibility the user left it with.
    m_Item->setVisible(false);
    QVERIFY(!m_Item->m_Data->m_Drawn);
    QCOMPARE(m_Dialog->isVisible(), dialogShown);
    m_Item->setVisible(true);
    QVERIFY(m_Item->m_Data->m_Drawn);
    QCOMPARE(m_Dialog->isVisible(), dialogShown);
}

void TestSingleSitePiper::reopenRestoresSettings()
{
    const QString id = siteWithSamples(0, 3);
    QVERIFY(!id.isEmpty());
    QVERIFY(open(id));
    const int rows = m_Dialog->m_ControlTable->rowCount();
    QVERIFY(rows >= 3);
    // Settings as a user leaves them.
    for (int row = 0; row < rows; ++row) {
        PiperSampleSetting& each = setting(row);
        each.m_Shown = row % 2;
        each.m_Highlighted = row == 1 ? 1 : 0;
        each.m_Color = QColor(row % 250, 100, 200);
        each.m_SymbolKind = row % 8;
        each.m_Comment = QStringLiteral("note %1").arg(row);
    }
    const QString forgotten = m_Dialog->SampleIdOfRow(2);
    m_Dialog->close();
    // Closing makes the item drop the dialog after its close handling, not at once, hence the
    // wait.
    QTRY_VERIFY(!m_Item->m_IndividualSiteDialog);
    // A sample without a setting (new since) gets its row's ramp colour.
    m_Item->m_PiperData->m_SampleSettings.remove(forgotten);
    m_Item->m_PiperData->m_Sites[id].m_SampleColorRamp = 5;
    QVERIFY(open(id));
    QCOMPARE(m_Dialog->cbSymbolColor->currentIndex(), 5);
    const int total = int(m_Dialog->m_SiteDataCache.value(id)->m_Records.size());
    for (int row = 0; row < rows; ++row) {
        const QTableWidget* table = m_Dialog->m_ControlTable;
        if (row == 2) {
            // The new setting takes ramp colour 2 of the total sample count, stores that colour
            // and starts shown (column 0 is 1).
            QCOMPARE(rowColor(row), m_Dialog->GetSymbolColors(2, total));
            QCOMPARE(setting(row).m_Color, rowColor(row));
            QCOMPARE(table->item(row, 0)->data(Qt::EditRole).toInt(), 1);
            continue;
        }
        // Columns 0, 1, 3 and 6 show shown, highlight, symbol kind as text, and the comment, each
        // restored from the saved settings.
        QCOMPARE(table->item(row, 0)->data(Qt::EditRole).toInt(), row % 2);
        QCOMPARE(table->item(row, 1)->data(Qt::EditRole).toInt(), row == 1 ? 1 : 0);
        QVERIFY2(rowColor(row) == QColor(row % 250, 100, 200),
            qPrintable(QStringLiteral("row %1: %2").arg(row).arg(rowColor(row).name())));
        QCOMPARE(table->item(row, 3)->text(), QString::number(row % 8));
        QCOMPARE(table->item(row, 6)->text(), QStringLiteral("note %1").arg(row));
    }
}

void TestSingleSitePiper::editsSpreadOverSelectedRows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<QList<int>>("changed");
    // Rows 1, 3 and 4 are selected. An edit on any of them changes all three, while an edit on
    // unselected row 2 or row 0 changes only that row.
    const QList<int> group{ 1, 3, 4 };
    QTest::newRow("On, selected row") << 0 << 3 << group;
    QTest::newRow("On, unselected row") << 0 << 2 << QList<int>{ 2 };
    QTest::newRow("Highlight, selected row") << 1 << 4 << group;
    QTest::newRow("Symbol, selected row") << 3 << 1 << group;
    QTest::newRow("Symbol, unselected row") << 3 << 0 << QList<int>{ 0 };
    QTest::newRow("colour, selected row") << 2 << 3 << group;
}

void TestSingleSitePiper::editsSpreadOverSelectedRows()
{
    QFETCH(int, column);
    QFETCH(int, editedRow);
    QFETCH(QList<int>, changed);
    const QString id = siteWithSamples(0, 5);
    QVERIFY(!id.isEmpty());
    QVERIFY(open(id));
    const int rows = m_Dialog->m_ControlTable->rowCount();
    // Every row starts shown, unhighlighted and at symbol 2, so any row the edit reaches shows a
    // visible change.
    for (int row = 0; row < rows; ++row) {
        setting(row).m_Shown = 1;
        setting(row).m_Highlighted = 0;
        setting(row).m_SymbolKind = 2;
    }
    selectRows({ 1, 3, 4 });
    QCOMPARE(m_Dialog->GetSelectedRowCount(), 3);
    // The flag is cleared so that its value after the edit proves the edit marked the work
    // modified.
    m_Service.app->m_Modified = false;
    const QColor picked(1, 2, 3);
    switch (column) {
    case 0:
        // Each edit goes through the table cell or its colour picker, not the settings, so the
        // dialog must copy the change back into the settings itself.
        m_Dialog->m_ControlTable->item(editedRow, 0)->setData(Qt::EditRole, 0);
        break;
    case 1:
        m_Dialog->m_ControlTable->item(editedRow, 1)->setData(Qt::EditRole, 1);
        break;
    case 2:
        qobject_cast<XColorPicker*>(m_Dialog->m_ControlTable->cellWidget(editedRow, 2))->setColor(picked);
        break;
    default:
        m_Dialog->m_ControlTable->item(editedRow, 3)->setData(Qt::EditRole, QStringLiteral("6"));
        break;
    }
    QVERIFY(m_Service.app->m_Modified);
    for (int row = 0; row < rows; ++row) {
        const bool hit = changed.contains(row);
        const PiperSampleSetting& each = setting(row);
        switch (column) {
        case 0:
            QCOMPARE(each.m_Shown, hit ? 0 : 1);
            QCOMPARE(m_Dialog->m_ControlTable->item(row, 0)->data(Qt::EditRole).toInt(), hit ? 0 : 1);
            break;
        case 1:
            QCOMPARE(each.m_Highlighted, hit ? 1 : 0);
            QCOMPARE(m_Dialog->m_ControlTable->item(row, 1)->data(Qt::EditRole).toInt(), hit ? 1 : 0);
            break;
        case 2:
            QCOMPARE(each.m_Color == picked, hit);
            QCOMPARE(rowColor(row) == picked, hit);
            break;
        default:
            QCOMPARE(each.m_SymbolKind, hit ? 6 : 2);
            QCOMPARE(m_Dialog->m_ControlTable->item(row, 3)->text(), hit ? QStringLiteral("6") : QStringLiteral("2"));
            break;
        }
    }
}

void TestSingleSitePiper::commentStaysOnItsRow()
{
    const QString id = siteWithSamples(0, 3);
    QVERIFY(open(id));
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row)
        setting(row).m_Comment.clear();
    selectRows({ 0, 1, 2 });
    // Unlike columns 0 to 3, a comment goes only to its own row, even with three rows selected.
    m_Dialog->m_ControlTable->item(1, 6)->setText(QStringLiteral("turbid"));
    QCOMPARE(setting(1).m_Comment, QStringLiteral("turbid"));
    QCOMPARE(setting(0).m_Comment, QString());
    QCOMPARE(setting(2).m_Comment, QString());
    QCOMPARE(m_Dialog->m_ControlTable->item(0, 6)->text(), QString());
}

void TestSingleSitePiper::rampColoursSelectedRows()
{
    const QString id = siteWithSamples(0, 5);
    QVERIFY(open(id));
    const int rows = m_Dialog->m_ControlTable->rowCount();
    QList<QColor> before;
    for (int row = 0; row < rows; ++row)
        before << rowColor(row);
    selectRows({ 0, 2, 4 });
    m_Service.app->m_Modified = false;
    m_Dialog->cbSymbolColor->setCurrentIndex(7);
    // The ramp handler is called directly with the index just set on the combo box, and it stores
    // the choice on the site.
    m_Dialog->ColorRampComboBoxClicked(7);
    QVERIFY(m_Service.app->m_Modified);
    QCOMPARE(m_Item->m_PiperData->m_Sites[id].m_SampleColorRamp, 7);
    const QList<int> targets{ 0, 2, 4 };
    for (int row = 0; row < rows; ++row) {
        const int j = targets.indexOf(row);
        // The ramp is spread over the selection only. For example, row 4 is the third of three
        // targets and gets GetSymbolColors(2, 3), while unselected rows keep the colours they had
        // before.
        const QColor expected = j >= 0 ? m_Dialog->GetSymbolColors(j, 3) : before.at(row);
        QCOMPARE(rowColor(row), expected);
        QCOMPARE(setting(row).m_Color, expected);
    }
    // With one row selected the ramp spreads over every row.
    selectRows({ 1 });
    m_Dialog->ColorRampComboBoxClicked(7);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(rowColor(row), m_Dialog->GetSymbolColors(row, rows));
}

void TestSingleSitePiper::randomRamp()
{
    const QString id = siteWithSamples(0, 5);
    QVERIFY(open(id));
    QList<QColor> palette;
    // Ramp 0 is checked only for membership in these 15 indexed colours (blue is the fallback),
    // not for any fixed order.
    for (int i = 1; i < 16; ++i)
        palette << XUtility::colorByIndex(i, QColor(Qt::blue));
    m_Dialog->cbSymbolColor->setCurrentIndex(0);
    m_Dialog->ColorRampComboBoxClicked(0);
    QCOMPARE(m_Item->m_PiperData->m_Sites[id].m_SampleColorRamp, 0);
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row) {
        QVERIFY(palette.contains(rowColor(row)));
        QCOMPARE(setting(row).m_Color, rowColor(row));
    }
}

void TestSingleSitePiper::headerClicks()
{
    const QString id = siteWithSamples(0, 2);
    QVERIFY(open(id));
    // The recorder counts colour requests and answers from its queue. While the queue is empty,
    // the chooser gives back nothing and the colours stay as they were.
    PromptRecorder prompts;
    const QColor first = rowColor(0);
    // The "Symbol Color" header does nothing; "Sample ID" opens the chooser.
    m_Dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::ColorColumn);
    QCOMPARE(prompts.colorRequests.size(), 0);
    m_Dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SampleIdColumn);
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(rowColor(0), first);
    m_Service.app->m_Modified = false;
    prompts.colorAnswers.enqueue(QColor(250, 10, 10));
    m_Dialog->ControlTableHeaderClicked(XIndividualSitePiperDiagramDialog::SampleIdColumn);
    for (int row = 0; row < m_Dialog->m_ControlTable->rowCount(); ++row) {
        // A chosen colour goes to every row, selected or not, and to its setting.
        QCOMPARE(rowColor(row), QColor(250, 10, 10));
        QCOMPARE(setting(row).m_Color, QColor(250, 10, 10));
    }
    QVERIFY(m_Service.app->m_Modified);
}

void TestSingleSitePiper::mapPicks()
{
    const QString well = siteWithSamples(0, 1);
    const QString station = siteWithSamples(1, 1);
    QVERIFY(open(well));
    // A pick that carries the dialog's own caller id 51 leaves the shown site unchanged.
    m_Item->FeaturePicked(station, 51);
    QCOMPARE(m_Dialog->m_CurrentSiteID, well);
    // Picking the site already shown loads nothing new, so the cache keeps its one entry.
    m_Item->FeaturePicked(well, -1);
    QCOMPARE(m_Dialog->m_CurrentSiteID, well);
    QCOMPARE(m_Dialog->m_SiteDataCache.size(), 1);
    // A pick of another site switches the current site, the shown site and the plot's site
    // together, and lists the station's own samples.
    m_Item->FeaturePicked(station, -1);
    QCOMPARE(m_Dialog->m_CurrentSiteID, station);
    QCOMPARE(m_Dialog->m_ShownSiteID, station);
    QCOMPARE(m_Dialog->m_Plot->m_SiteID, station);
    const DBPiperDiagramData* data = m_Dialog->m_SiteDataCache.value(station);
    QVERIFY(data);
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), int(data->m_Records.size()));
    QCOMPARE(m_Dialog->SampleIdOfRow(0), QString::number(data->m_Records.front().SampleID));
    QVERIFY(m_Dialog->m_DataLabel.text().startsWith(QStringLiteral("Station ID = [")));
}

void TestSingleSitePiper::plotClickSelectsRow()
{
    const QString id = siteWithSamples(0, 3);
    QVERIFY(open(id));
    const QString sample = m_Dialog->SampleIdOfRow(2);
    // The plot's release signal carries a sample id, and the dialog selects the matching row,
    // checked in the Sample ID column (4).
    emit m_Dialog->m_Plot->MouseReleased(sample);
    QCOMPARE(m_Dialog->GetSelectedRowCount(), 1);
    QVERIFY(m_Dialog->m_ControlTable->item(2, 4)->isSelected());
    // An unknown id returns false and also clears the existing selection.
    QVERIFY(!m_Dialog->SetCurrentRowOnControlTable(QStringLiteral("-77")));
    QCOMPARE(m_Dialog->GetSelectedRowCount(), 0);
}

void TestSingleSitePiper::emptyPeriod()
{
    const QString id = siteWithSamples(0, 1);
    m_Service.app->m_TimePeriodID = 998;
    // A ramp of −1 lets the test confirm that opening under an empty period does not overwrite the
    // site's choice.
    m_Item->m_PiperData->m_Sites[id].m_SampleColorRamp = -1;
    QVERIFY(open(id));
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
    QCOMPARE(m_Dialog->m_DataModel->rowCount(), 0);
    // The cache still holds the site's samples, so the empty table comes from the period filter
    // when rows are listed.
    QVERIFY(!m_Dialog->m_SiteDataCache.value(id)->m_Records.empty());
    // The site's ramp choice stays as it was.
    QCOMPARE(m_Item->m_PiperData->m_Sites[id].m_SampleColorRamp, -1);
    // The plot still renders with no rows to draw.
    QVERIFY(!m_Dialog->m_Plot->grab().isNull());
    // No current period at all lists nothing either.
    m_Service.app->m_TimePeriodID = 12345;
    m_Dialog->PopulateControlTable(id);
    QCOMPARE(m_Dialog->m_ControlTable->rowCount(), 0);
}

void TestSingleSitePiper::dataLabel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    // Wells and stations show "ID = [123]", the number of "W123" without its prefix, followed by
    // the name. Any other kind shows only the leading spaces and the name.
    QTest::newRow("well") << 0 << QStringLiteral("Well ID = [123]  Well Name = [Test Well]");
    QTest::newRow("station") << 1 << QStringLiteral("Station ID = [123]  Station Name = [Test Well]");
    QTest::newRow("other kind") << 2 << QStringLiteral("  Test Well");
}

void TestSingleSitePiper::dataLabel()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    const QString id = siteWithSamples(0, 1);
    QVERIFY(open(id));
    PiperSite site;
    site.m_ID = QStringLiteral("W123");
    site.m_Kind = kind;
    site.m_Name = QStringLiteral("Test Well");
    // The made-up site exists only in the layer's site list and is never fetched from the service.
    m_Item->m_PiperData->m_Sites.insert(site.m_ID, site);
    m_Dialog->SetCurrentSite(site.m_ID, false);
    QCOMPARE(m_Dialog->m_DataLabel.text(), label);
    // The same site again is skipped unless forced.
    m_Dialog->m_DataLabel.clear();
    // Setting the same site again without forcing leaves the cleared label empty. Forcing rewrites
    // it.
    m_Dialog->SetCurrentSite(site.m_ID, false);
    QCOMPARE(m_Dialog->m_DataLabel.text(), QString());
    m_Dialog->SetCurrentSite(site.m_ID, true);
    QCOMPARE(m_Dialog->m_DataLabel.text(), label);
}

void TestSingleSitePiper::geometry()
{
    const QString id = siteWithSamples(0, 1);
    QVERIFY(open(id));
    // Without saved keys: the base size and the splitter's first sizes.
    QCOMPARE(m_Dialog->size(), QSize(937, 636));
    m_Dialog->move(40, 30);
    m_Dialog->resize(900, 600);
    m_Dialog->m_Splitter->setSizes({ 250, 650 });
    const QPoint place = m_Dialog->pos();
    // The splitter's actual first size is recorded, because it can differ from the 250 requested.
    const int left = m_Dialog->m_Splitter->sizes().first();
    // The QPointer shows when the dialog is actually deleted.
    QPointer<XIndividualSitePiperDiagramDialog> dialog = m_Dialog;
    m_Service.app->m_Modified = false;
    // OK marks the work modified.
    QTest::mouseClick(m_Dialog->buttonOk, Qt::LeftButton);
    QVERIFY(m_Service.app->m_Modified);
    // The item forgets the dialog at once and deletes it after its close handling.
    QVERIFY(!m_Item->m_IndividualSiteDialog);
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(
            XDialogSettings::versionGroup(QStringLiteral("XIndividualSitePiperDiagramDialogGeometry")));
        // The saved keys are x, y, width, height and sp0, the splitter's first size.
        QCOMPARE(settings.value(QStringLiteral("x")).toInt(), place.x());
        QCOMPARE(settings.value(QStringLiteral("y")).toInt(), place.y());
        QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 900);
        QCOMPARE(settings.value(QStringLiteral("height")).toInt(), 600);
        QCOMPARE(settings.value(QStringLiteral("sp0")).toInt(), left);
    }
    QVERIFY(open(id));
    QCOMPARE(m_Dialog->size(), QSize(900, 600));
    // The size comes back exactly, and the splitter within a twentieth of the recorded width.
    QVERIFY(qAbs(m_Dialog->m_Splitter->sizes().first() - left) <= left / 20);
    dialog = m_Dialog;
    // The second close saves the geometry again, in the destructor, so the wait for deletion must
    // come before any key is removed.
    m_Dialog->close();
    // Deleted (and its destructor's save done) before a key goes.
    QTRY_VERIFY(!dialog);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(
            XDialogSettings::versionGroup(QStringLiteral("XIndividualSitePiperDiagramDialogGeometry")));
        // Only sp0 is removed. width and height stay in the file.
        settings.remove(QStringLiteral("sp0"));
    }
    QVERIFY(open(id));
    // With sp0 missing, the dialog opens at the base size even though a saved size remains.
    QCOMPARE(m_Dialog->size(), QSize(937, 636));
}

void TestSingleSitePiper::optionsAndPrint()
{
    const QString id = siteWithSamples(0, 2);
    QVERIFY(open(id));
    bool styleShown = true;
    // The handler answers the next options dialog that opens. It records whether any symbol-style
    // control was visible, toggles the comment box and accepts.
    answerModal<swPiperDiagramOptions>(this, [&](swPiperDiagramOptions* options) {
        styleShown = options->textLabelSymbolStyle->isVisible() || options->comboSymbolStyle->isVisible();
        options->cbShowComments->setChecked(!options->cbShowComments->isChecked());
        options->OKClicked();
    });
    const bool comments = m_Item->m_PiperData->m_SingleSiteOptions.m_ShowComments;
    const bool multiComments = m_Item->m_PiperData->m_MultiSiteOptions.m_ShowComments;
    m_Service.app->m_Modified = false;
    QTest::mouseClick(m_Dialog->pbOptions, Qt::LeftButton);
    QVERIFY(!styleShown);
    // Only the single-site options change. The multi-site options keep their comment setting.
    QCOMPARE(m_Item->m_PiperData->m_SingleSiteOptions.m_ShowComments, !comments);
    QCOMPARE(m_Item->m_PiperData->m_MultiSiteOptions.m_ShowComments, multiComments);
    QVERIFY(m_Service.app->m_Modified);

    QString group;
    // The preview is rejected, so nothing is printed. Only its settings group is kept for the
    // check.
    answerModal<PrintPreviewDialog>(this, [&](PrintPreviewDialog* preview) {
        group = preview->settingsGroup();
        preview->reject();
    });
    QTest::mouseClick(m_Dialog->pbPrint, Qt::LeftButton);
    QVERIFY2(group.endsWith(QStringLiteral("PrintPreviewDialogPiperDiagram")), qPrintable(group));
}

void TestSingleSitePiper::screenshot()
{
    const QString id = siteWithSamples(0, 5);
    QVERIFY(open(id));
    // Ramp 3, a highlighted row 1 and symbol 6 on row 2 give the plot varied samples to draw
    // before it is grabbed.
    m_Dialog->cbSymbolColor->setCurrentIndex(3);
    m_Dialog->ColorRampComboBoxClicked(3);
    setting(1).m_Highlighted = 1;
    setting(2).m_SymbolKind = 6;
    m_Dialog->m_Plot->repaint();
    QVERIFY(QTest::qWaitForWindowExposed(m_Dialog));
    const QImage image = m_Dialog->m_Plot->grab().toImage();
    QVERIFY(!image.isNull());
    // Screenshots are saved only on request. Tab 1 of the view tabs is captured as the data view.
    if (screenshotsWanted()) {
        saveScreenshot(m_Dialog, QStringLiteral("piper-singlesite-dialog.png"));
        m_Dialog->m_ViewTabs->m_TabWidget->setCurrentIndex(1);
        saveScreenshot(m_Dialog, QStringLiteral("piper-singlesite-data.png"));
    }
    // A shown, filled, unhighlighted sample's colour appears in the diagram.
    const QColor wanted = rowColor(0);
    // Row 0 was left shown and unhighlighted, so its exact colour must appear among the plot's
    // pixels.
    QCOMPARE(setting(0).m_Shown, 1);
    QVERIFY(ImagePixels::contains(image, wanted.rgba()));
}

QTEST_MAIN(TestSingleSitePiper)
#include "tst_singlesitepiper.moc"
