#pragma once

#include "framework/MapSurface.h"

#include <QList>
#include <QMultiHash>
#include <QWidget>

#include <functional>

class QAction;
class QVTKOpenGLNativeWidget;
class VObject;
class VLogo;
class VPolyline;
class VPushPin;
class VScale;
class XInteractorStyleRubberBandZoom;
class XInteractorStyleSelection;
class XInteractorStyleTrackball;
class XMapTool;
class XVtkCommand;
class ZPushPinData;
class vtkCamera;
class vtkCellPicker;
class vtkGenericOpenGLRenderWindow;
class vtkLightKit;
class vtkOpenGLRenderer;
class vtkProp;
class vtkPropCollection;
class vtkRenderWindowInteractor;
class vtkRenderer;

// The map widget. It owns the VTK scene: a main renderer for the layers, an
// overlay renderer for the map furniture, the parallel camera looking down
// on the Mercator plane, the picker, and the scene's shared collections: the
// pick registry (every pickable prop and the visual that owns it), the props
// of a probed feature, the props of selected features that blink, and the
// props that mark the picked feature. It offers the camera operations every
// layer uses: pixel size, flights, zooms and the redraw of all layers.
// Made while there is application state, it is the program's map: the
// state's m_Canvas and MapSurface::current() until it goes.
class XCanvas3D : public QWidget, public MapSurface
{
    Q_OBJECT
public:
    explicit XCanvas3D(QWidget* parent = nullptr);
    ~XCanvas3D() override;

    // Create the logo (the scale bar) and draw it; until then it is skipped.
    void createLogo();
    void createScale();

    // World length of one screen pixel at height z.
    double worldUnitsPerPixel(double z);
    // Animated flight of the focal point to (x, y) and of the parallel scale
    // to scale, in the given number of steps spread over totalMs; in one step
    // where the configuration switches animations off (AnimationSettings).
    void flyTo(double x, double y, double scale, int steps, double totalMs) override;
    // The same move in one step.
    void jumpTo(double x, double y, double scale);
    // Shows the rectangle; an area under 1000 map units shows 1000 x 1000.
    void zoomToExtent(double xmin, double ymin, double xmax, double ymax, int steps);
    // Fits the camera over every visible prop.
    void resetCamera();
    // Redraws every layer after a change of the view, rendering once.
    void redrawLayers();
    // Renders the window, once the widget is shown (earlier renders crash).
    void render() override;

    // The map surface the layer tree and visuals use: the pick registry
    // (m_PickHash), m_HighlightProps, m_ProbeProps, the picker's cell, the
    // camera's parallel scale, and the pan tool's update.
    void registerPickable(vtkProp* prop, VObject* owner) override;
    void unregisterPickable(vtkProp* prop) override;
    vtkPropCollection* highlightProps() override;
    vtkPropCollection* probeProps() override;
    vtkIdType pickedCellId() const override;
    double parallelScale() const override;
    void updateAfterCameraMove() override;

    // The three map tools (pan, zoom, select), and the one the application
    // state names as active (GAppData::m_InteractionMode 0, 1 or 2).
    QList<XMapTool*> mapTools() const;
    XMapTool* activeMapTool() const;

    // Answers the current project's extent; false when the project has no
    // record. Set by whoever owns the project list.
    std::function<bool(double& xmin, double& ymin, double& xmax, double& ymax)> m_ProjectExtent;

public slots:
    void ZoomToProject();
    void ZoomToUSA();
    void ZoomToWorld();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    QVTKOpenGLNativeWidget* m_VTKWidget;
    vtkOpenGLRenderer* m_Renderer;              // layer 0: every layer's actors
    vtkRenderer* m_OverlayRenderer;             // layer 1: logo, scale bar, legends, captions
    vtkGenericOpenGLRenderWindow* m_RenderWindow;
    vtkRenderWindowInteractor* m_Interactor;
    XInteractorStyleTrackball* m_TrackballStyle;        // pan tool; the interactor's style at start
    XInteractorStyleRubberBandZoom* m_RubberBandStyle;  // zoom tool
    XInteractorStyleSelection* m_SelectionStyle;        // select tool
    vtkCellPicker* m_Picker;                    // the interactor's picker, tolerance 0.005
    vtkCamera* m_Camera;                        // parallel projection
    XVtkCommand* m_Command;                     // turns the tools' pick and menu events into picks and menus
    QMultiHash<vtkProp*, VObject*> m_PickHash;  // pickable prop -> owning visual
    VLogo* m_Logo = nullptr;                    // null until createLogo
    VScale* m_Scale = nullptr;                  // null until createScale
    VPushPin* m_PushPin;                        // draws m_PushPinData
    VPolyline* m_RulerPath;                     // measuring path, "VPOLYLINE"
    VPolyline* m_RulerLine;                     // measuring line, "VLINE"
    ZPushPinData* m_PushPinData;
    bool m_MouseInside = false;                 // the pointer is over the map
    QAction* m_MeasureToolAction = nullptr;     // the View menu's "&Measure Tool"; checked: the tools measure
    vtkPropCollection* m_ProbeProps;            // temporary props of a probed feature
    vtkPropCollection* m_BlinkProps;            // actors of selected features that blink
    vtkPropCollection* m_HighlightProps;        // props marking the picked feature, filled by highlightFeature
    vtkLightKit* m_LightKit;
};
