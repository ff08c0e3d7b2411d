/*
 * Converts coordinates between geographic, Mercator, UTM and equidistant cylindrical forms through
 * GeodeticEngine, each named datum to named datum. Every public conversion builds an engine
 * position, runs one engine conversion, copies the answer into the caller's outputs and returns
 * the engine's status, which the status-text methods read as failure when it is not zero.
 * Geographic positions carry longitude as x and latitude as y, so methods that take latitude first
 * swap the pair on the way in and out. toMapCoordinates picks a coordinate system record and
 * brings a point into map coordinates: Mercator on the map's datum.
 */
#include "app/XUtility.h"

#include "platform/GeodeticEngine.h"
#include "service/CoordinateSystemRecord.h"

namespace {

using Engine = GeodeticEngine;

// The map's datum: every conversion into or out of map coordinates names it.
const QString kMapDatum = QStringLiteral("WGE");

// Map coordinates are accepted as they are within these bounds.
constexpr double kMapLimitX = 20237883.0;
constexpr double kMapLimitY = 23421740.0;

// Zone and hemisphere stay zero except for UTM input.
Engine::Position position(double x, double y, int zone = 0, char hemisphere = 0)
{
    Engine::Position p;
    p.x = x;
    p.y = y;
    p.zone = zone;
    p.hemisphere = hemisphere;
    return p;
}

// A zero hemisphere gives empty text; any other value gives its single Latin-1 character.
QString hemisphereText(char hemisphere)
{
    return hemisphere ? QString(QLatin1Char(hemisphere)) : QString();
}

// One conversion whose answer is a pair: first the x, easting or longitude, then the y, northing or
// latitude. Answers the engine's status.
int convertPair(Engine::CoordinateType fromType, const QString& fromDatum, const Engine::Position& input,
                Engine::CoordinateType toType, const QString& toDatum, double* x, double* y)
{
    // The outputs are written whatever the status, so a caller must check the status before using
    // them.
    Engine::Position out;
    const int status = Engine::convert(fromType, fromDatum, input, toType, toDatum, &out);
    *x = out.x;
    *y = out.y;
    return status;
}

// One conversion into UTM coordinates, with the zone and the hemisphere letter of the answer.
int convertToUTM(Engine::CoordinateType fromType, const QString& fromDatum, const Engine::Position& input,
                 const QString& toDatum, double* easting, double* northing, int* zone, QString* hemisphere)
{
    Engine::Position out;
    const int status = Engine::convert(fromType, fromDatum, input, Engine::UTM, toDatum, &out);
    *easting = out.x;
    *northing = out.y;
    *zone = out.zone;
    *hemisphere = hemisphereText(out.hemisphere);
    return status;
}

} // namespace

int XUtility::geodeticToMercator(double latitude, double longitude, const QString& fromDatum,
                                 double* x, double* y, const QString& toDatum)
{
    // The position is built longitude first, matching the engine's geographic x.
    return convertPair(Engine::Geographic, fromDatum, position(longitude, latitude), Engine::Mercator, toDatum, x, y);
}

int XUtility::mercatorToGeodetic(double x, double y, const QString& fromDatum,
                                 double* latitude, double* longitude, const QString& toDatum)
{
    // The outputs are handed over longitude first because the engine's geographic answer puts
    // longitude in x.
    return convertPair(Engine::Mercator, fromDatum, position(x, y), Engine::Geographic, toDatum, longitude, latitude);
}

// Both ends are geographic, so only the datum changes.
int XUtility::convertGeodeticDatum(double latitude, double longitude, const QString& fromDatum,
                                   double* longitudeOut, double* latitudeOut, const QString& toDatum)
{
    return convertPair(Engine::Geographic, fromDatum, position(longitude, latitude), Engine::Geographic, toDatum,
                       longitudeOut, latitudeOut);
}

int XUtility::geodeticToUTM(double latitude, double longitude, const QString& fromDatum,
                            double* easting, double* northing, int* zone, QString* hemisphere,
                            const QString& toDatum)
{
    return convertToUTM(Engine::Geographic, fromDatum, position(longitude, latitude), toDatum,
                        easting, northing, zone, hemisphere);
}

int XUtility::mercatorToUTM(double x, double y, const QString& fromDatum,
                            double* easting, double* northing, int* zone, QString* hemisphere,
                            const QString& toDatum)
{
    return convertToUTM(Engine::Mercator, fromDatum, position(x, y), toDatum, easting, northing, zone, hemisphere);
}

// Here the hemisphere comes before the zone; utmToMercator takes them the other way round.
int XUtility::utmToGeodetic(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                            double* latitude, double* longitude, const QString& toDatum)
{
    return convertPair(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere), Engine::Geographic,
                       toDatum, longitude, latitude);
}

int XUtility::utmToMercator(double easting, double northing, int zone, char hemisphere, const QString& fromDatum,
                            double* x, double* y, const QString& toDatum)
{
    return convertPair(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere), Engine::Mercator, toDatum,
                       x, y);
}

// The engine works out the answer's zone and hemisphere, which can differ from the input's.
int XUtility::utmToUTM(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                       double* eastingOut, double* northingOut, int* zoneOut, QString* hemisphereOut,
                       const QString& toDatum)
{
    return convertToUTM(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere), toDatum,
                        eastingOut, northingOut, zoneOut, hemisphereOut);
}

int XUtility::mercatorToEquidistantCylindrical(double x, double y, const QString& fromDatum,
                                               double* easting, double* northing, const QString& toDatum)
{
    return convertPair(Engine::Mercator, fromDatum, position(x, y), Engine::EquidistantCylindrical, toDatum,
                       easting, northing);
}

int XUtility::equidistantCylindricalToMercator(double easting, double northing, const QString& fromDatum,
                                               double* x, double* y, const QString& toDatum)
{
    return convertPair(Engine::EquidistantCylindrical, fromDatum,
                       position(easting, northing), Engine::Mercator, toDatum,
                       x, y);
}

// The point is converted in place: position() copies *x and *y before the outputs are written, so
// passing the same pointers as input and output is sound. No matching record gives 1; null entries
// are skipped and the first match wins.
int XUtility::toMapCoordinates(const QList<CoordinateSystemRecord*>& systems,
                               const QMap<QString, QString>& datumCodes, int coordinateSystemId,
                               double* x, double* y, bool subtractFalseOrigin)
{
    const CoordinateSystemRecord* system = nullptr;
    for (const CoordinateSystemRecord* record : systems) {
        if (record && record->CoordinateSystemId == coordinateSystemId) {
            system = record;
            break;
        }
    }
    if (!system)
        return 1;

    // The datum code is looked up by the record's DatumID as decimal text; a missing code gives an
    // empty name.
    const QString datum = datumCodes.value(QString::number(system->DatumID));
    switch (system->ProjectionID) {
    case 1: {
        // An empty Hemisphere field gives a zero hemisphere.
        const char hemisphere = system->Hemisphere.isEmpty() ? '\0' : system->Hemisphere.at(0).toLatin1();
        // The false origin is removed before the engine sees the point, e.g. easting 500000 with
        // FalseEasting 500000 becomes 0.
        if (subtractFalseOrigin) {
            *x -= system->FalseEasting;
            *y -= system->FalseNorthing;
        }
        return utmToMercator(*x, *y, system->ZoneNumber, hemisphere, datum, x, y, kMapDatum);
    }
    case 2:
        return equidistantCylindricalToMercator(*x, *y, datum, x, y, kMapDatum);
    // Here x holds longitude and y latitude, so they are passed latitude first.
    case 3:
        return geodeticToMercator(*y, *x, datum, x, y, kMapDatum);
    // Already map coordinates: they are only checked against the bounds, e.g. x of 25,000,000
    // gives 1 and x of 1,000,000 with y of 0 gives 0, with the point unchanged.
    case 4:
        return (*x >= -kMapLimitX && *x <= kMapLimitX && *y >= -kMapLimitY && *y <= kMapLimitY) ? 0 : 1;
    // Any other projection leaves the point as it is and reports 0.
    default:
        return 0;
    }
}

QString XUtility::lngLatStatusText(double x, double y)
{
    double latitude = 0.0;
    double longitude = 0.0;
    // The map's datum is both source and target, so only the projection changes; a failed
    // conversion gives empty text.
    if (mercatorToGeodetic(x, y, kMapDatum, &latitude, &longitude, kMapDatum) != 0)
        return QString();
    return QStringLiteral("Lng/Lat (WGS84): (%1, %2)")
        .arg(QString::number(longitude, 'f', 6), QString::number(latitude, 'f', 6));
}

QString XUtility::utmStatusText(double x, double y)
{
    double easting = 0.0;
    double northing = 0.0;
    int zone = 0;
    QString hemisphere;
    if (mercatorToUTM(x, y, kMapDatum, &easting, &northing, &zone, &hemisphere, kMapDatum) != 0)
        return QString();
    // Easting and northing print with no decimals, the zone as a whole number and the hemisphere
    // as the engine's letter.
    return QStringLiteral("UTM %1 %2 (WGS84): (%3, %4)")
        .arg(QString::number(zone), hemisphere, QString::number(easting, 'f', 0), QString::number(northing, 'f', 0));
}
