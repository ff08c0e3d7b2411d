#include "platform/GeodeticEngine.h"

#include <QHash>

#include <proj.h>
#include <proj_experimental.h>

#include <cmath>

namespace {

// Datum codes and the geographic reference system each one stands for. The
// regional variants of a datum share its reference system: PROJ picks the
// transformation that fits each position from its own database.
struct DatumEntry {
    const char* code;
    const char* crs;
};

const DatumEntry kDatums[] = {
    {"WGE", "EPSG:4326"},   // World Geodetic System 1984
    {"WGC", "EPSG:4322"},   // World Geodetic System 1972
    {"NAS-A", "EPSG:4267"}, // North American 1927, eastern United States
    {"NAS-B", "EPSG:4267"}, // North American 1927, western United States
    {"NAS-C", "EPSG:4267"}, // North American 1927, conterminous United States
    {"NAS-D", "EPSG:4267"}, // North American 1927, Alaska
    {"NAS-E", "EPSG:4267"}, // North American 1927, Canada
    {"NAR-A", "EPSG:4269"}, // North American 1983, Alaska
    {"NAR-B", "EPSG:4269"}, // North American 1983, Canada
    {"NAR-C", "EPSG:4269"}, // North American 1983, conterminous United States
    {"NAR-D", "EPSG:4269"}, // North American 1983, Mexico and Central America
    {"NAR-E", "EPSG:4269"}, // North American 1983, Aleutian Islands
    {"NAR-H", "EPSG:4269"}, // North American 1983, Hawaii
    {"OHA-M", "EPSG:4135"}, // Old Hawaiian
};

// Mercator is not defined at the poles; beyond this latitude its northing
// grows without useful bound.
constexpr double kMercatorLatitudeLimit = 89.5;
// The UTM system covers these latitudes; the polar caps belong to another grid.
constexpr double kUtmSouthLimit = -80.0;
constexpr double kUtmNorthLimit = 84.0;

QString crsOfDatum(const QString& code)
{
    const QString key = code.trimmed().toUpper();
    for (const DatumEntry& d : kDatums) {
        if (key == QLatin1String(d.code))
            return QString::fromLatin1(d.crs);
    }
    return QString();
}

// Longitude reduced to [-180, 180).
double normalizedLongitude(double lon)
{
    double l = std::fmod(lon + 180.0, 360.0);
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

int utmZoneOf(double lon)
{
    const int zone = int(std::floor((normalizedLongitude(lon) + 180.0) / 6.0)) + 1;
    return qBound(1, zone, 60);
}

// The PROJ objects of one thread: its context, the reference systems and the
// operations built so far. Building an operation asks PROJ's database and
// takes milliseconds; conversions come point by point, so they are kept.
class ProjState
{
public:
    ProjState()
    {
        m_Context = proj_context_create();
        proj_log_level(m_Context, PJ_LOG_NONE);
        proj_context_set_enable_network(m_Context, 0);
    }

    ~ProjState()
    {
        for (PJ* p : qAsConst(m_Objects))
            proj_destroy(p);
        proj_context_destroy(m_Context);
    }

    ProjState(const ProjState&) = delete;
    ProjState& operator=(const ProjState&) = delete;

    // Operation from the geographic system of the datum to the projection,
    // longitude and easting first.
    PJ* projection(const QString& crs, GeodeticEngine::CoordinateType type, int zone, bool north)
    {
        const QString key = QStringLiteral("P|%1|%2|%3|%4").arg(crs).arg(int(type)).arg(zone).arg(north);
        if (m_Objects.contains(key))
            return m_Objects.value(key);
        PJ* op = nullptr;
        PJ* geographic = geographicCrs(crs);
        PJ* projected = geographic ? projectedCrs(geographic, type, zone, north) : nullptr;
        if (projected) {
            op = operation(geographic, projected);
            proj_destroy(projected);
        }
        m_Objects.insert(key, op);
        return op;
    }

    // Operation between the geographic systems of two datums, longitude first.
    PJ* datumShift(const QString& fromCrs, const QString& toCrs)
    {
        const QString key = QStringLiteral("S|%1|%2").arg(fromCrs, toCrs);
        if (m_Objects.contains(key))
            return m_Objects.value(key);
        PJ* from = geographicCrs(fromCrs);
        PJ* to = geographicCrs(toCrs);
        PJ* op = (from && to) ? operation(from, to) : nullptr;
        m_Objects.insert(key, op);
        return op;
    }

private:
    PJ* geographicCrs(const QString& crs)
    {
        const QString key = QStringLiteral("G|") + crs;
        if (!m_Objects.contains(key))
            m_Objects.insert(key, proj_create(m_Context, crs.toLatin1().constData()));
        return m_Objects.value(key);
    }

    PJ* projectedCrs(PJ* geographic, GeodeticEngine::CoordinateType type, int zone, bool north)
    {
        PJ* conversion = nullptr;
        switch (type) {
        case GeodeticEngine::Mercator:
            conversion = proj_create_conversion_mercator_variant_a(
                m_Context, 0.0, 0.0, 1.0, 0.0, 0.0, "degree", 0.0174532925199433, "metre", 1.0);
            break;
        case GeodeticEngine::UTM:
            conversion = proj_create_conversion_utm(m_Context, zone, north ? 1 : 0);
            break;
        case GeodeticEngine::EquidistantCylindrical:
            conversion = proj_create_conversion_equidistant_cylindrical(
                m_Context, 0.0, 0.0, 0.0, 0.0, "degree", 0.0174532925199433, "metre", 1.0);
            break;
        case GeodeticEngine::Geographic:
            break;
        }
        if (!conversion)
            return nullptr;
        PJ* cs = proj_create_cartesian_2D_cs(m_Context, PJ_CART2D_EASTING_NORTHING, "metre", 1.0);
        PJ* crs = cs ? proj_create_projected_crs(m_Context, "projected", geographic, conversion, cs) : nullptr;
        proj_destroy(cs);
        proj_destroy(conversion);
        return crs;
    }

    PJ* operation(PJ* from, PJ* to)
    {
        PJ* op = proj_create_crs_to_crs_from_pj(m_Context, from, to, nullptr, nullptr);
        if (!op)
            return nullptr;
        PJ* normalized = proj_normalize_for_visualization(m_Context, op);
        proj_destroy(op);
        return normalized;
    }

    PJ_CONTEXT* m_Context = nullptr;
    QHash<QString, PJ*> m_Objects; // null entries remember failures
};

ProjState& projState()
{
    thread_local ProjState state;
    return state;
}

// Runs one operation on a point; false when PROJ reports an error or gives
// a value that is not finite.
bool transform(PJ* op, PJ_DIRECTION direction, double* x, double* y)
{
    if (!op)
        return false;
    proj_errno_reset(op);
    const PJ_COORD out = proj_trans(op, direction, proj_coord(*x, *y, 0.0, 0.0));
    if (proj_errno(op) != 0 || !std::isfinite(out.xy.x) || !std::isfinite(out.xy.y))
        return false;
    *x = out.xy.x;
    *y = out.xy.y;
    return true;
}

bool validInput(GeodeticEngine::CoordinateType type, const GeodeticEngine::Position& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    switch (type) {
    case GeodeticEngine::Geographic:
        return p.y >= -90.0 && p.y <= 90.0 && p.x >= -180.0 && p.x <= 360.0;
    case GeodeticEngine::UTM:
        return p.zone >= 1 && p.zone <= 60
               && (p.hemisphere == 'N' || p.hemisphere == 'S' || p.hemisphere == 'n' || p.hemisphere == 's');
    case GeodeticEngine::Mercator:
    case GeodeticEngine::EquidistantCylindrical:
        return true;
    }
    return false;
}

} // namespace

int GeodeticEngine::convert(CoordinateType fromType, const QString& fromDatum, const Position& input,
                            CoordinateType toType, const QString& toDatum, Position* output)
{
    return convertInZone(fromType, fromDatum, input, toType, toDatum, 0, 0, output);
}

int GeodeticEngine::convertToUtmZone(CoordinateType fromType, const QString& fromDatum, const Position& input,
                                     const QString& toDatum, int zone, char hemisphere, Position* output)
{
    if (zone < 1 || zone > 60 || (hemisphere != 'N' && hemisphere != 'S')) {
        *output = Position();
        return InvalidInput;
    }
    return convertInZone(fromType, fromDatum, input, UTM, toDatum, zone, hemisphere, output);
}

int GeodeticEngine::convertInZone(CoordinateType fromType, const QString& fromDatum, const Position& input,
                                  CoordinateType toType, const QString& toDatum, int zone, char hemisphere,
                                  Position* output)
{
    Position result;
    const QString fromCrs = crsOfDatum(fromDatum);
    const QString toCrs = crsOfDatum(toDatum);
    int status = Ok;
    if (fromCrs.isEmpty())
        status |= UnknownInputDatum;
    if (toCrs.isEmpty())
        status |= UnknownOutputDatum;
    if (!validInput(fromType, input))
        status |= InvalidInput;
    if (status != Ok) {
        *output = result;
        return status;
    }

    ProjState& state = projState();
    double x = input.x;
    double y = input.y;

    // Geographic coordinates on the input datum.
    if (fromType != Geographic) {
        const bool north = input.hemisphere == 'N' || input.hemisphere == 'n';
        if (!transform(state.projection(fromCrs, fromType, input.zone, north), PJ_INV, &x, &y))
            status |= ConversionFailed;
    }
    // Shifted to the output datum.
    if (status == Ok && fromCrs != toCrs) {
        if (!transform(state.datumShift(fromCrs, toCrs), PJ_FWD, &x, &y))
            status |= ConversionFailed;
    }
    // Projected on the output datum.
    if (status == Ok && toType != Geographic) {
        if (toType == Mercator && std::fabs(y) > kMercatorLatitudeLimit)
            status |= OutOfRange;
        if (toType == UTM) {
            if (y < kUtmSouthLimit || y > kUtmNorthLimit)
                status |= OutOfRange;
            result.zone = zone ? zone : utmZoneOf(x);
            result.hemisphere = hemisphere ? hemisphere : (y >= 0.0 ? 'N' : 'S');
        }
        if (status == Ok
            && !transform(state.projection(toCrs, toType, result.zone, result.hemisphere == 'N'), PJ_FWD, &x, &y))
            status |= ConversionFailed;
    }

    if (status == Ok) {
        result.x = x;
        result.y = y;
    } else {
        result = Position();
    }
    *output = result;
    return status;
}

QStringList GeodeticEngine::datumCodes()
{
    QStringList codes;
    for (const DatumEntry& d : kDatums)
        codes << QString::fromLatin1(d.code);
    return codes;
}
