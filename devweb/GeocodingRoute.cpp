// devweb's geocoding services: the Google and Bing dialects over the demo
// addresses.
#include "devweb/GeocodingRoute.h"

#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// The radius within which nearest accepts a demo address. A point farther from all of them falls
// through to ruralAddress.
constexpr double ReachMetres = 5000.0;
// Where every point has an address: the demo project's area (its wells lie within 122.15 to 121.25 W,
// 38.35 to 39.55 N) with a margin of a degree east and west and a few tenths north and south, so that
// the whole view a window opens on the project answers.
constexpr double ValleySouth = 38.0, ValleyNorth = 40.0, ValleyWest = -123.2, ValleyEast = -120.2;
// The house numbers count from this meridian, one per ten-thousandth of a degree, wrapping at 10000
// on either side of it.
constexpr double HouseNumberMeridian = -121.1;

// Makes spellings comparable: '+' and ',' become blanks, runs of blanks collapse and letters are
// lowered. Both '1+Main+St,' and '1 main  st' give '1 main st'.
QString normalised(QString text)
{
    text.replace(QLatin1Char('+'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
    return text.simplified().toLower();
}

// Metres between two points, near enough for a few kilometres.
double distance(double lat1, double lon1, double lat2, double lon2)
{
    // A flat approximation that shrinks the longitude difference by the cosine of the mean
    // latitude. 0.01 degree of latitude gives about 1112 m.
    const double radians = M_PI / 180.0;
    const double x = (lon2 - lon1) * radians * std::cos((lat1 + lat2) * 0.5 * radians);
    const double y = (lat2 - lat1) * radians;
    return 6371000.0 * std::sqrt(x * x + y * y);
}

// "<lat>,<lng>" as two numbers; false when it is not.
bool readPoint(const QString& text, double* latitude, double* longitude)
{
    // Exactly one comma is accepted and both halves must parse as numbers. Otherwise the caller
    // treats the point as unreadable.
    const QStringList parts = text.split(QLatin1Char(','));
    bool latitudeOk = false, longitudeOk = false;
    if (parts.size() != 2)
        return false;
    *latitude = parts[0].toDouble(&latitudeOk);
    *longitude = parts[1].toDouble(&longitudeOk);
    return latitudeOk && longitudeOk;
}

QString query(const WebRequest& request, const QString& name)
{
    // Parses the request's query afresh at each call; a missing item answers an empty text.
    return QUrlQuery(request.target.section(QLatin1Char('?'), 1)).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

GeocodingRoute::GeocodingRoute(Dialect dialect)
    : m_Dialect(dialect)
{
}

const QList<GeocodingRoute::Address>& GeocodingRoute::addresses()
{
    // Built once on first use. Order matters where nearest compares equal distances and where
    // ruralAddress picks a town. The last entry lies south of ValleySouth, so text or a nearby
    // point can find it, but it never lends its town to a rural address.
    static const QList<Address> table = {
        { { "1 Main Street", "1 Main St", "1 Main Street, Woodland" }, "1 Main Street, Woodland, CA 95695", 38.678611,
            -121.773333 },
        { { "915 Capitol Mall", "915 Capitol Mall, Sacramento" }, "915 Capitol Mall, Sacramento, CA 95814", 38.577144,
            -121.498135 },
        { { "1315 10th St", "1315 10th Street", "1315 10th St, Sacramento" }, "1315 10th St, Sacramento, CA 95814",
            38.576668, -121.493629 },
        { { "23 Russell Blvd", "23 Russell Boulevard, Davis" }, "23 Russell Blvd, Davis, CA 95616", 38.544900,
            -121.740500 },
        { { "526 C St", "526 C Street, Marysville" }, "526 C St, Marysville, CA 95901", 39.145500, -121.591400 },
        { { "1201 Civic Center Blvd", "1201 Civic Center Blvd, Yuba City" },
            "1201 Civic Center Blvd, Yuba City, CA 95993",
            39.140400, -121.616900 },
        { { "547 Market St", "547 Market Street, Colusa" }, "547 Market St, Colusa, CA 95932", 39.214300, -122.009400 },
        { { "1 Orange Grove Road", "1 Orange Grove Rd" }, "1 Orange Grove Road, Loma Linda, CA 92354", 34.050000,
            -117.250000 },
    };
    return table;
}

QString GeocodingRoute::family() const
{
    // The dialect decides both the family and the path prefix, so two instances serve as two
    // separate routes.
    return m_Dialect == Dialect::Google ? QStringLiteral("geocode-google") : QStringLiteral("geocode-bing");
}

QString GeocodingRoute::prefix() const
{
    return m_Dialect == Dialect::Google ? QStringLiteral("/maps/api/geocode/") : QStringLiteral("/REST/v1/Locations");
}

const GeocodingRoute::Address* GeocodingRoute::find(const QString& text) const
{
    const QString wanted = normalised(text);
    for (const Address& address : addresses()) {
        // The formatted text counts as one more spelling, so an address answered earlier can be
        // looked up again verbatim.
        for (const QString& spelling : address.spellings + QStringList{ address.formatted }) {
            if (normalised(spelling) == wanted)
                return &address;
        }
    }
    return nullptr;
}

const GeocodingRoute::Address* GeocodingRoute::nearest(double latitude, double longitude) const
{
    const Address* best = nullptr;
    // Starting at ReachMetres means only addresses within 5 km can win. Because the test is <=, a
    // later address at an equal distance replaces an earlier one.
    double bestDistance = ReachMetres;
    for (const Address& address : addresses()) {
        const double d = distance(latitude, longitude, address.latitude, address.longitude);
        if (d <= bestDistance) {
            best = &address;
            bestDistance = d;
        }
    }
    return best;
}

bool GeocodingRoute::ruralAddress(double latitude, double longitude, Address* address)
{
    // A point outside the box returns false and leaves *address untouched.
    if (latitude < ValleySouth || latitude > ValleyNorth || longitude < ValleyWest || longitude > ValleyEast)
        return false;
    // The town and ZIP code of the nearest address in the valley; a road numbered by the latitude and a
    // house number by the longitude.
    const Address* town = nullptr;
    double best = 0.0;
    for (const Address& candidate : addresses()) {
        const double d = distance(latitude, longitude, candidate.latitude, candidate.longitude);
        // Only entries within the valley's latitudes can serve as the town; the first such entry
        // seeds best.
        if (candidate.latitude >= ValleySouth && candidate.latitude <= ValleyNorth && (!town || d < best)) {
            town = &candidate;
            best = d;
        }
    }
    // This is reached only when no table entry lies within the valley's latitudes.
    if (!town)
        return false;
    // Splitting at ", " gives the street, the town and the state with its ZIP code. The town and
    // state-ZIP parts are reused.
    const QStringList parts = town->formatted.split(QStringLiteral(", "));
    // The road is the hundredths of a degree north of 38: latitude 38.678 gives road 68.
    const int road = qRound((latitude - 38.0) * 100.0);
    // Longitude -121.5 is 0.4 degree west of the meridian, giving 4000 steps and house 4100. East
    // of it, steps go negative: -121.0 gives -1000, which adding 9900 turns into house 9000.
    // Houses therefore run from 100 to 9999.
    const int steps = qRound((HouseNumberMeridian - longitude) * 10000.0) % 9900;
    const int house = 100 + (steps + 9900) % 9900;
    // The made-up address has no spellings and lives only in the caller's Address; it is never
    // added to the table.
    address->spellings.clear();
    address->formatted = QStringLiteral("%1 County Road %2, %3, %4").arg(house).arg(road).arg(parts.value(1),
        parts.value(2));
    address->latitude = latitude;
    address->longitude = longitude;
    return true;
}

WebReply GeocodingRoute::answer(const WebRequest& request)
{
    const Address* found = nullptr;
    Address rural;
    // Points try the demo table first and only then a rural address. The lambda captures rural by
    // reference so that its pointer stays valid while reply writes it.
    auto lookUp = [this, &rural](double latitude, double longitude) -> const Address* {
        if (const Address* near = nearest(latitude, longitude))
            return near;
        return ruralAddress(latitude, longitude, &rural) ? &rural : nullptr;
    };
    if (m_Dialect == Dialect::Google) {
        if (request.path != QLatin1String("/maps/api/geocode/xml"))
            return WebReply::error(404, "No such service");
        double latitude = 0.0, longitude = 0.0;
        const QString point = query(request, QStringLiteral("latlng"));
        // latlng takes precedence over address. An unreadable latlng answers ZERO_RESULTS without
        // falling back to address.
        if (!point.isEmpty())
            found = readPoint(point, &latitude, &longitude) ? lookUp(latitude, longitude) : nullptr;
        else
            found = find(query(request, QStringLiteral("address")));
        return reply(found);
    }
    // Bing accepts any non-empty key. Without one, the body is the not-found Response but the HTTP
    // status is 401.
    if (query(request, QStringLiteral("key")).isEmpty()) {
        WebReply refused = reply(nullptr);
        refused.status = 401;
        return refused;
    }
    const QString path = request.path;
    if (path == QLatin1String("/REST/v1/Locations")) {
        found = find(query(request, QStringLiteral("q")));
    } else if (path.startsWith(QLatin1String("/REST/v1/Locations/"))) {
        double latitude = 0.0, longitude = 0.0;
        // The point follows the path prefix, as in "/REST/v1/Locations/38.5,-121.7". An unreadable
        // point leaves found null and answers Not Found.
        if (readPoint(path.mid(int(qstrlen("/REST/v1/Locations/"))), &latitude, &longitude))
            found = lookUp(latitude, longitude);
    } else {
        return WebReply::error(404, "No such service");
    }
    return reply(found);
}

WebReply GeocodingRoute::reply(const Address* found) const
{
    WebReply reply;
    reply.contentType = "application/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    // Both dialects write coordinates with six decimals; they are formatted only when found is
    // set.
    const QString latitude = found ? QString::number(found->latitude, 'f', 6) : QString();
    const QString longitude = found ? QString::number(found->longitude, 'f', 6) : QString();
    if (m_Dialect == Dialect::Google) {
        xml.writeStartElement(QStringLiteral("GeocodeResponse"));
        // Google signals the outcome only through this status text.
        xml.writeTextElement(QStringLiteral("status"), found ? QStringLiteral("OK") : QStringLiteral("ZERO_RESULTS"));
        if (found) {
            xml.writeStartElement(QStringLiteral("result"));
            xml.writeTextElement(QStringLiteral("formatted_address"), found->formatted);
            xml.writeStartElement(QStringLiteral("geometry"));
            xml.writeStartElement(QStringLiteral("location"));
            xml.writeTextElement(QStringLiteral("lat"), latitude);
            xml.writeTextElement(QStringLiteral("lng"), longitude);
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        }
    } else {
        xml.writeStartElement(QStringLiteral("Response"));
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.microsoft.com/search/local/ws/rest/v1"));
        // Bing's StatusCode in the body is 200 or 404 and is independent of the HTTP status of the
        // reply.
        xml.writeTextElement(QStringLiteral("StatusCode"), found ? QStringLiteral("200") : QStringLiteral("404"));
        xml.writeTextElement(
            QStringLiteral("StatusDescription"), found ? QStringLiteral("OK") : QStringLiteral("Not Found"));
        // The resource set and its Resources element are written even when nothing is found, with
        // EstimatedTotal 0.
        xml.writeStartElement(QStringLiteral("ResourceSets"));
        xml.writeStartElement(QStringLiteral("ResourceSet"));
        xml.writeTextElement(QStringLiteral("EstimatedTotal"), found ? QStringLiteral("1") : QStringLiteral("0"));
        xml.writeStartElement(QStringLiteral("Resources"));
        if (found) {
            xml.writeStartElement(QStringLiteral("Location"));
            xml.writeTextElement(QStringLiteral("Name"), found->formatted);
            xml.writeStartElement(QStringLiteral("Point"));
            xml.writeTextElement(QStringLiteral("Latitude"), latitude);
            xml.writeTextElement(QStringLiteral("Longitude"), longitude);
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("Address"));
            xml.writeTextElement(QStringLiteral("FormattedAddress"), found->formatted);
            xml.writeEndElement();
            xml.writeEndElement();
        }
        // Closes Resources, ResourceSet and ResourceSets; writeEndDocument closes Response, as it
        // closes GeocodeResponse in the Google branch.
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return reply;
}
