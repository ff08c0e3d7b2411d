/*
 * Holds the program's map surface in one file-level pointer, null until set.
 */
#include "framework/MapSurface.h"

namespace {
MapSurface* programMap = nullptr;
}

MapSurface::~MapSurface() = default;

MapSurface* MapSurface::current()
{
    return programMap;
}

void MapSurface::setCurrent(MapSurface* surface)
{
    programMap = surface;
}
