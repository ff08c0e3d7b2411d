// devweb's point elevation service over a smooth made-up terrain.
#include "devweb/ElevationRoute.h"

#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// Converts metres to feet when the query does not ask for Meters.
constexpr double FeetPerMetre = 3.2808399;
// The value answered for points off the globe or with unreadable coordinates. It is formatted with
// two decimals like any other elevation.
constexpr double NoData = -1000000.0;

// A coordinate of the query, NaN when it is missing or not a number.
double coordinate(const QUrlQuery& query, const QString& name)
{
    bool ok = false;
    const double value = query.queryItemValue(name, QUrl::FullyDecoded).toDouble(&ok);
    return ok ? value : std::nan("");
}

} // namespace

double ElevationRoute::terrainMetres(double longitude, double latitude)
{
    // The valley's axis runs north-south near 121.8 degrees west; the land
    // climbs about 120 m per degree away from it and a little northwards.
    const double fromAxis = std::fabs(longitude + 121.8);
    // At longitude -121.3 and latitude 38.5, fromAxis is 0.5, so the sum is 12 + 60 + 5 = 77 m
    // before the undulation term, which adds at most ±4 m.
    const double metres = 12.0 + 120.0 * fromAxis + 10.0 * (latitude - 38.0)
        + 4.0 * std::sin(longitude * 37.0) * std::cos(latitude * 29.0);
    // Near the axis and well south of latitude 38 the sum turns negative (on the axis at latitude
    // 36: 12 - 20 = -8), so it is clamped to 0.
    return std::max(0.0, metres);
}

QString ElevationRoute::family() const
{
    return QStringLiteral("elevation");
}

QString ElevationRoute::prefix() const
{
    return QStringLiteral("/epqs/");
}

WebReply ElevationRoute::answer(const WebRequest& request)
{
    if (request.path != QLatin1String("/epqs/pqs.php"))
        return WebReply::error(404, "No such service");
    const QUrlQuery query(request.target.section(QLatin1Char('?'), 1));
    const double longitude = coordinate(query, QStringLiteral("x"));
    const double latitude = coordinate(query, QStringLiteral("y"));
    // Any units value other than Meters in some letter case, including none at all, answers feet.
    const bool metres = query.queryItemValue(QStringLiteral("units")).compare(QLatin1String("Meters"), Qt::CaseInsensitive) == 0;
    const bool onGlobe = std::fabs(longitude) <= 180.0 && std::fabs(latitude) <= 90.0; // false for NaN
    double elevation = NoData;
    if (onGlobe) {
        const double height = terrainMetres(longitude, latitude);
        // Rounded to hundredths before formatting: 77 m is 252.6246 ft and is answered as 252.62.
        elevation = std::round((metres ? height : height * FeetPerMetre) * 100.0) / 100.0;
    }

    WebReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("USGS_Elevation_Point_Query_Service"));
    xml.writeStartElement(QStringLiteral("Elevation_Query"));
    xml.writeAttribute(QStringLiteral("x"), QString::number(longitude, 'f', 6));
    xml.writeAttribute(QStringLiteral("y"), QString::number(latitude, 'f', 6));
    xml.writeTextElement(QStringLiteral("Data_Source"), QStringLiteral("devweb terrain"));
    xml.writeTextElement(QStringLiteral("Elevation"), QString::number(elevation, 'f', 2));
    xml.writeTextElement(QStringLiteral("Units"), metres ? QStringLiteral("Meters") : QStringLiteral("Feet"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}
