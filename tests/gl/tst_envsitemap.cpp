// The environmental-site layers on the map in a shown main window, through the local data
// service: new layers through the real area dialogs (names, usage lines, cancelled and empty
// areas, the project area), the symbols by size and zoom, labels, the GeoTracker passes, picks
// after a hidden class, the zoom to a single site, and a picture of the demo.
#include "support/Screenshot.h"
#include "EnvSiteMapFixture.h"

// Qt Test calls initTestCase once, then init and cleanup around every slot, then cleanupTestCase.
// The fixture's service runs for the whole class, while each slot works in a main window opened
// just for it.
class TestEnvSiteMap : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { startFixture(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { stopFixture(); }

    void newLayersAreNamedAndLogged_data();
    void newLayersAreNamedAndLogged();
    void cancelAndEmptyAreasLeaveNoTrace_data();
    void cancelAndEmptyAreasLeaveNoTrace();
    void areaDialogs_data();
    void areaDialogs();
    void unknownProjectKeepsTheDialogOpen();
    void symbolSizes_data();
    void symbolSizes();
    void labelsWhenZoomedIn();
    void nothingFromThreeHundredUnitsPerPixel();
    void geoTrackerPasses_data();
    void geoTrackerPasses();
    void uncheckedTankRowDrawsNothing();
    void pickAfterAHiddenClass();
    void zoomToASingleSite();
    void demoScreenshot();
};

// Each row gives the family key used by folder() and addLayer, the item and folder type numbers
// the new layer and its folder must report, and the tag of the usage line that one add writes. The
// cleanup-site and EnviroStor folders share one type number, and the UST folder has its own.
void TestEnvSiteMap::newLayersAreNamedAndLogged_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("folderType");
    QTest::addColumn<QString>("tag");
    QTest::newRow("EnviroStor") << "es" << 121 << 3010 << "XESSiteFolder::AddXItem";
    QTest::newRow("cleanup sites") << "gt" << 122 << 3010 << "XGTSiteFolder::AddXItem";
    QTest::newRow("UST") << "ust" << 123 << 3011 << "XGTUSTFolder::AddXItem";
}

void TestEnvSiteMap::newLayersAreNamedAndLogged()
{
    QFETCH(QString, family);
    QFETCH(int, itemType);
    QFETCH(int, folderType);
    QFETCH(QString, tag);
    PromptRecorder prompts;
    XEnvSiteFolder* target = folder(family);
    QCOMPARE(target->type(), folderType);
    // The folder and its parent start unchecked: the add checks both.
    target->setChecked(false, true);
    if (target->m_ParentItem)
        target->m_ParentItem->setChecked(false, true);
    // The baseline keeps the later counts independent of usage lines that earlier rows or slots
    // already wrote to the service's log.
    const int logged = usageLines(tag).size();

    XEnvSiteItem* first = addLayer(family);
    QVERIFY(first);
    QCOMPARE(first->type(), itemType);
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QVERIFY(first->isCheckedUpToRoot());
    QVERIFY(first->m_Data->m_Drawn);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // The whole valley lies beyond 300 map units per pixel: nothing is drawn until zoomed in.
    QCOMPARE(first->m_SiteVisual->symbolActorCount, 0);
    // At 100 units per pixel the view is well under the 300 bound, so site 0 and its neighbours
    // get symbol actors.
    viewSite(first, 0, 100.0);
    QVERIFY(first->m_SiteVisual->symbolActorCount > 0);
    // Each add writes exactly one usage line under the tag. Three adds give logged + 3 at 166, and
    // the delete in between writes none under this tag.
    QCOMPARE(usageLines(tag).size(), logged + 1);

    XEnvSiteItem* second = addLayer(family);
    QCOMPARE(second->text(0), QStringLiteral("Collection #2"));
    // Deleting #1 leaves #2 as the only layer, which is the case the name numbering must handle.
    delete first;
    // Collection #2 and the new node count two, and #2 is taken.
    XEnvSiteItem* third = addLayer(family);
    QCOMPARE(third->text(0), QStringLiteral("Collection #3"));
    QCOMPARE(usageLines(tag).size(), logged + 3);
    // None of the three adds may raise a message box.
    QVERIFY(prompts.messages.isEmpty());
}

// Cancelled rows expect no prompt at all. The "none" rows expect the family's empty-area message,
// and the UST family uses its own wording.
void TestEnvSiteMap::cancelAndEmptyAreasLeaveNoTrace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    const QString sites = QStringLiteral("Could not find any sites within the selected area.");
    QTest::newRow("EnviroStor cancelled") << "es" << true << QString();
    QTest::newRow("cleanup sites cancelled") << "gt" << true << QString();
    QTest::newRow("UST cancelled") << "ust" << true << QString();
    QTest::newRow("EnviroStor, none") << "es" << false << sites;
    QTest::newRow("cleanup sites, none") << "gt" << false << sites;
    QTest::newRow("UST, none") << "ust" << false
                               << QStringLiteral("Could not find any UST sites within the selected area.");
}

void TestEnvSiteMap::cancelAndEmptyAreasLeaveNoTrace()
{
    QFETCH(QString, family);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    // The Pacific west of the valley holds no site.
    const QPointF sea = mercator(-140.0, 30.0);
    // With the view centred on open sea at scale 50000, the current view holds no site for any
    // family.
    m_Service.app->m_Canvas->jumpTo(sea.x(), sea.y(), 50000.0);
    PromptRecorder prompts;
    // The tag is built from the folder's class name, so one check covers all three families
    // without a table column.
    const QString tag = folder(family)->metaObject()->className() + QStringLiteral("::AddXItem");
    const int logged = usageLines(tag).size();
    // -1 answers the area dialog with Cancel and 0 takes its first entry.
    // unknownProjectKeepsTheDialogOpen passes 1, the project area.
    QVERIFY(!addLayer(family, cancel ? -1 : 0));
    QCOMPARE(folder(family)->childCount(), 0);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    // Neither a cancelled nor an empty area may write a usage line.
    QCOMPARE(usageLines(tag).size(), logged);
}

void TestEnvSiteMap::areaDialogs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    // Widths are the dialogs' pixel widths. Only the cleanup-site dialog is wider, at 450 instead
    // of 437.
    QTest::newRow("EnviroStor") << "es" << "EnviroStor Sites" << "Display sites in the following area:" << 437;
    QTest::newRow("cleanup sites") << "gt" << "GeoTracker Cleanup Sites"
                                   << "Display cleanup sites in the following area:" << 450;
    QTest::newRow("UST") << "ust" << "GeoTracker Permitted UST Facilities"
                         << "Display permitted UST in the following area:" << 437;
}

void TestEnvSiteMap::areaDialogs()
{
    QFETCH(QString, family);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(int, width);
    // The cleanup-site and UST dialogs share their place: none is stored here.
    QFile::remove(XDialogSettings::fileName());
    QString seenTitle, seenLabel;
    QStringList entries;
    int seenWidth = 0;
    // A zero timer fires only once an event loop runs, so it finds the dialog that AddXItem opens
    // at 239. The timer reads the dialog and clicks Cancel, which lets AddXItem return before the
    // checks.
    QTimer::singleShot(0, [&]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<EnvSiteAreaDialog*>(widget);
            // Only a visible area dialog is read. Every other top-level widget is skipped.
            if (!dialog || !dialog->isVisible())
                continue;
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->label->text();
            seenWidth = dialog->width();
            for (int i = 0; i < dialog->cbArea->count(); ++i)
                entries << dialog->cbArea->itemText(i);
            dialog->pbCancel->click();
        }
    });
    folder(family)->AddXItem();
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenLabel, label);
    QCOMPARE(seenWidth, width);
    // Both area entries are expected, in this order, for every family.
    QCOMPARE(entries, QStringList({ "Current View", "Project Area" }));
}

void TestEnvSiteMap::unknownProjectKeepsTheDialogOpen()
{
    PromptRecorder prompts;
    UserData& user = *m_Service.app->m_UserData;
    // No project has ID 999, so the extent lookup must fail. The ID is put back to 1 before any
    // check, so a failing check cannot leave later slots on project 999.
    user.m_ProjectID = 999;
    XEnvSiteItem* item = addLayer(QStringLiteral("es"), 1);
    user.m_ProjectID = 1;
    QVERIFY(!item);
    QCOMPARE(prompts.texts(), QStringList { "Failed to determine the extent of the project area." });
    // The failure is shown as a critical message, not a plain warning.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    // A project whose extent is the valley's: its box becomes the layer's.
    ZProject project;
    project.m_ProjectID = 1;
    const QPointF low = mercator(ValleyWest, ValleySouth), high = mercator(ValleyEast, ValleyNorth);
    project.m_XMin = low.x();
    project.m_YMin = low.y();
    project.m_XMax = high.x();
    project.m_YMax = high.y();
    // This one project becomes the only project known to the app. The list is cleared again at
    // 266, before the checks, for the same reason as the ID above.
    m_Service.app->m_DBProject.m_Projects = { project };
    item = addLayer(QStringLiteral("es"), 1);
    m_Service.app->m_DBProject.m_Projects.clear();
    QVERIFY(item);
    // The box is stored in degrees. The mercator corners set above must convert back to the valley
    // bounds within 1e-6.
    QVERIFY(std::fabs(item->m_SiteData->minLongitude - ValleyWest) < 1e-6);
    QVERIFY(std::fabs(item->m_SiteData->maxLatitude - ValleyNorth) < 1e-6);
    QCOMPARE(item->m_SiteVisual->recordCount(), 1500);
}

void TestEnvSiteMap::symbolSizes_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<double>("highlightPixels");
    // Size index 3 gives a 12-pixel square with a 28-pixel highlight, index 6 gives 48 and 100,
    // and index 0 gives 2 and 8. The near and far rows show that the on-screen size does not
    // depend on the zoom.
    QTest::newRow("Medium, near") << 3 << 5.0 << 12.0 << 28.0;
    QTest::newRow("Medium, far") << 3 << 120.0 << 12.0 << 28.0;
    QTest::newRow("XXL") << 6 << 20.0 << 48.0 << 100.0;
    QTest::newRow("Dot") << 0 << 20.0 << 2.0 << 8.0;
}

void TestEnvSiteMap::symbolSizes()
{
    QFETCH(int, sizeIndex);
    QFETCH(double, units);
    QFETCH(double, pixels);
    QFETCH(double, highlightPixels);
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    item->m_ESData->parameters.symbolSize = sizeIndex;
    viewSite(item, 0, units);
    VEnvSite* visual = item->m_SiteVisual;
    // pixelScale converts pixels to map units, so the expected side is pixels × s. The tolerance
    // is 1e-6 relative plus 1e-6 absolute.
    const double s = visual->pixelScale();
    QVERIFY(visual->symbolActorCount > 0);
    QVERIFY(std::fabs(squareSide(visual->symbolActors[0]) - pixels * s) < 1e-6 * pixels * s + 1e-6);
    // Picking site 0 must put exactly one highlight prop on the canvas. That square is sized
    // separately from the symbol.
    item->FeaturePicked(QStringLiteral("0"), -1);
    vtkPropCollection* marks = m_Service.app->m_Canvas->m_HighlightProps;
    QCOMPARE(int(marks->GetNumberOfItems()), 1);
    const double side = squareSide(vtkProp::SafeDownCast(marks->GetItemAsObject(0)));
    // On failure the message gives the highlight side in pixels.
    QVERIFY2(std::fabs(side - highlightPixels * s) < 1e-6 * side + 1e-6, qPrintable(QString::number(side / s)));
    // No label is built in the mouse-over mode; the hover label shows the name.
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    // onFeaturePicked accepts an existing site id and refuses "-1".
    QVERIFY(visual->onFeaturePicked(QStringLiteral("0")));
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("-1")));
}

void TestEnvSiteMap::labelsWhenZoomedIn()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    // With label mode 1, labels appear at 6.5 units per pixel and disappear at 7.5. Mode 2 brings
    // them back at 7.5, and label field 0 builds none.
    item->m_GTData->labelMode = 1;
    item->m_GTData->displayType = 0;
    VEnvSite* visual = item->m_SiteVisual;
    viewSite(item, 0, 6.5);
    QVERIFY(visual->m_FourthProps->GetNumberOfItems() > 0);
    viewSite(item, 0, 7.5);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    item->m_GTData->labelMode = 2;
    item->Redraw(false);
    QVERIFY(visual->m_FourthProps->GetNumberOfItems() > 0);
    item->m_GTData->labelField = 0;
    item->Redraw(false);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
}

void TestEnvSiteMap::nothingFromThreeHundredUnitsPerPixel()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    viewSite(item, 0, 290.0);
    // At 290 units per pixel the UST layer draws one actor, and site 0 is picked so that there is
    // a selection to lose.
    QVERIFY(item->m_SiteVisual->symbolActorCount == 1);
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    // Crossing 300 removes every symbol and main prop. It also drops the layer's selection and
    // selected feature id.
    viewSite(item, 0, 310.0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    QCOMPARE(int(item->m_SiteVisual->m_MainProps->GetNumberOfItems()), 0);
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestEnvSiteMap::geoTrackerPasses_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QList<int>>("states");
    // The states list gives the caseClosed values of the passes in build order: "All" draws closed
    // sites first, then open ones.
    QTest::newRow("All") << 0 << QList<int> { 1, 0 };
    QTest::newRow("Closed Sites Only") << 1 << QList<int> { 1 };
    QTest::newRow("Open Sites Only") << 2 << QList<int> { 0 };
}

void TestEnvSiteMap::geoTrackerPasses()
{
    QFETCH(int, displayType);
    QFETCH(QList<int>, states);
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    ZGTSite* data = item->m_GTData;
    data->displayType = displayType;
    viewSite(item, 0, 100.0);
    // The actors in build order: per pass, per site type present in the view.
    QList<vtkTexture*> expected;
    QList<int> sitesPerActor;
    for (int state : states) {
        // For each pass and each of the six site types, one actor is expected when at least one
        // in-view site matches. Closed sites use texture t + 6 and open ones use texture t. For
        // example, four closed in-view sites of type 2 give one actor with texture 8 and four
        // cells.
        for (int t = 0; t < 6; ++t) {
            int n = 0;
            for (const GTSiteRecord& r : qAsConst(data->records))
                n += r.siteTypeCode == t && r.caseClosed == state && !r.outOfView ? 1 : 0;
            if (n > 0) {
                expected << data->parameters.siteTextures[state == 1 ? t + 6 : t];
                sitesPerActor << n;
            }
        }
    }
    VGTSite* visual = static_cast<VGTSite*>(item->m_SiteVisual);
    QCOMPARE(visual->symbolActorCount, expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        auto* actor = vtkActor::SafeDownCast(visual->symbolActors[k]);
        QCOMPARE(actor->GetTexture(), expected.at(k));
        // Each site is one cell, so an actor's cell count equals the number of sites it draws.
        QCOMPARE(int(envGeometry(actor)->GetNumberOfCells()), sitesPerActor.at(k));
    }
    // Case state 2 is drawn in neither pass.
    for (const GTSiteRecord& r : qAsConst(data->records)) {
        if (r.caseClosed == 2)
            QVERIFY(!r.drawn);
    }
}

void TestEnvSiteMap::uncheckedTankRowDrawsNothing()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    // The UST layer has one legend row, which is live and checked from the start.
    QCOMPARE(item->childCount(), 1);
    auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(0));
    QCOMPARE(row->text(0), QStringLiteral("Permitted UST"));
    QVERIFY(row->live && row->isChecked());
    viewSite(item, 0, 100.0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 1);
    row->setChecked(false, true);
    // Unchecking the only row removes the only actor and every main prop. Checking it again
    // rebuilds the actor.
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    QCOMPARE(int(item->m_SiteVisual->m_MainProps->GetNumberOfItems()), 0);
    row->setChecked(true, true);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 1);
}

void TestEnvSiteMap::pickAfterAHiddenClass()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    // Class 3 is hidden before the first draw, so it contributes no actor and the actor indices
    // shift past it.
    data->parameters.classVisible[3] = false;
    viewSite(item, 0, 100.0);
    // The classes that drew something, in build order.
    QList<int> drawnClasses;
    // Thirteen classes are scanned. A class counts once if any of its sites is in view, which
    // matches one actor per drawn class, in class order.
    for (int c = 0; c < 13; ++c) {
        if (c == 3)
            continue;
        for (const ESSiteRecord& r : qAsConst(data->records)) {
            if (r.classIndex == c && !r.outOfView) {
                drawnClasses << c;
                break;
            }
        }
    }
    VEnvSite* visual = item->m_SiteVisual;
    QVERIFY(drawnClasses.size() >= 2);
    QCOMPARE(visual->symbolActorCount, drawnClasses.size());
    // Cell 1 of actor 1 must map back to the record index of the second drawn site of the second
    // drawn class.
    const QString id = visual->pickedFeatureId(visual->symbolActors[1], 1);
    QVERIFY(!id.isEmpty());
    const ESSiteRecord& hit = data->records.at(id.toInt());
    QCOMPARE(hit.classIndex, drawnClasses.at(1));
    // The second site of that class in list order.
    int seen = 0;
    // Exactly one drawn site of the same class comes before the hit in record order. This confirms
    // that cell numbers count only drawn sites, in list order.
    for (int i = 0; i < id.toInt(); ++i)
        seen += data->records.at(i).classIndex == hit.classIndex && data->records.at(i).drawn ? 1 : 0;
    QCOMPARE(seen, 1);
    // A cell number past the actor's cells, or a null actor, gives an empty id instead of a
    // record.
    QVERIFY(visual->pickedFeatureId(visual->symbolActors[1], 1000000).isEmpty());
    QVERIFY(visual->pickedFeatureId(nullptr, 0).isEmpty());
}

void TestEnvSiteMap::zoomToASingleSite()
{
    auto* item = dynamic_cast<XGTUSTItem*>(addLayer(QStringLiteral("ust")));
    QVERIFY(item);
    const GTUSTRecord site = item->m_USTData->records.at(5);
    // With one record left, the extent shrinks to a point. The zoom must then fall back to a fixed
    // span around that site.
    item->m_USTData->records = { site };
    // m_Modified is cleared first, so the check at 450 shows that the zoom itself marks the
    // project changed.
    m_Service.app->m_Modified = false;
    item->ZoomToAllLocations();
    QVERIFY(m_Service.app->m_Modified);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double focal[3];
    canvas->m_Camera->GetFocalPoint(focal);
    QVERIFY(std::fabs(focal[0] - site.mapX) < 1.0 && std::fabs(focal[1] - site.mapY) < 1.0);
    // The expected scale is 1.1 × the larger of 1000 / width-per-scale and 1000 /
    // height-per-scale. For example, 2 and 1.5 would give max(500, 666.7) × 1.1 ≈ 733.3.
    const double expected
        = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(std::fabs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestEnvSiteMap::demoScreenshot()
{
    XEnvSiteItem* es = addLayer(QStringLiteral("es"));
    XEnvSiteItem* gt = addLayer(QStringLiteral("gt"));
    XEnvSiteItem* ust = addLayer(QStringLiteral("ust"));
    QVERIFY(es && gt && ust);
    // The view is set at 60 units per pixel around the first cleanup site, and then all three
    // layers are redrawn for that view.
    viewSite(gt, 0, 60.0);
    es->Redraw(false);
    ust->Redraw(true);
    gt->m_SiteData->labelMode = 2;
    gt->Redraw(true);
    // Clicking the layer and picking site 0 puts its 17-row property table in the dock, so the
    // picture shows a filled table.
    gt->OnClicked();
    gt->FeaturePicked(QStringLiteral("0"), -1);
    QVERIFY(m_Service.app->m_PropertyDockWindow->m_CurrentTable == gt->m_PropertyTable);
    QCOMPARE(qobject_cast<XEnvSitePropertyTable*>(gt->m_PropertyTable)->rowCount(), 17);
    saveScreenshot(m_Window, QStringLiteral("envsite-map.png"));
}

QTEST_MAIN(TestEnvSiteMap)
#include "tst_envsitemap.moc"
