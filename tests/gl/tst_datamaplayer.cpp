// Data-map layers in a shown main window, through the local data service: new maps from the
// creation dialog (names, production defaults, no data), legend rows, the View menu's date window
// and the time-step count, setting-table edits, property rows, the attribute table on the picked
// site, a map saved, closed and reopened, and a screenshot of a labelled nitrate map.
#include "support/LayerWindowFixture.h"
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"
#include "support/Screenshot.h"
#include "support/FolderAdd.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/DataMappingDialog.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMFolder.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/XDMPropertyTable.h"
#include "layers/grids/XDMSettingTable.h"
#include "layers/grids/XDMSymbolCheckListItem.h"
#include "layers/grids/ZDM.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QTemporaryDir>
#include <QTest>

#include <vtkCamera.h>
#include <vtkPropCollection.h>

#include <algorithm>

#include <memory>

namespace {

// Passed as both the source and the target datum name of geodeticToMercator, so dataMapPoint
// changes only the coordinates.
const QString kDataMapWGE = QStringLiteral("WGE");
// The item data chosen in the dialog's data-field combo when that combo is enabled; maps made with
// it are named "Nitrate as N #n".
constexpr int kNitrate = 25;

// Takes longitude first but hands latitude first to geodeticToMercator; every view centre and site
// position in these tests goes through here.
QPointF dataMapPoint(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kDataMapWGE, &x, &y, kDataMapWGE);
    return QPointF(x, y);
}

// If no entry carries that data, findData returns -1 and the combo is left with no current entry.
void chooseData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data));
}

} // namespace

// Tests run in the order the slots are declared. The service is started once for the whole run,
// while init and cleanup open and close a window around each slot, so no map carries over from one
// slot to the next.
class TestDataMapLayer : public QObject, public LayerWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newMapsAreNamedAndLogged();
    void productionDefaults();
    void noDataMakesNoMap();
    void menusByState();
    void legendRows_data();
    void legendRows();
    void dateWindowDownloadsTimeStepMapsOnly();
    void settingTableEdits();
    void propertyRows_data();
    void propertyRows();
    void attributeTableOnThePickedSite();
    void zoomToSitesOnOnePoint();
    void savedClosedAndReopened();
    void restoredMapWithoutDownloadIsDropped();
    void demoMapScreenshot();

private:
    // Null if the app's data-map folder is not an XDMFolder; init stops the slot at that point.
    XDMFolder* folder() const { return qobject_cast<XDMFolder*>(m_Service.app->m_DataMapFolder); }
    // "Add..." with the dialog answered: the data type and analyte over the span in the current view.
    XDMItem* addMap(int dataType = ZDM::GWQuality, int analyte = kNitrate);
    // Log rows naming XDMFolder::AddXItem; a slot compares the count before and after an add to
    // see whether creating a map wrote a log line.
    QStringList usageLines() const;
    // Texts the service received so far.
    int countRequests() const;

    // Defaults for the dialog's date span; init sets them again because productionDefaults
    // overwrites them on the same test object.
    QDate m_SpanStart = QDate(2010, 1, 1);
    QDate m_SpanEnd = QDate(2020, 12, 31);
};

void TestDataMapLayer::initTestCase()
{
    // One service and one sign-in serve every slot; the log and the received-text count keep
    // growing, so slots compare against a baseline rather than against zero.
    startService();
    m_Service.signInDemo();
}

void TestDataMapLayer::init()
{
    // Without this reset, the slots after productionDefaults would ask for its 2016 to 2020 span.
    m_SpanStart = QDate(2010, 1, 1);
    m_SpanEnd = QDate(2020, 12, 31);
    openWindow(QStringLiteral("datamaps.quorvel"));
    QVERIFY(folder());
    // The app's date window, which dateWindowDownloadsTimeStepMapsOnly later moves to 2012 before
    // it emits DateChanged.
    m_Service.app->m_StartDate = QDate(2015, 1, 1);
    m_Service.app->m_EndDate = QDate(2015, 12, 31);
    // Centres the view near the sites; because the dialog's area follows the current view, a view
    // moved away finds no data, as noDataMakesNoMap shows.
    const QPointF centre = dataMapPoint(-121.7, 38.95);
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 30000.0);
}

void TestDataMapLayer::cleanup()
{
    // Closing after each slot removes that slot's maps, so every slot starts with an empty folder.
    closeWindow();
}

void TestDataMapLayer::cleanupTestCase()
{
    stopService();
}

XDMItem* TestDataMapLayer::addMap(int dataType, int analyte)
{
    // The span is copied into locals so the handler captures fixed values, not this.
    const QDate start = m_SpanStart;
    const QDate end = m_SpanEnd;
    // The handler has to be registered before FolderAdd::run opens the dialog; it fills the dialog
    // and accepts it when the dialog appears.
    answerShown<DataMappingDialog>(this, [dataType, analyte, start, end](DataMappingDialog* dialog) {
        chooseData(dialog->cbDataType, dataType);
        // For some data types the field combo is disabled (productionDefaults passes Production
        // with the default analyte), and then no analyte is chosen.
        if (dialog->cbDataField->isEnabled())
            chooseData(dialog->cbDataField, analyte);
        dialog->deStartDate->setDate(start);
        dialog->deEndDate->setDate(end);
        dialog->cbArea->setCurrentIndex(0);
        dialog->accept();
    });
    // Null when no map results, for example when the area and span hold no data.
    return FolderAdd::run<XDMItem>(folder());
}

QStringList TestDataMapLayer::usageLines() const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XDMFolder::AddXItem%'"));
}

int TestDataMapLayer::countRequests() const
{
    // A slot compares this number before and after an action to tell whether the action made the
    // map download again.
    return m_Service.service.receivedTextCount();
}

void TestDataMapLayer::newMapsAreNamedAndLogged()
{
    PromptRecorder prompts;
    // Baseline taken because earlier slots in the run have already written log lines.
    const int logged = usageLines().size();
    XDMItem* first = addMap();
    // On failure, the recorded prompt texts are printed to show why no map was made.
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Nitrate as N #1"));
    QCOMPARE(first->m_DMData->m_Name, QStringLiteral("Nitrate as N #1"));
    QCOMPARE(first->type(), 116);
    QCOMPARE(folder()->type(), 3008);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // Each successful add writes exactly one log line.
    QCOMPARE(usageLines().size(), logged + 1);
    QVERIFY(prompts.messages.isEmpty());
    // The records were downloaded and at least one prop was built from them.
    QVERIFY(!first->m_DMData->m_Records.isEmpty());
    QVERIFY(first->m_DMVisual->m_MainProps->GetNumberOfItems() > 0);
    // A quality map keeps the defaults.
    QCOMPARE(first->m_DMData->m_Opacity, 95.0);
    QCOMPARE(first->m_DMData->m_SpanClasses.m_SymbolType, 7);
    QCOMPARE(first->m_DMData->m_SpanClasses.m_MaxSizeIndex, 4);

    XDMItem* second = addMap();
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Nitrate as N #2"));
    XDMItem* third = addMap();
    QVERIFY(third);
    QCOMPARE(third->text(0), QStringLiteral("Nitrate as N #3"));
    // Deleting #1 frees its number: the next map is named "#1" again rather than "#4", so the
    // lowest free number is reused.
    delete first;
    XDMItem* again = addMap();
    QVERIFY(again);
    QCOMPARE(again->text(0), QStringLiteral("Nitrate as N #1"));
}

void TestDataMapLayer::productionDefaults()
{
    PromptRecorder prompts;
    // A later span than the default, which init restores for the next slot.
    m_SpanStart = QDate(2016, 1, 1);
    m_SpanEnd = QDate(2020, 12, 31);
    XDMItem* item = addMap(ZDM::Production);
    QVERIFY2(item, qPrintable(prompts.texts().join(" | ")));
    QCOMPARE(item->text(0), QStringLiteral("Groundwater Production #1"));
    QCOMPARE(item->m_DMData->m_Opacity, 60.0);
    QCOMPARE(item->m_DMData->m_DisplayType, int(ZDM::SpanSum));
    // The span classification and the step classification both receive the production symbol and
    // size range.
    for (const ClassificationParameters* classes : { &item->m_DMData->m_SpanClasses, &item->m_DMData->m_StepClasses }) {
        QCOMPARE(classes->m_SymbolType, 8);
        QCOMPARE(classes->m_MaxSizeIndex, 6);
        QCOMPARE(classes->m_MinSizeIndex, 2);
    }
    auto* table = qobject_cast<XDMSettingTable*>(item->m_SettingTable);
    auto* labels = qobject_cast<XComboBox*>(table->cellWidget(XDMSettingTable::LabelRow, 1));
    // Production offers 3 label choices and 2 display types, against 5 and 6 for the quality map
    // in settingTableEdits.
    QCOMPARE(labels->itemText(2), QStringLiteral("Production volume"));
    QCOMPARE(labels->count(), 3);
    auto* types = qobject_cast<XComboBox*>(table->cellWidget(XDMSettingTable::DisplayTypeRow, 1));
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->currentText(), QStringLiteral("Sum (entire time span)"));
}

void TestDataMapLayer::noDataMakesNoMap()
{
    PromptRecorder prompts;
    // The view, and so the area, lies far from the sites.
    const QPointF away = dataMapPoint(10.0, 10.0);
    m_Service.app->m_Canvas->jumpTo(away.x(), away.y(), 30000.0);
    const int logged = usageLines().size();
    // A failed add leaves no child and writes no log line, but it does show the no-data message.
    QVERIFY(!addMap());
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time period.")));
    QCOMPARE(usageLines().size(), logged);
}

void TestDataMapLayer::menusByState()
{
    PromptRecorder prompts;
    QStringList seen;
    // The lambda keeps the description of the menu that is open; whileOpen is armed again before
    // each contextMenu() call, which shows the menu.
    const auto describe = [&seen](QMenu* menu) { seen = MenuProbe::describe(menu); };
    MenuProbe::whileOpen(describe);
    folder()->contextMenu();
    // An empty folder offers only "Add..."; the show, hide and remove entries appear once it holds
    // a map.
    QCOMPARE(seen, QStringList { "Add..." });
    XDMItem* first = addMap();
    QVERIFY(first);
    MenuProbe::whileOpen(describe);
    folder()->contextMenu();
    QCOMPARE(seen, (QStringList { "Add...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" }));
    // When the map is unchecked, "Open Attribute Table" and "Zoom to" carry " (off)" in the
    // description.
    const auto itemMenu = [](bool shown) {
        const QString off = shown ? QString() : QStringLiteral(" (off)");
        return QStringList { "Show All Items", "Hide All Items", "-", "Open Attribute Table" + off, "Export Data",
            "Export to Shapefile", "-", "Zoom to" + off, "-", "Remove Item", "-" };
    };
    MenuProbe::whileOpen(describe);
    first->contextMenu();
    QCOMPARE(seen, itemMenu(true));
    XDMItem* second = addMap();
    QVERIFY(second);
    first->setChecked(false, true);
    MenuProbe::whileOpen(describe);
    first->contextMenu();
    // With two maps the first one gets only "Move Down" and the second only "Move Up"; a single
    // map gets neither.
    QCOMPARE(seen, itemMenu(false) + QStringList { "Move Down" });
    MenuProbe::whileOpen(describe);
    second->contextMenu();
    QCOMPARE(seen, itemMenu(true) + QStringList { "Move Up" });
}

void TestDataMapLayer::legendRows_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QStringList>("labels");
    // Four breaks make three rows. For quality data the breaks -1 and 0 read "ND", so the rows are
    // -1..0 → "ND to ND" and 0..5 → "ND to 5", while for level elevation the numbers stay as they
    // are.
    QTest::newRow("quality: non-detects") << int(ZDM::GWQuality)
                                          << QStringList { " ND to ND", " ND to 5", " 5 to 10" };
    QTest::newRow("level elevation: numbers") << int(ZDM::LevelElevation)
                                              << QStringList { " -1 to 0", " 0 to 5", " 5 to 10" };
}

void TestDataMapLayer::legendRows()
{
    QFETCH(int, dataType);
    QFETCH(QStringList, labels);
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    // The data type is changed after creation so that the legend rebuild below labels the rows by
    // it.
    item->m_DMData->m_DataType = dataType;
    // Held as a reference so that the later checks see what the row check boxes and hide/show
    // write into it.
    ClassificationParameters& classes = item->m_DMData->currentClasses();
    classes.m_ClassColors.clear();
    classes.m_ClassColors.insert(-1.0, Qt::red);
    classes.m_ClassColors.insert(0.0, Qt::green);
    classes.m_ClassColors.insert(5.0, Qt::blue);
    classes.m_ClassColors.insert(10.0, Qt::yellow);
    // The flag at index i belongs to row i; the fourth flag has no row.
    classes.m_ClassVisible = { true, false, true, true };
    // Rebuilding the legend also rebuilds the child rows that are read below.
    item->legendPixmap();
    QStringList seen;
    for (int i = 0; i < item->childCount(); ++i)
        seen << item->child(i)->text(0);
    QCOMPARE(seen, labels);
    QCOMPARE(item->child(1)->checkState(0), Qt::Unchecked);
    QCOMPARE(item->child(2)->checkState(0), Qt::Checked);

    // A row's check box shows or hides its class.
    static_cast<XDMSymbolCheckListItem*>(item->child(1))->setChecked(true, true);
    QCOMPARE(classes.m_ClassVisible.at(1), true);
    item->hideAllItems();
    // Hiding touches only the three flags that have a row; the fourth stays true.
    QCOMPARE(classes.m_ClassVisible, (QList<bool> { false, false, false, true }));
    // With every row class hidden, nothing is drawn.
    QCOMPARE(item->m_DMVisual->m_MainProps->GetNumberOfItems(), 0);
    item->showAllItems();
    QCOMPARE(classes.m_ClassVisible, (QList<bool> { true, true, true, true }));
}

void TestDataMapLayer::dateWindowDownloadsTimeStepMapsOnly()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    // A new map uses an entire-span display type, so it is not a time-step map.
    QCOMPARE(folder()->countTimeStepItems(), 0);
    ViewMenu* menu = m_Window->m_ViewMenu;
    // An entire-span map is left as it is.
    const int requests = countRequests();
    // The first prop is kept, so the test can show that the date change did not rebuild the map.
    vtkProp* before = vtkProp::SafeDownCast(item->m_DMVisual->m_MainProps->GetItemAsObject(0));
    m_Service.app->m_StartDate = QDate(2012, 1, 1);
    m_Service.app->m_EndDate = QDate(2012, 12, 31);
    // Emitted directly, as the View menu would emit it, with the window moved to 2012.
    emit menu->DateChanged(m_Service.app->m_StartDate, m_Service.app->m_EndDate);
    QCOMPARE(countRequests(), requests);
    QCOMPARE(vtkProp::SafeDownCast(item->m_DMVisual->m_MainProps->GetItemAsObject(0)), before);

    // A current-step map is downloaded for the window again, and the property table emptied.
    item->m_DMData->m_DisplayType = ZDM::StepMin;
    QCOMPARE(folder()->countTimeStepItems(), 1);
    // Picking site "0" fills the property table, so that the emptying below can be seen.
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XDMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table->rowCount() > 0);
    // A key that matches no record, so the table is emptied once the new download arrives.
    table->m_Key = QStringLiteral("no such site");
    emit menu->DateChanged(m_Service.app->m_StartDate, m_Service.app->m_EndDate);
    // Exactly one operation received the 2012 window's text, and it is the record-count request.
    QCOMPARE(m_Service.service.operationsReceiving(QStringLiteral("1 1 25 0 01/01/2012 12:00:00 AM - 12/31/2012 11:59:59 PM")),
             QStringList { QStringLiteral("GetNumberOfRecordsForDataMapping") });
    QCOMPARE(table->rowCount(), 0);
    // The picked site is released together with the table.
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());

    // Only maps checked up to the root count; an unchecked folder hides its maps.
    XDMItem* second = addMap();
    QVERIFY(second);
    second->m_DMData->m_DisplayType = ZDM::StepSum;
    QCOMPARE(folder()->countTimeStepItems(), 2);
    // An unchecked map drops out of the count; unchecking the folder drops every map under it,
    // even one that is still checked.
    item->setChecked(false, true);
    QCOMPARE(folder()->countTimeStepItems(), 1);
    folder()->setChecked(false, true);
    QCOMPARE(folder()->countTimeStepItems(), 0);
}

void TestDataMapLayer::settingTableEdits()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    ZDM& d = *item->m_DMData;
    auto* table = qobject_cast<XDMSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    // The table has 20 rows for a quality map.
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->item(XDMSettingTable::NameRow, 1)->text(), QStringLiteral("Nitrate as N #1"));
    auto* types = qobject_cast<XComboBox*>(table->cellWidget(XDMSettingTable::DisplayTypeRow, 1));
    QCOMPARE(types->count(), 6);
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(XDMSettingTable::LabelRow, 1))->count(), 5);
    QCOMPARE(table->m_SymbolCombo->count(), 10);
    QCOMPARE(table->m_SymbolCombo->itemText(8), QStringLiteral("circle"));
    // Index 7 matches the default symbol type 7 checked in newMapsAreNamedAndLogged.
    QCOMPARE(table->m_SymbolCombo->currentIndex(), 7);
    QCOMPARE(table->m_StartDateEdit->date(), m_SpanStart);
    // The end date cannot be set earlier than the span start.
    QCOMPARE(table->m_EndDateEdit->minimumDate(), m_SpanStart);

    // The display type it already has: no download.
    const int requests = countRequests();
    // Reporting a change to the display-type row while its value is unchanged does not download
    // again.
    emit table->cellChanged(XDMSettingTable::DisplayTypeRow, 1);
    QCOMPARE(countRequests(), requests);
    // Another one downloads again.
    types->setCurrentIndex(types->findData(int(ZDM::SpanMax)));
    QCOMPARE(d.m_DisplayType, int(ZDM::SpanMax));
    QVERIFY(countRequests() > requests);

    // Symbol and sizes go into both classifications.
    table->m_SymbolCombo->setCurrentIndex(9);
    qobject_cast<XComboBox*>(table->cellWidget(XDMSettingTable::MaximumSizeRow, 1))->setCurrentIndex(8);
    for (const ClassificationParameters* classes : { &d.m_SpanClasses, &d.m_StepClasses }) {
        QCOMPARE(classes->m_SymbolType, 9);
        QCOMPARE(classes->m_MaxSizeIndex, 8);
    }

    // A blank name is refused and put back.
    table->item(XDMSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts().last(), QStringLiteral("The name of the object may not be blank.\n\n"));
    QCOMPARE(table->item(XDMSettingTable::NameRow, 1)->text(), QStringLiteral("Nitrate as N #1"));
    table->item(XDMSettingTable::NameRow, 1)->setText(QStringLiteral("Nitrate wells"));
    QCOMPARE(item->text(0), QStringLiteral("Nitrate wells"));
    QCOMPARE(d.m_Name, QStringLiteral("Nitrate wells"));

    LogoData& legend = d.m_Legend;
    legend.m_Position = { 30.0, 80.0 };
    legend.m_Size = { 50.0, 60.0 };
    legend.m_WidthSetting = 40;
    legend.m_Opacity = 30.0;
    // Resetting sets width 20, opacity 85, position (6, 50) and size 200 by 200, whatever the
    // legend held before.
    emit table->cellChanged(XDMSettingTable::ResetLegendRow, 1);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Position.y, 50.0);
    QCOMPARE(legend.m_Size.x, 200.0);
    QCOMPARE(legend.m_Size.y, 200.0);

    // "Width" scales the legend's width with the setting; from a setting of 0 the size stays.
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(XDMSettingTable::LegendWidthRow, 1));
    QVERIFY(width);
    // The width scales in proportion: from setting 20 and width 200, a setting of 40 gives 200 ×
    // 40 / 20 = 400.
    width->setValue(40.0f);
    emit table->cellChanged(XDMSettingTable::LegendWidthRow, 1);
    QCOMPARE(legend.m_WidthSetting, 40);
    QCOMPARE(legend.m_Size.x, 400.0);
    // With an old setting of 0 there is nothing to scale by, so the setting takes the slider's 40
    // and the width stays at 400.
    legend.m_WidthSetting = 0;
    emit table->cellChanged(XDMSettingTable::LegendWidthRow, 1);
    QCOMPARE(legend.m_WidthSetting, 40);
    QCOMPARE(legend.m_Size.x, 400.0);

    // A new start date downloads the new span; the same date again does nothing.
    const int beforeSpan = countRequests();
    table->m_StartDateEdit->setDate(QDate(2012, 3, 4));
    // The new start date takes effect on editingFinished, which is emitted here as leaving the
    // field would.
    emit table->m_StartDateEdit->editingFinished();
    // The span starts at midnight on the chosen day.
    QCOMPARE(d.m_SpanStart, QDateTime(QDate(2012, 3, 4), QTime(0, 0)));
    QCOMPARE(table->m_EndDateEdit->minimumDate(), QDate(2012, 3, 4));
    QVERIFY(countRequests() > beforeSpan);
    const int afterSpan = countRequests();
    // Finishing again with the same date sends no request.
    emit table->m_StartDateEdit->editingFinished();
    QCOMPARE(countRequests(), afterSpan);

    // Closing the "Symbol" section hides its four rows; the flag is the data object's.
    table->CellClicked(XDMSettingTable::SymbolSectionRow, 0);
    QVERIFY(!d.m_SymbolExpanded);
    for (int row = XDMSettingTable::ColorsRow; row <= XDMSettingTable::MaximumSizeRow; ++row)
        QVERIFY(table->isRowHidden(row));
    QVERIFY(!table->isRowHidden(XDMSettingTable::SpanSectionRow));
    // A click in column 1 of the section row leaves the section as it is.
    table->CellClicked(XDMSettingTable::SymbolSectionRow, 1);
    QVERIFY(!d.m_SymbolExpanded);
}

void TestDataMapLayer::propertyRows_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("last");      // the value of the last row

    const QStringList quality = { "Data", "Well/Station ID", "Well/Station Name", "Analyte", "Time Span",
        "Average Value", "Min Value", "Max Value", "Latitude", "Longitude" };
    // The full list has Measurement Method at row 4 and Number of Values after Max Value, making
    // 12 rows.
    QStringList full = quality;
    full.insert(4, "Measurement Method");
    full.insert(9, "Number of Values");
    // A negative method and a zero count leave out both the method row and the count row.
    QTest::newRow("quality without method and count: 10 rows") << 0 << -1 << 0 << quality << "-121.500000";
    QTest::newRow("quality with method and count: 12 rows") << 0 << 1 << 4 << full << "-121.500000";
    const QStringList level = { "Data", "Well ID", "Well Name", "Property", "Time Span", "Average Value", "Min Value",
        "Max Value", "Latitude", "Longitude", "Min. Perforation Depth", "Max. Perforation Depth" };
    // Both perforation rows are present and show "N/A", because the record's perforations are set
    // to NoData below.
    QTest::newRow("level without perforations: N/A") << 8 << -1 << 0 << level << "N/A";
    // Production shows Volume in place of the three value rows, and no count row even with a count
    // of 3.
    QTest::newRow("production") << 7 << -1 << 3
                                << QStringList { "Data", "Well ID", "Well Name", "Property", "Time Span", "Volume",
                                       "Latitude", "Longitude" }
                                << "-121.500000";
}

void TestDataMapLayer::propertyRows()
{
    QFETCH(int, dataType);
    QFETCH(int, method);
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    QFETCH(QString, last);
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    ZDM& d = *item->m_DMData;
    d.m_DataType = dataType;
    // The first downloaded record is edited in place; showRecord(0) then reads it again.
    DataMappingRecord& record = d.m_Records[0];
    record.m_MeasurementMethod = method;
    record.m_ValueCount = count;
    record.m_Longitude = -121.5;
    record.m_MinPerforation = DataMappingRecord::NoData;
    record.m_MaxPerforation = DataMappingRecord::NoData;
    record.m_Average = 12.5;
    auto* table = qobject_cast<XDMPropertyTable*>(item->m_PropertyTable);
    table->showRecord(0);
    QStringList seen;
    for (int row = 0; row < table->rowCount(); ++row)
        seen << table->item(row, 0)->text();
    QCOMPARE(seen, labels);
    // The last row holds the longitude with six decimals, except for level data, where it holds
    // the maximum perforation depth.
    QCOMPARE(table->item(table->rowCount() - 1, 1)->text(), last);
    // Showing a record stores its ID text as the table's key.
    QCOMPARE(table->m_Key, record.m_IDText);
    const int average = labels.indexOf(dataType == 7 ? "Volume" : "Average Value");
    // The value is followed by the data's unit in brackets, for example "12.5 [unit]".
    QCOMPARE(table->item(average, 1)->text(), QStringLiteral("12.5 [") + d.unitText() + QStringLiteral("]"));
    if (method >= 0)
        QCOMPARE(table->item(4, 1)->text(), m_Service.app->m_MeasurementMethodList.m_IDToName.value("1"));

    // Closing "Data" hides the rows and closes the setting table's "General" group with it.
    table->CellClicked(0, 0);
    QVERIFY(!d.m_GeneralExpanded);
    QVERIFY(table->isRowHidden(1));
    // A site no longer among the records empties the table.
    table->m_Key = QStringLiteral("gone");
    // With a key that matches no record, both out-of-range indexes, -1 and the record count, leave
    // the table empty.
    table->showRecord(-1);
    QCOMPARE(table->rowCount(), 0);
    table->showRecord(d.m_Records.size());
    QCOMPARE(table->rowCount(), 0);
}

void TestDataMapLayer::attributeTableOnThePickedSite()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    // The picked site's ID string is its record index, here the middle one.
    const int picked = item->m_DMData->m_Records.size() / 2;
    item->FeaturePicked(QString::number(picked), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_DMVisual);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QString::number(picked));
    // Picking draws a single highlight prop on the canvas.
    QCOMPARE(m_Window->m_Canvas->m_HighlightProps->GetNumberOfItems(), 1);
    item->OpenAttributeTableSlot();
    AttributeTableDialog* dialog = item->m_AttributeTableDialog.data();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Scatter Map Attributes [Nitrate as N #1]"));
    // The table opens with the picked site's row already selected; it is found by the ID column of
    // the model.
    const QModelIndexList rows = dialog->table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(dialog->table->model()->index(rows.first().row(), dialog->m_Model->m_IdColumn).data(Qt::EditRole).toString(),
             QString::number(picked));
}

void TestDataMapLayer::savedClosedAndReopened()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    // Values that are not defaults, so the test can show that the save keeps them.
    item->m_DMData->m_LabelType = 2;
    item->m_DMData->m_SpanClasses.m_SymbolType = 4;
    const QString guid = item->m_DMData->m_GuidKey;
    const int records = item->m_DMData->m_Records.size();
    const QList<double> breaks = item->m_DMData->m_SpanClasses.m_ClassColors.keys();
    const QString path = m_Service.app->m_ProjectFile;
    // saveAndClose is expected to return 0; closing the project empties the folder.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    QCOMPARE(folder()->childCount(), 0);
    // On reopen the map downloads its records again; when that download fails the map is dropped,
    // as restoredMapWithoutDownloadIsDropped shows.
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QCOMPARE(folder()->childCount(), 1);
    auto* restored = dynamic_cast<XDMItem*>(folder()->child(0));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Nitrate as N #1"));
    QCOMPARE(restored->m_DMData->m_GuidKey, guid);
    QCOMPARE(restored->m_DMData->m_Records.size(), records);
    QCOMPARE(restored->m_DMData->m_LabelType, 2);
    QCOMPARE(restored->m_DMData->m_SpanClasses.m_SymbolType, 4);
    QCOMPARE(restored->m_DMData->m_SpanClasses.m_ClassColors.keys(), breaks);
    QVERIFY(restored->m_DMData->m_ShowProgress);
    // One legend row per pair of neighbouring breaks.
    QCOMPARE(restored->childCount(), breaks.size() - 1);
    QVERIFY(prompts.messages.isEmpty());
}

void TestDataMapLayer::zoomToSitesOnOnePoint()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    const QPointF site = dataMapPoint(-121.6, 39.0);
    // Every site is placed on one point, so the sites have no extent.
    for (DataMappingRecord& record : item->m_DMData->m_Records) {
        record.m_X = site.x();
        record.m_Y = site.y();
    }
    item->ZoomToAllDMs();
    double focal[3];
    m_Window->m_Canvas->m_Camera->GetFocalPoint(focal);
    QCOMPARE(focal[0], site.x());
    QCOMPARE(focal[1], site.y());
    // The zero extent is taken as 1000 units, divided by the view's width and height per scale;
    // the larger result is used, plus a tenth. For example, per-scale values of 2 and 1.5 give 1.1
    // × max(500, 666.7) ≈ 733.3.
    const double expected = 1.1 * std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                          1000.0 / m_Service.app->m_ViewHeightPerScale);
    QCOMPARE(m_Window->m_Canvas->m_Camera->GetParallelScale(), expected);
}

void TestDataMapLayer::restoredMapWithoutDownloadIsDropped()
{
    PromptRecorder prompts;
    QVERIFY(addMap());
    const QString path = m_Service.app->m_ProjectFile;
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    // The record-count call is made to fail once, so the reopened map's download fails.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetNumberOfRecordsForDataMapping fail 1")));
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    // The map is dropped without any message.
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.messages.isEmpty());
}

void TestDataMapLayer::demoMapScreenshot()
{
    PromptRecorder prompts;
    XDMItem* item = addMap();
    QVERIFY(item);
    item->m_DMData->m_LabelType = 2;
    item->m_DMData->m_LabelMode = 2;
    item->m_DMData->m_Legend.m_Visible = true;
    // The legend is created before the redraw, so the permanent labels and the legend are both in
    // the picture.
    item->CreateOnMapLegend();
    item->Redraw(true);
    // The fourth collection holds one item for the labels shown at all times.
    QCOMPARE(item->m_DMVisual->m_FourthProps->GetNumberOfItems(), 1);
    item->FeaturePicked(QStringLiteral("0"), -1);
    // The checks above run every time; the images are written only when screenshots are wanted.
    if (screenshotsWanted()) {
        saveScreenshot(m_Window, QStringLiteral("data-map.png"));
        auto* settings = qobject_cast<XDMSettingTable*>(item->m_SettingTable);
        // A fixed size keeps the settings image the same from run to run.
        settings->resize(320, 620);
        saveScreenshot(settings, QStringLiteral("data-map-settings.png"));
    }
}

QTEST_MAIN(TestDataMapLayer)
#include "tst_datamaplayer.moc"
