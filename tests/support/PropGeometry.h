#pragma once

class vtkProp;
class vtkPolyData;
class vtkPropCollection;

// The geometry that a visual's actors draw, for the tests that count and measure it.
class PropGeometry
{
public:
    PropGeometry() = delete;

    // The polygon data the prop's mapper draws; null when the prop is no actor with a mapper of such
    // data.
    static vtkPolyData* of(vtkProp* prop);
    // The same for the first prop of the collection; null when it is empty.
    static vtkPolyData* first(vtkPropCollection* props);
};
