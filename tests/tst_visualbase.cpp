// The visual base of every layer: its prop collections on a renderer, the
// canvas's pick registry, opacity and the actor factories.

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkColorTransferFunction.h>
#include <vtkLODActor.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <memory>

namespace {
// Poly data with one triangle over the points (0,0,0), (1,0,0) and (0,1,0), used wherever a
// factory needs non-null input.
vtkSmartPointer<vtkPolyData> triangle()
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(0, 1, 0);
    vtkNew<vtkCellArray> cells;
    const vtkIdType ids[] = { 0, 1, 2 };
    cells->InsertNextCell(3, ids);
    data->SetPoints(points);
    data->SetPolys(cells);
    return data;
}

// Returns the item at index as a vtkActor, or null when the item is not one, since SafeDownCast
// checks the type.
vtkActor* actorAt(vtkPropCollection* props, int index)
{
    return vtkActor::SafeDownCast(props->GetItemAsObject(index));
}

vtkSmartPointer<vtkActor> newActor()
{
    return vtkSmartPointer<vtkActor>::New();
}
}

class TestVisualBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opacityIsClamped_data();
    void opacityIsClamped();
    void registryFollowsTheRenderer();
    void registryOnlyForPickableOwners();
    void scalarActor();
    void polyDataActorFollowsOwnerFlags_data();
    void polyDataActorFollowsOwnerFlags();
    void rangedActorScalarRange_data();
    void rangedActorScalarRange();
    void createActor();
    void polygonCells();
    void baseAnswers();

private:
    // These members are rebuilt in init and released in cleanup, so every test starts with a new
    // canvas whose m_PickHash is empty and a renderer that holds no props.
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    vtkSmartPointer<vtkRenderer> m_Renderer;
    std::unique_ptr<ZObjectData> m_Data;
};

// The test's renderer is handed to m_App->m_Renderer; cleanup releases the data first and the host
// last.
void TestVisualBase::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Renderer = vtkSmartPointer<vtkRenderer>::New();
    m_App->m_Renderer = m_Renderer;
    m_Data = std::make_unique<ZObjectData>();
}

void TestVisualBase::cleanup()
{
    m_Data.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Renderer = nullptr;
    m_Host.reset();
}

void TestVisualBase::opacityIsClamped_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("applied");
    QTest::newRow("full") << 1.0 << 0.99;
    QTest::newRow("above full") << 1.5 << 0.99;
    QTest::newRow("negative") << -0.2 << 0.0;
    QTest::newRow("half") << 0.5 << 0.5;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestVisualBase::opacityIsClamped()
{
    QFETCH(double, opacity);
    QFETCH(double, applied);
    VObject visual(m_Data.get());
    // One actor goes into each of the four collections so the clamp is checked in all of them.
    vtkPropCollection* collections[] = { visual.m_MainProps, visual.m_SecondProps, visual.m_OverlayProps,
        visual.m_FourthProps };
    for (vtkPropCollection* props : collections)
        props->AddItem(newActor());
    auto label = vtkSmartPointer<vtkActor2D>::New();
    visual.m_MainProps->AddItem(label); // not an actor: left alone

    // With a vtkActor2D at index 1 of m_MainProps, the first actor of every collection must still
    // receive the clamped value.
    visual.setOpacity(m_Renderer, opacity, false);
    for (vtkPropCollection* props : collections)
        QCOMPARE(actorAt(props, 0)->GetProperty()->GetOpacity(), applied);

    vtkNew<vtkPropCollection> single;
    single->AddItem(newActor());
    // setPropsOpacity applies the same clamp to a collection that the VObject does not hold.
    visual.setPropsOpacity(m_Renderer, single, opacity, false);
    QCOMPARE(actorAt(single, 0)->GetProperty()->GetOpacity(), applied);
}

// With a pickable owner, adding a prop registers it in the canvas's m_PickHash and removing
// unregisters it; adding to the renderer puts every collection's props in and removing takes them
// out, while the collections keep them.
void TestVisualBase::registryFollowsTheRenderer()
{
    m_Data->m_Pickable = true;
    VObject visual(m_Data.get());
    QMultiHash<vtkProp*, VObject*>& hash = m_Canvas->m_PickHash;
    auto prop = newActor();

    // A prop added twice has two entries; one removal removes both.
    visual.addProp(prop, m_Renderer, false);
    visual.addProp(prop, m_Renderer, false);
    // The multi-hash holds one entry per add, so the count is 2, yet a single removeProp clears
    // every entry for the prop and takes it off the renderer.
    QCOMPARE(hash.count(prop), 2);
    QCOMPARE(hash.value(prop), &visual);
    visual.removeProp(prop, m_Renderer, false);
    QCOMPARE(hash.count(prop), 0);
    QVERIFY(!m_Renderer->HasViewProp(prop));

    // All four collections, in and out.
    vtkPropCollection* collections[] = { visual.m_MainProps, visual.m_SecondProps, visual.m_OverlayProps,
        visual.m_FourthProps };
    for (vtkPropCollection* props : collections)
        props->AddItem(newActor());
    visual.addToRenderer(m_Renderer, false);
    // Four collections with one actor each give four view props and four hash entries.
    QCOMPARE(m_Renderer->GetViewProps()->GetNumberOfItems(), 4);
    QCOMPARE(hash.size(), 4);
    visual.removeFromRenderer(m_Renderer, false);
    QCOMPARE(m_Renderer->GetViewProps()->GetNumberOfItems(), 0);
    QVERIFY(hash.isEmpty());
    // The collections keep their props for the next add.
    QCOMPARE(visual.m_MainProps->GetNumberOfItems(), 1);

    // A null prop and a null collection add no entry.
    visual.addProp(nullptr, m_Renderer, false);
    visual.addProps(nullptr, m_Renderer, false);
    QVERIFY(hash.isEmpty());
}

// m_Pickable is left unset here, so the prop reaches the renderer but is not registered.
void TestVisualBase::registryOnlyForPickableOwners()
{
    VObject visual(m_Data.get());
    VObject other(m_Data.get());
    auto prop = newActor();
    visual.addProp(prop, m_Renderer, false);
    QVERIFY(m_Renderer->HasViewProp(prop));
    QVERIFY(!m_Canvas->m_PickHash.contains(prop));

    // Removal drops the prop's entries whoever registered them.
    m_Canvas->m_PickHash.insert(prop, &other);
    visual.removeProp(prop, m_Renderer, false);
    QVERIFY(!m_Canvas->m_PickHash.contains(prop));

    // A VObject with no owner data registers nothing either.
    VObject ownerless(nullptr);
    ownerless.addProp(prop, m_Renderer, false);
    QVERIFY(!m_Canvas->m_PickHash.contains(prop));
}

// addScalarActor returns null for null data; otherwise it appends an actor to the given collection
// and, when asked, returns its mapper.
void TestVisualBase::scalarActor()
{
    VObject visual(m_Data.get());
    auto data = triangle();
    QVERIFY(!visual.addScalarActor(nullptr, visual.m_MainProps, 50, 1, 1, 0, 0, 0, 0, 0, nullptr, true, false, true));

    // Opacity is given in percent, so 40 becomes 0.4; the line width arrives as 3 and the actor's
    // z position as -5.
    vtkPolyDataMapper* mapper = visual.addScalarActor(
        data, visual.m_MainProps, 40, 3, 0.1, 0.2, 0.3, 10, 20, -5, nullptr, true, true, true);
    QVERIFY(mapper);
    vtkActor* actor = actorAt(visual.m_MainProps, 0);
    QVERIFY(actor);
    QCOMPARE(actor->GetMapper(), static_cast<vtkMapper*>(mapper));
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.4);
    QCOMPARE(actor->GetProperty()->GetLineWidth(), 3.0f);
    QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(actor->GetProperty()->GetInterpolation(), VTK_PHONG);
    QCOMPARE(actor->GetPosition()[2], -5.0);
    QVERIFY(actor->GetPickable());
    // The actor is registered although m_Pickable is left unset, so registration here follows the
    // call's own arguments; the second call below, with its flags false, is not registered.
    QCOMPARE(m_Canvas->m_PickHash.value(actor), &visual);
    // The grey ramp: dark grey at 0, white at 1.
    auto* ramp = vtkColorTransferFunction::SafeDownCast(mapper->GetLookupTable());
    QVERIFY(ramp);
    QCOMPARE(ramp->GetColor(0.0)[0], 0.2);
    QCOMPARE(ramp->GetColor(0.0)[2], 0.2);
    QCOMPARE(ramp->GetColor(1.0)[1], 1.0);
    QCOMPARE(mapper->GetColorMode(), VTK_COLOR_MODE_MAP_SCALARS);
    // The test drops the returned mapper's reference itself with Delete.
    mapper->Delete();

    // Opacity above 100 percent is full; without returnMapper no mapper.
    QVERIFY(!visual.addScalarActor(data, visual.m_MainProps, 150, 0, 1, 1, 1, 0, 0, 0, nullptr, false, false, false));
    vtkActor* second = actorAt(visual.m_MainProps, 1);
    QCOMPARE(second->GetProperty()->GetOpacity(), 1.0);
    // Surface representation in this call, against wireframe in the first.
    QCOMPARE(second->GetProperty()->GetRepresentation(), VTK_SURFACE);
    QVERIFY(!m_Canvas->m_PickHash.contains(second));
}

void TestVisualBase::polyDataActorFollowsOwnerFlags_data()
{
    QTest::addColumn<bool>("useLOD");
    QTest::addColumn<bool>("wireframe");
    QTest::addColumn<bool>("pickable");
    QTest::newRow("plain surface, pickable") << false << false << true;
    QTest::newRow("level of detail, wireframe") << true << true << false;
}

// The actor type and representation follow the owner's m_UseLOD and m_Wireframe, picking follows
// the last argument alone, opacity 25 gives 0.25, and the mapper gets the given table and colours
// by point data.
void TestVisualBase::polyDataActorFollowsOwnerFlags()
{
    QFETCH(bool, useLOD);
    QFETCH(bool, wireframe);
    QFETCH(bool, pickable);
    m_Data->m_UseLOD = useLOD;
    m_Data->m_Wireframe = wireframe;
    VObject visual(m_Data.get());
    vtkNew<vtkLookupTable> table;
    visual.addPolyDataActor(triangle(), visual.m_SecondProps, table, 25, 0, 1, 2, 3, nullptr, pickable);
    vtkActor* actor = actorAt(visual.m_SecondProps, 0);
    QVERIFY(actor);
    QCOMPARE(vtkLODActor::SafeDownCast(actor) != nullptr, useLOD);
    QCOMPARE(actor->GetProperty()->GetRepresentation(), wireframe ? VTK_WIREFRAME : VTK_SURFACE);
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.25);
    QCOMPARE(actor->GetPickable() != 0, pickable);
    QCOMPARE(m_Canvas->m_PickHash.contains(actor), pickable);
    auto* mapper = vtkPolyDataMapper::SafeDownCast(actor->GetMapper());
    QCOMPARE(mapper->GetLookupTable(), static_cast<vtkScalarsToColors*>(table));
    QCOMPARE(mapper->GetScalarMode(), VTK_SCALAR_MODE_USE_POINT_DATA);
}

// With a table and a 0 to 0 range the mapper takes the table's 5 to 9; without a table 0 to 0
// stays; a non-zero range such as 1 to 2 wins over the table.
void TestVisualBase::rangedActorScalarRange_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<float>("rangeMin");
    QTest::addColumn<float>("rangeMax");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");
    QTest::newRow("table's own range") << true << 0.0f << 0.0f << 5.0 << 9.0;
    QTest::newRow("no table, zero range") << false << 0.0f << 0.0f << 0.0 << 0.0;
    QTest::newRow("given range") << true << 1.0f << 2.0f << 1.0 << 2.0;
}

void TestVisualBase::rangedActorScalarRange()
{
    QFETCH(bool, withTable);
    QFETCH(float, rangeMin);
    QFETCH(float, rangeMax);
    VObject visual(m_Data.get());
    vtkNew<vtkLookupTable> table;
    table->SetRange(5, 9);
    vtkPolyDataMapper* mapper = visual.addRangedPolyDataActor(triangle(), visual.m_MainProps,
        withTable ? table.GetPointer() : nullptr, 100, 0, rangeMin, rangeMax, 0, 0, 0, nullptr, true, true);
    QVERIFY(mapper);
    // QTEST compares against the named column of the current row without a separate QFETCH.
    QTEST(mapper->GetScalarRange()[0], "expectedMin");
    QTEST(mapper->GetScalarRange()[1], "expectedMax");
    // Never registered for picking, even when pickable.
    QVERIFY(m_Canvas->m_PickHash.isEmpty());
    QVERIFY(actorAt(visual.m_MainProps, 0)->GetPickable());
    mapper->Delete();
}

// createActor returns null for null data; opacity 250 is held at 1.0, the stipple pattern 65535
// arrives unchanged, and the colour 0.5, 0.25, 1 and position 4, 5, 6 arrive in order, so green is
// 0.25 and y is 5.
void TestVisualBase::createActor()
{
    QVERIFY(!VObject::createActor(nullptr, 50, 1, 65535, true, 1, 0, 0, 0, 0, 0, nullptr));
    vtkActor* actor = VObject::createActor(triangle(), 250, 2, 65535, false, 0.5, 0.25, 1, 4, 5, 6, nullptr);
    QVERIFY(actor);
    QCOMPARE(actor->GetProperty()->GetOpacity(), 1.0);
    QCOMPARE(actor->GetProperty()->GetLineStipplePattern(), 65535);
    QCOMPARE(actor->GetProperty()->GetColor()[1], 0.25);
    QCOMPARE(actor->GetPosition()[1], 5.0);
    QVERIFY(!actor->GetPickable());
    QVERIFY(actor->GetMapper());
    // The caller owns the only reference to the actor.
    QCOMPARE(actor->GetReferenceCount(), 1);
    actor->Delete();
}

// insertPolygonCell adds one VTK_POLYGON cell of consecutive point ids: a count of 3 from 5 gives
// 5, 6, 7, and a count of 0 still adds a cell, with no points.
void TestVisualBase::polygonCells()
{
    VObject visual(m_Data.get());
    vtkNew<vtkUnstructuredGrid> grid;
    grid->Allocate(4);
    visual.insertPolygonCell(grid, 3, 5);
    visual.insertPolygonCell(grid, 0, 9);
    QCOMPARE(grid->GetNumberOfCells(), vtkIdType(2));
    vtkNew<vtkIdList> ids;
    grid->GetCellPoints(0, ids);
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(3));
    QCOMPARE(ids->GetId(0), vtkIdType(5));
    QCOMPARE(ids->GetId(2), vtkIdType(7));
    QCOMPARE(grid->GetCellType(0), VTK_POLYGON);
    grid->GetCellPoints(1, ids);
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(0));
}

// The base class's defaults: Build and Rebuild report true, no feature id is picked,
// onFeaturePicked and commitVertexMove report false while moveVertex reports true, and no owner
// item is set.
void TestVisualBase::baseAnswers()
{
    VObject visual(m_Data.get());
    QVERIFY(visual.Build());
    QVERIFY(visual.Rebuild(false, false));
    QCOMPARE(visual.className(), QStringLiteral("VObject"));
    QVERIFY(visual.pickedFeatureId(nullptr, 3).isEmpty());
    QVERIFY(!visual.onFeaturePicked(QStringLiteral("7")));
    double position[3] = { 1, 2, 3 };
    QVERIFY(visual.moveVertex(0, position));
    QVERIFY(!visual.commitVertexMove(0, position));
    QVERIFY(!visual.m_OwnerItem);
}

QTEST_MAIN(TestVisualBase)
#include "tst_visualbase.moc"
