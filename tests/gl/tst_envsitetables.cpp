// The tables, legend rows and project blocks of the environmental-site layers in a shown main
// window, through the local data service: the property tables (EnviroStor, UST and the service's
// GeoTracker details), the profile links, the setting table's edits, legend rows, the attribute
// table, restored layers and the folders' keys and states.
#include "EnvSiteMapFixture.h"

#include <QSignalSpy>

// Same arrangement as the map tests: the service starts once per class, and a fresh main window is
// opened for each slot.
class TestEnvSiteTables : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { startFixture(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { stopFixture(); }

    void enviroStorProperties();
    void geoTrackerPropertiesFromTheService();
    void failedDetailsLeaveTheTableEmpty();
    void tankProperties();
    void staleIndexLeavesTheTableEmpty();
    void collapsedSectionStaysCollapsed();
    void globalIdOpensTheProfile_data();
    void globalIdOpensTheProfile();
    void settingEdits();
    void legendSettings();
    void legendRowsOfPresentClasses();
    void hideAllReleasesThePick();
    void attributeTableIsOneDialog();
    void restoredLayers();
    void unfetchedLayersStay();
    void folderStatesAndKeys();
};

void TestEnvSiteTables::enviroStorProperties()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    int index = 0;
    // The loop stops only on a record whose text is exactly "ARSENIC, BENZENE", so the demo set
    // must hold one.
    while (data->records.at(index).confirmedContaminants != QLatin1String("ARSENIC, BENZENE"))
        ++index;
    ESSiteRecord& site = data->records[index];
    // The coordinates are overwritten to check the number format. 34.1234567 must show as
    // "34.123457", rounded to six decimals, and -121.5 as "-121.500000".
    site.latitude = 34.1234567;
    site.longitude = -121.5;
    item->FeaturePicked(QString::number(index), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    // There are 23 rows: a title row spanning both columns, then the site rows from Global ID at
    // row 1 to Last Update at row 22.
    QCOMPARE(table->rowCount(), 23);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Site Data"));
    QCOMPARE(table->columnSpan(0, 0), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Global ID"));
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    QCOMPARE(table->item(5, 1)->text(), QStringLiteral("34.123457"));
    QCOMPARE(table->item(6, 1)->text(), QStringLiteral("-121.500000"));
    QCOMPARE(table->item(16, 0)->text(), QStringLiteral("Confirmed Contaminants of Concern"));
    // The contaminants are shown in title case, even though the record stores them in capitals.
    QCOMPARE(table->item(16, 1)->text(), QStringLiteral("Arsenic, Benzene"));
    QCOMPARE(table->item(22, 0)->text(), QStringLiteral("Last Update"));
    // One pick must update three places: the app's selected feature id, the layer's current id and
    // the app's selected item.
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QString::number(index));
    QCOMPARE(item->m_CurrentFeatureId, QString::number(index));
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
}

void TestEnvSiteTables::geoTrackerPropertiesFromTheService()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    ZGTSite* data = item->m_GTData;
    // Site numbers 2 (mod 5) lack their CUF case in the demo details.
    int index = 0;
    // Example: site 7007 gives 7 % 5 = 2, so it is chosen. Its type at 562 is 7 % 6 = 1.
    while ((data->records.at(index).siteId - 7000) % 5 != 2)
        ++index;
    const GTSiteRecord& site = data->records.at(index);
    item->FeaturePicked(QString::number(index), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    // A missing CUF case keeps all 17 rows. Only the value at row 8 is left empty.
    QCOMPARE(table->rowCount(), 17);
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    // Both cells of the Global ID row carry the field's tooltip. The latitude row at 561 has none.
    QCOMPARE(table->item(1, 0)->toolTip(), QStringLiteral("The unique identifier for the facility or site."));
    QCOMPARE(table->item(1, 1)->toolTip(), QStringLiteral("The unique identifier for the facility or site."));
    QCOMPARE(table->item(3, 1)->text(), QString::number(site.latitude, 'f', 6));
    QVERIFY(table->item(3, 0)->toolTip().isEmpty());
    QCOMPARE(table->item(5, 1)->text(), ZGTSite::siteTypeName((site.siteId - 7000) % 6));
    QCOMPARE(table->item(8, 0)->text(), QStringLiteral("CUF Case"));
    QCOMPARE(table->item(8, 1)->text(), QString());
    QCOMPARE(table->item(16, 0)->toolTip(), QStringLiteral("The last update date of this record on QVMS"));
}

void TestEnvSiteTables::failedDetailsLeaveTheTableEmpty()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), 17);
    // The "fail 1" fault makes only the next details request fail. That pick must empty the table
    // rather than keep the previous site's rows.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerSiteDetails3 fail 1")));
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(table->rowCount(), 0);
    // The next pick asks again.
    item->FeaturePicked(QStringLiteral("2"), -1);
    QCOMPARE(table->rowCount(), 17);
    // A response that leaves out the record also leaves the table with no rows.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerSiteDetails3 omit 1")));
    item->FeaturePicked(QStringLiteral("3"), -1);
    QCOMPARE(table->rowCount(), 0);
}

void TestEnvSiteTables::tankProperties()
{
    auto* item = dynamic_cast<XGTUSTItem*>(addLayer(QStringLiteral("ust")));
    QVERIFY(item);
    const GTUSTRecord& site = item->m_USTData->records.at(2);
    item->FeaturePicked(QStringLiteral("2"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    // The UST table has 10 rows. Its id row reads "GlobalID" without a space, unlike the other
    // families' "Global ID".
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("GlobalID"));
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    QCOMPARE(table->item(2, 1)->text(), site.businessName);
    QCOMPARE(table->item(8, 1)->text(), site.permittingAgency);
    QCOMPARE(table->item(9, 0)->text(), QStringLiteral("Last Update"));
    // The node is current and clicked before the table fills.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
}

void TestEnvSiteTables::staleIndexLeavesTheTableEmpty()
{
    for (const QString& family : { QStringLiteral("es"), QStringLiteral("ust") }) {
        XEnvSiteItem* item = addLayer(family);
        QVERIFY(item);
        item->FeaturePicked(QStringLiteral("0"), -1);
        auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
        QVERIFY(table->rowCount() > 0);
        // A pick kept from before a download that brought fewer sites.
        table->showSite(item->m_SiteVisual->recordCount());
        QCOMPARE(table->rowCount(), 0);
        table->showSite(-1);
        QCOMPARE(table->rowCount(), 0);
    }
}

void TestEnvSiteTables::collapsedSectionStaysCollapsed()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    // Clicking the title row's second column must not fold anything. Only column 0 toggles a
    // section.
    table->CellClicked(0, 1);
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(22) && !table->isRowHidden(0));
    // Picking another site rebuilds all 23 rows but keeps the fold.
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(table->rowCount(), 23);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(22) && !table->isRowHidden(0));

    // The collapsed section comes back with the project.
    const QByteArray bytes = savedBlock(item);
    QDataStream in(bytes);
    // The saved block starts with the layer's type name. restoreItem then reads the rest and
    // appends the copy after the original, as child 1.
    QCOMPARE(openBlock(in), QStringLiteral("EnviroStor Site Map"));
    folder(QStringLiteral("es"))->restoreItem(in);
    auto* restored = dynamic_cast<XESSiteItem*>(folder(QStringLiteral("es"))->child(1));
    QVERIFY(restored);
    restored->FeaturePicked(QStringLiteral("0"), -1);
    auto* second = qobject_cast<XEnvSitePropertyTable*>(restored->m_PropertyTable);
    // The copy starts with the fold saved from the original. One click on its title opens all its
    // rows again.
    QVERIFY(second->isRowHidden(1) && !second->isRowHidden(0));
    second->CellClicked(0, 0);
    QVERIFY(!second->isRowHidden(1) && !second->isRowHidden(22));
}

void TestEnvSiteTables::globalIdOpensTheProfile_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("path");
    // The two families open different report paths. The UST row has no path, so its id cell opens
    // nothing.
    QTest::newRow("EnviroStor") << "es" << "/public/profile_report.asp";
    QTest::newRow("cleanup sites") << "gt" << "/profile_report.asp";
    QTest::newRow("UST") << "ust" << QString();
}

void TestEnvSiteTables::globalIdOpensTheProfile()
{
    QFETCH(QString, family);
    QFETCH(QString, path);
    XEnvSiteItem* item = addLayer(family);
    QVERIFY(item);
    // A Global ID that tries to leave the query: it stays one encoded value.
    if (auto* es = dynamic_cast<XESSiteItem*>(item))
        es->m_ESData->records[0].globalId = QStringLiteral("  6000&global_id=x  /../evil.example#top ");
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    // simplified() strips the outer blanks and folds the inner run of blanks to one space. That is
    // the form the query value must decode to.
    const QString id = table->item(1, 1)->text().simplified();
    // The recorder collects every URL the table opens while the recorder lives.
    UrlRecorder opened;
    // The label column of the id row opens nothing.
    table->CellClicked(1, 0);
    QVERIFY(opened.urls.isEmpty());
    table->CellClicked(1, 1);
    if (path.isEmpty()) {
        QVERIFY(opened.urls.isEmpty());
        return;
    }
    QCOMPARE(opened.urls.size(), 1);
    const QUrl url = opened.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), family == QLatin1String("es") ? QStringLiteral("www.envirostor.dtsc.ca.gov")
                                                        : QStringLiteral("geotracker.waterboards.ca.gov"));
    QCOMPARE(url.path(), path);
    QCOMPARE(url.fragment(), QString());
    const QUrlQuery query(url);
    // Exactly one decoded query item must exist. The '&', '#' and "/.." in the id stay inside the
    // value instead of adding a parameter, a fragment or a path step.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("global_id"), QUrl::FullyDecoded), id);
}

void TestEnvSiteTables::settingEdits()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    viewSite(item, 0, 50.0);
    auto* table = qobject_cast<XEnvSiteSettingTable*>(item->m_SettingTable);
    // The cleanup-site table has 14 rows. Row 2 is the label field, row 12 the symbol size (at
    // entry 3) and row 13 the display type (at entry 2).
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(table->item(13, 0)->text(), QStringLiteral("Display Type"));
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(2, 1));
    QCOMPARE(label->itemText(1), QStringLiteral("Business Name"));
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(13, 1))->currentIndex(), 2);
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(12, 1))->currentIndex(), 3);
    VEnvSite* visual = item->m_SiteVisual;
    // The spy counts NameChanged, which passes the old name, so the count and arguments can be
    // checked after each edit.
    QSignalSpy renamed(table, &XEnvSiteSettingTable::NameChanged);
    PromptRecorder prompts;

    // A blank name is refused and the old one comes back.
    table->item(1, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList { "The name of the object may not be blank.\n\n" });
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Collection #1"));
    QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(renamed.count(), 0);
    // Outer blanks are kept.
    table->item(1, 1)->setText(QStringLiteral(" Fuel sites "));
    QCOMPARE(item->m_Data->m_Name, QStringLiteral(" Fuel sites "));
    QCOMPARE(item->text(0), QStringLiteral(" Fuel sites "));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(0).toString(), QStringLiteral("Collection #1"));

    // The same label entry again does nothing; the same symbol size again redraws.
    // The old actor is held, so that a new one cannot take its place in memory.
    vtkSmartPointer<vtkProp> before = visual->symbolActors[0];
    // Emitting cellChanged with the value unchanged shows which rows skip a redraw: row 2 does,
    // and row 12 does not.
    emit table->cellChanged(2, 1);
    QCOMPARE(visual->symbolActors[0], before);
    emit table->cellChanged(12, 1);
    QVERIFY(visual->symbolActors[0] != before);
    before = visual->symbolActors[0];
    // Choosing a new entry writes it into the layer's data and rebuilds the actor. Entry 6 sets
    // symbol size 6, and entry 1 of row 13 sets display type 1.
    qobject_cast<XComboBox*>(table->cellWidget(12, 1))->setCurrentIndex(6);
    QCOMPARE(item->m_GTData->parameters.symbolSize, 6);
    QVERIFY(visual->symbolActors[0] != before);
    qobject_cast<XComboBox*>(table->cellWidget(13, 1))->setCurrentIndex(1);
    QCOMPARE(item->m_GTData->displayType, 1);
    auto* layer = qobject_cast<XSliderControl*>(table->cellWidget(5, 1));
    // The slider value reaches the layer only through cellChanged. Layer 1500 must put the visual
    // at depth -30000.
    layer->setValue(1500);
    emit table->cellChanged(5, 1);
    QCOMPARE(item->m_GTData->layer, 1500);
    QCOMPARE(visual->depth(), -30000.0);

    // Only column 0 of a title row opens or closes a section.
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 1);
    table->CellClicked(1, 0);
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 0);
    // Title row 0 folds rows 1 to 5, so row 6 stays visible as the next title. The fold is stored
    // in sectionExpanded[0], and row 11's section in sectionExpanded[2].
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(5) && !table->isRowHidden(6));
    QVERIFY(!item->m_GTData->sectionExpanded[0]);
    table->CellClicked(11, 0);
    QVERIFY(table->isRowHidden(12) && table->isRowHidden(13));
    QVERIFY(!item->m_GTData->sectionExpanded[2]);
}

void TestEnvSiteTables::legendSettings()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("es"));
    QVERIFY(item);
    auto* table = qobject_cast<XEnvSiteSettingTable*>(item->m_SettingTable);
    // The EnviroStor table has 13 rows. Rows 8 to 10 hold the legend's opacity slider, width
    // slider and reset button.
    QCOMPARE(table->rowCount(), 13);
    LogoData& legend = item->m_Data->m_Legend;
    legend.m_Position = ZPoint2D(300, 400);
    legend.m_Size = ZPoint2D(500, 120);
    legend.m_Opacity = 40;
    // Width 40 doubles the legend's first size; from a stored 0 it stays.
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(9, 1));
    width->setValue(40);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_WidthSetting, 40);
    QCOMPARE(legend.m_Size.x, 1000.0);
    legend.m_WidthSetting = 0;
    width->setValue(30);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_WidthSetting, 30);
    QCOMPARE(legend.m_Size.x, 1000.0);

    // The reset button sets the legend to position (6, 50), size 200 × 200, opacity 85 and width
    // 20. Both sliders must show the new values.
    qobject_cast<XPushButton*>(table->cellWidget(10, 1))->click();
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Position.y, 50.0);
    QCOMPARE(legend.m_Size.x, 200.0);
    QCOMPARE(legend.m_Size.y, 200.0);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(width->value()), 20);

    // The legend section folds rows 7 to 10.
    table->CellClicked(6, 0);
    QVERIFY(table->isRowHidden(7) && table->isRowHidden(10) && !table->isRowHidden(11));
    QVERIFY(!item->m_Data->m_SectionExpanded[6]);
}

void TestEnvSiteTables::legendRowsOfPresentClasses()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    for (int i = 0; i < data->records.size(); ++i)
        data->records[i].classIndex = i % 2 ? 12 : 2;
    item->legendPixmap();
    // Rows are made only for present classes, in class order. Class 2 comes first as "Evaluation"
    // and class 12 second as "Others".
    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(0), QStringLiteral("Evaluation"));
    QCOMPARE(item->child(1)->text(0), QStringLiteral("Others"));
    auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(1));
    QCOMPARE(row->classIndex, 12);
    QVERIFY(row->live);
    const QPixmap picture = row->data(0, Qt::DecorationRole).value<QPixmap>();
    // The 17 × 15 icon is drawn in the class colour. Pixel (7, 10) must match classColor[12]
    // exactly.
    QCOMPARE(picture.size(), QSize(17, 15));
    QCOMPARE(picture.toImage().pixel(7, 10), data->parameters.classColor[12].rgb());

    auto* gt = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QStringList names;
    for (int i = 0; i < gt->childCount(); ++i)
        names << gt->child(i)->text(0);
    // The cleanup-site layer lists its six site types in this fixed order.
    QCOMPARE(names, QStringList({ "Land Disposal Site", "Military Privatized Site", "Military UST Site",
                        "Military Cleanup Site", "Cleanup Program Site", "LUST Cleanup Site" }));
}

void TestEnvSiteTables::hideAllReleasesThePick()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    viewSite(item, 0, 100.0);
    const int drawnClasses = item->m_SiteVisual->symbolActorCount;
    QVERIFY(drawnClasses > 1);
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 1);
    // Hiding everything releases the selection and its highlight and removes every actor. Each row
    // stays live but unchecked, with its classVisible flag cleared.
    item->hideAllItems();
    QVERIFY(!m_Service.app->m_SelectedItem);
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    for (int i = 0; i < item->childCount(); ++i) {
        auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(i));
        QVERIFY(!row->isChecked() && row->live);
        QVERIFY(!item->m_ESData->parameters.classVisible.at(row->classIndex));
    }
    item->showAllItems();
    // Showing everything again must rebuild the same number of class actors as before.
    QCOMPARE(item->m_SiteVisual->symbolActorCount, drawnClasses);
}

void TestEnvSiteTables::attributeTableIsOneDialog()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    item->OpenAttributeTableSlot();
    QPointer<AttributeTableDialog> first = item->m_AttributeTableDialog.data();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("GeoTracker UST Attributes [Collection #1]"));
    // A second call reuses the open dialog but still writes a usage line, hence two lines.
    item->OpenAttributeTableSlot();
    QCOMPARE(item->m_AttributeTableDialog.data(), first.data());
    QCOMPARE(usageLines(QStringLiteral("XGTUSTItem::OpenAttributeTable")).size(), 2);
    first->close();
    // QTRY_VERIFY waits for the closed dialog's deferred deletion, which nulls the QPointer. The
    // next call must then make a new dialog.
    QTRY_VERIFY(!first);
    item->OpenAttributeTableSlot();
    QVERIFY(item->m_AttributeTableDialog);
}

void TestEnvSiteTables::restoredLayers()
{
    for (const QString& family : { QStringLiteral("es"), QStringLiteral("gt"), QStringLiteral("ust") }) {
        XEnvSiteItem* item = addLayer(family);
        QVERIFY(item);
        // The layer is unchecked before saving, so the restore must keep the unchecked, undrawn
        // state instead of drawing.
        item->setChecked(false, true);
        QVERIFY(!item->m_Data->m_Drawn);
        const QByteArray bytes = savedBlock(item);
        QDataStream in(bytes);
        const QString type = openBlock(in);
        RecordingProgressBar bar;
        XProgressBar* shared = m_Service.app->m_ProgressBar;
        // The shared bar is swapped for a recording one and put back at 866 before any check. A
        // failing check could otherwise leave the app pointing at this loop's local bar after it
        // is gone.
        m_Service.app->m_ProgressBar = &bar;
        m_Service.app->m_ObjectList->addObject(type, in);
        m_Service.app->m_ProgressBar = shared;
        // Restoring must not drive the progress bar. On failure, the message lists the recorded
        // events.
        QVERIFY2(bar.events.isEmpty(), qPrintable(bar.events.join(QLatin1Char(','))));
        QCOMPARE(folder(family)->childCount(), 2);
        auto* restored = dynamic_cast<XEnvSiteItem*>(folder(family)->child(1));
        QVERIFY(restored && restored->m_Created);
        QCOMPARE(restored->text(0), QStringLiteral("Collection #1"));
        QVERIFY(!restored->isChecked());
        QVERIFY(!restored->m_Data->m_Drawn);
        QVERIFY(restored->m_SiteData->showProgress);
        QCOMPARE(restored->m_SiteVisual->recordCount(), item->m_SiteVisual->recordCount());

        // A damaged block makes no layer.
        QDataStream cut(bytes.left(bytes.size() / 2));
        openBlock(cut);
        folder(family)->restoreItem(cut);
        QCOMPARE(folder(family)->childCount(), 2);
    }
}

void TestEnvSiteTables::unfetchedLayersStay()
{
    // The sites cannot be fetched while the project opens: the layer stays without sites, says so,
    // and saves its stored block again.
    const QMap<QString, QString> pages { { QStringLiteral("es"), QStringLiteral("GetEnviroStorSites2GZip") },
        { QStringLiteral("gt"), QStringLiteral("GetGeoTrackerSites4GZip") },
        { QStringLiteral("ust"), QStringLiteral("GetGeoTrackerUST4GZip") } };
    // QMap keys come sorted, so the families run as es, gt and ust.
    for (const QString& family : pages.keys()) {
        XEnvSiteItem* item = addLayer(family);
        QVERIFY(item);
        const int layers = folder(family)->childCount();
        const QByteArray bytes = savedBlock(item);
        // The fault makes only the next request to the family's site page fail. That is the
        // request made while the block is restored.
        QVERIFY(m_Service.service.injectFault(pages.value(family) + QStringLiteral(" fail 1")));
        PromptRecorder prompts;
        QDataStream in(bytes);
        const QString type = openBlock(in);
        // As a project opens: the tree's changes are not taken for the user's.
        m_Service.app->m_OpeningProject = true;
        m_Service.app->m_ObjectList->addObject(type, in);
        m_Service.app->m_OpeningProject = false;
        QCOMPARE(folder(family)->childCount(), layers + 1);
        // The new layer is appended after the existing ones, at index layers.
        auto* restored = dynamic_cast<XEnvSiteItem*>(folder(family)->child(layers));
        QVERIFY(restored && restored->m_Created);
        QVERIFY(restored->m_SiteData->fetchFailed);
        QCOMPARE(restored->m_SiteVisual->recordCount(), 0);
        QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The sites of \"%1\" could not be downloaded. The "
                                                              "layer keeps its area and settings.")
                                                  .arg(restored->text(0)) });
        // The layer without sites must save the same bytes it was restored from, so its stored
        // area and settings are not lost.
        QCOMPARE(savedBlock(restored), bytes);
    }
}

void TestEnvSiteTables::folderStatesAndKeys()
{
    // A cleanup-site layer stored under the older key lands in its folder.
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    const QByteArray bytes = savedBlock(item);
    QDataStream in(bytes);
    QCOMPARE(openBlock(in), QStringLiteral("GeoTracker Site Map"));
    // The block's own type is "GeoTracker Site Map", but it is added under the older key. It must
    // still land in the cleanup-site folder, as its second child.
    m_Service.app->m_ObjectList->addObject(QStringLiteral("GeoTracker Map"), in);
    QCOMPARE(folder(QStringLiteral("gt"))->childCount(), 2);

    // The EnviroStor and cleanup-site folders keep their state in one byte.
    XEnvSiteFolder* es = folder(QStringLiteral("es"));
    XEnvSiteFolder* gt = folder(QStringLiteral("gt"));
    gt->setExpanded(true);
    es->setExpanded(false);
    // The two folders share m_FolderExpanded[10]. Collapsing EnviroStor clears the byte, so
    // restoreState then collapses the cleanup-site folder too.
    QVERIFY(!m_Service.app->m_FolderExpanded[10]);
    gt->restoreState();
    QVERIFY(!gt->isExpanded());
    XEnvSiteFolder* ust = folder(QStringLiteral("ust"));
    ust->setExpanded(true);
    // The UST folder keeps its own state, in m_FolderExpanded[11].
    QVERIFY(m_Service.app->m_FolderExpanded[11]);
}

QTEST_MAIN(TestEnvSiteTables)
#include "tst_envsitetables.moc"
