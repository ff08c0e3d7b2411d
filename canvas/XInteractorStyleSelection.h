#pragma once

#include "canvas/XInteractorStyleRubberBandZoom.h"

// The map's select tool: the zoom tool whose band selects, instead of
// zooming, the sites inside it in the tree's current layer (with Shift
// held: deselects them).
class XInteractorStyleSelection : public XInteractorStyleRubberBandZoom
{
    Q_OBJECT
public:
    static XInteractorStyleSelection* New();
    vtkTypeMacro(XInteractorStyleSelection, XInteractorStyleRubberBandZoom);

    void OnLeftButtonUp() override;

protected:
    XInteractorStyleSelection();
    ~XInteractorStyleSelection() override;

private:
    XInteractorStyleSelection(const XInteractorStyleSelection&) = delete;
    void operator=(const XInteractorStyleSelection&) = delete;

    // The band's corners in map coordinates.
    bool bandToMap(double* xmin, double* xmax, double* ymin, double* ymax);
};
