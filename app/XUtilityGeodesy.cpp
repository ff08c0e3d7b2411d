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

Engine::Position position(double x, double y, int zone = 0, char hemisphere = 0)
{
    Engine::Position p;
    p.x = x;
    p.y = y;
    p.zone = zone;
    p.hemisphere = hemisphere;
    return p;
}

QString hemisphereText(char hemisphere)
{
    return hemisphere ? QString(QLatin1Char(hemisphere)) : QString();
}

} // namespace

int XUtility::geodeticToMercator(double latitude, double longitude, const QString& fromDatum,
                                 double* x, double* y, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Geographic, fromDatum, position(longitude, latitude),
                                       Engine::Mercator, toDatum, &out);
    *x = out.x;
    *y = out.y;
    return status;
}

int XUtility::mercatorToGeodetic(double x, double y, const QString& fromDatum,
                                 double* latitude, double* longitude, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Mercator, fromDatum, position(x, y),
                                       Engine::Geographic, toDatum, &out);
    *latitude = out.y;
    *longitude = out.x;
    return status;
}

int XUtility::convertGeodeticDatum(double latitude, double longitude, const QString& fromDatum,
                                   double* longitudeOut, double* latitudeOut, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Geographic, fromDatum, position(longitude, latitude),
                                       Engine::Geographic, toDatum, &out);
    *longitudeOut = out.x;
    *latitudeOut = out.y;
    return status;
}

int XUtility::geodeticToUTM(double latitude, double longitude, const QString& fromDatum,
                            double* easting, double* northing, int* zone, QString* hemisphere,
                            const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Geographic, fromDatum, position(longitude, latitude),
                                       Engine::UTM, toDatum, &out);
    *easting = out.x;
    *northing = out.y;
    *zone = out.zone;
    *hemisphere = hemisphereText(out.hemisphere);
    return status;
}

int XUtility::mercatorToUTM(double x, double y, const QString& fromDatum,
                            double* easting, double* northing, int* zone, QString* hemisphere,
                            const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Mercator, fromDatum, position(x, y), Engine::UTM, toDatum, &out);
    *easting = out.x;
    *northing = out.y;
    *zone = out.zone;
    *hemisphere = hemisphereText(out.hemisphere);
    return status;
}

int XUtility::utmToGeodetic(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                            double* latitude, double* longitude, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere),
                                       Engine::Geographic, toDatum, &out);
    *latitude = out.y;
    *longitude = out.x;
    return status;
}

int XUtility::utmToMercator(double easting, double northing, int zone, char hemisphere, const QString& fromDatum,
                            double* x, double* y, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere),
                                       Engine::Mercator, toDatum, &out);
    *x = out.x;
    *y = out.y;
    return status;
}

int XUtility::utmToUTM(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                       double* eastingOut, double* northingOut, int* zoneOut, QString* hemisphereOut,
                       const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::UTM, fromDatum, position(easting, northing, zone, hemisphere),
                                       Engine::UTM, toDatum, &out);
    *eastingOut = out.x;
    *northingOut = out.y;
    *zoneOut = out.zone;
    *hemisphereOut = hemisphereText(out.hemisphere);
    return status;
}

int XUtility::mercatorToEquidistantCylindrical(double x, double y, const QString& fromDatum,
                                               double* easting, double* northing, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::Mercator, fromDatum, position(x, y),
                                       Engine::EquidistantCylindrical, toDatum, &out);
    *easting = out.x;
    *northing = out.y;
    return status;
}

int XUtility::equidistantCylindricalToMercator(double easting, double northing, const QString& fromDatum,
                                               double* x, double* y, const QString& toDatum)
{
    Engine::Position out;
    const int status = Engine::convert(Engine::EquidistantCylindrical, fromDatum, position(easting, northing),
                                       Engine::Mercator, toDatum, &out);
    *x = out.x;
    *y = out.y;
    return status;
}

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

    const QString datum = datumCodes.value(QString::number(system->DatumID));
    switch (system->ProjectionID) {
    case 1: {
        const char hemisphere = system->Hemisphere.isEmpty() ? '\0' : system->Hemisphere.at(0).toLatin1();
        if (subtractFalseOrigin) {
            *x -= system->FalseEasting;
            *y -= system->FalseNorthing;
        }
        return utmToMercator(*x, *y, system->ZoneNumber, hemisphere, datum, x, y, kMapDatum);
    }
    case 2:
        return equidistantCylindricalToMercator(*x, *y, datum, x, y, kMapDatum);
    case 3:
        return geodeticToMercator(*y, *x, datum, x, y, kMapDatum);
    case 4:
        return (*x >= -kMapLimitX && *x <= kMapLimitX && *y >= -kMapLimitY && *y <= kMapLimitY) ? 0 : 1;
    default:
        return 0;
    }
}

QString XUtility::lngLatStatusText(double x, double y)
{
    double latitude = 0.0;
    double longitude = 0.0;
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
    return QStringLiteral("UTM %1 %2 (WGS84): (%3, %4)")
        .arg(QString::number(zone), hemisphere, QString::number(easting, 'f', 0), QString::number(northing, 'f', 0));
}
