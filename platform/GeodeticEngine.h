#pragma once

#include <QString>
#include <QStringList>

// Coordinate conversion between datums and map projections, over PROJ.
//
// A datum is named by a short code of our own table ("WGE" for WGS 84,
// "NAS-C" for NAD 27, "NAR-C" for NAD 83, ...); each code stands for a
// geographic reference system of PROJ's database. A conversion takes a
// position in one coordinate type on one datum to another type on another
// datum: the input is unprojected on its datum, shifted to the output datum
// with the transformation PROJ itself chooses for that position, and
// projected on the output datum's ellipsoid.
//
// Each thread keeps a PROJ context of its own with the reference systems and
// operations it has built, so conversions may run on any thread. Network
// access of PROJ stays off: results depend only on the installed grids.
class GeodeticEngine
{
public:
    GeodeticEngine() = delete;

    enum CoordinateType {
        Geographic,             // x longitude, y latitude, degrees
        Mercator,               // origin latitude 0, central meridian 0, scale 1, no false origin
        UTM,                    // zone and hemisphere; on output taken from the position
        EquidistantCylindrical  // standard parallel 0, central meridian 0, no false origin
    };

    // Status bits; 0 is success.
    enum Status {
        Ok = 0,
        UnknownInputDatum = 1,
        UnknownOutputDatum = 2,
        InvalidInput = 4,       // not finite, latitude beyond 90, bad UTM zone or hemisphere
        OutOfRange = 8,         // the output projection is not defined at the position
        ConversionFailed = 16   // PROJ found no usable operation or failed on the point
    };

    // x is the longitude or easting, y the latitude or northing. Zone and
    // hemisphere ('N' or 'S') are used for UTM only.
    struct Position {
        double x = 0.0;
        double y = 0.0;
        int zone = 0;
        char hemisphere = 0;
    };

    // Converts one position. On failure the output is a zero position and
    // the status tells what went wrong.
    static int convert(CoordinateType fromType, const QString& fromDatum, const Position& input,
                       CoordinateType toType, const QString& toDatum, Position* output);

    // The same into UTM coordinates of the given zone (1..60) and hemisphere ('N' or 'S') instead of
    // the position's own, so that points near a zone line share one grid; InvalidInput for a zone or
    // hemisphere outside those.
    static int convertToUtmZone(CoordinateType fromType, const QString& fromDatum, const Position& input,
                                const QString& toDatum, int zone, char hemisphere, Position* output);

    // The datum codes the engine knows, in table order.
    static QStringList datumCodes();

private:
    // A zone of 0 takes the zone and hemisphere of the position.
    static int convertInZone(CoordinateType fromType, const QString& fromDatum, const Position& input,
                             CoordinateType toType, const QString& toDatum, int zone, char hemisphere,
                             Position* output);
};
