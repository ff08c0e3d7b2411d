#pragma once

#include "layers/grids/GridResult.h"

// One time step of a NEXRAD Stage IV precipitation map: the fields, raster blob and raster key of
// every gridded map's step, one value per cell of the map's cell list in that list's order. Its
// plain (pre-1.04) step element carries every field whatever its version.
class NexradSt4PrecipGridResult : public GridResult
{
public:
    using GridResult::GridResult;
    NexradSt4PrecipGridResult() = default;
    // The step of another gridded map, field by field.
    explicit NexradSt4PrecipGridResult(const GridResult& step) : GridResult(step) {}
    NexradSt4PrecipGridResult(const NexradSt4PrecipGridResult&) = default;
    NexradSt4PrecipGridResult& operator=(const NexradSt4PrecipGridResult&) = default;
    ~NexradSt4PrecipGridResult() override;
};

// A step element: the version 1.04 and the qCompress form of its raster blob; the reader also takes
// the plain form of any older version, day, hour and values included.
QDataStream& operator<<(QDataStream& out, const NexradSt4PrecipGridResult& step);
QDataStream& operator>>(QDataStream& in, NexradSt4PrecipGridResult& step);
// A step list: a quint32 count and the elements; a list that cannot be read is left empty.
QDataStream& operator<<(QDataStream& out, const QList<NexradSt4PrecipGridResult>& steps);
QDataStream& operator>>(QDataStream& in, QList<NexradSt4PrecipGridResult>& steps);
