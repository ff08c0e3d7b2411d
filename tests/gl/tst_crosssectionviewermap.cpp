// The cross-section viewer of a well collection in a shown main window,
// through the local data service: opened from the well menu on a collection
// without baselines, rows switched off and renamed as the map and the plot
// show them, baselines added, zoomed to and deleted, and a point removed on
// the map while the viewer is open.
#include "support/MenuProbe.h"
#include "support/PromptRecorder.h"
#include "support/WellCollectionFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "charts/XTableWidget.h"
#include "layers/wells/VBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/crosssection/XSetionPlot.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/ZStationData.h"
#include "shell/Mainform.h"

#include <QMenu>
#include <QTest>

#include <vtkCamera.h>
#include <vtkPropCollection.h>

#include <cmath>
#include <memory>

// Wells are chosen once for the run. Each test opens the collection, frames it and closes it
// again, so baselines and viewers do not carry over.
class TestCrossSectionViewerMap : public QObject, public WellCollectionFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openingWithoutBaselines_data();
    void openingWithoutBaselines();
    void onOffHidesOnTheMapAndInThePlot();
    void nameEditChangesOnlyTheCaption();
    void addZoomToAndDelete();
    void removingAPointReloadsTheViewer();
    void renamedCollectionRetitlesTheViewer();

private:
    // Opens the viewer through the well menu's "Cross Sections".
    XSectionViewerDialog* openFromWellMenu();
    // A visible five-point baseline through the first three wells, drawn.
    CrossSectionBaseline* addBaselineThroughThreeWells();
    // Whether the plot shows nothing but white.
    static bool plotIsBlank(XSetionPlot* plot);
    // The first actor of the baseline visual (the lines), null without one.
    vtkObject* baselineLines() const;

};

void TestCrossSectionViewerMap::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    // The viewers' elevation clients stay offline: no public host is asked.
    QVERIFY(!m_Service.app->IsOnline());
    // One fly step lets camera moves such as zoom-to finish within the call, so the camera can be
    // read right after it.
    m_Service.app->m_FlySteps = 1;
    m_WellIDs = m_Service.nearbyPublicWells(6);
    // The baseline helper and the menu both index these wells, so all six must be found.
    QCOMPARE(m_WellIDs.size(), 6);
    offerWells();
}

void TestCrossSectionViewerMap::init()
{
    openCollection();
    m_Service.frameCollection(m_Item);
}

void TestCrossSectionViewerMap::cleanup()
{
    closeCollection();
    // Viewers deleted later are destroyed here, before the next test opens the collection again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCrossSectionViewerMap::cleanupTestCase()
{
    forgetWells();
}

XSectionViewerDialog* TestCrossSectionViewerMap::openFromWellMenu()
{
    // The handler runs when the feature menu opens and triggers "Cross Sections" if the menu
    // offers it. The result is null when it is not offered or when the viewer is never exposed.
    bool offered = false;
    MenuProbe::whileOpen([&](QMenu* menu) {
        if (QAction* action = MenuProbe::findAction(menu, QStringLiteral("Cross Sections"))) {
            offered = true;
            action->trigger();
        }
    });
    m_Item->mapFeatureMenu(m_WellIDs.first());
    QCoreApplication::processEvents();
    // The item keeps a single viewer, so a second call returns the same dialog.
    XSectionViewerDialog* viewer = offered ? m_Item->m_CrossSectionDialog : nullptr;
    if (viewer && !QTest::qWaitForWindowExposed(viewer))
        return nullptr;
    return viewer;
}

CrossSectionBaseline* TestCrossSectionViewerMap::addBaselineThroughThreeWells()
{
    ZStationData* data = m_Item->m_CollectionData;
    auto* baseline = new CrossSectionBaseline;
    baseline->m_Owner = data;
    baseline->m_Name = QStringLiteral("Three wells");
    // Well points on the first three wells, handles halfway between them.
    for (int k = 0; k < 3; ++k) {
        const WellData w = data->m_Wells.value(m_WellIDs.at(k));
        if (k > 0) {
            const ZVertex2D& before = baseline->m_Vertices.last();
            baseline->m_Vertices << ZVertex2D(0, (before.m_X + w.MapX) / 2.0, (before.m_Y + w.MapY) / 2.0);
        }
        baseline->m_Vertices << ZVertex2D(w.WellID, w.MapX, w.MapY);
    }
    data->m_Baselines << baseline;
    // Baselines are updated after the append, and the redraw puts the new one on the map.
    data->updateBaselines();
    m_Item->Redraw(false);
    return baseline;
}

bool TestCrossSectionViewerMap::plotIsBlank(XSetionPlot* plot)
{
    // Converted to RGB32 so each pixel compares against opaque white from qRgb. The scan stops at
    // the first other pixel.
    const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

vtkObject* TestCrossSectionViewerMap::baselineLines() const
{
    vtkPropCollection* props = m_Item->m_BaselineVisual->m_MainProps;
    // An empty collection yields null instead of reading item 0.
    return props->GetNumberOfItems() > 0 ? props->GetItemAsObject(0) : nullptr;
}

void TestCrossSectionViewerMap::openingWithoutBaselines_data()
{
    QTest::addColumn<bool>("wellsShown");
    QTest::newRow("wells shown") << true;
    QTest::newRow("no well shown") << false;
}

void TestCrossSectionViewerMap::openingWithoutBaselines()
{
    QFETCH(bool, wellsShown);
    ZStationData* data = m_Item->m_CollectionData;
    QVERIFY(data->m_Baselines.isEmpty());
    // With no well displayed, the viewer still opens but warns once and creates no baseline.
    if (!wellsShown) {
        for (WellData& well : data->m_Wells)
            well.Displayed = false;
    }
    PromptRecorder prompts;
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Cross Sections [") + data->m_Name + "]");
    if (!wellsShown) {
        QCOMPARE(prompts.texts(), QStringList({ "At least one well is required for a cross section." }));
        QCOMPARE(viewer->m_ControlTable->rowCount(), 0);
        QVERIFY(data->m_Baselines.isEmpty());
        QVERIFY(!viewer->m_Plot->baseline());
        QVERIFY(!baselineLines());
        return;
    }
    QVERIFY(prompts.messages.isEmpty());
    // With wells shown, opening the viewer creates one default baseline named "Cross Section" and
    // makes it current in the table, the item and the plot.
    QCOMPARE(data->m_Baselines.size(), 1);
    CrossSectionBaseline* baseline = data->m_Baselines.first();
    QCOMPARE(viewer->m_ControlTable->rowCount(), 1);
    QCOMPARE(viewer->m_ControlTable->item(0, XSectionViewerDialog::NameColumn)->text(), QStringLiteral("Cross Section"));
    QCOMPARE(viewer->currentBaselineId(), baseline->m_id);
    QCOMPARE(m_Item->m_CurrentBaseline, baseline);
    QCOMPARE(viewer->m_Plot->baseline(), baseline);
    // Its data came from the service, the offline client left a no-value
    // profile, and the map shows it.
    QVERIFY(!baseline->m_DataOutdated);
    QVERIFY(!baseline->m_ProfileOutdated);
    QCOMPARE(baseline->m_GroundProfile.size(), baseline->m_VertexDistances.size());
    QVERIFY(baselineLines());
    // Cell 0 of the baseline visual picks the only baseline.
    QCOMPARE(m_Item->m_BaselineVisual->pickedFeatureId(nullptr, 0), baseline->m_id);

    // Opening again shows the same viewer.
    QCOMPARE(openFromWellMenu(), viewer);
    QCOMPARE(data->m_Baselines.size(), 1);
}

void TestCrossSectionViewerMap::onOffHidesOnTheMapAndInThePlot()
{
    CrossSectionBaseline* baseline = addBaselineThroughThreeWells();
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);
    QCOMPARE(viewer->m_Plot->baseline(), baseline);
    QTRY_VERIFY(!plotIsBlank(viewer->m_Plot));
    QVERIFY(baselineLines());

    QTableWidgetItem* onOff = viewer->m_ControlTable->item(0, XSectionViewerDialog::OnOffColumn);
    // Unchecking hides the baseline on the map, removes it from picking and blanks the plot. The
    // plot repaints later, hence QTRY.
    onOff->setCheckState(Qt::Unchecked);
    QVERIFY(!baseline->m_Visible);
    QVERIFY(!baselineLines());
    QVERIFY(m_Item->m_BaselineVisual->pickedFeatureId(nullptr, 0).isEmpty());
    QTRY_VERIFY(plotIsBlank(viewer->m_Plot));

    onOff->setCheckState(Qt::Checked);
    QVERIFY(baseline->m_Visible);
    QVERIFY(baselineLines());
    QCOMPARE(m_Item->m_BaselineVisual->pickedFeatureId(nullptr, 0), baseline->m_id);
    QTRY_VERIFY(!plotIsBlank(viewer->m_Plot));
}

void TestCrossSectionViewerMap::nameEditChangesOnlyTheCaption()
{
    addBaselineThroughThreeWells();
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);
    QVERIFY(m_Item->m_CollectionData->m_CrossSectionOptions.m_ShowCaption);
    const QImage before = viewer->m_Plot->grab().toImage();
    vtkObject* lines = baselineLines();
    QVERIFY(lines);

    viewer->m_ControlTable->item(0, XSectionViewerDialog::NameColumn)->setText(QStringLiteral("Along the river"));
    QCOMPARE(m_Item->m_CollectionData->m_Baselines.first()->m_Name, QStringLiteral("Along the river"));
    const QImage after = viewer->m_Plot->grab().toImage();
    // The caption band above the data area changed, nothing below it; the
    // map keeps the very actors it had (no redraw).
    const int band = viewer->m_Plot->topMargin();
    QVERIFY(before.copy(0, 0, before.width(), band) != after.copy(0, 0, after.width(), band));
    QCOMPARE(before.copy(0, band, before.width(), before.height() - band),
        after.copy(0, band, after.width(), after.height() - band));
    QCOMPARE(baselineLines(), lines);
}

void TestCrossSectionViewerMap::addZoomToAndDelete()
{
    ZStationData* data = m_Item->m_CollectionData;
    CrossSectionBaseline* first = addBaselineThroughThreeWells();
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);

    viewer->addClicked();
    QCOMPARE(data->m_Baselines.size(), 2);
    CrossSectionBaseline* added = data->m_Baselines.last();
    QCOMPARE(added->m_Name, QStringLiteral("Cross Section"));
    QCOMPARE(viewer->m_ControlTable->rowCount(), 2);
    QCOMPARE(viewer->m_ControlTable->currentRow(), 1);
    QCOMPARE(m_Item->m_CurrentBaseline, added);
    QCOMPARE(viewer->m_Plot->baseline(), added);
    // Cell number first->m_Vertices.size() (5 for the three-well baseline) comes after the first
    // baseline's cells and picks the added one.
    QCOMPARE(m_Item->m_BaselineVisual->pickedFeatureId(nullptr, first->m_Vertices.size()), added->m_id);

    // Zoom to: the view flies to the centre of the baseline's box, 1.1 times
    // the box's larger side in view units.
    viewer->SetCurrentRowOnControlTable(first->m_id);
    viewer->zoomToClicked();
    // Starting from opposite extremes lets the first vertex set all four bounds.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const ZVertex2D& vertex : first->m_Vertices) {
        xmin = std::min(xmin, vertex.m_X);
        xmax = std::max(xmax, vertex.m_X);
        ymin = std::min(ymin, vertex.m_Y);
        ymax = std::max(ymax, vertex.m_Y);
    }
    double focus[3];
    vtkCamera* camera = m_Service.app->m_Canvas->m_Camera;
    camera->GetFocalPoint(focus);
    QVERIFY(std::fabs(focus[0] - (xmin + xmax) / 2.0) < 1e-3);
    QVERIFY(std::fabs(focus[1] - (ymin + ymax) / 2.0) < 1e-3);
    // For example, a box of 2000 by 1000 with per-scale sizes of 2 and 1 gives 1.1 × max(1000,
    // 1000) = 1100.
    const double scale = 1.1
        * std::max((xmax - xmin) / m_Service.app->m_ViewWidthPerScale,
            (ymax - ymin) / m_Service.app->m_ViewHeightPerScale);
    QVERIFY2(std::fabs(camera->GetParallelScale() - scale) < 1e-6 * scale,
        qPrintable(QStringLiteral("%1 for %2").arg(camera->GetParallelScale()).arg(scale)));

    // Delete takes the current row; the first remaining one becomes current.
    viewer->SetCurrentRowOnControlTable(added->m_id);
    viewer->deleteClicked();
    QCOMPARE(data->m_Baselines, QList<CrossSectionBaseline*>({ first }));
    QCOMPARE(viewer->m_ControlTable->rowCount(), 1);
    QCOMPARE(viewer->currentBaselineId(), first->m_id);
    QCOMPARE(m_Item->m_CurrentBaseline, first);
    QCOMPARE(viewer->m_Plot->baseline(), first);
    // Once the added baseline is gone, nothing sits at that cell any more.
    QVERIFY(m_Item->m_BaselineVisual->pickedFeatureId(nullptr, first->m_Vertices.size()).isEmpty());

    // The last one leaves an empty plot and no baseline on the map.
    viewer->deleteClicked();
    QVERIFY(data->m_Baselines.isEmpty());
    QCOMPARE(viewer->m_ControlTable->rowCount(), 0);
    QVERIFY(!m_Item->m_CurrentBaseline);
    QVERIFY(!viewer->m_Plot->baseline());
    QVERIFY(!baselineLines());
}

void TestCrossSectionViewerMap::removingAPointReloadsTheViewer()
{
    CrossSectionBaseline* baseline = addBaselineThroughThreeWells();
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);
    QVERIFY(!baseline->m_DataOutdated);
    // Wells are kept as strings, while the baseline stores well ids as ints.
    const int middle = m_WellIDs.at(1).toInt();
    QVERIFY(baseline->m_WellIDs.contains(middle));
    QVERIFY(baseline->m_WellGSElevation.contains(middle));

    // The middle well point, picked on the map (cell 2), removed from its menu.
    MenuProbe::whileOpen([](QMenu* menu) {
        if (QAction* action = MenuProbe::findAction(menu, QStringLiteral("Remove Vertex")))
            action->trigger();
    });
    // Cell 2 is the middle well point, W1. Removing it leaves three of the five vertices.
    m_Item->baselineMenu(2);
    QCoreApplication::processEvents();

    QCOMPARE(baseline->m_Vertices.size(), 3);
    // The open viewer loaded the shortened baseline again and shows it.
    QVERIFY(!baseline->m_DataOutdated);
    QVERIFY(!baseline->m_ProfileOutdated);
    QVERIFY(!baseline->m_WellIDs.contains(middle));
    QVERIFY(!baseline->m_WellGSElevation.contains(middle));
    // The reloaded profile has one value per remaining vertex.
    QCOMPARE(baseline->m_GroundProfile.size(), 3);
    QCOMPARE(viewer->m_Plot->baseline(), baseline);
}

void TestCrossSectionViewerMap::renamedCollectionRetitlesTheViewer()
{
    addBaselineThroughThreeWells();
    XSectionViewerDialog* viewer = openFromWellMenu();
    QVERIFY(viewer);
    auto* table = qobject_cast<XStationSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(table);
    // Editing the name row of the setting table renames the collection, and the open viewer's
    // title follows.
    table->item(XStationSettingTable::NameRow, 1)->setText(QStringLiteral("Valley wells"));
    QCOMPARE(m_Item->m_CollectionData->m_Name, QStringLiteral("Valley wells"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Cross Sections [Valley wells]"));
}

QTEST_MAIN(TestCrossSectionViewerMap)
#include "tst_crosssectionviewermap.moc"
