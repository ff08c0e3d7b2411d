#pragma once

#include <vtkLogoRepresentation.h>

class LogoData;
class XObjectItem;

// The representation of a layer's on-map legend in the overlay renderer.
// Its box follows the legend placement the item keeps in its data object:
// the width comes from the placement, the height from the width and the
// picture's aspect ratio. Dragging moves or resizes the box with its edges
// snapping to the edges of the other shown legends, and writes the new
// placement back.
class XvtkLogoRepresentation : public vtkLogoRepresentation
{
public:
    static XvtkLogoRepresentation* New();
    vtkTypeMacro(XvtkLogoRepresentation, vtkLogoRepresentation);

    void BuildRepresentation() override;
    void WidgetInteraction(double eventPos[2]) override;

    LogoData* m_Placement = nullptr;    // the item's legend block: x, y, width, height in window pixels
    XObjectItem* m_Item = nullptr;      // the layer that owns the legend
    double m_SnapTolerance = 4.0;       // pixels

protected:
    XvtkLogoRepresentation() = default;
    ~XvtkLogoRepresentation() override = default;

private:
    XvtkLogoRepresentation(const XvtkLogoRepresentation&) = delete;
    void operator=(const XvtkLogoRepresentation&) = delete;
};
