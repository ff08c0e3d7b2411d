// The map tools on the X display: picks and map menus through the event
// observer, edge zones and auto-pan, the zoom band, the wheel zoom about the
// cursor, key pans with their delayed refresh, vertex drags, the Measure
// Tool's clicks, the pan tool's right-drag zoom and the select tool's band.

#include "app/GAppData.h"
#include "app/MapCursors.h"
#include "app/XUtility.h"
#include "canvas/RulerDialog.h"
#include "canvas/VPolyline.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleRubberBandZoom.h"
#include "canvas/XInteractorStyleSelection.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "canvas/XMapTool.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "layers/wells/XStationItem.h"
#include "shell/Mainform.h"
#include "support/FakeHostInfo.h"
#include "support/RecordingHttpServer.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QWheelEvent>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <memory>

namespace {
// One square of the given half size per centre, at height 0: cell i is the
// marker of vertex i.
vtkSmartPointer<vtkPolyData> squares(const QList<QPointF>& centres, double half)
{
    // Each centre adds four corners in the order top-left, top-right, bottom-right, bottom-left,
    // and `first` is the point count before them, so cell i always uses points 4i to 4i+3. For
    // centres (-1000, 0) and (1000, 0) with half 60, cell 1 is built from points 4 to 7 at x 940
    // to 1060 and y -60 to 60.
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    for (const QPointF& c : centres) {
        const vtkIdType first = points->GetNumberOfPoints();
        points->InsertNextPoint(c.x() - half, c.y() + half, 0.0);
        points->InsertNextPoint(c.x() + half, c.y() + half, 0.0);
        points->InsertNextPoint(c.x() + half, c.y() - half, 0.0);
        points->InsertNextPoint(c.x() - half, c.y() - half, 0.0);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        cells->InsertNextCell(4, ids);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    return data;
}

// A visual of one pickable actor of squares, which writes the vertex
// operations the tools call into the shared log.
class MarkerVisual : public VObject
{
public:
    // The log is not owned: it points at the test's m_Log, which outlives every visual because the
    // visuals are locals of the test functions.
    MarkerVisual(ZObjectData* data, const QString& kind, QStringList* log)
        : VObject(data)
        , kind(kind)
        , log(log)
    {
    }
    // The visuals live on the stack of a test function, so leaving that function takes their props
    // off the shared renderer before the next row's canvas is built.
    ~MarkerVisual() override { removeFromRenderer(g_AppData->m_Renderer, false); }

    void show(const QList<QPointF>& centres)
    {
        // The squares have half size 60 map units, about 18 display pixels at the starting scale,
        // so a hover or a click at a centre lands inside cell i for vertex i.
        addScalarActor(squares(centres, 60.0), m_MainProps, 100.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, nullptr, true,
            false, false);
        addProps(m_MainProps, g_AppData->m_Renderer, false);
        // The new geometry sits at height 0, and resetting the clipping range keeps it between the
        // camera's near and far planes so that it renders and can be picked.
        g_AppData->m_Renderer->ResetCameraClippingRange();
    }
    // The tests pass "VBaseline", "VStation", "VView" or "VTest" here, and the rows show that this
    // class name decides between a baseline menu and a feature menu, and between a baseline pick
    // and a plain vertex commit.
    QString className() override { return kind; }
    // The feature id is "f" plus the cell id, so a pick of the marker at (1000, 0) is logged as
    // "f1" and the one at (-1000, 0) as "f0".
    QString pickedFeatureId(vtkProp*, vtkIdType cellId) override { return QStringLiteral("f%1").arg(cellId); }
    bool moveVertex(int vertex, double* p) override
    {
        // The coordinates are rounded to whole map units, so vertexDrag can compare the entry with
        // a target it converts itself without fractional differences.
        log->append(QStringLiteral("move %1 %2 %3").arg(vertex).arg(std::round(p[0])).arg(std::round(p[1])));
        return true;
    }
    bool commitVertexMove(int vertex, double*) override
    {
        log->append(QStringLiteral("commit %1").arg(vertex));
        // Returns the row's "inserts" column. In the vertexDrag rows where it is true, the wells
        // item hears of vertex 2 rather than vertex 1 after the commit.
        return commitInserts;
    }

    QString kind;
    QStringList* log;
    bool commitInserts = false;
};

// A layer item that writes the calls of the tools and the observer into
// the shared log.
class RecordingItem : public XObjectItem
{
public:
    // Each recording item is added straight to the test's tree, and every call the tools or the
    // pick observer make on it is written to the shared log as one line.
    RecordingItem(QTreeWidget* tree, const QString& text, QStringList* log)
        : XObjectItem(tree, text)
        , log(log)
    {
    }
    void FeaturePicked(const QString& id, int caller) override
    {
        log->append(QStringLiteral("picked %1 %2").arg(id).arg(caller));
        // The base class is still called after the log entry, so its own handling of the pick
        // keeps running; pickReachesOwner relies on the owner becoming the tree's current item.
        XObjectItem::FeaturePicked(id, caller);
    }
    void mapFeatureMenu(const QString& id) override { log->append(QStringLiteral("feature menu ") + id); }
    // The item's text is part of the entry, so contextMenu can tell which item opened the map menu
    // ("map menu current").
    void mapMenu() override { log->append(QStringLiteral("map menu ") + text(0)); }
    void selectSites(double xmin, double xmax, double ymin, double ymax) override
    {
        log->append(QStringLiteral("select ") + rect(xmin, xmax, ymin, ymax));
    }
    void deselectSites(double xmin, double xmax, double ymin, double ymax) override
    {
        log->append(QStringLiteral("deselect ") + rect(xmin, xmax, ymin, ymax));
    }
    void SelectFeature(const QString& id) override { log->append(QStringLiteral("select feature ") + id); }
    void DeselectFeature(const QString& id) override { log->append(QStringLiteral("deselect feature ") + id); }
    void RemoveFeature(const QString& id) override { log->append(QStringLiteral("remove feature ") + id); }

    // Rounds each bound to a whole unit and keeps the order xmin, xmax, ymin, ymax.
    // bandSelect_data builds its expected entry with this same function, so (-1000/3, 1000/3,
    // -1000/3, 500/3) becomes "-333 333 -333 167".
    static QString rect(double xmin, double xmax, double ymin, double ymax)
    {
        return QStringLiteral("%1 %2 %3 %4").arg(std::round(xmin)).arg(std::round(xmax)).arg(std::round(ymin)).arg(
            std::round(ymax));
    }
    QStringList* log;
};

// A wells layer, placed under a folder named "Wells" by the tests, that logs its baseline menu,
// its baseline picks and its feature menu instead of acting on them.
class RecordingWells : public XStationItem
{
public:
    RecordingWells(XItem* parent, QStringList* log)
        : XStationItem(parent, QStringLiteral("wells"))
        , log(log)
    {
    }
    void baselineMenu(int cellId) override { log->append(QStringLiteral("baseline menu %1").arg(cellId)); }
    void BaselinePicked(int cellId) override { log->append(QStringLiteral("baseline picked %1").arg(cellId)); }
    void mapFeatureMenu(const QString& id) override { log->append(QStringLiteral("feature menu ") + id); }
    QStringList* log;
};

// A folder that counts the full redraws of the map and notes when each
// happened on its clock.
class RedrawCounter : public TestFolder
{
public:
    // The clock starts when init builds the counter, so every entry in `times` is in milliseconds
    // since the current row was set up.
    explicit RedrawCounter(QTreeWidget* tree)
        : TestFolder(tree, QStringLiteral("counter"))
    {
        clock.start();
    }
    // init installs this folder as the application's shape folder, and the tests read the map's
    // full redraws from this count and from the time of each one.
    void redrawItems() override
    {
        ++redraws;
        times.append(clock.elapsed());
    }
    int redraws = 0;
    QElapsedTimer clock;
    QList<qint64> times;
};
} // namespace

class TestMapInteraction : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole run, before the first init.
    void initTestCase();
    // QtTest calls init and cleanup around each test function and around each data row, so every
    // row starts with a fresh application, canvas and tree.
    void init();
    void cleanup();
    void pickReachesOwner();
    void pickObserverCursor_data();
    void pickObserverCursor();
    void contextMenu_data();
    void contextMenu();
    void edgeZones_data();
    void edgeZones();
    void legendKeepsTheCursor();
    void autoPan_data();
    void autoPan();
    void band_data();
    void band();
    void wheelZoomsAboutCursor_data();
    void wheelZoomsAboutCursor();
    void keys_data();
    void keys();
    void keyPanRefreshesOnce_data();
    void keyPanRefreshesOnce();
    void vertexDrag_data();
    void vertexDrag();
    void measureLine();
    void measurePathRightClick();
    void leftDragPans();
    void rightDragZoomSuppressesMenu();
    void bandSelect_data();
    void bandSelect();
    void trackballUpdateWithZoomToolActive();
    void elevationProbeWhenTheMouseRests();

private:
    // Index 0 is the pan tool (trackball style), 1 the zoom tool (rubber band) and 2 the select
    // tool; every data table in this file uses the same numbering.
    void useTool(int tool);
    XMapTool* tool() const { return m_Canvas->activeMapTool(); }
    QPoint toDisplay(double x, double y);
    QPointF toMap(int x, int y);
    // Sends a VTK event at a display position; the shift flag is used only where a tool reads it.
    void vtkEvent(unsigned long id, QPoint at, bool shift = false);
    void click(QPoint at, bool right = false);
    void drag(QPoint from, QPoint to, bool right = false, bool shift = false);
    void key(int qtKey, const QString& text);
    double scale() const { return m_Canvas->m_Camera->GetParallelScale(); }
    QPointF focal() const;

    // cleanup destroys these in the reverse of the order in which init creates them.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<XObjectList> m_Tree;
    // Not owned here: the counter is an item of m_Tree and is destroyed with it; each init creates
    // a new one.
    RedrawCounter* m_Counter = nullptr;
    // The log that every recording item and marker visual writes to, compared as a whole in the
    // checks.
    QStringList m_Log;
    // The time that the rows of autoPan share for their pans: a slow or busy machine may need much of
    // it, and a pan that never comes fails its row and the rows after it within the test's limit.
    QDeadlineTimer m_AutoPanTime;
};

void TestMapInteraction::initTestCase()
{
    // Registers the layer families once for all the test functions.
    registerLayerFamilies();
}

void TestMapInteraction::init()
{
    // A new host, application and canvas for each row; the canvas is then drawn before any view is
    // set.
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Tree = std::make_unique<XObjectList>();
    // The counter is installed as the shape folder before anything can redraw, so redraws starts
    // at 0 in every row.
    m_Counter = new RedrawCounter(m_Tree.get());
    m_App->m_ShapeFolder = m_Counter;
    m_Log.clear();
    // All the pixel positions in the tests assume a 600 by 600 display: the edge zones, the y flip
    // in the wheel test and the band fits.
    m_Canvas->resize(600, 600);
    m_Canvas->show();
    // Waits until the window is shown so the render window has a context and its real size before
    // the first Render; world-to-display conversions need that size.
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    m_App->m_ViewHeightPerScale = 2.0;
    m_App->m_ViewWidthPerScale = 2.0;
    // With 2 view units per unit of scale and a parallel scale of 1000, the 600 pixels show 2000
    // map units, so one display pixel is 1000 / 300, about 3.33 map units. Display (200, 200) is
    // therefore map (-333.3, -333.3).
    m_Canvas->jumpTo(0.0, 0.0, 1000.0);
    // Before any useTool call the pan tool's trackball style is the one installed.
    QCOMPARE(m_Canvas->m_Interactor->GetInteractorStyle(),
        static_cast<vtkInteractorObserver*>(m_Canvas->m_TrackballStyle));
}

void TestMapInteraction::cleanup()
{
    // The counter belongs to the tree, so the application's pointer to it is cleared before the
    // tree is deleted and is never left pointing at a deleted item.
    m_App->m_ShapeFolder = nullptr;
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

// As the View menu does: installs the tool, records it, and lets one move
// set its cursor.
void TestMapInteraction::useTool(int index)
{
    // The same order as the View menu's tools: pan, zoom, select.
    XMapTool* tools[3] = { m_Canvas->m_TrackballStyle, m_Canvas->m_RubberBandStyle, m_Canvas->m_SelectionStyle };
    // A cross-cast from the tool interface to the VTK observer that the interactor installs.
    m_Canvas->m_Interactor->SetInteractorStyle(dynamic_cast<vtkInteractorObserver*>(tools[index]));
    m_App->m_InteractionMode = index;
    // Forcing the state to Unknown means the move at the centre, (300, 300), which is outside
    // every edge zone, sets the tool's cursor again and does not leave one from an earlier tool.
    tools[index]->m_CursorState = XMapTool::Unknown;
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(300, 300));
}

QPoint TestMapInteraction::toDisplay(double x, double y)
{
    // Projects a map point at height 0 with the renderer's current camera and viewport, then
    // rounds it to the nearest display pixel. With y up, map (-333.3, -333.3) gives display (200,
    // 200).
    vtkRenderer* r = m_Canvas->m_Renderer;
    r->SetWorldPoint(x, y, 0.0, 1.0);
    r->WorldToDisplay();
    double d[3];
    r->GetDisplayPoint(d);
    return QPoint(qRound(d[0]), qRound(d[1]));
}

QPointF TestMapInteraction::toMap(int x, int y)
{
    // DisplayToWorld gives homogeneous coordinates, so x and y are divided by w. The camera uses a
    // parallel scale, so the display depth of 1.0 does not change x or y.
    vtkRenderer* r = m_Canvas->m_Renderer;
    r->SetDisplayPoint(x, y, 1.0);
    r->DisplayToWorld();
    double w[4];
    r->GetWorldPoint(w);
    return QPointF(w[0] / w[3], w[1] / w[3]);
}

QPointF TestMapInteraction::focal() const
{
    double f[3];
    // Only x and y are kept; every check in the file compares the pan in the map plane.
    m_Canvas->m_Camera->GetFocalPoint(f);
    return QPointF(f[0], f[1]);
}

// A VTK event at a display position (y up from the bottom row).
void TestMapInteraction::vtkEvent(unsigned long id, QPoint at, bool shift)
{
    // The event goes straight to the interactor, not through Qt, so the installed tool's handlers
    // run before this call returns. Ctrl is never set; Shift only when asked.
    vtkRenderWindowInteractor* iren = m_Canvas->m_Interactor;
    iren->SetEventInformation(at.x(), at.y(), 0, shift ? 1 : 0);
    iren->InvokeEvent(id);
}

void TestMapInteraction::click(QPoint at, bool right)
{
    // A move first brings the tool's hover state (picked feature, hovered vertex, cursor state) to
    // the press position, as a real mouse would.
    vtkEvent(vtkCommand::MouseMoveEvent, at);
    vtkEvent(right ? vtkCommand::RightButtonPressEvent : vtkCommand::LeftButtonPressEvent, at);
    vtkEvent(right ? vtkCommand::RightButtonReleaseEvent : vtkCommand::LeftButtonReleaseEvent, at);
}

void TestMapInteraction::drag(QPoint from, QPoint to, bool right, bool shift)
{
    // The press is followed by a move to the midpoint and then to the end, so the tool sees the
    // drag in two steps. The Shift flag travels only with the release.
    vtkEvent(vtkCommand::MouseMoveEvent, from);
    vtkEvent(right ? vtkCommand::RightButtonPressEvent : vtkCommand::LeftButtonPressEvent, from);
    vtkEvent(vtkCommand::MouseMoveEvent, (from + to) / 2);
    vtkEvent(vtkCommand::MouseMoveEvent, to);
    vtkEvent(right ? vtkCommand::RightButtonReleaseEvent : vtkCommand::LeftButtonReleaseEvent, to, shift);
}

// A key as Qt delivers it to the map widget.
void TestMapInteraction::key(int qtKey, const QString& text)
{
    // Press and release are sent at once to the VTK widget with the text Qt would attach; arrow
    // keys carry empty text, so the character-key handling does not see them.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(m_Canvas->m_VTKWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(m_Canvas->m_VTKWidget, &release);
}

void TestMapInteraction::pickReachesOwner()
{
    ZObjectData data;
    MarkerVisual visual(&data, QStringLiteral("VTest"), &m_Log);
    auto* other = new RecordingItem(m_Tree.get(), QStringLiteral("other"), &m_Log);
    auto* layer = new RecordingItem(m_Tree.get(), QStringLiteral("layer"), &m_Log);
    // The item, its data and its visual are linked both ways, as a loaded layer is, so that a pick
    // can find the owner from the visual.
    layer->m_Visual = &visual;
    layer->m_Data = &data;
    visual.m_OwnerItem = layer;
    // Cell 0 is at (-1000, 0) and cell 1 at (1000, 0); only cell 1 is hovered and clicked here.
    visual.show({ QPointF(-1000.0, 0.0), QPointF(1000.0, 0.0) });
    // The other item is made current first, so the move to `layer` after the click shows that the
    // pick changed it and the hover did not.
    m_Tree->setCurrentItem(other);

    // Hovering probes: the feature counts as picked, the tree stays.
    vtkEvent(vtkCommand::MouseMoveEvent, toDisplay(1000.0, 0.0));
    QVERIFY(m_App->m_FeaturePicked);
    QCOMPARE(m_Tree->currentItem(), other);
    QCOMPARE(tool()->m_CursorState, int(XMapTool::OverFeature));

    // A click picks: the owner becomes current and hears of feature 1.
    click(toDisplay(1000.0, 0.0));
    // Only the click logs a pick; the hover before it left no entry.
    QCOMPARE(m_Log, QStringList({ "picked f1 -1" }));
    QCOMPARE(m_Tree->currentItem(), layer);
    QCOMPARE(m_App->m_SelectedItem, static_cast<VObject*>(&visual));

    // A prop no visual registered: the pick is cleared, nothing else.
    auto stray = vtkSmartPointer<vtkActor>::New();
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(squares({ QPointF(0.0, 1000.0) }, 60.0));
    stray->SetMapper(mapper);
    m_Canvas->m_Renderer->AddActor(stray);
    m_Log.clear();
    click(toDisplay(0.0, 1000.0));
    QVERIFY(!m_App->m_FeaturePicked);
    QVERIFY(m_Log.isEmpty());
    QCOMPARE(m_Tree->currentItem(), layer);
    // The stray actor is taken off so the renderer holds only registered props again.
    m_Canvas->m_Renderer->RemoveActor(stray);
}

void TestMapInteraction::pickObserverCursor_data()
{
    // Each row places a StartPickEvent at a map point and checks what the pick observer alone does
    // to the picked flag, the cursor state and the probe labels.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("cursorState");
    QTest::addColumn<bool>("probePropsLeft");
    // The observer's own effects, without the tools' moves around it.
    QTest::newRow("empty map") << QPointF(0.0, -500.0) << int(XMapTool::PanIdle) << false;
    // 42 is only a marker value: over an unregistered prop the observer leaves the cursor state as
    // it was set, and the probe label stays.
    QTest::newRow("unregistered prop") << QPointF(0.0, 1000.0) << 42 << true;
}

void TestMapInteraction::pickObserverCursor()
{
    QFETCH(QPointF, at);
    ZObjectData data;
    MarkerVisual stray(&data, QStringLiteral("VTest"), &m_Log);
    stray.show({ QPointF(0.0, 1000.0) });
    // The marker stays drawn at (0, 1000), but with the hash cleared the observer cannot find an
    // owner for it.
    m_Canvas->m_PickHash.clear();   // drawn, but no longer registered
    auto probeLabel = vtkSmartPointer<vtkActor>::New();
    // The probe label is put both in the canvas's probe props and on the renderer; the "empty map"
    // row expects the probe props to be emptied.
    m_Canvas->m_ProbeProps->AddItem(probeLabel);
    m_Canvas->m_Renderer->AddActor(probeLabel);
    // Both values are set away from what the observer writes, so each check shows a change made by
    // the observer itself.
    m_App->m_FeaturePicked = true;
    tool()->m_CursorState = 42;

    const QPoint p = toDisplay(at.x(), at.y());
    // Only x and y are set here; the modifier flags keep whatever the interactor already holds.
    m_Canvas->m_Interactor->SetEventInformation(p.x(), p.y());
    // StartPickEvent is invoked directly, so none of the installed tool's move handling runs
    // around the observer.
    m_Canvas->m_Interactor->InvokeEvent(vtkCommand::StartPickEvent);

    QVERIFY(!m_App->m_FeaturePicked);
    QTEST(tool()->m_CursorState, "cursorState");
    QTEST(m_Canvas->m_ProbeProps->GetNumberOfItems() == 1, "probePropsLeft");
    m_Canvas->m_Renderer->RemoveActor(probeLabel);
    m_Canvas->m_ProbeProps->RemoveAllItems();
}

void TestMapInteraction::contextMenu_data()
{
    // `target` is the visual's class name, empty for a click on empty map; `wellsOwner` hands the
    // markers to the wells item instead of the current item.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("currentItem");
    QTest::addColumn<bool>("wellsOwner");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("baseline") << "VBaseline" << true << true << QStringList({ "baseline menu 1" });
    // A layer without baselines has no baseline menu, and a baseline cell is no feature of it.
    QTest::newRow("baseline of a layer without baselines") << "VBaseline" << true << false << QStringList();
    QTest::newRow("feature") << "VStation" << true << true << QStringList({ "feature menu f1" });
    QTest::newRow("feature of another layer") << "VStation" << true << false << QStringList({ "feature menu f1" });
    QTest::newRow("empty map") << "" << true << true << QStringList({ "map menu current" });
    // With no current item a right click on empty map opens no menu at all.
    QTest::newRow("empty map, no current item") << "" << false << true << QStringList();
}

void TestMapInteraction::contextMenu()
{
    QFETCH(QString, target);
    QFETCH(bool, currentItem);
    QFETCH(bool, wellsOwner);
    auto* current = new RecordingItem(m_Tree.get(), QStringLiteral("current"), &m_Log);
    auto* group = new TestFolder(m_Tree.get(), QStringLiteral("Wells"));
    auto* wells = new RecordingWells(group, &m_Log);
    ZObjectData data;
    // For the empty-map rows a station visual is still drawn, but the click at (0, -1000) misses
    // both markers.
    MarkerVisual visual(&data, target.isEmpty() ? QStringLiteral("VStation") : target, &m_Log);
    // The static_cast gives both branches of the conditional the same type.
    visual.m_OwnerItem = wellsOwner ? static_cast<XObjectItem*>(wells) : current;
    visual.show({ QPointF(-1000.0, 0.0), QPointF(1000.0, 0.0) });
    if (currentItem)
        m_Tree->setCurrentItem(current);
    else
        m_Tree->setCurrentItem(nullptr);
    m_Log.clear();

    const QPoint at = target.isEmpty() ? toDisplay(0.0, -1000.0) : toDisplay(1000.0, 0.0);
    // Each of the three tools must give exactly the same menus for the same right click.
    for (int index : { 0, 1, 2 }) {
        useTool(index);
        // Cleared after useTool, so the tool's own centring move cannot leave entries in the
        // comparison.
        m_Log.clear();
        click(at, true);
        QTEST(m_Log, "expected");
    }
}

void TestMapInteraction::edgeZones_data()
{
    // Zone 0 is inside; 1 right, 2 bottom, 3 left, 4 top, 5 upper-left, 6 upper-right, 7
    // lower-right, 8 lower-left, with display y counted up from the bottom row.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("zone");
    // An edge zone is 15 pixels deep: x 585 (600 - 15) is in the right zone and x 584 is not.
    QTest::newRow("right edge, w - 15") << QPoint(585, 300) << 1;
    QTest::newRow("w - 16 is inside") << QPoint(584, 300) << 0;
    // On a side edge the quarter of the height nearest a corner belongs to that corner: y 150
    // (h/4) on the right edge is lower-right, y 151 is plain right, and y 450 (0.75 h) is
    // upper-right.
    QTest::newRow("right edge at h/4 is the lower-right corner") << QPoint(599, 150) << 7;
    QTest::newRow("right edge just above h/4") << QPoint(599, 151) << 1;
    QTest::newRow("right edge at 0.75 h is the upper-right corner") << QPoint(590, 450) << 6;
    // At the bottom the same 15-pixel depth holds: y 14 is in the zone, y 15 is not.
    QTest::newRow("bottom") << QPoint(300, 14) << 2;
    QTest::newRow("y 15 is inside") << QPoint(300, 15) << 0;
    QTest::newRow("left") << QPoint(0, 300) << 3;
    QTest::newRow("top") << QPoint(300, 599) << 4;
    QTest::newRow("upper-left along the left edge") << QPoint(5, 500) << 5;
    QTest::newRow("upper-left along the top edge") << QPoint(100, 590) << 5;
    QTest::newRow("upper-right along the top edge") << QPoint(450, 590) << 6;
    QTest::newRow("lower-right along the bottom edge") << QPoint(500, 5) << 7;
    QTest::newRow("lower-left") << QPoint(0, 0) << 8;
    QTest::newRow("centre") << QPoint(300, 300) << 0;
}

void TestMapInteraction::edgeZones()
{
    QFETCH(QPoint, at);
    QFETCH(int, zone);
    // The static function alone, with the canvas size, gives the expected zone.
    QCOMPARE(XMapTool::edgeZone(at.x(), at.y(), 600, 600), zone);
    // The tool finds the same zone on the map; elsewhere its idle state.
    for (int index : { 0, 1, 2 }) {
        useTool(index);
        vtkEvent(vtkCommand::MouseMoveEvent, at);
        // Outside every zone each tool reports its own idle state instead of 0.
        const int idle[3] = { XMapTool::PanIdle, XMapTool::ZoomIdle, XMapTool::SelectIdle };
        QCOMPARE(tool()->m_CursorState, zone ? zone : idle[index]);
    }
}

void TestMapInteraction::legendKeepsTheCursor()
{
    useTool(1);
    // Without a legend, the move at x 590 puts the zoom tool in the east zone and shows the east
    // arrow.
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(590, 300));
    QCOMPARE(tool()->m_CursorState, int(XMapTool::EastZone));
    // Cursors are compared through the cache keys of their pixmaps.
    QCOMPARE(m_Canvas->cursor().pixmap().cacheKey(), m_App->m_Cursors->cursor(MapCursors::EastArrow)->pixmap().cacheKey());

    // Over an on-map legend the tool leaves the cursor to the legend and
    // a press does not pan.
    auto* legends = new TestFolder(m_Tree.get(), QStringLiteral("legends"));
    m_Tree->m_Folders.append(legends);
    // The folder is added to the tree's folders with its legend shown, which places a legend over
    // the point (590, 300).
    legends->legendVisible = true;
    // A move to the centre and back, so the second move to (590, 300) is a new move onto the
    // legend.
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(300, 300));
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(590, 300));
    // The cursor keeps the east arrow's pixmap: over the legend the tool does not set the cursor,
    // so it stays as it was.
    QCOMPARE(m_Canvas->cursor().pixmap().cacheKey(), m_App->m_Cursors->cursor(MapCursors::EastArrow)->pixmap().cacheKey());
    QVERIFY(tool()->m_CursorState != XMapTool::EastZone);
    vtkEvent(vtkCommand::LeftButtonPressEvent, QPoint(590, 300));
    // A press over the legend does not start the pan timer, and after the release the view is
    // still centred on (0, 0).
    QVERIFY(!tool()->m_PanTimer->isActive());
    vtkEvent(vtkCommand::LeftButtonReleaseEvent, QPoint(590, 300));
    QCOMPARE(focal(), QPointF(0.0, 0.0));
}

void TestMapInteraction::autoPan_data()
{
    // The deadline is set here because QtTest runs the data function once before all the rows, so
    // the two minutes are shared by every row.
    m_AutoPanTime.setRemainingTime(120000);
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<bool>("measuring");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPointF>("direction");
    QTest::newRow("zoom tool, right edge") << 1 << false << QPoint(590, 300) << QPointF(1, 0);
    QTest::newRow("pan tool, lower-left corner") << 0 << false << QPoint(5, 5) << QPointF(-1, -1);
    QTest::newRow("select tool, top edge") << 2 << false << QPoint(300, 595) << QPointF(0, 1);
    // With the Measure Tool checked, a press in an edge zone still pans, and the ruler line gets
    // no points.
    QTest::newRow("select tool measuring, left edge") << 2 << true << QPoint(5, 300) << QPointF(-1, 0);
    QTest::newRow("pan tool measuring, bottom edge") << 0 << true << QPoint(300, 5) << QPointF(0, -1);
}

void TestMapInteraction::autoPan()
{
    QFETCH(int, toolIndex);
    QFETCH(bool, measuring);
    QFETCH(QPoint, at);
    QFETCH(QPointF, direction);
    QAction measure(nullptr);
    measure.setCheckable(true);
    measure.setChecked(measuring);
    // The action is a local, so its pointer is cleared again at the end of the row.
    m_Canvas->m_MeasureToolAction = &measure;
    useTool(toolIndex);

    // A press in the zone pans every 30 ms until the release.
    vtkEvent(vtkCommand::MouseMoveEvent, at);
    vtkEvent(vtkCommand::LeftButtonPressEvent, at);
    // The press, made after the move into the zone, starts the pan timer at 30 ms.
    QVERIFY(tool()->m_PanTimer->isActive());
    QCOMPARE(tool()->m_PanTimer->interval(), 30);
    // A straight step is 20 display pixels and a diagonal step 14 pixels on each axis, converted
    // at 1000 / 300 map units per pixel: 66.67 map units straight, 46.67 on each axis diagonally.
    const double step = (direction.x() && direction.y() ? 14.0 : 20.0) * 1000.0 / 300.0;
    // Each step renders the map: on a slow or busy machine three of them take longer than 30 ms each.
    const auto threeSteps = [&]() { return std::abs(focal().x()) + std::abs(focal().y()) >= 3 * step - 1e-6; };
    while (!threeSteps() && !m_AutoPanTime.hasExpired())
        QTest::qWait(10);
    QVERIFY2(threeSteps(), "The map did not pan three steps within the two minutes that the rows share");
    vtkEvent(vtkCommand::LeftButtonReleaseEvent, at);
    QVERIFY(!tool()->m_PanTimer->isActive());
    QCOMPARE(tool()->m_PanDirection, 0);
    const QPointF stopped = focal();
    // 100 ms is more than three timer intervals, so an unchanged focal point shows the release
    // stopped the pans.
    QTest::qWait(100);
    QCOMPARE(focal(), stopped);
    // Whole steps in the zone's direction.
    const double steps = std::max(std::abs(stopped.x()), std::abs(stopped.y())) / step;
    QVERIFY(std::abs(steps - std::round(steps)) < 1e-6);
    QVERIFY(std::abs(stopped.x() - direction.x() * steps * step) < 1e-6);
    QVERIFY(std::abs(stopped.y() - direction.y() * steps * step) < 1e-6);
    QVERIFY(m_App->m_Modified);
    // The pans together end in a single full redraw.
    QCOMPARE(m_Counter->redraws, 1);
    QVERIFY(m_Canvas->m_RulerLine->m_MapPoints.isEmpty());
    m_Canvas->m_MeasureToolAction = nullptr;
}

void TestMapInteraction::band_data()
{
    // A band narrower or shorter than 4 pixels does not zoom. Otherwise the zoom is the smaller of
    // 600 / width and 600 / height, and the scale becomes 1000 / zoom.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("zoom");
    QTest::newRow("3 x 100 does not zoom") << QSize(3, 100) << 1.0;
    QTest::newRow("100 x 3 does not zoom") << QSize(100, 3) << 1.0;
    QTest::newRow("4 x 4 zooms") << QSize(4, 4) << 150.0;
    // 200 x 50 gives 600/200 = 3 and 600/50 = 12, so 3; the 40 x 120 row gives 15 and 5, so 5; the
    // 4 x 4 row gives 150.
    QTest::newRow("wide band fits its width") << QSize(200, 50) << 3.0;
    QTest::newRow("tall band fits its height") << QSize(40, 120) << 5.0;
}

void TestMapInteraction::band()
{
    QFETCH(QSize, size);
    QFETCH(double, zoom);
    useTool(1);
    const QPoint from(100, 150);
    const QPoint to = from + QPoint(size.width(), size.height());
    // The band's centre is converted before the drag, since the zoom changes the view; a zoom band
    // recentres the map on it.
    const QPointF centre = toMap(from.x() + size.width() / 2.0, from.y() + size.height() / 2.0);
    // Redraws are counted from here, so the useTool move does not enter the comparison.
    const int redraws = m_Counter->redraws;

    drag(from, to);

    QVERIFY(std::abs(scale() - 1000.0 / zoom) < 1e-6);
    if (zoom > 1.0) {
        QVERIFY(std::abs(focal().x() - centre.x()) < 1e-6);
        QVERIFY(std::abs(focal().y() - centre.y()) < 1e-6);
        QCOMPARE(m_Counter->redraws, redraws + 1);
    } else {
        QCOMPARE(focal(), QPointF(0.0, 0.0));
    }
    auto* band = m_Canvas->m_VTKWidget->findChild<QRubberBand*>();
    // Any rubber band widget the tool created is hidden again after the release.
    QVERIFY(!band || !band->isVisible());
}

void TestMapInteraction::wheelZoomsAboutCursor_data()
{
    QTest::addColumn<int>("toolIndex");
    QTest::newRow("pan tool") << 0;
    QTest::newRow("zoom tool") << 1;
}

void TestMapInteraction::wheelZoomsAboutCursor()
{
    QFETCH(int, toolIndex);
    useTool(toolIndex);
    // The widget's y grows downwards and VTK's upwards: widget y 200 is display y 600 - 1 - 200 =
    // 399.
    const QPoint qtAt(450, 200);                    // widget pixels, y down
    const QPoint at(qtAt.x(), 600 - 1 - qtAt.y());  // display pixels, y up
    const QPointF under = toMap(at.x(), at.y());
    // One notch is an angle delta of 120 on the vertical axis, sent straight to the VTK widget at
    // the cursor position.
    auto notch = [&](int delta) {
        QWheelEvent wheel(QPointF(qtAt), QPointF(m_Canvas->m_VTKWidget->mapToGlobal(qtAt)), QPoint(),
            QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_Canvas->m_VTKWidget, &wheel);
    };

    notch(120);
    // 200 ms is under the 400 ms refresh delay, so the first notch's refresh has not fired when
    // the second notch comes.
    QTest::qWait(200);
    // Read the clock before the notch starts the refresh timer: a clock read after it
    // would move forward by however long a loaded machine keeps the test from running.
    const qint64 lastNotch = m_Counter->clock.elapsed();
    notch(120);
    // Each notch zooms by 1.21, so two notches give a scale of 1000 / 1.4641, about 683.0.
    QVERIFY(std::abs(scale() - 1000.0 / (1.21 * 1.21)) < 1e-6);
    // The map point under the cursor is the same before and after the zoom, to 1e-6 map units.
    const QPointF still = toMap(at.x(), at.y());
    QVERIFY(std::abs(still.x() - under.x()) < 1e-6);
    QVERIFY(std::abs(still.y() - under.y()) < 1e-6);
    QVERIFY(m_App->m_Modified);

    // One refresh, 400 ms after the last notch (a coarse timer may fire up
    // to 5 % early); the first notch's wait was restarted.
    QTRY_COMPARE(m_Counter->redraws, 1);
    // 380 ms is 95 % of the 400 ms delay, which allows for a coarse timer.
    QVERIFY2(m_Counter->times.first() - lastNotch >= 380, qPrintable(QString::number(m_Counter->times.first() - lastNotch)));
    // Waiting past another full delay shows that the second notch did not leave a second refresh
    // pending.
    QTest::qWait(450);
    QCOMPARE(m_Counter->redraws, 1);

    notch(-120);
    // A notch the other way divides the zoom by 1.21, taking the scale back to 1000 / 1.21, about
    // 826.4.
    QVERIFY(std::abs(scale() - 1000.0 / 1.21) < 1e-6);
}

void TestMapInteraction::keys_data()
{
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("pixels");     // the view's travel in display pixels
    QTest::addColumn<QString>("logged");
    // Letters pan regardless of case ("A" pans like "a"): 20 pixels straight and 14 on each axis
    // diagonally, where "d" moves the view right and so the focal point to +x.
    QTest::newRow("d: right") << 1 << int(Qt::Key_D) << "d" << QPoint(20, 0) << "";
    QTest::newRow("A: left") << 1 << int(Qt::Key_A) << "A" << QPoint(-20, 0) << "";
    QTest::newRow("w: up") << 0 << int(Qt::Key_W) << "w" << QPoint(0, 20) << "";
    QTest::newRow("x: down") << 0 << int(Qt::Key_X) << "x" << QPoint(0, -20) << "";
    QTest::newRow("q pans up-left, never quits") << 1 << int(Qt::Key_Q) << "q" << QPoint(-14, 14) << "";
    QTest::newRow("e: up-right") << 2 << int(Qt::Key_E) << "e" << QPoint(14, 14) << "";
    QTest::newRow("c: down-right") << 0 << int(Qt::Key_C) << "c" << QPoint(14, -14) << "";
    QTest::newRow("z: down-left") << 0 << int(Qt::Key_Z) << "z" << QPoint(-14, -14) << "";
    QTest::newRow("left arrow") << 0 << int(Qt::Key_Left) << "" << QPoint(-20, 0) << "";
    QTest::newRow("down arrow") << 1 << int(Qt::Key_Down) << "" << QPoint(0, -20) << "";
    QTest::newRow("digit: no pan") << 0 << int(Qt::Key_5) << "5" << QPoint() << "";
    // These keys act on the feature id held by the application ("7") and on the visual's owner
    // item, and do not pan.
    QTest::newRow("s selects the picked feature") << 1 << int(Qt::Key_S) << "s" << QPoint() << "select feature 7";
    QTest::newRow("V deselects it") << 0 << int(Qt::Key_V) << "V" << QPoint() << "deselect feature 7";
    QTest::newRow("r removes it") << 2 << int(Qt::Key_R) << "r" << QPoint() << "remove feature 7";
}

void TestMapInteraction::keys()
{
    QFETCH(int, toolIndex);
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(QPoint, pixels);
    QFETCH(QString, logged);
    useTool(toolIndex);
    ZObjectData data;
    MarkerVisual visual(&data, QStringLiteral("VTest"), &m_Log);
    auto* layer = new RecordingItem(m_Tree.get(), QStringLiteral("layer"), &m_Log);
    visual.m_OwnerItem = layer;
    // The selected visual and feature id are what the s, V and r keys act on.
    m_App->m_SelectedItem = &visual;
    m_App->m_SelectedFeatureID = QStringLiteral("7");
    // Both flags are cleared so that only the key can set them.
    m_App->m_Stop = false;
    m_App->m_Modified = false;

    key(qtKey, text);

    // One display pixel at the starting scale of 1000.
    const double pixel = 1000.0 / 300.0;
    QVERIFY(std::abs(focal().x() - pixels.x() * pixel) < 1e-6);
    QVERIFY(std::abs(focal().y() - pixels.y() * pixel) < 1e-6);
    QCOMPARE(m_Log.join(QLatin1Char(',')), logged);
    // A pan changes the project's view; a key that moves nothing leaves the project unmodified.
    QCOMPARE(m_App->m_Modified, !pixels.isNull());
    // Arrow keys carry no text, so the stop check applies only to the pan tool's character keys.
    if (toolIndex == 0 && !text.isEmpty())
        QVERIFY2(m_App->m_Stop, "the pan tool stops the downloads on every character key");
    // The visual is a local, so the application's pointer to it is cleared before it goes.
    m_App->m_SelectedItem = nullptr;
}

void TestMapInteraction::keyPanRefreshesOnce_data()
{
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<int>("delay");
    // The tools' own refresh delays after a key pan: 150 ms for the zoom and select tools, 200 ms
    // for the pan tool.
    QTest::newRow("zoom tool") << 1 << 150;
    QTest::newRow("pan tool") << 0 << 200;
    QTest::newRow("select tool") << 2 << 150;
}

void TestMapInteraction::keyPanRefreshesOnce()
{
    QFETCH(int, toolIndex);
    QFETCH(int, delay);
    useTool(toolIndex);
    QCOMPARE(tool()->m_KeyUpdateDelay, delay);
    // The pauses between the steps must stay well inside the refresh delay,
    // also on a busy machine: the delay is lengthened for the test.
    const int wait = 1000;
    // Lengthened to one second so that the 20 ms gaps between the keys stay far inside the delay.
    tool()->m_KeyUpdateDelay = wait;
    qint64 lastKey = 0;
    // Four presses of "d", each of which restarts the refresh wait.
    for (int i = 0; i < 4; ++i) {
        if (i)
            QTest::qWait(20);
        // Noted before the step, so that a busy machine cannot shorten the delay measured.
        lastKey = m_Counter->clock.elapsed();
        key(Qt::Key_D, QStringLiteral("d"));
    }
    // Four 20-pixel steps are 80 pixels, or 266.7 map units to the right.
    QVERIFY(std::abs(focal().x() - 4 * 20 * 1000.0 / 300.0) < 1e-6);
    // One refresh, the delay after the last step (a coarse timer may fire up
    // to 5 % early); each step restarted the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_Counter->redraws, 1, 5 * wait);
    // The refresh must come at least 950 ms (95 % of the delay) after the last key, which shows
    // that each key restarted the wait.
    QVERIFY2(m_Counter->times.first() - lastKey >= wait * 95 / 100,
        qPrintable(QString::number(m_Counter->times.first() - lastKey)));
    // Waiting past another full delay shows that no second refresh follows.
    QTest::qWait(wait + 100);
    QCOMPARE(m_Counter->redraws, 1);
}

void TestMapInteraction::vertexDrag_data()
{
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inserts");
    // Not fetched; the effect of an insert shows in lastLog, where a baseline pick then names
    // vertex 2.
    QTest::addColumn<int>("vertexAfter");
    QTest::addColumn<QString>("lastLog");
    QTest::addColumn<bool>("wellsOwner");
    QTest::newRow("view corner, zoom tool") << 1 << "VView" << false << 1 << "commit 1" << true;
    QTest::newRow("view midpoint becomes a corner") << 0 << "VView" << true << 2 << "commit 1" << true;
    QTest::newRow("baseline vertex, pan tool") << 0 << "VBaseline" << true << 2 << "baseline picked 2" << true;
    QTest::newRow("baseline vertex, select tool") << 2 << "VBaseline" << false << 1 << "baseline picked 1" << true;
    // The vertex of a baseline is no feature: a layer without baselines hears nothing of it.
    QTest::newRow("baseline vertex of a layer without baselines") << 0 << "VBaseline" << true << 2 << "commit 1"
                                                                  << false;
}

void TestMapInteraction::vertexDrag()
{
    QFETCH(int, toolIndex);
    QFETCH(QString, kind);
    QFETCH(bool, inserts);
    QFETCH(bool, wellsOwner);
    useTool(toolIndex);
    // The wells item sits under a folder named "Wells", as in contextMenu.
    auto* group = new TestFolder(m_Tree.get(), QStringLiteral("Wells"));
    auto* wells = new RecordingWells(group, &m_Log);
    auto* other = new RecordingItem(m_Tree.get(), QStringLiteral("other"), &m_Log);
    ZObjectData data;
    MarkerVisual visual(&data, kind, &m_Log);
    visual.m_OwnerItem = wellsOwner ? static_cast<XObjectItem*>(wells) : other;
    // With inserts true the commit reports an inserted vertex, which the rows expect to move the
    // baseline pick from vertex 1 to vertex 2.
    visual.commitInserts = inserts;
    visual.show({ QPointF(-1000.0, 0.0), QPointF(1000.0, 0.0) });

    // The drag starts on marker 1 and ends 30 pixels right and 60 up: about 100 and 200 map units
    // at 1000 / 300 units per pixel.
    const QPoint from = toDisplay(1000.0, 0.0);
    const QPoint to = from + QPoint(30, 60);
    vtkEvent(vtkCommand::MouseMoveEvent, from);
    // Hovering the marker is what lets the press grab vertex 1 of this visual rather than pan or
    // zoom.
    QCOMPARE(tool()->m_HoveredVertex, 1);
    QCOMPARE(tool()->m_HoveredVisual, static_cast<VObject*>(&visual));
    const double before = scale();
    // Cleared after the hover and before the press, so the first entry is the drag's move.
    m_Log.clear();
    vtkEvent(vtkCommand::LeftButtonPressEvent, from);
    vtkEvent(vtkCommand::MouseMoveEvent, to);
    const QPointF target = toMap(to.x(), to.y());
    // The first entry is the move of vertex 1 to the release point, rounded as moveVertex logs it.
    QCOMPARE(m_Log.first(),
        QStringLiteral("move 1 %1 %2").arg(std::round(target.x())).arg(std::round(target.y())));
    vtkEvent(vtkCommand::LeftButtonReleaseEvent, to);

    QTEST(m_Log.last(), "lastLog");
    // Every row commits vertex 1, whatever is logged after it.
    QVERIFY(m_Log.contains(QStringLiteral("commit 1")));
    // The drag moved the vertex, not the map.
    QCOMPARE(scale(), before);
    QCOMPARE(focal(), QPointF(0.0, 0.0));
    Q_UNUSED(wells);
}

void TestMapInteraction::measureLine()
{
    // A checked Measure Tool action puts each tool into measuring mode for its clicks.
    QAction measure(nullptr);
    measure.setCheckable(true);
    measure.setChecked(true);
    m_Canvas->m_MeasureToolAction = &measure;
    RulerDialog ruler;
    // Both ruler polylines report to a local dialog, and their pointers are cleared before it
    // goes.
    m_Canvas->m_RulerLine->m_RulerDialog = &ruler;
    m_Canvas->m_RulerPath->m_RulerDialog = &ruler;
    VPolyline* line = m_Canvas->m_RulerLine;

    for (int index : { 0, 1, 2 }) {
        useTool(index);
        // The line is emptied and unfinished before each tool, so every tool starts from no
        // points.
        line->clear();
        line->removeActors();
        line->m_Finished = false;
        // In measuring mode, useTool's move sets the measure cursor rather than the tool's idle
        // state.
        QCOMPARE(tool()->m_CursorState, int(XMapTool::MeasureTarget));

        // Click: two points at the click.
        const QPoint a(200, 300), b(400, 250), c(300, 500);
        // A first click gives two points at the same place, the start and a moving end.
        click(a);
        QCOMPARE(line->m_MapPoints.size(), 2);
        QCOMPARE(line->m_MapPoints[0].x, toMap(a.x(), a.y()).x());
        QCOMPARE(line->m_MapPoints[1].x, line->m_MapPoints[0].x);
        QVERIFY(!line->m_Finished);
        // Move: the end follows.
        vtkEvent(vtkCommand::MouseMoveEvent, b);
        QCOMPARE(line->m_MapPoints[1].x, toMap(b.x(), b.y()).x());
        QCOMPARE(line->m_MapPoints[1].y, toMap(b.x(), b.y()).y());
        // Click: finished, and its length shown.
        click(b);
        QVERIFY(line->m_Finished);
        QCOMPARE(line->m_MapPoints.size(), 2);
        // The dialog shows the length rounded to two decimals and formatted with two decimals.
        QCOMPARE(ruler.lineLengthLabel->text(), QString::number(XUtility::roundToDecimals(line->length(true), 2), 'f', 2));
        QVERIFY(line->length(true) > 0.0);
        // Click elsewhere: a new line starts there.
        click(c);
        QVERIFY(!line->m_Finished);
        QCOMPARE(line->m_MapPoints.size(), 2);
        QCOMPARE(line->m_MapPoints[0].y, toMap(c.x(), c.y()).y());
        QCOMPARE(line->m_MapPoints[1].y, toMap(c.x(), c.y()).y());
        QCOMPARE(ruler.lineLengthLabel->text(), QStringLiteral("0.00"));
    }
    m_Canvas->m_RulerLine->m_RulerDialog = nullptr;
    m_Canvas->m_RulerPath->m_RulerDialog = nullptr;
    m_Canvas->m_MeasureToolAction = nullptr;
}

void TestMapInteraction::measurePathRightClick()
{
    QAction measure(nullptr);
    measure.setCheckable(true);
    measure.setChecked(true);
    m_Canvas->m_MeasureToolAction = &measure;
    RulerDialog ruler;
    // With the dialog's second tab current, the clicks build the path m_RulerPath, and each click
    // adds one point.
    ruler.tabWidget->setCurrentIndex(1);
    m_Canvas->m_RulerPath->m_RulerDialog = &ruler;
    VPolyline* path = m_Canvas->m_RulerPath;
    useTool(1);

    const QPoint a(200, 300), b(400, 300), c(400, 450);
    for (const QPoint& p : { a, b, c })
        click(p);
    QCOMPARE(path->m_MapPoints.size(), 3);
    QCOMPARE(ruler.pathLengthLabel->text(), QString::number(XUtility::roundToDecimals(path->length(true), 2), 'f', 2));

    // A right click on the map without a vertex under it keeps the path.
    click(QPoint(100, 100), true);
    QCOMPARE(path->m_MapPoints.size(), 3);
    // Over the first vertex: the last point goes.
    vtkEvent(vtkCommand::MouseMoveEvent, a + QPoint(1, 0));
    vtkEvent(vtkCommand::MouseMoveEvent, a);
    QCOMPARE(tool()->m_CursorState, int(XMapTool::OverFeature));
    click(a, true);
    // A right click over a vertex removes the last point, c, leaving a and b.
    QCOMPARE(path->m_MapPoints.size(), 2);
    QCOMPARE(path->m_MapPoints[1].x, toMap(b.x(), b.y()).x());
    QCOMPARE(ruler.pathLengthLabel->text(), QString::number(XUtility::roundToDecimals(path->length(true), 2), 'f', 2));

    // The path is emptied and its actors removed, and the pointers to the local dialog and action
    // are cleared.
    path->clear();
    path->removeActors();
    m_Canvas->m_RulerPath->m_RulerDialog = nullptr;
    m_Canvas->m_MeasureToolAction = nullptr;
}

void TestMapInteraction::leftDragPans()
{
    ZObjectData data;
    MarkerVisual visual(&data, QStringLiteral("VTest"), &m_Log);
    auto* layer = new RecordingItem(m_Tree.get(), QStringLiteral("layer"), &m_Log);
    visual.m_OwnerItem = layer;
    layer->m_Visual = &visual;
    layer->m_Data = &data;
    // The feature under the press is under the release again after the pan.
    visual.show({ toMap(200, 300) });
    useTool(0);
    const QPoint from(200, 300), to(500, 300);
    vtkEvent(vtkCommand::MouseMoveEvent, from);
    vtkEvent(vtkCommand::LeftButtonPressEvent, from);
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(350, 300));
    // During the drag the tool is in its Dragging state with the grab cursor.
    QCOMPARE(tool()->m_CursorState, int(XMapTool::Dragging));
    QCOMPARE(m_Canvas->cursor().pixmap().cacheKey(), m_App->m_Cursors->cursor(MapCursors::GrabOn)->pixmap().cacheKey());
    // The drag starts a 200 ms update timer.
    QVERIFY(tool()->m_UpdateTimer->isActive());
    QCOMPARE(tool()->m_UpdateTimer->interval(), 200);
    vtkEvent(vtkCommand::MouseMoveEvent, to);
    // The map followed the mouse: 300 pixels to the right.
    QVERIFY(std::abs(focal().x() + 300.0 * 1000.0 / 300.0) < 1e-6);
    QCOMPARE(focal().y(), 0.0);
    QCOMPARE(scale(), 1000.0);
    vtkEvent(vtkCommand::LeftButtonReleaseEvent, to);

    // The release that ends a drag only probes, so it logs no pick.
    QVERIFY2(m_Log.isEmpty(), "a release after a drag probes, it does not pick");
    click(to);
    // A click at the release point picks marker 0, which moved with the map.
    QCOMPARE(m_Log, QStringList({ "picked f0 -1" }));
    // The drag ended in one redraw, and the update timer is no longer running.
    QCOMPARE(m_Counter->redraws, 1);
    QVERIFY(!tool()->m_UpdateTimer->isActive());
    const double panned = focal().x();
    // A middle click does nothing.
    vtkEvent(vtkCommand::MiddleButtonPressEvent, to);
    vtkEvent(vtkCommand::MouseMoveEvent, from);
    vtkEvent(vtkCommand::MiddleButtonReleaseEvent, from);
    QCOMPARE(focal().x(), panned);
}

void TestMapInteraction::rightDragZoomSuppressesMenu()
{
    auto* current = new RecordingItem(m_Tree.get(), QStringLiteral("current"), &m_Log);
    m_Tree->setCurrentItem(current);
    useTool(0);

    // A drag 100 display pixels upwards with the right button.
    const QPoint from(300, 300), to(300, 400);
    vtkEvent(vtkCommand::MouseMoveEvent, from);
    vtkEvent(vtkCommand::RightButtonPressEvent, from);
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(300, 350));
    vtkEvent(vtkCommand::MouseMoveEvent, to);
    // While the right-button drag zooms, the cursor is the vertical resize shape and the tool is
    // in its Dragging state.
    QCOMPARE(m_Canvas->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(tool()->m_CursorState, int(XMapTool::Dragging));
    vtkEvent(vtkCommand::RightButtonReleaseEvent, to);

    QVERIFY2(scale() < 1000.0, "dragging up zooms in");
    // The release that ends the zoom opens no map menu, and the zoom ends in one redraw.
    QVERIFY(m_Log.isEmpty());
    QCOMPARE(m_Counter->redraws, 1);

    // A right click without a drag still opens the current item's map menu.
    click(from, true);
    QCOMPARE(m_Log, QStringList({ "map menu current" }));
}

void TestMapInteraction::bandSelect_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("currentItem");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("redraws");
    // The band from display (200, 200) to (400, 350) covers x from -1000/3 to 1000/3 and y from
    // -1000/3 to 500/3, at 1000 / 300 map units per pixel from the centre (300, 300).
    const QString rect = RecordingItem::rect(-1000.0 / 3.0, 1000.0 / 3.0, -1000.0 / 3.0, 500.0 / 3.0);
    QTest::newRow("select") << QPoint(400, 350) << false << true << QStringList({ "select " + rect }) << 1;
    QTest::newRow("deselect with Shift") << QPoint(400, 350) << true << true << QStringList({ "deselect " + rect })
                                         << 1;
    // Without a current layer nobody is told to select, but the map still redraws once.
    QTest::newRow("no current layer still refreshes") << QPoint(400, 350) << false << false << QStringList() << 1;
    // A band 3 pixels high selects nothing and does not redraw.
    QTest::newRow("3 pixels high: nothing") << QPoint(400, 203) << false << true << QStringList() << 0;
}

void TestMapInteraction::bandSelect()
{
    QFETCH(QPoint, to);
    QFETCH(bool, shift);
    QFETCH(bool, currentItem);
    auto* layer = new RecordingItem(m_Tree.get(), QStringLiteral("layer"), &m_Log);
    m_Tree->setCurrentItem(currentItem ? layer : nullptr);
    useTool(2);
    // The band from display (200, 200): map (-1000/3, -1000/3) at this view.
    const QPointF corner = toMap(200, 200);
    // Checks that the corner conversion holds before relying on the expected rectangle.
    QVERIFY(std::abs(corner.x() + 1000.0 / 3.0) < 1.0);

    // Shift is carried only by the release, and it turns the select into a deselect.
    drag(QPoint(200, 200), to, false, shift);

    QTEST(m_Log, "expected");
    QTEST(m_Counter->redraws, "redraws");
    // A select band leaves the view as it was.
    QCOMPARE(scale(), 1000.0);
    QCOMPARE(focal(), QPointF(0.0, 0.0));
}

void TestMapInteraction::trackballUpdateWithZoomToolActive()
{
    // The zoom tool is installed, and the pan tool's Update is then called directly.
    useTool(1);
    m_Canvas->m_TrackballStyle->m_ViewChanged = true;
    m_App->m_Modified = false;
    // With m_ViewChanged set, the pan tool's Update redraws once and clears the flag, but does not
    // mark the project modified.
    m_Canvas->m_TrackballStyle->Update();
    QCOMPARE(m_Counter->redraws, 1);
    QVERIFY(!m_Canvas->m_TrackballStyle->m_ViewChanged);
    QVERIFY2(!m_App->m_Modified, "the pan tool's refresh leaves the project unmodified");
    // The zoom tool's Update redraws again and does mark the project modified.
    m_Canvas->m_RubberBandStyle->Update();
    QCOMPARE(m_Counter->redraws, 2);
    QVERIFY(m_App->m_Modified);
}

void TestMapInteraction::elevationProbeWhenTheMouseRests()
{
    // A local HTTP server records every elevation request.
    RecordingHttpServer server;
    ZMapQuestElevation::Settings settings;
    settings.scheme = QStringLiteral("http");
    // All three elevation hosts point at the local server over plain http, so every request the
    // tool makes is recorded.
    settings.nationalMapHost = settings.googleHost = settings.mapQuestHost =
        QStringLiteral("127.0.0.1:%1").arg(server.port());
    m_App->m_Elevation.setSettings(settings);
    ZMapQuestElevation::Environment environment = ZMapQuestElevation::programEnvironment();
    // The environment reports online, so a probe is not held back for want of a connection.
    environment.isOnline = []() { return true; };
    m_App->m_Elevation.setEnvironment(environment);
    useTool(0);
    // No probe before the main window is set up.
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(310, 300));
    // Before a main window is set the move starts no probe timer.
    QCOMPARE(tool()->m_ProbeTimerId, 0);

    Mainform window;
    m_App->m_MainForm = &window;
    // The view moves to Mercator coordinates, so that the cursor stands on a real latitude and
    // longitude.
    m_Canvas->jumpTo(-13000000.0, 4000000.0, 1000.0);
    vtkEvent(vtkCommand::MouseMoveEvent, QPoint(300, 300));
    // With the main window set, a move starts the probe timer.
    QVERIFY(tool()->m_ProbeTimerId != 0);
    QTest::qWait(300);
    const QPoint rest(450, 200);
    // A move after 300 ms restarts the probe for the new position, where the mouse then rests.
    vtkEvent(vtkCommand::MouseMoveEvent, rest);
    const QPointF map = toMap(rest.x(), rest.y());
    // The move also stores the cursor's map position in the globals and its latitude and longitude
    // in the tool.
    QCOMPARE(g_MouseWorldX, map.x());
    QCOMPARE(g_MouseWorldY, map.y());
    double lat, lon;
    // The test converts the same point itself; the conversion returns 0 here.
    QCOMPARE(XUtility::mercatorToGeodetic(map.x(), map.y(), "WGE", &lat, &lon, "WGE"), 0);
    QCOMPARE(tool()->m_MouseLat, lat);
    QCOMPARE(tool()->m_MouseLon, lon);
    QTest::qWait(300);
    // 300 ms after the second move no request has been made: the first position was never asked,
    // since the move replaced it.
    QCOMPARE(server.requests().size(), 0);   // the first position was never asked

    // Once the mouse has rested long enough one request is made, and the timer id goes back to 0.
    QTRY_COMPARE(server.requests().size(), 1);
    QCOMPARE(tool()->m_ProbeTimerId, 0);
    const QString path = QString::fromLatin1(server.requests().first().path);
    // The request carries the longitude as x and the latitude as y, each with six decimals.
    QVERIFY2(path.contains(QStringLiteral("x=%1&y=%2").arg(lon, 0, 'f', 6).arg(lat, 0, 'f', 6)), qPrintable(path));
    m_App->m_MainForm = nullptr;
}

int main(int argc, char** argv)
{
    // QVTKOpenGLNativeWidget needs its surface format set as the default before the QApplication
    // is created.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    TestMapInteraction test;
    // qExec runs the slots in their declared order, with init and cleanup around each one and
    // around each of its data rows.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapinteraction.moc"
