// The GeoTracker monitoring-well layer in a shown main window, through the local data service:
// "Add..." through the real wells dialog (names, usage line, empty area), the visual's actors
// (depth, cells, labels, the cut-off, the spread crowd, picks), the setting table, the property
// table with the site details and its links, activation, and a picture of the demo.
#include "EnvSiteMapFixture.h"

#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/GTWellDialog.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/XGTWellFolder.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/XGTWellsPropertyTable.h"
#include "layers/envsites/XGTWellsSettingTable.h"
#include "layers/envsites/ZGTWells.h"

#include "support/MenuProbe.h"
#include "support/Screenshot.h"

#include <vtkCell.h>
#include <vtkProperty.h>

// Checks the GeoTracker monitoring-well layer end to end in a shown main window: adding
// collections through the wells dialog, their VGTWells actors, picks, the setting and property
// tables, menus, zoom, and saving and reopening. Each test opens a window in init and closes it in
// cleanup. addWells and viewWell only forward to the fixture's addGTWells and viewGTWell. Tests
// then read the item's ZGTWells data (wells keyed by id text), the visual's VTK prop collections
// and actors, and the cells of the tables. reopen sets m_OpeningProject around feeding a saved
// block to the object list, so the tests can compare saved bytes before and after.
class TestGTWellMap : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    // Runs once, before the first test.
    void initTestCase() { startFixture(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { stopFixture(); }

    void newCollectionsAreNamedAndLogged();
    void emptyAreaLeavesNoItem();
    void depthAndCells_data();
    void depthAndCells();
    void labels_data();
    void labels();
    void nothingFromThreeHundredUnitsPerPixel();
    void coincidentWellsAreSpread();
    void settingTable();
    void propertyTable_data();
    void propertyTable();
    void propertyTableLinks();
    void clickingAnUncheckedItemClearsThePick();
    void menus();
    void zoomToASingleWell();
    void storedCollectionsComeBack();
    void unfetchedCollectionStays();
    void demoScreenshot();

private:
    // The collection's block given to the object tree as a project opens; the new item.
    XGTWellItem* reopen(const QByteArray& bytes);
    // Null if the application's well folder is not an XGTWellFolder.
    XGTWellFolder* wellFolder() const { return qobject_cast<XGTWellFolder*>(m_Service.app->m_GTWellFolder); }
    // "Add..." with the current view and the two least counts; null when no item was made.
    XGTWellItem* addWells(int minLevels = 0, int minResults = 0);
    // The view centred on the well at units map units per pixel, redrawn.
    void viewWell(XGTWellItem* item, const QString& id, double units);
};

XGTWellItem* TestGTWellMap::addWells(int minLevels, int minResults)
{
    return addGTWells(minLevels, minResults);
}

void TestGTWellMap::viewWell(XGTWellItem* item, const QString& id, double units)
{
    viewGTWell(item, id, units);
}

void TestGTWellMap::newCollectionsAreNamedAndLogged()
{
    PromptRecorder prompts;
    XGTWellFolder* target = wellFolder();
    // The folder's tree type is 3012 and a collection's is 124.
    QCOMPARE(target->type(), 3012);
    // The folder starts unchecked; adding a collection leaves the new item checked all the way to
    // the root.
    target->setChecked(false, true);
    // The number of usage-log lines before the add; each successful add writes exactly one.
    const int logged = usageLines(QStringLiteral("XGTWellFolder::AddXItem")).size();
    XGTWellItem* first = addWells();
    QVERIFY(first);
    QCOMPARE(first->type(), 124);
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QVERIFY(first->isCheckedUpToRoot());
    // The new item becomes the current tree item, and its two tables become the ones the dock
    // windows show.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    QCOMPARE(usageLines(QStringLiteral("XGTWellFolder::AddXItem")).size(), logged + 1);
    QCOMPARE(first->childCount(), 1);
    QCOMPARE(first->child(0)->text(0), QStringLiteral("Monitoring Wells"));

    XGTWellItem* second = addWells();
    XGTWellItem* third = addWells();
    QVERIFY(second && third);
    QCOMPARE(third->text(0), QStringLiteral("Collection #3"));
    delete second;
    // Collection #1, #3 and the new one count three, and #3 is taken.
    XGTWellItem* fourth = addWells();
    QVERIFY(fourth);
    QCOMPARE(fourth->text(0), QStringLiteral("Collection #4"));
    QVERIFY(prompts.texts().isEmpty());
}

void TestGTWellMap::emptyAreaLeavesNoItem()
{
    PromptRecorder prompts;
    const int logged = usageLines(QStringLiteral("XGTWellFolder::AddXItem")).size();
    // Least counts of 999999 leave no well, so no item is made, one message is shown and no usage
    // line is logged.
    QVERIFY(!addWells(999999, 999999));
    QCOMPARE(wellFolder()->childCount(), 0);
    QCOMPARE(prompts.texts(), QStringList(QStringLiteral("Could not find any wells within the selected area.")));
    QCOMPARE(usageLines(QStringLiteral("XGTWellFolder::AddXItem")).size(), logged);
}

void TestGTWellMap::depthAndCells_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<double>("z");
    // The depth is -20 times the layer: 1000 gives -20000 and 2000 gives -40000.
    QTest::newRow("layer 1000") << 1000 << -20000.0;
    QTest::newRow("layer 2000") << 2000 << -40000.0;
}

void TestGTWellMap::depthAndCells()
{
    QFETCH(int, layer);
    QFETCH(double, z);
    XGTWellItem* item = addWells();
    QVERIFY(item);
    // Set before viewWell redraws, so the new layer sets the symbols' depth.
    item->m_WellsData->layer = layer;
    viewWell(item, QStringLiteral("7001"), 5.0);
    VGTWells* visual = item->m_WellsVisual;
    QCOMPARE(visual->symbolActorCount, 1);
    vtkPolyData* symbols = envGeometry(visual->symbolActors[0]);
    QVERIFY(symbols);
    double bounds[6];
    symbols->GetBounds(bounds);
    // Both z bounds equal the depth, so every symbol lies in one flat plane.
    QCOMPARE(bounds[4], z);
    QCOMPARE(bounds[5], z);
    // One cell per displayed well in the order of the ids as texts; out-of-view wells are skipped.
    QStringList displayed;
    int outOfView = 0;
    for (const GTWellRecord& well : qAsConst(item->m_WellsData->m_Wells)) {
        if (well.m_Displayed)
            displayed << QString::number(well.m_WellID);
        outOfView += well.m_OutOfView ? 1 : 0;
    }
    // At 5 units per pixel some wells must be out of view for the skipping check to mean anything.
    QVERIFY(outOfView > 0);
    QCOMPARE(int(symbols->GetNumberOfCells()), displayed.size());
    // A cell index maps back to a well id. The index one past the last cell gives an empty id.
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), displayed.first());
    QCOMPARE(visual->pickedFeatureId(nullptr, displayed.size() - 1), displayed.last());
    QVERIFY(visual->pickedFeatureId(nullptr, displayed.size()).isEmpty());
    // Three actors whatever the count: symbols, labels, selection squares.
    item->m_WellsData->labelMode = 2;
    item->m_WellsData->SetSiteSelected(displayed.first(), true);
    item->Redraw(false);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 1);
    QCOMPARE(int(visual->m_OverlayProps->GetNumberOfItems()), 1);
    // The symbol half side is the size table's entry in pixels.
    const double px = visual->pixelScale();
    // The symbol's side is twice 6 pixels in map units. At a scale of 5 units per pixel that is 60
    // units.
    QVERIFY(std::fabs(squareSide(visual->symbolActors[0]) - 2 * 6 * px) < 1e-6 * px);
}

void TestGTWellMap::labels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("units");
    QTest::addColumn<bool>("drawn");
    // Label mode 1 draws labels only below 7 units per pixel: 6.9 draws and 7.1 does not.
    QTest::newRow("when zoomed in, 6.9") << 1 << 6.9 << true;
    QTest::newRow("when zoomed in, 7.1") << 1 << 7.1 << false;
    QTest::newRow("always, 50") << 2 << 50.0 << true;
    QTest::newRow("on mouse-over") << 0 << 2.0 << false;
    QTest::newRow("never") << 3 << 2.0 << false;
}

void TestGTWellMap::labels()
{
    QFETCH(int, mode);
    QFETCH(double, units);
    QFETCH(bool, drawn);
    XGTWellItem* item = addWells();
    QVERIFY(item);
    ZGTWells& data = *item->m_WellsData;
    data.labelMode = mode;
    viewWell(item, QStringLiteral("7001"), units);
    VGTWells* visual = item->m_WellsVisual;
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems() > 0, drawn);
    // Only the "when zoomed in, 6.9" row goes on to check positions.
    if (!drawn || mode != 1)
        return;
    // A label starts 1 pixel right of the symbol, 9 pixels for a selected well.
    const GTWellRecord& well = data.m_Wells[QStringLiteral("7001")];
    const double px = visual->pixelScale();
    // The right side of the well's symbol, 6 pixels from its centre.
    const double edge = well.m_DisplayX + 6 * px;
    // The smallest x of any label point within 10 pixels of the well's row and right of the
    // symbol, or 1e300 if there is none.
    auto labelLeft = [&]() {
        double best = 1e300;
        vtkPolyData* text = envGeometry(visual->m_FourthProps->GetItemAsObject(0) ? vtkProp::SafeDownCast(
                                            visual->m_FourthProps->GetItemAsObject(0))
                                                                                   : nullptr);
        for (vtkIdType p = 0; text && p < text->GetNumberOfPoints(); ++p) {
            double point[3];
            text->GetPoint(p, point);
            if (std::fabs(point[1] - well.m_DisplayY) < 10 * px && point[0] >= edge && point[0] < best)
                best = point[0];
        }
        return best;
    };
    const double plain = labelLeft();
    // The plain label starts at least 1 pixel and less than 5 pixels right of the symbol.
    QVERIFY(plain >= edge + px && plain < edge + 5 * px);
    data.SetSiteSelected(QStringLiteral("7001"), true);
    item->Redraw(false);
    // The anchors are single-precision Mercator metres: a metre or so of rounding.
    QVERIFY(std::fabs(labelLeft() - plain - 8 * px) < 0.3 * px);
    // The hover label: the well's name, also without permanent labels.
    QVERIFY(visual->onFeaturePicked(QStringLiteral("7001")));
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("99999")));
}

void TestGTWellMap::nothingFromThreeHundredUnitsPerPixel()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    // 299.9 units per pixel still draws the symbols, and the pick is made there.
    viewWell(item, QStringLiteral("7001"), 299.9);
    QCOMPARE(item->m_WellsVisual->symbolActorCount, 1);
    item->FeaturePicked(QStringLiteral("7001"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("7001"));
    // From 300 on nothing is drawn, and the pick on the hidden layer is dropped.
    viewWell(item, QStringLiteral("7001"), 300.0);
    QCOMPARE(item->m_WellsVisual->symbolActorCount, 0);
    QCOMPARE(int(item->m_WellsVisual->m_MainProps->GetNumberOfItems()), 0);
    QVERIFY(!m_Service.app->m_SelectedItem);
}

void TestGTWellMap::coincidentWellsAreSpread()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    ZGTWells& data = *item->m_WellsData;
    // Well 7002 moved onto 7001: a crowd of two around the picked 7001.
    GTWellRecord& a = data.m_Wells[QStringLiteral("7001")];
    GTWellRecord& b = data.m_Wells[QStringLiteral("7002")];
    b.m_MapX = a.m_MapX;
    b.m_MapY = a.m_MapY;
    // At 0.5 units per pixel the shared position counts as a crowd once a well in it is picked.
    viewWell(item, QStringLiteral("7001"), 0.5);
    const double x0 = a.m_MapX, y0 = a.m_MapY;
    item->FeaturePicked(QStringLiteral("7001"), -1);
    VGTWells* visual = item->m_WellsVisual;
    // The crowd is spread on a ring 30 pixels from the shared map position.
    const double ring = 30.0 * visual->pixelScale();
    QVERIFY(a.m_Spread && b.m_Spread);
    const double first = 0.5235833333333334, second = first + 6.2831853 / 2 + 0.5235987750000001;
    // x follows the sine and y the cosine, so the angles are measured from north towards east.
    QVERIFY(std::fabs(a.m_DisplayX - (x0 + std::sin(first) * ring)) < 1e-6);
    QVERIFY(std::fabs(a.m_DisplayY - (y0 + std::cos(first) * ring)) < 1e-6);
    QVERIFY(std::fabs(b.m_DisplayX - (x0 + std::sin(second) * ring)) < 1e-6);
    QVERIFY(std::fabs(b.m_DisplayY - (y0 + std::cos(second) * ring)) < 1e-6);
    // The white lines: the first main actor, two cells, not pickable.
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 2);
    auto* lines = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QVERIFY(lines && !lines->GetPickable());
    // One line per spread well, from the shared position to its moved symbol.
    QCOMPARE(int(envGeometry(lines)->GetNumberOfCells()), 2);
    QCOMPARE(lines->GetProperty()->GetLineWidth(), 2.0f);

    // A lone picked well stays where it is.
    b.m_MapX += 1000.0;
    item->Redraw(false);
    QVERIFY(!b.m_Spread);
    QCOMPARE(a.m_DisplayX, a.m_MapX);
    QCOMPARE(a.m_DisplayY, a.m_MapY);
    QCOMPARE(int(visual->m_MainProps->GetNumberOfItems()), 1);
    // Zoomed out beyond 7 units per pixel nothing is spread.
    b.m_MapX -= 1000.0;
    // Moved back, but at 7.5 units per pixel nothing is spread.
    viewWell(item, QStringLiteral("7001"), 7.5);
    QVERIFY(!a.m_Spread);
}

void TestGTWellMap::settingTable()
{
    PromptRecorder prompts;
    XGTWellItem* first = addWells();
    XGTWellItem* item = addWells();
    QVERIFY(first && item);
    auto* table = qobject_cast<XGTWellsSettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    // The table has 16 rows. Row 14 shows the displayed-well count and row 2 holds the label combo
    // with 4 entries.
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(table->item(13, 0)->text(), QStringLiteral("Additional Information"));
    QCOMPARE(table->item(14, 1)->text(), QString::number(item->m_WellsData->DisplayedSiteCount()));
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(2, 1));
    QCOMPARE(label->count(), 4);
    QCOMPARE(label->itemText(3), QStringLiteral("Value Count (WQ)"));

    // Both name warnings, the old name back.
    table->item(1, 1)->setText(QStringLiteral("   "));
    table->item(1, 1)->setText(QStringLiteral("Collection #1"));
    QCOMPARE(prompts.texts(),
        QStringList({ QStringLiteral("The name of the object may not be blank.\n\n"),
            QStringLiteral("The name of the collection must be unique within the Monitoring Wells folder.\n\n") }));
    QCOMPARE(item->text(0), QStringLiteral("Collection #2"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Collection #2"));
    table->item(1, 1)->setText(QStringLiteral("Wells by Woodland"));
    QCOMPARE(item->text(0), QStringLiteral("Wells by Woodland"));

    // A combo change is stored and redrawn.
    label->setCurrentIndex(2);
    QCOMPARE(item->m_WellsData->labelField, 2);
    auto* size = qobject_cast<XComboBox*>(table->cellWidget(12, 1));
    size->setCurrentIndex(5);
    QCOMPARE(item->m_WellsData->m_Parameters.symbolSize, 5);

    // "Reset" puts 85 and 20 back; a width from 20 to 40 doubles the legend's first size value.
    LogoData& legend = item->m_WellsData->m_Legend;
    // Row 10 is the Reset button. It sets the sliders in rows 8 and 9 back to 85 and 20.
    qobject_cast<XPushButton*>(table->cellWidget(10, 1))->click();
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(9, 1))->value()), 20);
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(9, 1));
    const double before = legend.m_Size.x;
    // The table acts on cellChanged for row 9. The legend's width scales by new over stored width:
    // 40/20 doubles it.
    width->setValue(40);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_Size.x, 2 * before);
    // From a stored width of 0 the size stays as it is (no division by zero).
    legend.m_WidthSetting = 0;
    width->setValue(30);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_Size.x, 2 * before);
    QCOMPARE(legend.m_WidthSetting, 30);

    // "Symbol" folds its row only; "Additional Information" folds its two.
    table->CellClicked(11, 0);
    QVERIFY(table->isRowHidden(12));
    QVERIFY(!table->isRowHidden(13) && !table->isRowHidden(14) && !table->isRowHidden(15));
    table->CellClicked(13, 0);
    QVERIFY(table->isRowHidden(14) && table->isRowHidden(15));
    QVERIFY(!item->m_WellsData->m_SectionExpanded[5]);
}

void TestGTWellMap::propertyTable_data()
{
    QTest::addColumn<QString>("globalId");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("siteRows");
    // A well with one matching site shows 25 rows. No site, or two sites, shows 8. A failed
    // details call keeps 25 rows with no site cells.
    QTest::newRow("one site") << "T10000010000" << "" << 25 << true;
    QTest::newRow("no site") << "T10000010599" << "" << 8 << false;
    QTest::newRow("two sites") << "T10000010598" << "" << 8 << false;
    QTest::newRow("details fail") << "T10000010000" << "GetGeoTrackerSiteDetails3 fail 1" << 25 << false;
}

void TestGTWellMap::propertyTable()
{
    QFETCH(QString, globalId);
    QFETCH(QString, fault);
    QFETCH(int, rows);
    QFETCH(bool, siteRows);
    XGTWellItem* item = addWells();
    QVERIFY(item);
    GTWellRecord& well = item->m_WellsData->m_Wells[QStringLiteral("7003")];
    well.m_GlobalID = globalId;
    // Six decimals, a seventh 5 rounding the sixth up.
    well.m_Latitude = 38.7123455;
    if (!fault.isEmpty())
        QVERIFY(m_Service.service.injectFault(fault));
    item->FeaturePicked(QStringLiteral("7003"), -1);
    auto* table = qobject_cast<XGTWellsPropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Monitoring Well"));
    QCOMPARE(table->item(1, 1)->text(), well.m_WellName);
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("38.712346"));
    QCOMPARE(table->item(7, 0)->text(), QStringLiteral("Last Monitoring Data Update "));
    if (rows == 8)
        return;
    // The site section's title and its value cells in rows 9 to 24 are present only when the
    // details arrived.
    QCOMPARE(table->item(8, 0) != nullptr, siteRows);
    for (int row = 9; row < 25; ++row)
        QCOMPARE(table->item(row, 1) != nullptr, siteRows);
    if (!siteRows) {
        // With no details, a click on the site title still sets the flag of section 3.
        table->CellClicked(8, 0);
        QVERIFY(item->m_WellsData->sectionExpanded[3]);
        return;
    }
    QCOMPARE(table->item(9, 1)->text(), globalId);
    QCOMPARE(table->item(10, 0)->toolTip(), QStringLiteral("The facility name of the site."));
    QCOMPARE(table->item(24, 1)->toolTip(), QStringLiteral("The last update date of this record on QVMS"));
    // Each section folds its own rows.
    table->CellClicked(0, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(7) && !table->isRowHidden(8) && !table->isRowHidden(9));
    table->CellClicked(8, 0);
    QVERIFY(table->isRowHidden(9) && table->isRowHidden(24));
    table->CellClicked(0, 0);
    table->CellClicked(8, 0);
}

void TestGTWellMap::propertyTableLinks()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    GTWellRecord& well = item->m_WellsData->m_Wells[QStringLiteral("7004")];
    well.m_GlobalID = QStringLiteral("T10000010001");
    // The space and ampersand check that the name is encoded in the link and decoded back
    // unchanged.
    well.m_WellName = QStringLiteral("MW-D & E");
    item->FeaturePicked(QStringLiteral("7004"), -1);
    auto* table = qobject_cast<XGTWellsPropertyTable*>(item->m_PropertyTable);
    UrlRecorder opened;
    // Three clicks open two links: the well page first, then a page with only the global id.
    table->CellClicked(1, 1);
    table->CellClicked(9, 1);
    table->CellClicked(2, 1);
    QCOMPARE(opened.urls.size(), 2);
    const QUrl wellPage = opened.urls.at(0);
    QCOMPARE(wellPage.scheme(), QStringLiteral("http"));
    QCOMPARE(wellPage.host(), EnvSiteLinks::defaultGeoTrackerHost());
    QCOMPARE(wellPage.path(), QStringLiteral("/profile_report.asp"));
    const QUrlQuery query(wellPage);
    QCOMPARE(query.queryItemValue(QStringLiteral("cmd")), QStringLiteral("MWEDFResults"));
    QCOMPARE(query.queryItemValue(QStringLiteral("global_id")), QStringLiteral("T10000010001"));
    // FullyDecoded returns the name with its space and ampersand as set.
    QCOMPARE(query.queryItemValue(QStringLiteral("assigned_name"), QUrl::FullyDecoded), QStringLiteral("MW-D & E"));
    QCOMPARE(QUrlQuery(opened.urls.at(1)).queryItemValue(QStringLiteral("global_id")), QStringLiteral("T10000010001"));
    QVERIFY(!QUrlQuery(opened.urls.at(1)).hasQueryItem(QStringLiteral("cmd")));
}

void TestGTWellMap::clickingAnUncheckedItemClearsThePick()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    viewWell(item, QStringLiteral("7001"), 5.0);
    item->FeaturePicked(QStringLiteral("7001"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    // An item that is unchecked and then clicked drops the pick.
    item->setChecked(false, true);
    item->OnClicked();
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
    // Ids that are no positive number only activate the item.
    item->setChecked(true, true);
    // "0" is no positive id, so the pick is not set.
    item->FeaturePicked(QStringLiteral("0"), -1);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestGTWellMap::menus()
{
    // Opens the node's context menu and returns its description: "-" for a separator and " (off)"
    // for a disabled action.
    auto menuOf = [](XItem* node) {
        QStringList lines;
        MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
        node->contextMenu();
        return lines;
    };
    XGTWellFolder* folder = wellFolder();
    QCOMPARE(menuOf(folder), QStringList { QStringLiteral("Add...") });
    XGTWellItem* first = addWells();
    XGTWellItem* second = addWells();
    QVERIFY(first && second);
    // While a project loads, the folder's menu is cut to four lines; otherwise it has six.
    m_Service.app->m_Loading = true;
    QCOMPARE(menuOf(folder), QStringList({ "Add...", "-", "Show All Items", "Hide All Items" }));
    m_Service.app->m_Loading = false;
    QCOMPARE(menuOf(folder).size(), 6);

    const QStringList lead { "Show All Items", "Hide All Items", "-", "Open Attribute Table", "Export Well Data",
        "Export Wells to Shapefile", "-", "Zoom to All Wells", "-", "Remove Item", "-" };
    // The first item can only move down and the second can only move up.
    QCOMPARE(menuOf(first), lead + QStringList { "Move Down" });
    QCOMPARE(menuOf(second), lead + QStringList { "Move Up" });
    // An unchecked item, or one under an unchecked folder, offers neither the table nor the zoom.
    const QStringList off { "Show All Items", "Hide All Items", "-", "Open Attribute Table (off)",
        "Export Well Data", "Export Wells to Shapefile", "-", "Zoom to All Wells (off)", "-", "Remove Item", "-",
        "Move Down" };
    first->setChecked(false, true);
    QCOMPARE(menuOf(first), off);
    first->setChecked(true, true);
    folder->setChecked(false, true);
    QCOMPARE(menuOf(first), off);
}

void TestGTWellMap::zoomToASingleWell()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    ZGTWells& data = *item->m_WellsData;
    const GTWellRecord well = data.m_Wells.value(QStringLiteral("7006"));
    // Only 7006 remains, so the zoom has one location.
    data.m_Wells = { { QStringLiteral("7006"), well } };
    viewWell(item, QStringLiteral("7006"), 5.0);
    m_Service.app->m_Modified = false;
    item->ZoomToAllLocations();
    QVERIFY(m_Service.app->m_Modified);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double focal[3];
    canvas->m_Camera->GetFocalPoint(focal);
    QVERIFY(std::fabs(focal[0] - well.m_MapX) < 1.0 && std::fabs(focal[1] - well.m_MapY) < 1.0);
    // With one well, the scale is the larger of 1000 over the view's width ratio and 1000 over its
    // height ratio, times 1.1. For ratios 2 and 1.5 that is max(500, 666.7) × 1.1 ≈ 733.3.
    const double expected
        = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(std::fabs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

XGTWellItem* TestGTWellMap::reopen(const QByteArray& bytes)
{
    // Children before the read; the reopened item is appended at this index.
    const int before = wellFolder()->childCount();
    QDataStream in(bytes);
    const QString type = openBlock(in);
    // The flag is set only around addObject, so the item is built as it would be while a project
    // opens.
    m_Service.app->m_OpeningProject = true;
    m_Service.app->m_ObjectList->addObject(type, in);
    m_Service.app->m_OpeningProject = false;
    // A block that makes no item gives null.
    if (wellFolder()->childCount() == before)
        return nullptr;
    return dynamic_cast<XGTWellItem*>(wellFolder()->child(before));
}

void TestGTWellMap::storedCollectionsComeBack()
{
    XGTWellItem* first = addWells();
    // Least counts of 20 leave fewer wells than the first collection has.
    XGTWellItem* second = addWells(20, 20);
    QVERIFY(first && second);
    first->m_WellsData->SetSiteSelected(QStringLiteral("7005"), true);
    first->m_WellsData->m_Wells[QStringLiteral("7005")].m_GWLColor = QColor(Qt::red);
    first->m_WellsData->labelField = 3;
    // The blocks are saved before the items are deleted. Each one is read back into a new item.
    const QByteArray one = savedBlock(first), two = savedBlock(second);
    const int wells[2] = { first->m_WellsData->m_Wells.size(), second->m_WellsData->m_Wells.size() };
    QVERIFY(wells[1] < wells[0]);
    delete first;
    delete second;
    PromptRecorder prompts;
    XGTWellItem* again = reopen(one);
    XGTWellItem* againTwo = reopen(two);
    QVERIFY(again && againTwo);
    QCOMPARE(again->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(againTwo->text(0), QStringLiteral("Collection #2"));
    QCOMPARE(again->m_WellsData->m_Wells.size(), wells[0]);
    QCOMPARE(againTwo->m_WellsData->m_Wells.size(), wells[1]);
    QVERIFY(again->m_WellsData->IsSiteSelected(QStringLiteral("7005")));
    QCOMPARE(again->m_WellsData->m_Wells[QStringLiteral("7005")].m_GWLColor, QColor(Qt::red));
    QCOMPARE(again->m_WellsData->labelField, 3);
    // A reopened collection has showProgress set.
    QVERIFY(again->m_WellsData->showProgress);
    // Saving the reopened item gives the same bytes, so the selection, the colour and the label
    // field all come back.
    QCOMPARE(savedBlock(again), one);
    QVERIFY(prompts.texts().isEmpty());
}

void TestGTWellMap::unfetchedCollectionStays()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    item->m_WellsData->SetSiteSelected(QStringLiteral("7005"), true);
    const QByteArray bytes = savedBlock(item);
    // The fault makes the wells fetch fail once, on the reopen below.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerWells5GZip fail 1")));
    PromptRecorder prompts;
    XGTWellItem* restored = reopen(bytes);
    // The item is still made, marked as failed and empty, with one message.
    QVERIFY(restored && restored->m_Created);
    QVERIFY(restored->m_WellsData->fetchFailed);
    QVERIFY(restored->m_WellsData->m_Wells.isEmpty());
    QCOMPARE(prompts.texts().size(), 1);
    // The saved block is unchanged, so a failed fetch does not lose the stored collection.
    QCOMPARE(savedBlock(restored), bytes);
}

void TestGTWellMap::demoScreenshot()
{
    XGTWellItem* item = addWells();
    QVERIFY(item);
    ZGTWells& data = *item->m_WellsData;
    data.labelMode = 2;
    // Three wells crowd around MW-A, so the pick spreads them.
    const GTWellRecord& a = data.m_Wells[QStringLiteral("7001")];
    for (const char* id : { "7002", "7003", "7004" }) {
        GTWellRecord& b = data.m_Wells[QString::fromLatin1(id)];
        // id[3] - '2' is 0, 1 and 2, so 7002, 7003 and 7004 sit 0, 4 and 8 units east of MW-A and
        // 3 units south.
        b.m_MapX = a.m_MapX + 4.0 * (id[3] - '2');
        b.m_MapY = a.m_MapY - 3.0;
    }
    viewWell(item, QStringLiteral("7001"), 1.5);
    item->OnClicked();
    // Clicking the item first activates it. The pick then spreads the crowd, which adds the lines
    // actor.
    item->FeaturePicked(QStringLiteral("7001"), -1);
    QVERIFY(data.m_Wells[QStringLiteral("7004")].m_Spread);
    QCOMPARE(int(item->m_WellsVisual->m_MainProps->GetNumberOfItems()), 2);
    saveScreenshot(m_Window, QStringLiteral("gtwell-map.png"));
}

QTEST_MAIN(TestGTWellMap)
#include "tst_gtwellmap.moc"
