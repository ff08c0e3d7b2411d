#pragma once

#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/ZStationData.h"

#include <QList>

// A well collection for the cross-section tests: displayed wells placed by
// latitude and longitude, and baselines owned by the collection whose
// vertices may stand on them.
class BaselineTestCollection
{
public:
    // Adds a displayed well at the position (degrees) with its length unit;
    // the record, to change further.
    WellData& addWell(int wellID, double latitude, double longitude, int lengthUnitID = 85);
    // A vertex at the map position of the degrees.
    static ZVertex2D vertexAt(double latitude, double longitude, int wellID = 0);
    // A vertex on the well's map position, carrying its id.
    ZVertex2D vertexOn(int wellID) const;
    // A new baseline of the collection with the vertices, its geometry
    // updated.
    CrossSectionBaseline* addBaseline(const QList<ZVertex2D>& vertices);

    ZStationData data;
};
