// On-map legends: the legend operations of a layer item, and the legend
// widget dragged with synthetic mouse events on the X display: snapping to
// another legend, refused steps, and grabbing a legend of another layer.

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "framework/XvtkLogoRepresentation.h"
#include "framework/XvtkLogoWidget.h"
#include "framework/ZObjectData.h"
#include "layers/LayerFamilies.h"
#include "support/FakeHostInfo.h"

#include <QTest>

#include <vtkCommand.h>
#include <vtkCoordinate.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>
#include <memory>

namespace {
// A layer as the families make one: it owns its data object, and a click
// makes it the tree's current item.
class LegendItem : public XObjectItem
{
public:
    LegendItem(XItem* parent, const QString& name, double x, double y, double width)
        : XObjectItem(parent, name)
    {
        m_Data = &m_Object;
        m_Object.m_Name = name;
        m_Object.m_Legend.m_Position = ZPoint2D(x, y);
        m_Object.m_Legend.m_Size = ZPoint2D(width, width);
        m_Object.m_Legend.m_Visible = true;
        setCheckState(0, Qt::Checked);
    }
    void OnClicked() override
    {
        ++clicks;
        treeWidget()->setCurrentItem(this);
    }

    ZObjectData m_Object;
    int clicks = 0;
};

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}
} // namespace

class TestOnMapLegend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createBuildsThePlacedLegend();
    void operationsOnTheWidget();
    void hiddenOrUncheckedLegendStaysOff();
    void dragSnapsToAnotherLegend();
    void refusedStepKeepsTheStart();
    void grabbingMakesTheLayerCurrent();
    void mouseOverLegendIsReported();

private:
    void event(unsigned long id, QPoint at);
    void drag(QPoint from, QPoint to);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<XObjectList> m_Tree;
    XFolder* m_Folder = nullptr;
};

void TestOnMapLegend::initTestCase()
{
    registerLayerFamilies();
}

void TestOnMapLegend::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Tree = std::make_unique<XObjectList>();
    m_Canvas->resize(600, 600);
    // The drags are synthetic: the real pointer, shared with the other tests
    // on this display, is kept off the map.
    m_Canvas->move(0, 0);
    QCursor::setPos(1279, 1023);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    m_Folder = m_App->m_PlacesFolder;
    m_Folder->setCheckState(0, Qt::Checked);
}

void TestOnMapLegend::cleanup()
{
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

// A VTK event at a display position (y up from the bottom row).
void TestOnMapLegend::event(unsigned long id, QPoint at)
{
    m_Canvas->m_Interactor->SetEventInformation(at.x(), at.y());
    m_Canvas->m_Interactor->InvokeEvent(id);
}

void TestOnMapLegend::drag(QPoint from, QPoint to)
{
    event(vtkCommand::MouseMoveEvent, from);
    event(vtkCommand::LeftButtonPressEvent, from);
    event(vtkCommand::MouseMoveEvent, to);
    event(vtkCommand::LeftButtonReleaseEvent, to);
}

void TestOnMapLegend::createBuildsThePlacedLegend()
{
    auto* item = new LegendItem(m_Folder, QStringLiteral("Wells"), 100, 50, 200);
    item->m_Object.m_Legend.m_Opacity = 40;
    item->UpdateOnMapLegend();
    QVERIFY(!item->m_LegendWidget); // updating a legend never shown creates none

    item->CreateOnMapLegend();
    QVERIFY(item->m_LegendWidget && item->m_LegendRepresentation);
    QVERIFY(item->m_LegendWidget->GetEnabled());
    QCOMPARE(item->m_LegendWidget->m_Item, static_cast<XObjectItem*>(item));
    QCOMPARE(item->m_LegendWidget->GetSelectable(), 0);
    XvtkLogoRepresentation* rep = item->m_LegendRepresentation;
    QCOMPARE(rep->m_Item, static_cast<XObjectItem*>(item));
    QVERIFY(near(rep->GetImageProperty()->GetOpacity(), 0.4));

    // The picture of a titled legend without rows is 400 x 70 pixels; the
    // box takes the placement's width, its height follows the picture.
    int dims[3];
    rep->GetImage()->GetDimensions(dims);
    QCOMPARE(dims[0], 400);
    QCOMPARE(dims[1], 70);
    const double* position = rep->GetPositionCoordinate()->GetValue();
    const double* size = rep->GetPosition2Coordinate()->GetValue();
    QVERIFY(near(position[0], 100.0 / 600));
    QVERIFY(near(position[1], 50.0 / 600));
    QVERIFY(near(size[0], 200.0 / 600));
    QVERIFY(near(size[1], 35.0 / 600));
}

void TestOnMapLegend::operationsOnTheWidget()
{
    auto* item = new LegendItem(m_Folder, QStringLiteral("Wells"), 100, 50, 200);
    item->ToggleOnMapLegend();
    QVERIFY(item->m_LegendWidget && item->m_LegendWidget->GetEnabled());

    item->LogoWidgetOpacityChanged(30);
    QCOMPARE(item->m_Object.m_Legend.m_Opacity, 30.0);
    QVERIFY(near(item->m_LegendRepresentation->GetImageProperty()->GetOpacity(), 0.3));
    QVERIFY(m_App->m_Modified);

    item->Hide(true);
    QVERIFY(!item->m_LegendWidget->GetEnabled());
    item->Show(true);
    QVERIFY(item->m_LegendWidget->GetEnabled());

    item->m_Object.m_Legend.m_Visible = false;
    item->ToggleOnMapLegend();
    QVERIFY(item->m_LegendWidget && !item->m_LegendWidget->GetEnabled());
    item->Show(true); // a hidden legend stays hidden
    QVERIFY(!item->m_LegendWidget->GetEnabled());

    // Updating recreates an existing legend with the current picture.
    item->m_Object.m_Legend.m_Visible = true;
    item->m_Object.m_Name = QString();
    item->UpdateOnMapLegend();
    QVERIFY(item->m_LegendWidget->GetEnabled());
    int dims[3];
    item->m_LegendRepresentation->GetImage()->GetDimensions(dims);
    QCOMPARE(dims[1], 10); // no title row: 2 x (22 x 0 + 5)

    item->DeleteOnMapLegend();
    QVERIFY(!item->m_LegendWidget);
    QVERIFY(!item->m_LegendRepresentation);
    item->LogoWidgetOpacityChanged(70); // stored without a widget
    QCOMPARE(item->m_Object.m_Legend.m_Opacity, 70.0);
}

void TestOnMapLegend::hiddenOrUncheckedLegendStaysOff()
{
    auto* item = new LegendItem(m_Folder, QStringLiteral("Wells"), 100, 50, 200);
    m_Folder->setCheckState(0, Qt::Unchecked);
    item->CreateOnMapLegend();
    QVERIFY(item->m_LegendWidget && !item->m_LegendWidget->GetEnabled());

    // A layer removed with its legend shown leaves no widget behind.
    m_Folder->setCheckState(0, Qt::Checked);
    item->ToggleOnMapLegend();
    QVERIFY(item->m_LegendWidget->GetEnabled());
    delete item;
    event(vtkCommand::MouseMoveEvent, QPoint(150, 60));
    event(vtkCommand::LeftButtonPressEvent, QPoint(150, 60));
    event(vtkCommand::LeftButtonReleaseEvent, QPoint(150, 60));
}

void TestOnMapLegend::dragSnapsToAnotherLegend()
{
    auto* fixed = new LegendItem(m_Folder, QStringLiteral("Fixed"), 100, 100, 200);
    auto* moving = new LegendItem(m_Folder, QStringLiteral("Moving"), 300, 300, 200);
    fixed->CreateOnMapLegend();
    moving->CreateOnMapLegend();

    // The left edge comes to 103 pixels, 3 from the other legend's.
    drag(QPoint(400, 315), QPoint(203, 315));
    const LogoData& placed = moving->m_Object.m_Legend;
    QCOMPARE(moving->m_LegendRepresentation->GetPositionCoordinate()->GetValue()[0], 100.0 / 600);
    QVERIFY(near(placed.m_Position.x, 100.0));
    QVERIFY(near(placed.m_Size.x, 200.0)); // the width is kept
    QVERIFY(near(placed.m_Position.y, 300.0));

    // 5 pixels away nothing snaps.
    drag(QPoint(200, 315), QPoint(405, 315));
    QVERIFY(near(placed.m_Position.x, 305.0));
    QVERIFY(m_App->m_Modified);
}

void TestOnMapLegend::refusedStepKeepsTheStart()
{
    auto* item = new LegendItem(m_Folder, QStringLiteral("Moving"), 300, 300, 200);
    item->CreateOnMapLegend();

    // Pulling the right edge past the left one would give a negative width.
    event(vtkCommand::MouseMoveEvent, QPoint(500, 317));
    event(vtkCommand::LeftButtonPressEvent, QPoint(500, 317));
    event(vtkCommand::MouseMoveEvent, QPoint(250, 317));
    const LogoData& placed = item->m_Object.m_Legend;
    QVERIFY(near(placed.m_Position.x, 300.0));
    QVERIFY(near(placed.m_Size.x, 200.0));
    // The next step is measured from the press, the last accepted place.
    event(vtkCommand::MouseMoveEvent, QPoint(480, 317));
    event(vtkCommand::LeftButtonReleaseEvent, QPoint(480, 317));
    QVERIFY(near(placed.m_Position.x, 300.0));
    QVERIFY2(near(placed.m_Size.x, 180.0), qPrintable(QString::number(placed.m_Size.x)));
    // The stored height is the box's; the next build takes it from the
    // width and the picture again.
    QVERIFY(near(placed.m_Size.y, 600.0 * item->m_LegendRepresentation->GetPosition2Coordinate()->GetValue()[1]));
    item->UpdateOnMapLegend();
    QVERIFY(near(item->m_LegendRepresentation->GetPosition2Coordinate()->GetValue()[1], 180.0 * 70 / 400 / 600));
}

void TestOnMapLegend::grabbingMakesTheLayerCurrent()
{
    auto* first = new LegendItem(m_Folder, QStringLiteral("First"), 100, 100, 200);
    auto* second = new LegendItem(m_Folder, QStringLiteral("Second"), 300, 300, 200);
    first->CreateOnMapLegend();
    second->CreateOnMapLegend();
    m_Tree->setCurrentItem(first);

    drag(QPoint(400, 315), QPoint(410, 315));
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(second));
    QCOMPARE(second->clicks, 1);
    // Grabbing the current layer's legend again does not activate it anew.
    drag(QPoint(420, 315), QPoint(430, 315));
    QCOMPARE(second->clicks, 1);
    QCOMPARE(first->clicks, 0);
}

void TestOnMapLegend::mouseOverLegendIsReported()
{
    auto* item = new LegendItem(m_Folder, QStringLiteral("Wells"), 300, 300, 200);
    item->CreateOnMapLegend();
    event(vtkCommand::MouseMoveEvent, QPoint(50, 50));
    QVERIFY(!m_App->AnyLegendVisible());
    event(vtkCommand::MouseMoveEvent, QPoint(400, 315));
    QVERIFY(item->m_LegendWidget->m_LastCursorState != 0);
    QVERIFY(m_App->AnyLegendVisible());
    // An unchecked layer's legend does not count.
    item->setCheckState(0, Qt::Unchecked);
    QVERIFY(!m_App->AnyLegendVisible());
    item->setCheckState(0, Qt::Checked);
    event(vtkCommand::MouseMoveEvent, QPoint(50, 50));
    QCOMPARE(item->m_LegendWidget->m_LastCursorState, 0);
    QVERIFY(!m_App->AnyLegendVisible());
}

QTEST_MAIN(TestOnMapLegend)
#include "tst_onmaplegend.moc"
