#pragma once

#include "framework/VObject.h"

#include <vtkSmartPointer.h>

class vtkActor2D;
class vtkTextActor;

// The scale bar in the lower-left corner of the map: one bar with a round
// metric length ticked below it and a round imperial length ticked above
// it, measured on the ground at the left of the window. It lives in the
// overlay renderer in pixel coordinates.
class VScale : public VObject
{
public:
    VScale();
    ~VScale() override;

    // Rebuilds the bar for the current view and renders.
    void update();
    // Takes the bar and its labels off the overlay renderer.
    void removeFromRenderer();

    // The round length (metres; feet) shown for a measured one, and its label.
    static double roundMetres(double metres, QString* label);
    static double roundFeet(double feet, QString* label);

    // The labels last drawn; empty when nothing is drawn.
    QString metricLabel() const;
    QString imperialLabel() const;

    vtkSmartPointer<vtkActor2D> m_Line;         // the bar and its ticks; null while nothing is drawn
    vtkSmartPointer<vtkTextActor> m_MetricText;
    vtkSmartPointer<vtkTextActor> m_ImperialText;

private:
    bool build();
};
