/*
 * Sets up and tears down what visual tests share: a fake host, the application state and a shown
 * XCanvas3D, made in that order by openCanvas and deleted in reverse order by closeCanvas.
 * openWideCanvas replaces only the canvas and needs m_App to exist already. centreView, zoomAt and
 * pointAt place the camera and the interactor's event position through the canvas's jumpTo and
 * worldUnitsPerPixel and VTK's world-to-display conversion.
 */
#include "support/VisualCanvasFixture.h"

#include "support/TestPaths.h"

#include "framework/VObject.h"
#include "layers/LayerFamilies.h"

#include <QTest>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>

VisualCanvasFixture::VisualCanvasFixture() = default;

VisualCanvasFixture::~VisualCanvasFixture() = default;

void VisualCanvasFixture::useBuildData()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
}

void VisualCanvasFixture::forgetBuildData()
{
    XUtility::setProgramDataFolder(QString());
}

void VisualCanvasFixture::openCanvas()
{
    m_Host = std::make_unique<FakeHostInfo>();
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 600);
    m_Canvas->show();
    // QVERIFY returns from this function when the window is not exposed, so the first render is
    // skipped and the test is marked failed.
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
}

void VisualCanvasFixture::openWideCanvas()
{
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(1000, 700);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_App->m_ViewHeightPerScale = 2.0;
    // The width per scale is the height per scale times the window's 1000/700 aspect, about 2.857,
    // so the view keeps the window's shape.
    m_App->m_ViewWidthPerScale = 2.0 * 1000.0 / 700.0;
    m_Canvas->resetCamera();
}

void VisualCanvasFixture::dropPick(VObject* visual)
{
    m_App->m_SelectedItem = nullptr;
    m_App->m_SelectedFeatureID.clear();
    XUtility::clearHighlight(false);
    if (visual)
        visual->removeFromRenderer(m_App->m_Renderer, false);
}

void VisualCanvasFixture::closeCanvas()
{
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

void VisualCanvasFixture::centreView(double x, double y, double unitsPerPixel)
{
    const int height = m_Canvas->m_RenderWindow->GetSize()[1];
    // The third argument is half the window height in map units: a 600-pixel-high window at 10
    // units per pixel gives 3000.
    m_Canvas->jumpTo(x, y, unitsPerPixel * height / 2.0);
}

double VisualCanvasFixture::zoomAt(double z, double unitsPerPixel)
{
    m_Canvas->jumpTo(0.0, 0.0, 50000.0);
    // Measures at a known scale, then rescales on the assumption that units per pixel grow in
    // proportion to the scale: if 50000 gives 100 units per pixel and 25 are wanted, the scale
    // becomes 12500.
    const double scale = 50000.0 * unitsPerPixel / m_Canvas->worldUnitsPerPixel(z);
    m_Canvas->jumpTo(0.0, 0.0, scale);
    return m_Canvas->worldUnitsPerPixel(z);
}

void VisualCanvasFixture::pointAt(double x, double y, double z)
{
    double display[3] = {};
    vtkInteractorObserver::ComputeWorldToDisplay(m_App->m_Renderer, x, y, z, display);
    // Display coordinates are rounded to the nearest whole pixel.
    m_App->m_Interactor->SetEventPosition(int(std::lround(display[0])), int(std::lround(display[1])));
}
