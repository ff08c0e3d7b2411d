/*
 * Reaches a prop's drawn geometry through actor, mapper and mapper input, giving null at whichever
 * link is missing or is not polygon data.
 */
#include "support/PropGeometry.h"

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

vtkPolyData* PropGeometry::of(vtkProp* prop)
{
    auto* actor = vtkActor::SafeDownCast(prop);
    return actor && actor->GetMapper() ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

vtkPolyData* PropGeometry::first(vtkPropCollection* props)
{
    // Only the collection's first item is looked at.
    return props->GetNumberOfItems() > 0 ? of(vtkProp::SafeDownCast(props->GetItemAsObject(0))) : nullptr;
}
