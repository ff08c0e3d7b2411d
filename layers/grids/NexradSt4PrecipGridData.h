#pragma once

#include "layers/grids/GridRecord.h"
#include "layers/grids/NexradSt4PrecipGridResult.h"

#include <QList>

class GridData;

// The raster record of a NEXRAD Stage IV map as its project stream holds it: the shared record
// fields, without the azimuth (the HRAP grid is not rotated). Per-cell lists follow the
// map's cell list. The map keeps the record in its gridded-map record (GridData), which the shared
// download, visual and tables read; this class gives it the NEXRAD block form.
class NexradSt4PrecipGridData : public GridRecord
{
public:
    NexradSt4PrecipGridData();
    // The fields of a gridded-map record; its steps held in memory come along.
    explicit NexradSt4PrecipGridData(const GridData& grid);
    NexradSt4PrecipGridData(const NexradSt4PrecipGridData&) = default;
    NexradSt4PrecipGridData& operator=(const NexradSt4PrecipGridData&) = default;
    virtual ~NexradSt4PrecipGridData();

    // Copies every field and step into a gridded-map record, whose azimuth is left as it is.
    void copyTo(GridData& grid) const;

    QList<NexradSt4PrecipGridResult> results;
};

// The grid block: the double 1.0, the fields in declaration order, the lists as a quint32 count and
// their entries. The reader reads the first double into version, with no version test; a block cut
// short, or one whose window does not fit (GridData::windowFits), leaves the stream's status bad.
QDataStream& operator<<(QDataStream& out, const NexradSt4PrecipGridData& grid);
QDataStream& operator>>(QDataStream& in, NexradSt4PrecipGridData& grid);
