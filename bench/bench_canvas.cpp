// Frames per second of the map canvas while panning over many well-like
// point symbols (small coloured squares, as the well layers draw them):
//   bench_canvas [symbols] [frames] [screenshot.png]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_canvas). With a
// file name it also shows the push pin, logo and scale bar and saves the
// window as a picture. Then times the rebuild of a GeoTracker collection of
// 10,000 monitoring wells (three actors whatever the count) with labels and a
// spread crowd around the picked well, and of an NWIS layer of 50,000 sites
// (icons, labels and selection squares one actor each) with its fan.
#include "BenchMap.h"

#include "app/GAppData.h"
#include "canvas/VLogo.h"
#include "canvas/VPushPin.h"
#include "canvas/XCanvas3D.h"
#include "canvas/ZPushPinData.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/ZGTWells.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPNGWriter.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <cstdio>

namespace {
// Symbols spread over a square of the given half side around the origin, at
// height z, coloured by a pseudo value as a classified layer.
vtkSmartPointer<vtkActor> wellSymbols(int count, double half, double spread, double z)
{
    QRandomGenerator random(11);
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->Allocate(count * 4);
    auto squares = vtkSmartPointer<vtkCellArray>::New();
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetNumberOfComponents(3);
    const unsigned char palette[4][3] = { { 30, 90, 200 }, { 40, 170, 60 }, { 230, 160, 20 }, { 200, 40, 40 } };
    for (int i = 0; i < count; ++i) {
        const double x = random.bounded(2.0 * spread) - spread;
        const double y = random.bounded(2.0 * spread) - spread;
        const vtkIdType first = points->InsertNextPoint(x - half, y + half, z);
        points->InsertNextPoint(x + half, y + half, z);
        points->InsertNextPoint(x + half, y - half, z);
        points->InsertNextPoint(x - half, y - half, z);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        squares->InsertNextCell(4, ids);
        const unsigned char* c = palette[random.bounded(4)];
        colors->InsertNextTypedTuple(c);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(squares);
    data->GetCellData()->SetScalars(colors);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}
} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 100000;
    const int frames = args.size() > 2 ? args[2].toInt() : 200;
    const QString screenshot = args.size() > 3 ? args[3] : QString();

    GAppData appData;
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.jumpTo(0.0, 0.0, 100000.0);
    const double half = 4.0 * canvas.worldUnitsPerPixel(0.0);

    QElapsedTimer clock;
    clock.start();
    // 200 km x 200 km, 8 pixels wide at the starting zoom.
    vtkSmartPointer<vtkActor> symbols = wellSymbols(count, half, 100000.0, 0.0);
    canvas.m_Renderer->AddActor(symbols);
    // Lifts the camera over the map as the default configuration does.
    canvas.resetCamera();
    canvas.jumpTo(0.0, 0.0, 100000.0);
    std::printf("%d symbols built and first frame in %lld ms\n", count, static_cast<long long>(clock.elapsed()));

    // Pan 2 pixels a frame, to the east and back.
    const double step = 2.0 * canvas.worldUnitsPerPixel(0.0);
    clock.restart();
    for (int i = 0; i < frames; ++i) {
        const double x = (i < frames / 2 ? i : frames - i) * step;
        vtkCamera* camera = canvas.m_Camera;
        double p[3];
        camera->GetPosition(p);
        camera->SetFocalPoint(x, 0.0, 0.0);
        camera->SetPosition(x, 0.0, p[2]);
        canvas.m_RenderWindow->Render();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("panning: %d frames in %.3f s, %.1f frames per second\n", frames, seconds, frames / seconds);

    {
        // 10,000 wells on a 100 x 100 grid 50 m apart, every tenth row doubled onto its neighbour.
        canvas.m_Renderer->RemoveActor(symbols);
        ZGTWells wells;
        for (int i = 0; i < 10000; ++i) {
            GTWellRecord well;
            well.m_WellID = i + 1;
            well.m_WellName = QStringLiteral("MW-%1").arg(i + 1);
            well.m_MapX = (i % 100) * 50.0 + ((i / 100) % 10 == 0 ? 3.0 : 0.0);
            well.m_MapY = (i / 100) * 50.0;
            wells.m_Wells.insert(QString::number(well.m_WellID), well);
        }
        wells.labelMode = 2;
        VGTWells visual(nullptr, &wells);
        appData.m_SelectedItem = &visual;
        appData.m_SelectedFeatureID = QStringLiteral("5051");
        canvas.jumpTo(2500.0, 2500.0, 1500.0);
        const int rebuilds = 10;
        clock.restart();
        for (int i = 0; i < rebuilds; ++i) {
            visual.removeFromRenderer(canvas.m_Renderer, false);
            visual.Rebuild(false, false);
            visual.addToRenderer(canvas.m_Renderer, false);
        }
        const double building = clock.nsecsElapsed() / 1e6 / rebuilds;
        clock.restart();
        canvas.m_RenderWindow->Render();
        std::printf("10000 GeoTracker wells (%.1f m a pixel, %d actors): rebuild %.1f ms, render %.1f ms\n",
            visual.pixelScale(),
            int(visual.m_MainProps->GetNumberOfItems() + visual.m_FourthProps->GetNumberOfItems()
                + visual.m_OverlayProps->GetNumberOfItems()),
            building, clock.nsecsElapsed() / 1e6);
        visual.removeFromRenderer(canvas.m_Renderer, false);
        appData.m_SelectedItem = nullptr;
        canvas.m_Renderer->AddActor(symbols);
    }

    {
        // 50,000 NWIS wells on a 250 x 200 grid 40 m apart, every tenth row doubled onto its
        // neighbour, every hundredth site selected, all labelled.
        canvas.m_Renderer->RemoveActor(symbols);
        ZNWISWellData sites;
        for (int i = 0; i < 50000; ++i) {
            NWISSite site;
            site.m_SiteID = QStringLiteral("3800001213%1").arg(i, 5, 10, QLatin1Char('0'));
            site.m_SiteName = QStringLiteral("USGS well %1").arg(i + 1);
            site.m_MapX = (i % 250) * 40.0 + ((i / 250) % 10 == 0 ? 3.0 : 0.0);
            site.m_MapY = (i / 250) * 40.0;
            site.m_Displayed = true;
            site.m_Selected = i % 100 == 0;
            sites.m_Sites.insert(site.m_SiteID, site);
        }
        sites.m_LabelDisplay = 2;
        VNWIS visual(nullptr, &sites);
        appData.m_SelectedItem = &visual;
        appData.m_SelectedFeatureID = sites.m_Sites.keys().at(25125);
        canvas.jumpTo(5000.0, 4000.0, 3000.0);
        const QPair<double, double> times
            = timeBenchRebuilds(visual, canvas, 10, [&visual]() { visual.Rebuild(false, false); });
        std::printf("50000 NWIS sites (%.1f m a pixel, %d actors): rebuild %.1f ms, render %.1f ms\n",
            visual.pixelScale(),
            int(visual.m_MainProps->GetNumberOfItems() + visual.m_FourthProps->GetNumberOfItems()
                + visual.m_OverlayProps->GetNumberOfItems()),
            times.first, times.second);
        visual.removeFromRenderer(canvas.m_Renderer, false);
        appData.m_SelectedItem = nullptr;
        canvas.m_Renderer->AddActor(symbols);
    }

    if (!screenshot.isEmpty()) {
        appData.m_StartDate = QDate(2000, 1, 1);
        appData.m_EndDate = QDate(2000, 12, 31);
        appData.m_TimeStepLabelMode = 1;
        // A few symbols under the pin, in place of the crowd.
        canvas.m_Renderer->RemoveActor(symbols);
        canvas.jumpTo(0.0, 0.0, 5000.0);
        canvas.m_Renderer->AddActor(wellSymbols(40, 4.0 * canvas.worldUnitsPerPixel(0.0), 6000.0, -4000.0));
        ZSinglePushPinData pin;
        pin.m_X = 1500.0;
        pin.m_Y = 800.0;
        canvas.m_PushPinData->addPushPin(pin);
        canvas.createLogo();
        canvas.createScale();
        canvas.redrawLayers();
        QApplication::processEvents();
        auto grab = vtkSmartPointer<vtkWindowToImageFilter>::New();
        grab->SetInput(canvas.m_RenderWindow);
        grab->ReadFrontBufferOff();
        grab->Update();
        auto writer = vtkSmartPointer<vtkPNGWriter>::New();
        writer->SetFileName(screenshot.toLocal8Bit().constData());
        writer->SetInputConnection(grab->GetOutputPort());
        writer->Write();
        std::printf("picture saved to %s\n", qPrintable(screenshot));
    }
    return 0;
}
