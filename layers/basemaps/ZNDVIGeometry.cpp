// The vegetation-index scene grid: cell centres and corners, the cell under a map point, the cells
// of a region, and the request of a scene's values through GetNDVIGridDataGZip. Regions and map
// points are taken into the grid's own UTM zone, so that a region across a zone line finds the cells
// it covers.
#include "layers/basemaps/ZNDVI.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "platform/GeodeticEngine.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "soapDataService2SoapProxy.h"

#include <QDataStream>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

const QString kNdviDatum = QStringLiteral("WGE");

// The scene grid row of the cell query: corner, cell sizes, size, zone, hemisphere and projection.
struct NdviSceneGrid
{
    NDVIGridData grid;
    int projectionID = 0;
};

bool readNdviSceneGrid(const QString& sceneID, NdviSceneGrid& scene)
{
    const QStringList rows = XUtility::getContent(
        QStringLiteral("select top 1  xllcorner, yllcorner, xcellsize, ycellsize, ncols, nrows, c.ZoneNumber, "
                       "\t\tc.Hemisphere, c.ProjectionID FROM Image, CoordinateSystem as c where "
                       "image.CoordinateSystemID = c.CoordinateSystemId and SceneID = %1")
            .arg(XUtility::sqlString(sceneID.simplified())),
        9, true);
    if (rows.isEmpty())
        return false;
    const QStringList parts = rows.first().split(QLatin1Char('\t'));
    if (parts.size() < 9)
        return false;
    scene.grid.readSceneFields(parts, 0);
    scene.projectionID = parts.at(8).toInt();
    return true;
}

// A point in degrees (fromType Geographic) or map coordinates (Mercator) as easting and northing in
// the grid's zone and hemisphere; the outputs are 0 when the status is not.
int ndviToGridZone(GeodeticEngine::CoordinateType fromType, double x, double y, const NDVIGridData& grid,
                   double* easting, double* northing)
{
    GeodeticEngine::Position in;
    in.x = x;
    in.y = y;
    GeodeticEngine::Position out;
    const int status = GeodeticEngine::convertToUtmZone(fromType, kNdviDatum, in, kNdviDatum, grid.zoneNumber,
                                                        grid.hemisphereCode(), &out);
    *easting = out.x;
    *northing = out.y;
    return status;
}

} // namespace

ZPoint2D ZNDVI::cellCentre(int cellIndex) const
{
    const NDVIGridData& grid = m_Grid;
    const int column = grid.ncols > 0 ? cellIndex % grid.ncols : 0;
    const int row = grid.ncols > 0 ? (cellIndex - column) / grid.ncols : 0;
    const double x = (column + 0.5) * grid.xcellsize + grid.xllcorner;
    const double y = grid.top() - (row + 0.5) * grid.ycellsize;
    double latitude = 0.0;
    double longitude = 0.0;
    XUtility::utmToGeodetic(x, y, grid.hemisphereCode(), grid.zoneNumber, kNdviDatum, &latitude, &longitude,
                            kNdviDatum);
    return ZPoint2D(longitude, latitude);
}

QList<ZPoint2D> ZNDVI::cellCorners(int cellIndex) const
{
    const NDVIGridData& grid = m_Grid;
    if (grid.ncols <= 0)
        return {};
    const int column = cellIndex % grid.ncols;
    const int row = (cellIndex - column) / grid.ncols;
    const double left = column * grid.xcellsize + grid.xllcorner;
    const double right = left + grid.xcellsize;
    const double upper = grid.top() - row * grid.ycellsize;
    const double lower = upper - grid.ycellsize;
    const double corners[4][2] = { { left, upper }, { left, lower }, { right, lower }, { right, upper } };
    QList<ZPoint2D> points;
    for (const auto& corner : corners) {
        ZPoint2D point;
        if (XUtility::utmToMercator(corner[0], corner[1], grid.zoneNumber, grid.hemisphereCode(), kNdviDatum, &point.x,
                                    &point.y, kNdviDatum)
            != 0)
            return {};
        points.append(point);
    }
    return points;
}

void ZNDVI::buildRegionCellCorners()
{
    const NDVIGridData& grid = m_Grid;
    m_RegionCellCorners.clear();
    if (grid.cellIndices.isEmpty() || grid.ncols <= 0)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The map coordinates of the grid node at the top-left corner of cell (column, row); NaN when the
    // conversion fails.
    const auto convertNode = [&grid, nan](qint64 column, qint64 row, double* x, double* y) {
        const double easting = column * grid.xcellsize + grid.xllcorner;
        const double northing = grid.top() - row * grid.ycellsize;
        if (XUtility::utmToMercator(easting, northing, grid.zoneNumber, grid.hemisphereCode(), kNdviDatum, x, y,
                                    kNdviDatum)
            != 0) {
            *x = nan;
            *y = nan;
        }
    };
    int col0 = INT_MAX, col1 = -1, row0 = INT_MAX, row1 = -1;
    for (int index : grid.cellIndices) {
        const int column = index % grid.ncols;
        const int row = index / grid.ncols;
        col0 = qMin(col0, column);
        col1 = qMax(col1, column);
        row0 = qMin(row0, row);
        row1 = qMax(row1, row);
    }
    const int cells = grid.cellIndices.size();
    m_RegionCellCorners.resize(8 * cells);
    double* out = m_RegionCellCorners.data();
    // Each cell takes four corners in the order of cellCorners: top-left, bottom-left, bottom-right,
    // top-right, as node offsets (column, row).
    const int cornerOffsets[4][2] = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } };
    const qint64 nodeColumns = qint64(col1) - col0 + 2;
    const qint64 nodeRows = qint64(row1) - row0 + 2;
    if (nodeColumns * nodeRows > 4 * qint64(cells)) {
        // Cells far apart (a region along a diagonal, or a damaged cell index): the nodes of their
        // whole spread would cost more than the cells' own corners, so each cell converts its own.
        for (int index : grid.cellIndices) {
            const int column = index % grid.ncols;
            const int row = index / grid.ncols;
            for (const auto& offset : cornerOffsets) {
                convertNode(qint64(column) + offset[0], qint64(row) + offset[1], out, out + 1);
                out += 2;
            }
        }
        return;
    }
    // Neighbouring cells share corners: the corner nodes of the cells' window are converted once.
    QVector<double> nodes(int(2 * nodeColumns * nodeRows), nan);
    for (int r = 0; r < nodeRows; ++r) {
        for (int c = 0; c < nodeColumns; ++c)
            convertNode(qint64(col0) + c, qint64(row0) + r, &nodes[2 * (r * nodeColumns + c)],
                        &nodes[2 * (r * nodeColumns + c) + 1]);
    }
    for (int index : grid.cellIndices) {
        const int c = index % grid.ncols - col0;
        const int r = index / grid.ncols - row0;
        for (const auto& offset : cornerOffsets) {
            const qint64 node = (r + offset[1]) * nodeColumns + c + offset[0];
            *out++ = nodes.at(int(2 * node));
            *out++ = nodes.at(int(2 * node + 1));
        }
    }
}

bool ZNDVI::cellAt(double x, double y, int* column, int* row) const
{
    const NDVIGridData& grid = m_Grid;
    double easting = 0.0, northing = 0.0;
    if (ndviToGridZone(GeodeticEngine::Mercator, x, y, grid, &easting, &northing) != 0)
        return false;
    if (grid.xcellsize <= 0.0 || grid.ycellsize <= 0.0)
        return false;
    const double c = std::floor((easting - grid.xllcorner) / grid.xcellsize);
    const double r = std::floor((grid.top() - northing) / grid.ycellsize);
    if (!(c >= 0.0 && c < grid.ncols && r >= 0.0 && r < grid.nrows))
        return false;
    *column = int(c);
    *row = int(r);
    return true;
}

QList<ZPoint2D> ZNDVI::boundingCorners(const ZPolygon2D& polygon)
{
    ZPoint2D lower(DBL_MAX, DBL_MAX);
    ZPoint2D upper(-DBL_MAX, -DBL_MAX);
    for (const ZPoint2D& point : polygon.m_Points) {
        lower.x = qMin(lower.x, point.x);
        lower.y = qMin(lower.y, point.y);
        upper.x = qMax(upper.x, point.x);
        upper.y = qMax(upper.y, point.y);
    }
    return { lower, upper };
}

QVector<int> ZNDVI::cellsInRegion(const QString& sceneID, const ZPolygon2D& region)
{
    NdviSceneGrid scene;
    if (!readNdviSceneGrid(sceneID, scene))
        return {};
    if (scene.projectionID != 1) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("The image %1 is not supported as it is not given in the UTM system.")
                             .arg(sceneID),
                         QMessageBox::Ok);
        return {};
    }
    const NDVIGridData& grid = scene.grid;
    ZPolygon2D utm = region;
    for (ZPoint2D& point : utm.m_Points) {
        double easting = 0.0, northing = 0.0;
        ndviToGridZone(GeodeticEngine::Geographic, point.x, point.y, grid, &easting, &northing);
        point = ZPoint2D(easting, northing);
    }
    const QList<ZPoint2D> box = boundingCorners(utm);
    const double xmin = box.at(0).x, ymin = box.at(0).y, xmax = box.at(1).x, ymax = box.at(1).y;
    QVector<int> cells;
    if (utm.m_Points.isEmpty() || grid.xcellsize <= 0.0 || grid.ycellsize <= 0.0 || grid.ncols <= 0)
        return cells;
    // Only the columns whose centres may lie inside the box, c + 0.5 within [(xmin - xll) / w,
    // (xmax - xll) / w], with one column to spare on either side for rounding; the test below decides.
    const auto columnWithin = [&grid](double column) {
        return std::isfinite(column) ? int(qBound(-1.0, column, double(grid.ncols))) : -1;
    };
    const int firstColumn = qMax(0, columnWithin(std::ceil((xmin - grid.xllcorner) / grid.xcellsize - 0.5) - 1.0));
    const int lastColumn =
        qMin(grid.ncols - 1, columnWithin(std::floor((xmax - grid.xllcorner) / grid.xcellsize - 0.5) + 1.0));
    const double top = grid.top();
    for (int r = 0; r < grid.nrows; ++r) {
        const double y = top - (r + 0.5) * grid.ycellsize;
        if (y > ymax)
            continue;
        if (y < ymin)
            break;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const double x = (c + 0.5) * grid.xcellsize + grid.xllcorner;
            if (xmin <= x && x <= xmax && XUtility::isPointInPolygon(utm, ZPoint2D(x, y)))
                cells.append(r * grid.ncols + c);
        }
    }
    return cells;
}

QVector<double> ZNDVI::requestSceneValues(const QString& sceneID, const ZPolygon2D& region, bool* ok)
{
    *ok = true;
    if (region.m_Points.isEmpty())
        return {};
    const QVector<int> cells = cellsInRegion(sceneID, region);
    if (cells.isEmpty())
        return {};
    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out.setByteOrder(QDataStream::LittleEndian);
        for (int cell : cells)
            out << qint32(cell);
    }
    QByteArray compressed(1024, '\0');
    if (!XUtility::deflater(plain, compressed)) {
        *ok = false;
        return {};
    }

    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    std::string scene = sceneID.toStdString();
    xsd__base64Binary cellBlock;
    cellBlock.__ptr = reinterpret_cast<unsigned char*>(compressed.data());
    cellBlock.__size = compressed.size();
    ns1__NDVIGridDataRequestParameters parameters;
    parameters.SceneID = &scene;
    parameters.DataType = m_ImageTypeID;
    parameters.cells = &cellBlock;
    _ns1__GetNDVIGridDataGZip request;
    request.requestParameters = &parameters;
    credentials.fill(request);
    QByteArray payload;
    {
        ServiceCallScope scope(proxy);
        _ns1__GetNDVIGridDataGZipResponse response;
        if (proxy.GetNDVIGridDataGZip(&request, response) != SOAP_OK || !response.GetNDVIGridDataGZipResult
            || !XUtility::inflater(*response.GetNDVIGridDataGZipResult, payload)) {
            *ok = false;
            return {};
        }
    }
    return readScenePayload(payload, &m_Grid.version);
}

QVector<double> ZNDVI::readScenePayload(const QByteArray& payload, double* version)
{
    QDataStream in(payload);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    in >> *version >> count;
    QVector<double> values;
    // The count is the payload's claim: only the values that are there are read.
    values.reserve(qBound(0, count, payload.size() / 2));
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint16 value = 0;
        in >> value;
        if (in.status() == QDataStream::Ok)
            values.append(double(value));
    }
    return values;
}
