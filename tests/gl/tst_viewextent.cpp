// The view's world extent with and without the Web Mercator clamp, the view
// size per parallel scale, the blink of picked and selected features, and
// the periodic upkeep of the tile caches, on a shown map canvas.

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"
#include "layers/basemaps/XOSMFolder.h"
#include "support/FakeHostInfo.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>

#include <memory>

namespace {
// Base-map folder that counts the upkeep requests.
class UpkeepCountingFolder : public XOSMFolder
{
public:
    using XOSMFolder::XOSMFolder;
    void setStopLoading(bool) override {}
    void ClearCache() override { ++upkeeps; }
    int upkeeps = 0;
};

void countRender(vtkObject*, unsigned long, void* clientData, void*)
{
    ++*static_cast<int*>(clientData);
}

double opacityOf(vtkActor* actor)
{
    return actor->GetProperty()->GetOpacity();
}
} // namespace

class TestViewExtent : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void extentOfTheView();
    void clampToMercatorLimits_data();
    void clampToMercatorLimits();
    void layerExtentHasMargins();
    void viewSizePerScale_data();
    void viewSizePerScale();
    void zeroScaleKeepsViewSize();
    void redrawAndProjectZoomMeasureTheView();
    void blinkSequence();
    void firstTickComesFromTheTimer();
    void stopRequestEndsTheBlink();
    void periodicStep_data();
    void periodicStep();
    void otherTimersAreIgnored();

private:
    // A shown canvas of the size, looking down at (x, y) with the scale.
    void showCanvas(int width, int height, double x, double y, double scale);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
};

void TestViewExtent::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    // The cache file lives on across the cases.
    m_App->m_Cache->deleteAllRows(QStringLiteral("Maps"));
}

void TestViewExtent::cleanup()
{
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

void TestViewExtent::showCanvas(int width, int height, double x, double y, double scale)
{
    m_Canvas->resize(width, height);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    QCOMPARE(m_Canvas->m_RenderWindow->GetSize()[0], width);
    QCOMPARE(m_Canvas->m_RenderWindow->GetSize()[1], height);
    m_Canvas->jumpTo(x, y, scale);
}

void TestViewExtent::extentOfTheView()
{
    // 600 x 400 pixels showing 3000 x 2000 map units: 5 units per pixel. The
    // upper-right pixel starts one pixel short of the view's edge.
    showCanvas(600, 400, 1000.0, -2000.0, 1000.0);
    double xmin, ymin, xmax, ymax;
    QVERIFY(m_App->GetViewExtent(&xmin, &ymin, &xmax, &ymax, false));
    QVERIFY(qAbs(xmin - (1000.0 - 1500.0)) < 1e-6);
    QVERIFY(qAbs(ymin - (-2000.0 - 1000.0)) < 1e-6);
    QVERIFY(qAbs(xmax - (1000.0 + 1500.0 - 5.0)) < 1e-6);
    QVERIFY(qAbs(ymax - (-2000.0 + 1000.0 - 5.0)) < 1e-6);
}

void TestViewExtent::clampToMercatorLimits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("clamp");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QRectF>("extent");     // left, bottom, right, top; within 1 unit
    const double limit = GAppData::WebMercatorLimit;
    // The view is 3e6 x 2e6 units: half widths 1.5e6 and 1e6.
    QTest::newRow("inside, clamped") << 0.0 << 0.0 << true << true
                                     << QRectF(QPointF(-1.5e6, -1e6), QPointF(1.5e6, 1e6));
    QTest::newRow("west edge beyond, clamped") << -21e6 << 0.0 << true << false
                                               << QRectF(QPointF(-limit, -1e6), QPointF(-19.5e6, 1e6));
    QTest::newRow("west edge beyond, as computed") << -21e6 << 0.0 << false << true
                                                   << QRectF(QPointF(-22.5e6, -1e6), QPointF(-19.5e6, 1e6));
    QTest::newRow("whole view beyond the north-east, clamped")
        << 30e6 << 30e6 << true << false << QRectF(QPointF(limit, limit), QPointF(limit, limit));
    QTest::newRow("top beyond, clamped") << 0.0 << 19.5e6 << true << false
                                         << QRectF(QPointF(-1.5e6, 18.5e6), QPointF(1.5e6, limit));
}

void TestViewExtent::clampToMercatorLimits()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, clamp);
    QFETCH(bool, result);
    QFETCH(QRectF, extent);
    showCanvas(600, 400, x, y, 1e6);
    double xmin, ymin, xmax, ymax;
    QCOMPARE(m_App->GetViewExtent(&xmin, &ymin, &xmax, &ymax, clamp), result);
    // Clamped values are the limit exactly; computed ones lie within a pixel.
    const double pixel = 5000.0;
    QVERIFY2(qAbs(xmin - extent.left()) <= pixel, qPrintable(QString::number(xmin, 'f')));
    QVERIFY2(qAbs(ymin - extent.top()) <= pixel, qPrintable(QString::number(ymin, 'f')));
    QVERIFY2(qAbs(xmax - extent.right()) <= pixel, qPrintable(QString::number(xmax, 'f')));
    QVERIFY2(qAbs(ymax - extent.bottom()) <= pixel, qPrintable(QString::number(ymax, 'f')));
    if (clamp) {
        for (double value : { xmin, ymin, xmax, ymax })
            QVERIFY(qAbs(value) <= GAppData::WebMercatorLimit);
    }
}

void TestViewExtent::layerExtentHasMargins()
{
    // Layers build what lies in the view and a tenth of its size beyond each
    // side: -500 .. 2495 widens by 299.5, -3000 .. -1005 by 199.5.
    showCanvas(600, 400, 1000.0, -2000.0, 1000.0);
    VObject visual(nullptr);
    double xmin, xmax, ymin, ymax;
    QVERIFY(visual.getExtent(xmin, xmax, ymin, ymax));
    QVERIFY(qAbs(xmin - -799.5) < 1e-6);
    QVERIFY(qAbs(xmax - 2794.5) < 1e-6);
    QVERIFY(qAbs(ymin - -3199.5) < 1e-6);
    QVERIFY(qAbs(ymax - -805.5) < 1e-6);

    // Past the Mercator limit the clamped view widens and the answer says so.
    m_Canvas->jumpTo(-21e6, 0.0, 1e6);
    QVERIFY(!visual.getExtent(xmin, xmax, ymin, ymax));
    QVERIFY(xmin < -GAppData::WebMercatorLimit);
}

void TestViewExtent::viewSizePerScale_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("wide") << 600 << 400;
    QTest::newRow("tall") << 300 << 500;
}

void TestViewExtent::viewSizePerScale()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // The parallel scale is half the view's height; the measure runs from
    // the first pixel to the last, one pixel short of the whole view.
    showCanvas(width, height, 5000.0, 7000.0, 250.0);
    m_App->UpdateViewSizePerScale();
    const double aspect = double(width) / height;
    QVERIFY(qAbs(m_App->m_ViewWidthPerScale - 2.0 * aspect * (width - 1) / width) < 1e-9);
    QVERIFY(qAbs(m_App->m_ViewHeightPerScale - 2.0 * (height - 1) / height) < 1e-9);
}

void TestViewExtent::zeroScaleKeepsViewSize()
{
    showCanvas(600, 400, 0.0, 0.0, 1000.0);
    m_App->m_ViewWidthPerScale = 7.0;
    m_App->m_ViewHeightPerScale = 8.0;
    m_Canvas->m_Camera->SetParallelScale(0.0);
    m_App->UpdateViewSizePerScale();
    QCOMPARE(m_App->m_ViewWidthPerScale, 7.0);
    QCOMPARE(m_App->m_ViewHeightPerScale, 8.0);
}

void TestViewExtent::redrawAndProjectZoomMeasureTheView()
{
    showCanvas(600, 400, 0.0, 0.0, 1000.0);
    m_App->m_ViewWidthPerScale = 1.0;
    m_App->m_ViewHeightPerScale = 1.0;
    m_Canvas->redrawLayers();
    QVERIFY(qAbs(m_App->m_ViewWidthPerScale - 3.0 * 599 / 600) < 1e-9);

    // Zoom to the project measures the view before it picks the scale: the
    // 6000 x 1000 extent fills the width of the 3:2 window.
    m_App->m_ViewWidthPerScale = 1.0;
    m_App->m_ViewHeightPerScale = 1.0;
    m_App->m_FlySteps = 1;
    m_Canvas->m_ProjectExtent = [](double& x0, double& y0, double& x1, double& y1) {
        x0 = 0.0;
        y0 = 0.0;
        x1 = 6000.0;
        y1 = 1000.0;
        return true;
    };
    m_Canvas->ZoomToProject();
    QVERIFY(qAbs(m_Canvas->m_Camera->GetParallelScale() - 6000.0 / (3.0 * 599 / 600)) < 1e-6);
}

void TestViewExtent::blinkSequence()
{
    // The test takes the timer's steps itself: the running timer's first tick (1000 ms after the
    // application state was made) would otherwise come during a slow window show.
    m_App->m_BlinkTimer.stop();
    showCanvas(600, 400, 0.0, 0.0, 1000.0);
    vtkNew<vtkActor> selected;
    vtkNew<vtkActor2D> label;          // not an actor: skipped
    m_Canvas->m_BlinkProps->AddItem(selected);
    m_Canvas->m_BlinkProps->AddItem(label);
    auto* highlight = vtkActor::New();  // owned by the application state
    m_App->m_HighlightActor1 = highlight;
    int renders = 0;
    vtkNew<vtkCallbackCommand> onRender;
    onRender->SetCallback(countRender);
    onRender->SetClientData(&renders);
    m_Canvas->m_RenderWindow->AddObserver(vtkCommand::EndEvent, onRender);

    QCOMPARE(m_App->m_BlinkOpacity, 0.95);
    const QList<double> opacities { 1.0, 0.7, 1.0, 0.7 };
    const QList<int> intervals { 1500, 100, 1500, 100 };
    for (int step = 0; step < opacities.size(); ++step) {
        m_App->blink();
        QCOMPARE(m_App->m_BlinkOpacity, opacities[step]);
        QCOMPARE(m_App->m_BlinkTimer.interval(), intervals[step]);
        QVERIFY(m_App->m_BlinkTimer.isActive());
        QCOMPARE(opacityOf(selected), opacities[step]);
        QCOMPARE(opacityOf(highlight), opacities[step]);
        QCOMPARE(renders, step + 1);
    }
    m_Canvas->m_RenderWindow->RemoveObserver(onRender);
}

void TestViewExtent::firstTickComesFromTheTimer()
{
    // The timer is connected: its first tick (after 1000 ms, shortened here)
    // brings full opacity, and the next one is 1500 ms away.
    QCOMPARE(m_App->m_BlinkTimer.interval(), 1000);
    m_App->m_BlinkTimer.start(1);
    QTRY_COMPARE(m_App->m_BlinkOpacity, 1.0);
    QCOMPARE(m_App->m_BlinkTimer.interval(), 1500);
}

void TestViewExtent::stopRequestEndsTheBlink()
{
    // Closing a project: one last step at once, then the timer stays stopped
    // until it is started again.
    m_App->m_StopBlink = true;
    m_App->m_BlinkTimer.start(10);
    QTRY_VERIFY(!m_App->m_BlinkTimer.isActive());
    QVERIFY(!m_App->m_StopBlink);
    QCOMPARE(m_App->m_BlinkOpacity, 1.0);
    m_App->m_BlinkTimer.start(1000);
    QVERIFY(m_App->m_BlinkTimer.isActive());
}

void TestViewExtent::periodicStep_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<int>("tilesLeft");
    // A map-cache limit of 1 keeps 80 tiles.
    QTest::newRow("online") << true << true << 80;
    QTest::newRow("offline") << false << true << 100;
    QTest::newRow("online, no base-map folder") << true << false << 80;
}

void TestViewExtent::periodicStep()
{
    QFETCH(bool, online);
    QFETCH(bool, withFolder);
    QFETCH(int, tilesLeft);
    const int savedLimit = g_Preferences.MapCacheLimit;
    g_Preferences.MapCacheLimit = 1;
    for (int i = 0; i < 100; ++i)
        QVERIFY(m_App->m_Cache->putBlob(QStringLiteral("tile%1").arg(i), QByteArray("png"), QStringLiteral("Maps")));
    QTreeWidget tree;
    UpkeepCountingFolder folder(&tree, QStringLiteral("Base Maps"));
    if (withFolder)
        m_App->m_BaseMapFolder = &folder;
    m_App->m_NetworkOnline = online;

    m_App->StartCheckTimer(300000);
    QTimerEvent tick(m_App->m_CheckTimerId);
    QCoreApplication::sendEvent(m_App.get(), &tick);

    QCOMPARE(m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), QStringLiteral("Maps"), QString()).size(),
        tilesLeft);
    QCOMPARE(folder.upkeeps, withFolder ? 1 : 0);
    m_App->m_BaseMapFolder = nullptr;
    g_Preferences.MapCacheLimit = savedLimit;
}

void TestViewExtent::otherTimersAreIgnored()
{
    const int savedLimit = g_Preferences.MapCacheLimit;
    g_Preferences.MapCacheLimit = 1;
    for (int i = 0; i < 100; ++i)
        QVERIFY(m_App->m_Cache->putBlob(QStringLiteral("tile%1").arg(i), QByteArray("png"), QStringLiteral("Maps")));
    QTreeWidget tree;
    UpkeepCountingFolder folder(&tree, QStringLiteral("Base Maps"));
    m_App->m_BaseMapFolder = &folder;
    m_App->m_NetworkOnline = true;
    m_App->StartCheckTimer(300000);
    QTimerEvent other(m_App->m_CheckTimerId + 1);
    QCoreApplication::sendEvent(m_App.get(), &other);
    QCOMPARE(m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), QStringLiteral("Maps"), QString()).size(), 100);
    QCOMPARE(folder.upkeeps, 0);
    m_App->m_BaseMapFolder = nullptr;
    g_Preferences.MapCacheLimit = savedLimit;
}

int main(int argc, char** argv)
{
    // The OpenGL widget needs its surface format before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    TestViewExtent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewextent.moc"
