#pragma once

#include "canvas/XMapTool.h"
#include "canvas/vtkInteractorStyleRubberBandZoom1.h"

// The map's zoom tool: dragging with the left button draws a band and the
// release zooms into it. Everything else is the map tools' shared
// behaviour (XMapTool).
class XInteractorStyleRubberBandZoom : public XMapTool, public vtkInteractorStyleRubberBandZoom1
{
    Q_OBJECT
public:
    static XInteractorStyleRubberBandZoom* New();
    vtkTypeMacro(XInteractorStyleRubberBandZoom, vtkInteractorStyleRubberBandZoom1);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    void OnChar() override;
    void OnKeyDown() override;

protected:
    // idleState: the tool's idle cursor state.
    explicit XInteractorStyleRubberBandZoom(int idleState = ZoomIdle);
    ~XInteractorStyleRubberBandZoom() override;

    vtkInteractorStyle* style() override;

    // Whether the band spans more than 3 pixels on both axes.
    bool bandLargeEnough() const;
    // The press of the zoom and select tools; the idle state's cursor is
    // shown when no feature is marked as picked.
    void pressLeft();

private:
    XInteractorStyleRubberBandZoom(const XInteractorStyleRubberBandZoom&) = delete;
    void operator=(const XInteractorStyleRubberBandZoom&) = delete;

    void wheel(double direction);
};
