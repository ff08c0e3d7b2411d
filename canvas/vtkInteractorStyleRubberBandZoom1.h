#pragma once

#include <QPointer>

#include <vtkInteractorStyle.h>

class QRubberBand;
class QWidget;

// A rubber-band zoom: dragging with the left button draws a rectangle and
// releasing zooms so that it fills the window. The band is a rubber-band
// widget over the map widget (the OpenGL widget's front buffer cannot be
// drawn into between frames), so the map is never redrawn while dragging.
class vtkInteractorStyleRubberBandZoom1 : public vtkInteractorStyle
{
public:
    static vtkInteractorStyleRubberBandZoom1* New();
    vtkTypeMacro(vtkInteractorStyleRubberBandZoom1, vtkInteractorStyle);

    // The widget over which the band is shown: the one that shows the
    // render window.
    void SetBandWidget(QWidget* widget);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;

    // Centres the view on the band and zooms by the window's size over the
    // band's along the band's longer side.
    virtual void Zoom();

    // Hides the band and ends it without zooming.
    void CancelBand();

    int StartPosition[2] = { 0, 0 };    // display pixels, y up
    int EndPosition[2] = { 0, 0 };
    int Moving = 0;                     // a band is being drawn

protected:
    vtkInteractorStyleRubberBandZoom1();
    ~vtkInteractorStyleRubberBandZoom1() override;

private:
    vtkInteractorStyleRubberBandZoom1(const vtkInteractorStyleRubberBandZoom1&) = delete;
    void operator=(const vtkInteractorStyleRubberBandZoom1&) = delete;

    void showBand();

    QPointer<QWidget> m_BandWidget;
    QPointer<QRubberBand> m_Band;
};
