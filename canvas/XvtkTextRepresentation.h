#pragma once

#include <vtkTextRepresentation.h>

class XCaptionItem;

// The representation of a caption on the map. Grabbing it activates its
// tree item; moving or resizing it snaps its edges to the like edges of
// the other visible captions and stores the new box in the caption's data.
class XvtkTextRepresentation : public vtkTextRepresentation
{
public:
    static XvtkTextRepresentation* New();
    vtkTypeMacro(XvtkTextRepresentation, vtkTextRepresentation);

    void StartWidgetInteraction(double eventPos[2]) override;
    void WidgetInteraction(double eventPos[2]) override;

    XCaptionItem* m_Item = nullptr;     // the caption that owns the representation
    double m_SnapTolerance = 4.0;       // pixels

protected:
    XvtkTextRepresentation() = default;
    ~XvtkTextRepresentation() override = default;

private:
    XvtkTextRepresentation(const XvtkTextRepresentation&) = delete;
    void operator=(const XvtkTextRepresentation&) = delete;
};
