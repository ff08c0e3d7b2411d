#pragma once

#include "framework/VObject.h"

#include <vtkSmartPointer.h>

class vtkActor2D;
class vtkLogoRepresentation;
class vtkLogoWidget;
class vtkTextMapper;

// The fixed overlays of the map that are not layers: the program's logo in
// the lower-right corner, its notice along the bottom, the base-map
// attribution at the bottom right while base maps are loaded, and the
// caption of the shown time period in the upper-right corner. They live in
// the overlay renderer in pixel or viewport coordinates.
class VLogo : public VObject
{
public:
    VLogo();
    ~VLogo() override;

    QString className() override;
    // Rebuilds the notice, attribution and caption for the window's size
    // and renders. The logo places itself.
    void update();
    void removeFromRenderer();
    // Rebuilds the caption alone; renders when asked.
    void updateTimePeriodCaption(bool render);

    // The caption's text for the shown period.
    static QString timePeriodText();

    vtkSmartPointer<vtkLogoWidget> m_LogoWidget;
    vtkSmartPointer<vtkLogoRepresentation> m_LogoRepresentation;
    vtkSmartPointer<vtkActor2D> m_Notice;        // null until built
    vtkSmartPointer<vtkActor2D> m_Attribution;   // null while no base map is loaded
    vtkSmartPointer<vtkActor2D> m_Caption;       // null while the caption is off

private:
    void buildCaption();
};
