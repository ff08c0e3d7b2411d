// A web base map: construction from a record, the tile arithmetic of the XYZ
// scheme, quadkeys, URL templates and the choice of the zoom level for the
// view. Fetching lives in ZOSMFetch.cpp, the project stream in ZOSMStream.cpp.
#include "layers/basemaps/ZOSM.h"

#include "app/GAppData.h"
#include "service/OSMData.h"

#include <QNetworkAccessManager>

#include <vtkRenderWindow.h>

#include <cmath>

namespace {
// Cost limit of m_TileCache: every tile goes in with cost 1, so the cache holds at most 50 decoded
// tiles, and QCache drops the least recently used tiles to make room.
constexpr int TileCacheSize = 50;
// Metres per pixel of a 256-pixel tile at zoom 0.
constexpr double MetresPerPixelAtZoom0 = 160000.0;
}

// Shared by every map; while it is false, needsDownload, storeTile and loadStoredTile all skip the
// cache file.
bool ZOSM::s_UseTileStore = false;

ZOSM::ZOSM()
    : m_Network(new QNetworkAccessManager(this))
{
    m_ObjectType = QString::fromLatin1(TypeKey);
    m_Name = m_ObjectType;
    m_Kind = m_ObjectType;
    m_TileCache.setMaxCost(TileCacheSize);
    // Every reply of the map's own manager goes to readTile, both successes and failures, so that
    // each pending quadkey is cleared; the manager is a QObject child of the map and is deleted
    // with it.
    connect(m_Network, &QNetworkAccessManager::finished, this, &ZOSM::readTile);
}

ZOSM::ZOSM(const OSMData& record)
    : ZOSM()
{
    m_MinZoom = record.minZoomLevel;
    m_MaxZoom = record.maxZoomLevel;
    m_Layer = record.Layer;
    m_Opacity = record.Opacity;
    // simplified trims the ends and folds inner whitespace runs into one space before the
    // placeholders are normalised.
    m_UrlTemplate = record.URL.simplified();
    m_UID = record.uid;
    m_Comments = record.comments;
    normalizeUrlTemplate();
}

ZOSM::~ZOSM() = default;

int ZOSM::longitudeToTileX(double longitude, int zoom)
{
    const double n = std::pow(2.0, zoom);
    // Columns count eastwards from -180 and use floor, so points west of -180 give negative
    // columns; longitude 0 at zoom 2 gives 180/360*4 = 2, and +180 gives n, one past the last
    // column.
    return static_cast<int>(std::floor((longitude + 180.0) / 360.0 * n));
}

int ZOSM::latitudeToTileY(double latitude, int zoom)
{
    const double n = std::pow(2.0, zoom);
    const double phi = latitude * M_PI / 180.0;
    // The Mercator ordinate ln(tan φ + sec φ) is mapped from [π, -π] onto [0, n] from north to
    // south; latitude 0 gives (1 - 0)/2*n, so row 1 at zoom 1.
    return static_cast<int>(std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * n));
}

double ZOSM::tileXToLongitude(int x, int zoom)
{
    // The inverse of longitudeToTileX for column edges: at zoom 1, x = 1 gives 0.5*360 - 180 = 0.
    return x / std::pow(2.0, zoom) * 360.0 - 180.0;
}

double ZOSM::tileYToLatitude(int y, int zoom)
{
    const double n = M_PI - 2.0 * M_PI * y / std::pow(2.0, zoom);
    // y = 0 gives atan(sinh π), about 85.05 degrees, the northern limit of the projection, and y =
    // 2^zoom gives the southern limit.
    return 180.0 / M_PI * std::atan(std::sinh(n));
}

bool ZOSM::tileIntersects(int x, int y, int zoom, const QRectF& area)
{
    const double west = tileXToLongitude(x, zoom);
    const double east = tileXToLongitude(x + 1, zoom);
    const double north = tileYToLatitude(y, zoom);
    const double south = tileYToLatitude(y + 1, zoom);
    const double areaWest = area.left();
    const double areaEast = area.left() + area.width();
    const double areaNorth = area.top();
    const double areaSouth = area.top() - area.height();
    // Rows grow southwards, so row y+1 gives the south edge; the two boxes are apart only when one
    // lies wholly beyond the other on one side, so shared edges count as overlap.
    return !(west > areaEast || south > areaNorth || areaWest > east || areaSouth > north);
}

QString ZOSM::tileToQuadkey(int x, int y, int zoom)
{
    QString quadkey;
    // Walks the bits from the highest down; x = 3, y = 1, zoom 2: mask 2 gives digit 1, mask 1
    // gives 1 + 2 = 3, so the quadkey is "13".
    for (int level = zoom; level > 0; --level) {
        const int mask = 1 << (level - 1);
        int digit = 0;
        if (x & mask)
            digit += 1;
        if (y & mask)
            digit += 2;
        quadkey.append(QLatin1Char(static_cast<char>('0' + digit)));
    }
    return quadkey;
}

void ZOSM::quadkeyToTile(const QString& quadkey, int& x, int& y, int& zoom)
{
    x = 0;
    y = 0;
    zoom = quadkey.length();
    for (int i = zoom; i > 0; --i) {
        const int mask = 1 << (i - 1);
        // The first digit sets the highest bit: for "13", i = 2 reads '1' and sets x bit 2, and i
        // = 1 reads '3' and sets bit 1 of both, giving x = 3, y = 1, zoom 2.
        const QChar digit = quadkey.at(zoom - i);
        if (digit == QLatin1Char('1')) {
            x |= mask;
        } else if (digit == QLatin1Char('2')) {
            y |= mask;
        } else if (digit == QLatin1Char('3')) {
            x |= mask;
            y |= mask;
        }
    }
}

void ZOSM::normalizeUrlTemplate()
{
    // Case-sensitive and in this order.
    static const char* const Placeholders[20][2] = {
        { "{K}", "{k}" }, { "{X}", "{x}" }, { "{Y}", "{y}" }, { "{Z}", "{z}" },
        { "%K", "{k}" }, { "%X", "{x}" }, { "%Y", "{y}" }, { "%Z", "{z}" },
        { "%k", "{k}" }, { "%x", "{x}" }, { "%y", "{y}" }, { "%z", "{z}" },
        { "[K]", "{k}" }, { "[X]", "{x}" }, { "[Y]", "{y}" }, { "[Z]", "{z}" },
        { "[k]", "{k}" }, { "[x]", "{x}" }, { "[y]", "{y}" }, { "[z]", "{z}" } };
    // Every entry maps to one of the four lower-case brace forms, and no source is one of those
    // forms, so a later entry cannot rewrite an earlier result.
    for (const auto& placeholder : Placeholders)
        m_UrlTemplate.replace(QLatin1String(placeholder[0]), QLatin1String(placeholder[1]));
}

QString ZOSM::tileUrl(int x, int y, int zoom)
{
    QString url = m_UrlTemplate;
    // All four forms are replaced, so a template may mix a quadkey with x, y and z; a template
    // without placeholders is returned unchanged.
    url.replace(QLatin1String("{k}"), tileToQuadkey(x, y, zoom));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    url.replace(QLatin1String("{z}"), QString::number(zoom));
    return url;
}

bool ZOSM::chooseZoomLevel()
{
    const int previous = m_CurrentZoom;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int width = 0;
    // Without an application or render window, the width and the view width stay 0, so no level
    // passes the strict test and m_MinZoom is used.
    if (g_AppData && g_AppData->m_RenderWindow) {
        width = g_AppData->m_RenderWindow->GetSize()[0];
        g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, false);
    }
    const double viewWidth = xmax - xmin;
    // The fallback when no level qualifies, or when m_MaxZoom is below m_MinZoom and the loop
    // never runs.
    m_CurrentZoom = m_MinZoom;
    for (int zoom = m_MaxZoom; zoom >= m_MinZoom; --zoom) {
        // Picks the deepest level whose ground width for the window, plus 15%, still exceeds the
        // view; for 1000 px and a 1000 m view, zoom 18 gives 0.61*1150 ≈ 702 (too little) and zoom
        // 17 gives 1.22*1150 ≈ 1404, so 17 is chosen.
        if (MetresPerPixelAtZoom0 / std::pow(2.0, zoom) * (width * 1.15) > viewWidth) {
            m_CurrentZoom = zoom;
            break;
        }
    }
    return m_CurrentZoom != previous;
}
