#pragma once

#include "framework/ZPoint3D.h"

#include <QList>

class vtkPropCollection;
class vtkTexture;

// On-map icons drawn as textured quads in world coordinates. Each call
// builds one unpickable actor, however many quads it holds, and adds it to
// the visual's prop collection; adding the collection to a renderer is left
// to the visual. Colours are three doubles 0..1, opacity 0..1.

// One square of half size halfSize centred on center, at its height;
// nothing when props is null or the half size is not above 0.
void addIcon(vtkPropCollection* props, double center[3], double halfSize, vtkTexture* texture,
             double color[3], double opacity);

// One square per centre, all in one actor; nothing when props is null or
// the list is empty.
void addIcons(vtkPropCollection* props, QList<ZPoint3D> centers, double halfSize, vtkTexture* texture,
              double color[3], double opacity);
