#pragma once

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "support/FakeHostInfo.h"

#include <memory>

class VObject;

// What the tests of one visual share: a computer as tests describe it, the application state and a
// shown canvas the visual draws into. A test class derives from it besides QObject.
class VisualCanvasFixture
{
protected:
    VisualCanvasFixture();
    ~VisualCanvasFixture();
    VisualCanvasFixture(const VisualCanvasFixture&) = delete;
    VisualCanvasFixture& operator=(const VisualCanvasFixture&) = delete;

    // Points the program at the build's data folder (the map projections), and back to none.
    static void useBuildData();
    static void forgetBuildData();

    // A fresh computer, application state and a shown 600 by 600 canvas, rendered once.
    void openCanvas();
    // A shown 1000 by 700 canvas on the application state made by the test, two map units of view
    // height per unit of scale, the camera reset.
    void openWideCanvas();
    // Drops the pick and the highlight, takes the visual out of the renderer and deletes it.
    template <class Visual> void dropVisual(std::unique_ptr<Visual>& visual)
    {
        dropPick(visual.get());
        visual.reset();
    }
    // Deletes the canvas, the application state and the computer, in that order.
    void closeCanvas();

    // Centres the view on the map point with that many map units per pixel at the view's centre.
    void centreView(double x, double y, double unitsPerPixel);
    // Zooms round the origin so that a pixel spans that many map units at the height z; returns the
    // map units per pixel reached there.
    double zoomAt(double z, double unitsPerPixel);
    // Puts the interactor's event position on the pixel that shows the map point at the height z.
    void pointAt(double x, double y, double z);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;

private:
    void dropPick(VObject* visual);
};
