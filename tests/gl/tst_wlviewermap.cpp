// The groundwater-level viewer beside a shown map, through the local data service: Zoom To and Pan
// To fly the camera to the current well (at the point scale, or at the scale the map has), a viewer
// without a current well warns, and a picture of the viewer over demo wells.
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/WellCollectionFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "shell/Mainform.h"

#include <QPushButton>
#include <QTest>

#include <vtkCamera.h>

#include <memory>

class TestWLViewerMap : public QObject, public WellCollectionFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void flightToTheCurrentWell_data();
    void flightToTheCurrentWell();
    void withoutCurrentWell();
    void viewerScreenshot();

private:
    std::unique_ptr<XWLViewerDialog> openViewer();
    // The focal point of the map's camera.
    QPointF focalPoint() const;

    std::unique_ptr<PromptRecorder> m_Prompts;
};

void TestWLViewerMap::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    m_Service.fillLookupLists();
    m_WellIDs = m_Service.nearbyPublicWells(4);
    QCOMPARE(m_WellIDs.size(), 4);
    offerWells();
}

void TestWLViewerMap::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    openCollection();
    for (const QString& id : qAsConst(m_WellIDs))
        m_Item->m_CollectionData->SetSiteSelected(id, true);
    m_Service.frameCollection(m_Item);
}

void TestWLViewerMap::cleanup()
{
    closeCollection();
    m_Prompts.reset();
}

void TestWLViewerMap::cleanupTestCase()
{
    forgetWells();
}

std::unique_ptr<XWLViewerDialog> TestWLViewerMap::openViewer()
{
    return std::make_unique<XWLViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

QPointF TestWLViewerMap::focalPoint() const
{
    double f[3];
    m_Service.app->m_Canvas->m_Camera->GetFocalPoint(f);
    return QPointF(f[0], f[1]);
}

void TestWLViewerMap::flightToTheCurrentWell_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::newRow("Zoom To takes the point scale") << true;
    QTest::newRow("Pan To keeps the scale") << false;
}

void TestWLViewerMap::flightToTheCurrentWell()
{
    QFETCH(bool, zoom);
    auto viewer = openViewer();
    const QString id = m_WellIDs.at(2);
    viewer->WellPickedSlot(id.toInt(), -1);
    QCOMPARE(viewer->m_CurrentWellID, id);
    vtkCamera* camera = m_Service.app->m_Canvas->m_Camera;
    const double before = camera->GetParallelScale();
    // The point scale follows the canvas's size, which a busy X server may still be settling:
    // the flight takes the scale of the moment it starts.
    const double pointScale = m_Service.app->pointZoomScale();
    QVERIFY(qAbs(before - pointScale) > 1.0);

    (zoom ? viewer->pbGoto : viewer->pbPanto)->click();

    const WellData& well = m_Item->m_CollectionData->m_Wells.value(id);
    const QPointF focus = focalPoint();
    QVERIFY2(qAbs(focus.x() - well.MapX) < 1e-3 && qAbs(focus.y() - well.MapY) < 1e-3,
             qPrintable(QStringLiteral("%1 %2 != %3 %4").arg(focus.x(), 0, 'f').arg(focus.y(), 0, 'f')
                            .arg(well.MapX, 0, 'f').arg(well.MapY, 0, 'f')));
    const double expected = zoom ? pointScale : before;
    QVERIFY2(qAbs(camera->GetParallelScale() - expected) < 1e-6,
             qPrintable(QStringLiteral("%1 != %2").arg(camera->GetParallelScale()).arg(expected)));
    QVERIFY(m_Prompts->texts().isEmpty());
}

void TestWLViewerMap::withoutCurrentWell()
{
    auto viewer = openViewer();
    QVERIFY(viewer->m_CurrentWellID.isEmpty());
    vtkCamera* camera = m_Service.app->m_Canvas->m_Camera;
    const QPointF focus = focalPoint();
    const double scale = camera->GetParallelScale();
    viewer->pbGoto->click();
    viewer->pbPanto->click();
    QCOMPARE(m_Prompts->texts(), QStringList({ "Pick a well first!", "Pick a well first!" }));
    QCOMPARE(focalPoint(), focus);
    QCOMPARE(camera->GetParallelScale(), scale);
}

void TestWLViewerMap::viewerScreenshot()
{
    auto viewer = openViewer();
    viewer->resize(1127, 668);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    const QString picked = m_WellIDs.at(1);
    m_Item->FeaturePicked(picked, -1);
    QCOMPARE(viewer->m_CurrentWellID, picked);

    // Every selected well listed and drawn, the picked one's row current, its records and profile shown.
    QCOMPARE(viewer->m_ControlTable->rowCount(), m_WellIDs.size());
    for (const QString& id : qAsConst(m_WellIDs))
        QVERIFY2(viewer->findCurve(id), qPrintable(id));
    QCOMPARE(viewer->getWellID(viewer->m_ControlTable->currentRow()), picked);
    QVERIFY(viewer->m_Model->rowCount() > 0);
    QVERIFY(!viewer->m_PlotItems.isEmpty());

    saveScreenshot(viewer, QStringLiteral("level-viewer.png"));
    // The chart fills its page, also after the window grows. (A busy X server may apply the
    // layout after the window is first exposed.)
    QTRY_VERIFY(viewer->m_WLPlot->width() >= viewer->m_ChartPage->width() - 22);
    viewer->resize(1250, 700);
    QTRY_VERIFY(viewer->m_ChartPage->width() > 1100);
    QTRY_VERIFY(viewer->m_WLPlot->width() >= viewer->m_ChartPage->width() - 22);
}

QTEST_MAIN(TestWLViewerMap)
#include "tst_wlviewermap.moc"
