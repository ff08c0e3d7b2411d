#pragma once

#include "canvas/XMapTool.h"

#include <vtkInteractorStyleTrackballCamera.h>

// The map's pan tool, the interactor's style at start: the left button
// drags the map, the right button drags a zoom, the wheel zooms about the
// cursor, the middle button does nothing and the camera never rotates.
// Everything else is the map tools' shared behaviour (XMapTool). Its
// Update() is the program's refresh of the map after any camera move,
// whichever tool is active.
class XInteractorStyleTrackball : public XMapTool, public vtkInteractorStyleTrackballCamera
{
    Q_OBJECT
public:
    static XInteractorStyleTrackball* New();
    vtkTypeMacro(XInteractorStyleTrackball, vtkInteractorStyleTrackballCamera);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnMiddleButtonDown() override;
    void OnMiddleButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    void OnChar() override;
    void OnKeyDown() override;

protected:
    XInteractorStyleTrackball();
    ~XInteractorStyleTrackball() override;

    vtkInteractorStyle* style() override;
    // The trackball's zoom, about the cursor.
    using vtkInteractorStyleTrackballCamera::Dolly;
    void Dolly(double factor) override;

private:
    XInteractorStyleTrackball(const XInteractorStyleTrackball&) = delete;
    void operator=(const XInteractorStyleTrackball&) = delete;

    void startDrag(int state);
    void endDrag();
    void wheel(bool forward);
};
