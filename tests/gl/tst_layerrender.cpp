// What the layer framework renders: fades step by step, and a layer's
// redraw rendering once, or not at all while the canvas redraws every layer.

#include "app/AnimationSettings.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"
#include "support/TestFolder.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {
// A visual whose rebuild makes one actor, or nothing; a site layer's clears the pick's highlight,
// rendering when asked to.
class OneActorVisual : public VObject
{
public:
    using VObject::VObject;
    // Empties m_MainProps first, so a rebuild never keeps the actor of an earlier one. With
    // clearsHighlight set, it hands its render flag to XUtility::clearHighlight, as a site layer's
    // rebuild does. With buildSomething off it returns false and leaves the collection empty;
    // otherwise it adds one bare actor and returns true.
    bool Rebuild(bool, bool render) override
    {
        m_MainProps->RemoveAllItems();
        if (clearsHighlight)
            XUtility::clearHighlight(render);
        if (!buildSomething)
            return false;
        m_MainProps->AddItem(vtkSmartPointer<vtkActor>::New());
        return true;
    }
    bool buildSomething = true;
    bool clearsHighlight = false;
};

// Filled by onRender once per render of the window: opacities[i] and times[i] belong to the same
// render, and times.size() is the render count.
struct RenderLog {
    QList<double> opacities;
    QList<qint64> times;
    vtkActor* watched = nullptr;
    QElapsedTimer clock;
};

void onRender(vtkObject*, unsigned long, void* clientData, void*)
{
    auto* log = static_cast<RenderLog*>(clientData);
    // With no watched actor the opacity is logged as -1, so a render still counts.
    log->opacities << (log->watched ? log->watched->GetProperty()->GetOpacity() : -1.0);
    log->times << log->clock.elapsed();
}
}

class TestLayerRender : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fades_data();
    void fades();
    void redrawRendersOnce_data();
    void redrawRendersOnce();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    vtkSmartPointer<vtkRenderWindow> m_Window;
    vtkSmartPointer<vtkRenderer> m_Renderer;
    vtkSmartPointer<vtkCallbackCommand> m_Observer;
    RenderLog m_Log;
};

void TestLayerRender::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    // The blink renders on its own; the cases here count the layers' renders.
    m_App->m_BlinkTimer.stop();
    m_Window = vtkSmartPointer<vtkRenderWindow>::New();
    m_Window->SetOffScreenRendering(1);
    m_Window->SetSize(64, 64);
    m_Renderer = vtkSmartPointer<vtkRenderer>::New();
    m_Window->AddRenderer(m_Renderer);
    m_App->m_RenderWindow = m_Window;
    m_App->m_Renderer = m_Renderer;
    // Reset by assignment rather than replaced, so the address handed to the observer as client
    // data stays valid.
    m_Log = RenderLog();
    m_Log.clock.start();
    m_Observer = vtkSmartPointer<vtkCallbackCommand>::New();
    m_Observer->SetCallback(onRender);
    m_Observer->SetClientData(&m_Log);
    // StartEvent fires as each Render begins, so every render adds one entry to the log.
    m_Window->AddObserver(vtkCommand::StartEvent, m_Observer);
}

void TestLayerRender::cleanup()
{
    m_App.reset();
    m_Host.reset();
    m_Observer = nullptr;
    m_Renderer = nullptr;
    m_Window = nullptr;
}

void TestLayerRender::fades_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QList<double>>("opacities");
    // Four steps split the full range into quarters: fading in logs 0.25, 0.5, 0.75 and 1.0, one
    // per render; with animations off a single render shows the end value.
    QTest::newRow("in") << true << true << QList<double>({ 0.25, 0.5, 0.75, 1.0 });
    QTest::newRow("out") << false << true << QList<double>({ 0.75, 0.5, 0.25, 0.0 });
    QTest::newRow("in, animations off") << true << false << QList<double>({ 1.0 });
    QTest::newRow("out, animations off") << false << false << QList<double>({ 0.0 });
}

void TestLayerRender::fades()
{
    QFETCH(bool, in);
    QFETCH(bool, animated);
    AnimationSettings::setEnabled(animated);
    auto actor = vtkSmartPointer<vtkActor>::New();
    m_Renderer->AddActor(actor);
    vtkSmartPointer<vtkPropCollection> props = vtkSmartPointer<vtkPropCollection>::New();
    props->AddItem(actor);
    m_Log.watched = actor;

    // Four steps over 0.2 s, one render per step, 50 ms apart; one step at once with animations off.
    if (in)
        VObject::fadeIn(props, 0.2, 4);
    else
        VObject::fadeOut(props, 0.2, 4);
    QTEST(m_Log.opacities, "opacities");
    // The 45 ms bound leaves 5 ms of slack under the 50 ms share of each step.
    for (int i = 1; i < m_Log.times.size(); ++i)
        QVERIFY2(m_Log.times[i] - m_Log.times[i - 1] >= 45, "each step waits its share of the time");

    // No steps, no collection: nothing happens.
    m_Log.opacities.clear();
    // Zero steps and a null collection must both return without a single render, so the cleared
    // log stays empty.
    VObject::fadeIn(props, 0.2, 0);
    VObject::fadeOut(nullptr, 0.2, 4);
    QVERIFY(m_Log.opacities.isEmpty());
}

void TestLayerRender::redrawRendersOnce_data()
{
    QTest::addColumn<bool>("renderImmediately");
    QTest::addColumn<bool>("buildSomething");
    QTest::addColumn<bool>("clearsHighlight");
    QTest::addColumn<int>("renders");
    // renders is the number of window renders caused by one Redraw(true). The site-layer rows
    // check that the highlight clear's render also stays off while the canvas redraws all layers.
    QTest::newRow("layer redraws itself") << true << true << false << 1;
    QTest::newRow("nothing built, still rendered") << true << false << false << 1;
    QTest::newRow("canvas redraws all layers") << false << true << false << 0;
    QTest::newRow("canvas redraws all layers, site layer") << false << true << true << 0;
    QTest::newRow("canvas redraws all layers, site layer hidden") << false << false << true << 0;
}

void TestLayerRender::redrawRendersOnce()
{
    QFETCH(bool, renderImmediately);
    QFETCH(bool, buildSomething);
    QFETCH(bool, clearsHighlight);
    QTreeWidget tree;
    TestFolder folder(&tree, QStringLiteral("Wells"));
    folder.setCheckState(0, Qt::Checked);
    ZObjectData data;
    auto* item = new XObjectItem(&folder, QStringLiteral("layer"));
    item->setCheckState(0, Qt::Checked);
    OneActorVisual visual(&data);
    visual.buildSomething = buildSomething;
    visual.clearsHighlight = clearsHighlight;
    item->m_Data = &data;
    item->m_Visual = &visual;
    m_App->m_RenderImmediately = renderImmediately;

    item->Redraw(true);
    // Counted from the render log's times, which gets one entry per StartEvent.
    QTEST(int(m_Log.times.size()), "renders");
    QCOMPARE(data.m_Drawn, buildSomething);
    // The renderer holds a prop only when an actor was built; the "nothing built, still rendered"
    // row renders an empty scene.
    QCOMPARE(m_Renderer->GetViewProps()->GetNumberOfItems(), buildSomething ? 1 : 0);
}

QTEST_MAIN(TestLayerRender)
#include "tst_layerrender.moc"
