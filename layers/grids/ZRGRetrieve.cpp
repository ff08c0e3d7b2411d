// The rectilinear grid of a grid type on the data service: its description by remote SQL (origin
// on WGS 84, explicit corners, column widths and row heights), its geometry over the area, then
// the values of the area cells in time chunks through GetRectilinearGridDataGZip.
#include "layers/grids/ZRG.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/grids/GridCellIndex.h"
#include "layers/grids/GridDownload.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The columns of the grid-type row.
enum RgTypeColumn {
    RgXll = 0, RgYll = 1, RgCellsize = 2, RgNcols = 3, RgNrows = 4, RgNodata = 5, RgDatumName = 7, RgUnitID = 8,
    RgUnitAbbreviation = 9, RgMultiplier = 10, RgAzimuth = 11, RgDx = 12, RgDy = 13, RgValidValue = 14,
    RgTypeColumns = 15
};

QString rgGridTypeQuery(int gridTypeID)
{
    return QStringLiteral("select xllcorner, yllcorner, cellsize, ncols, nrows, nodata, cs.DatumID, d.Name, u.unitid, "
                          "u.[Abbreviation],")
        + QStringLiteral("unitmultiplier, azimuth, dx, dy, validvalue from Unit as u, GridType, CoordinateSystem as cs, "
                         "HorizontalDatum as d ")
        + QStringLiteral("where GridType.UnitID = u.UnitID and d.DatumId = cs.DatumID and ")
        + QStringLiteral("GridType.CoordinateSystemID = cs.CoordinateSystemID and GridTypeID = ")
        + QString::number(gridTypeID);
}

// Widths or heights from a dx or dy text: one number for every column (row), or at least count
// numbers separated by commas of which the first count are taken. False when a part that is used
// is no number or there are too few parts.
bool rgReadSizes(const QString& text, int count, QList<double>& sizes)
{
    sizes.clear();
    const QStringList parts = text.simplified().split(QLatin1Char(','));
    if (parts.size() == 1) {
        bool ok = false;
        const double size = parts.first().toDouble(&ok);
        if (!ok)
            return false;
        sizes = QVector<double>(count, size).toList();
        return true;
    }
    if (parts.size() < count)
        return false;
    sizes.reserve(count);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        sizes.append(parts.at(i).trimmed().toDouble(&ok));
        if (!ok)
            return false;
    }
    return true;
}

// Four corners from exactly eight numbers, read as latitude-longitude pairs in degrees; none for
// any other count or when a number does not convert.
QList<ZPoint2D> rgReadCorners(const QString& text)
{
    const QStringList tokens =
        text.simplified().split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    if (tokens.size() != 8)
        return {};
    constexpr double radians = M_PI / 180.0;
    QList<ZPoint2D> corners;
    for (int i = 0; i < 4; ++i) {
        bool latitudeOk = false;
        bool longitudeOk = false;
        const double latitude = tokens.at(2 * i).toDouble(&latitudeOk);
        const double longitude = tokens.at(2 * i + 1).toDouble(&longitudeOk);
        if (!latitudeOk || !longitudeOk)
            return {};
        corners.append(ZPoint2D(longitude * radians, latitude * radians));
    }
    return corners;
}

} // namespace

bool ZRG::Retrieve()
{
    const QString projectFile = g_AppData ? g_AppData->m_ProjectFile : QString();
    if (!XUtility::isFileWritable(projectFile)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("Cannot continue. The current file is read-only"), QMessageBox::Ok);
        return false;
    }
    const QStringList rows = XUtility::getContent(rgGridTypeQuery(m_GridTypeID), RgTypeColumns, true);
    if (rows.isEmpty())
        return false;
    DeleteTempRasters();
    readAggregateSum();

    const QStringList fields = rows.first().split(QLatin1Char('\t'));
    const auto number = [&fields](int column) { return fields.value(column).toDouble(); };
    GridData& grid = m_GridData;
    grid.xllcorner = number(RgXll);
    grid.yllcorner = number(RgYll);
    grid.cellsize = number(RgCellsize);
    // Sizes beyond the import's limit are refused before any list is made for them.
    const double ncols = std::trunc(number(RgNcols));
    const double nrows = std::trunc(number(RgNrows));
    if (!(ncols >= 1.0 && nrows >= 1.0 && ncols * nrows <= double(GridData::MaxCells)))
        return false;
    grid.ncols = int(ncols);
    grid.nrows = int(nrows);
    grid.nodata = number(RgNodata);
    grid.unitID = fields.value(RgUnitID).toInt();
    grid.unitAbbreviation = fields.value(RgUnitAbbreviation);
    grid.unitMultiplier = number(RgMultiplier) == 0.0 ? 1.0 : number(RgMultiplier);
    grid.azimuth = number(RgAzimuth);
    m_UnitID = grid.unitID;

    // The origin on WGS 84; a datum the coordinate engine does not know leaves it as it is.
    const QString datum = fields.value(RgDatumName);
    if (datum != QLatin1String("WGE")) {
        double longitude = 0.0;
        double latitude = 0.0;
        if (XUtility::convertGeodeticDatum(grid.yllcorner, grid.xllcorner, datum, &longitude, &latitude,
                                           QStringLiteral("WGE"))
            == 0) {
            grid.xllcorner = longitude;
            grid.yllcorner = latitude;
        }
    }

    m_Corners = rgReadCorners(fields.value(RgValidValue));
    if (grid.cellsize > 0.0) {
        m_ColumnWidths = QVector<double>(grid.ncols, grid.cellsize).toList();
        m_RowHeights = QVector<double>(grid.nrows, grid.cellsize).toList();
    } else if (!rgReadSizes(fields.value(RgDx), grid.ncols, m_ColumnWidths)
               || !rgReadSizes(fields.value(RgDy), grid.nrows, m_RowHeights)) {
        return false;
    }
    totalWidth(true);
    totalHeight(true);
    return retrieveGridData();
}

bool ZRG::retrieveGridData()
{
    // The grid's box in degrees must meet the area box (touching counts).
    const QList<ZPoint2D> gridCorners = corners();
    if (gridCorners.isEmpty())
        return false;
    constexpr double degrees = 180.0 / M_PI;
    double west = gridCorners.first().x * degrees;
    double east = west;
    double south = gridCorners.first().y * degrees;
    double north = south;
    for (const ZPoint2D& corner : gridCorners) {
        west = qMin(west, corner.x * degrees);
        east = qMax(east, corner.x * degrees);
        south = qMin(south, corner.y * degrees);
        north = qMax(north, corner.y * degrees);
    }
    if (m_AreaXMin > east || m_AreaYMin > north || south > m_AreaYMax || west > m_AreaXMax)
        return false;

    buildGridNodes();
    computeCellAreas();
    findAreaCells();
    if (m_CellsInArea.isEmpty())
        return false;

    GridDownload download(GridFamily::Rectilinear, &GridDownload::callRectilinear, *this, m_GridData);
    download.useCellIndex = true;
    download.cellIndex = GridCellIndex::block(m_CellsInArea);
    download.cellCount = m_CellsInArea.size();
    return downloadSpan(download);
}
