/*
 * Checks the XUtility helpers that add and remove props, clear a highlight, and release or clear a
 * pick, all against a real GAppData, XCanvas3D and vtkRenderer. init builds a FakeHostInfo, the
 * application state, a canvas and a renderer for every test, and cleanup destroys them in reverse
 * order, so no pick, mark or prop carries over. A pick is set up as m_SelectedItem plus a
 * non-empty m_SelectedFeatureID, and highlight actors go into the renderer and m_PickHash.
 * MarkingVisual reaches the canvas and renderer through g_AppData, so its marks land in the
 * objects built here.
 */
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/VObject.h"
#include "framework/XPropertyDockWindow.h"
#include "support/FakeHostInfo.h"

#include <QTableWidget>
#include <QTest>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {
// A visual that marks its picked feature with one prop, as layers do.
class MarkingVisual : public VObject
{
public:
    MarkingVisual()
        : VObject(nullptr)
    {
    }
    // Records the call, then adds one actor to both the canvas highlight collection and the
    // renderer. The vtkNew drops its own reference when the call ends, leaving the collection and
    // renderer as the holders.
    void highlightFeature(const QString& featureId, bool render) override
    {
        calls << qMakePair(featureId, render);
        vtkNew<vtkActor> mark;
        g_AppData->m_Canvas->m_HighlightProps->AddItem(mark);
        g_AppData->m_Renderer->AddActor(mark);
    }
    // Calls in order, as feature id and render flag, so tests can check both how often and how the
    // visual was asked to redraw.
    QList<QPair<QString, bool>> calls;
};

// Counts every view prop, layer actors and highlight marks alike.
int propCount(vtkRenderer* renderer)
{
    return renderer->GetViewProps()->GetNumberOfItems();
}
}

class TestPickHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addAndRemoveProps();
    void nullCollectionsDoNothing();
    void clearHighlightWithNothingPicked();
    void clearHighlightRedrawsThePick();
    void releasePickOfAnotherVisualChangesNothing();
    void releasePickOfThePickedVisual();
    void clearPickForgetsAnyPick();
    void helpersBeforeTheCanvasExists();

private:
    // Puts a highlight actor on the map and in the pick registry, as a pick does.
    vtkProp* placeHighlightActor();

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    vtkSmartPointer<vtkRenderer> m_Renderer;
};

void TestPickHelpers::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Renderer = vtkSmartPointer<vtkRenderer>::New();
    // The smart pointer keeps the renderer alive on its own, independent of the application state.
    m_App->m_Renderer = m_Renderer;
}

void TestPickHelpers::cleanup()
{
    // Canvas, then application state, then host: the reverse of init.
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
    m_Renderer = nullptr;
}

vtkProp* TestPickHelpers::placeHighlightActor()
{
    vtkActor* actor = vtkActor::New();      // owned by the application state
    m_Renderer->AddActor(actor);
    // A null value registers the actor with no owning visual; clearHighlight must leave m_PickHash
    // empty.
    m_Canvas->m_PickHash.insert(actor, nullptr);
    m_Canvas->m_PickHash.insert(actor, nullptr);
    return actor;
}

void TestPickHelpers::addAndRemoveProps()
{
    vtkNew<vtkPropCollection> props;
    vtkNew<vtkActor> first;
    vtkNew<vtkActor> second;
    props->AddItem(first);
    props->AddItem(second);

    XUtility::addPropsToRenderer(props, m_Renderer, false);
    QCOMPARE(propCount(m_Renderer), 2);
    QVERIFY(m_Renderer->HasViewProp(first));
    QCOMPARE(props->GetNumberOfItems(), 2);     // adding keeps the collection

    XUtility::removePropsFromRenderer(props, m_Renderer, false);
    QCOMPARE(propCount(m_Renderer), 0);
    QCOMPARE(props->GetNumberOfItems(), 0);     // removing empties it
    QCOMPARE(first->GetReferenceCount(), 1);    // nothing else holds the props
}

void TestPickHelpers::nullCollectionsDoNothing()
{
    // A null collection adds and removes nothing, even with the render flag set.
    XUtility::addPropsToRenderer(nullptr, m_Renderer, true);
    XUtility::removePropsFromRenderer(nullptr, m_Renderer, true);
    QCOMPARE(propCount(m_Renderer), 0);
}

void TestPickHelpers::clearHighlightWithNothingPicked()
{
    m_App->m_HighlightActor1 = placeHighlightActor();
    m_App->m_HighlightActor2 = placeHighlightActor();
    vtkNew<vtkActor> mark;
    m_Canvas->m_HighlightProps->AddItem(mark);
    m_Renderer->AddActor(mark);
    vtkNew<vtkActor> layerActor;
    m_Renderer->AddActor(layerActor);

    // No visual is picked here, so nothing is redrawn after the clear.
    XUtility::clearHighlight(true);

    QVERIFY(!m_App->m_HighlightActor1);
    QVERIFY(!m_App->m_HighlightActor2);
    QVERIFY(m_Canvas->m_PickHash.isEmpty());
    QCOMPARE(m_Canvas->m_HighlightProps->GetNumberOfItems(), 0);
    // Of the four props placed, only the layer actor is left: both highlight actors and the mark
    // go.
    QCOMPARE(propCount(m_Renderer), 1);
    QVERIFY(m_Renderer->HasViewProp(layerActor));
}

void TestPickHelpers::clearHighlightRedrawsThePick()
{
    MarkingVisual visual;
    // A selected visual together with a non-empty feature id counts as a pick.
    m_App->m_SelectedItem = &visual;
    m_App->m_SelectedFeatureID = QStringLiteral("W-17");
    XUtility::clearHighlight(true);
    // Once with rendering asked for and once without, so both paths redraw the mark.
    XUtility::clearHighlight(false);

    // Each call drops the old mark and draws it again, never rendering itself.
    QCOMPARE(visual.calls.size(), 2);
    QCOMPARE(visual.calls.at(0), qMakePair(QStringLiteral("W-17"), false));
    // After two redraws only one mark is left, so each call removed the previous mark before
    // drawing.
    QCOMPARE(m_Canvas->m_HighlightProps->GetNumberOfItems(), 1);
    QCOMPARE(propCount(m_Renderer), 1);

    // An empty feature id means no pick: nothing is drawn.
    m_App->m_SelectedFeatureID.clear();
    XUtility::clearHighlight(false);
    QCOMPARE(visual.calls.size(), 2);
    // The last clear still removed the old mark even though it drew none.
    QCOMPARE(propCount(m_Renderer), 0);
}

void TestPickHelpers::releasePickOfAnotherVisualChangesNothing()
{
    MarkingVisual picked;
    MarkingVisual other;
    m_App->m_SelectedItem = &picked;
    m_App->m_SelectedFeatureID = QStringLiteral("W-17");
    m_App->m_HighlightActor1 = placeHighlightActor();

    XUtility::releasePick(&other, true);
    // A null visual is also not the picked one and changes nothing.
    XUtility::releasePick(nullptr, true);

    QCOMPARE(m_App->m_SelectedItem, &picked);
    QCOMPARE(m_App->m_SelectedFeatureID, QStringLiteral("W-17"));
    QVERIFY(m_App->m_HighlightActor1);
    QVERIFY(picked.calls.isEmpty());
}

void TestPickHelpers::releasePickOfThePickedVisual()
{
    QWidget window;
    XPropertyDockWindow dock(QStringLiteral("Properties"), &window);
    QTableWidget layerTable;
    // The dock must show the layer table first, so the release can be seen switching it back.
    dock.setTable(&layerTable);
    QCOMPARE(dock.widget(), &layerTable);

    MarkingVisual picked;
    m_App->m_SelectedItem = &picked;
    m_App->m_SelectedFeatureID = QStringLiteral("W-17");
    m_App->m_HighlightActor1 = placeHighlightActor();

    // Releasing the picked visual forgets the pick and the highlight actor without asking the
    // visual to redraw, and returns the dock to its default table, hiding the layer table.
    XUtility::releasePick(&picked, false);

    QVERIFY(!m_App->m_SelectedItem);
    QVERIFY(m_App->m_SelectedFeatureID.isEmpty());
    QVERIFY(!m_App->m_HighlightActor1);
    QVERIFY(picked.calls.isEmpty());
    QCOMPARE(dock.m_CurrentTable, static_cast<QWidget*>(dock.m_DefaultTable));
    QVERIFY(layerTable.isHidden());
}

void TestPickHelpers::clearPickForgetsAnyPick()
{
    MarkingVisual picked;
    m_App->m_SelectedItem = &picked;
    m_App->m_SelectedFeatureID = QStringLiteral("S-3");
    // Draws a mark directly, as a pick would, then forgets that call so only clearPick's effect is
    // checked.
    picked.highlightFeature(QStringLiteral("S-3"), false);
    picked.calls.clear();

    XUtility::clearPick();

    QVERIFY(!m_App->m_SelectedItem);
    QVERIFY(m_App->m_SelectedFeatureID.isEmpty());
    QCOMPARE(propCount(m_Renderer), 0);
    QVERIFY(picked.calls.isEmpty());
}

void TestPickHelpers::helpersBeforeTheCanvasExists()
{
    // Destroying the canvas empties m_App->m_Canvas, which the check below relies on.
    m_Canvas.reset();
    QVERIFY(!m_App->m_Canvas);
    // With no canvas and no renderer the helpers still run, and clearHighlight still drops the
    // highlight actor.
    m_App->m_Renderer = nullptr;
    vtkActor* actor = vtkActor::New();
    m_App->m_HighlightActor1 = actor;
    XUtility::clearHighlight(true);
    XUtility::clearPick();
    QVERIFY(!m_App->m_HighlightActor1);
}

QTEST_MAIN(TestPickHelpers)
#include "tst_pickhelpers.moc"
