// The download of a square longitude/latitude grid: the grid type's description by remote SQL, its
// corners on the WGS 84 datum, the window of cells over the area box and the cells inside the area
// polygon, then the chunks of the span through the family's operation (GetASCIIGridDataGZip for the
// gridded map, GetCMIPGridDataGZip for climate projections); and the grid type's available-data range.
#include "layers/grids/ZRM.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/grids/GridAvailableRange.h"
#include "layers/grids/GridCellIndex.h"
#include "layers/grids/GridDownload.h"

#include <cmath>

namespace {

// The grid type's row as the download reads it.
struct SquareGridType
{
    double xll = 0.0;
    double yll = 0.0;
    double cellsize = 0.0;
    double ncols = 0.0;
    double nrows = 0.0;
    int datumID = 0;
    double nodata = -9999.0;
    int unitID = 0;
    double multiplier = 1.0;
};

// The grid type's row; the gridded map's query also asks for the shift of its corners, the CMIP
// query has nine columns.
bool readSquareGridType(int gridTypeID, bool withShift, SquareGridType& type)
{
    const QStringList rows = XUtility::getContent(
        QStringLiteral("select xllcorner, yllcorner, cellsize, ncols, nrows, cs.DatumID, nodata, unitid, "
                       "unitmultiplier")
            + (withShift ? QStringLiteral(", shift") : QString())
            + QStringLiteral(" from GridType, CoordinateSystem as cs where GridType.CoordinateSystemID "
                             "= cs.CoordinateSystemID and GridTypeID = ")
            + QString::number(gridTypeID),
        withShift ? 10 : 9, true);
    if (rows.isEmpty())
        return false;
    const QStringList fields = rows.first().split(QLatin1Char('\t'));
    const auto number = [&fields](int i) { return fields.value(i).toDouble(); };
    const double shift = withShift ? number(9) : 0.0;
    type.xll = number(0) + shift;
    type.yll = number(1) + shift;
    type.cellsize = number(2);
    type.ncols = number(3);
    type.nrows = number(4);
    type.datumID = fields.value(5).toInt();
    type.nodata = number(6);
    type.unitID = fields.value(7).toInt();
    type.multiplier = number(8) == 0.0 ? 1.0 : number(8);
    return true;
}

} // namespace

bool ZRM::Retrieve()
{
    return retrieveSquareGrid(GridFamily::SquareGrid);
}

bool ZRM::retrieveSquareGrid(GridFamily family)
{
    const QString projectFile = g_AppData ? g_AppData->m_ProjectFile : QString();
    if (!XUtility::isFileWritable(projectFile)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("Cannot continue. The current file is read-only"), QMessageBox::Ok);
        return false;
    }
    SquareGridType type;
    const bool cmip = family == GridFamily::CMIP;
    if (!readSquareGridType(m_GridTypeID, !cmip, type))
        return false;
    DeleteTempRasters();
    readAggregateSum();

    GridData& grid = m_GridData;
    grid.unitAbbreviation = XUtility::getScalar(QStringLiteral("select [Abbreviation] from [Unit] where UnitID = ")
                                                + QString::number(type.unitID));
    grid.unitID = type.unitID;
    m_UnitID = type.unitID;
    grid.unitMultiplier = type.multiplier;
    grid.nodata = type.nodata;

    int col0 = 0;
    int row0 = 0;
    int col1 = int(type.ncols);
    int row1 = int(type.nrows);
    double cellsize = type.cellsize;
    if (cellsize <= 0.0)
        return false;

    // The corners on the map's datum; a datum the coordinate engine does not know leaves them as
    // they are.
    double xll = type.xll;
    double yll = type.yll;
    double xmax = type.ncols * cellsize + xll;
    double ymax = type.nrows * cellsize + yll;
    const QString datum = XUtility::getScalar(QStringLiteral("select [Name] from HorizontalDatum where DatumID = ")
                                              + QString::number(type.datumID));
    if (datum != QLatin1String("WGE")) {
        double west, south, east, north;
        if (XUtility::convertGeodeticDatum(yll, xll, datum, &west, &south, QStringLiteral("WGE")) == 0
            && XUtility::convertGeodeticDatum(ymax, xmax, datum, &east, &north, QStringLiteral("WGE")) == 0) {
            xll = west;
            yll = south;
            xmax = east;
            ymax = north;
            cellsize = ((ymax - yll) / type.nrows + (xmax - xll) / type.ncols) * 0.5;
        }
    }
    if (m_AreaXMin > xmax || m_AreaYMin > ymax || yll > m_AreaYMax || xll > m_AreaXMax)
        return false;

    if (m_AreaXMin > xll)
        col0 = int(std::floor((m_AreaXMin - xll) / cellsize));
    if (m_AreaYMin > yll)
        row0 = int(std::floor((m_AreaYMin - yll) / cellsize));
    if (xmax > m_AreaXMax)
        col1 = int(std::ceil((m_AreaXMax - xll) / cellsize));
    if (ymax > m_AreaYMax)
        row1 = int(std::ceil((m_AreaYMax - yll) / cellsize));
    const double clippedXll = col0 * cellsize + xll;
    const double clippedYll = row0 * cellsize + yll;
    const int columns = col1 - col0;
    const int rows = row1 - row0;

    // The cells whose centres lie inside the area polygon.
    QList<int> inside;
    const bool useCellIndex = m_AreaPolygon.m_Points.size() > 3;
    if (useCellIndex) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const ZPoint2D centre(clippedXll + c * cellsize + cellsize / 2,
                                      clippedYll + r * cellsize + cellsize / 2);
                if (XUtility::isPointInPolygon(m_AreaPolygon, centre))
                    inside.append(r * columns + c);
            }
        }
    }

    grid.xllcorner = clippedXll;
    grid.yllcorner = clippedYll;
    grid.cellsize = cellsize;
    grid.ncols = qMax(0, columns);
    grid.nrows = qMax(0, rows);
    GridDownload download(family, cmip ? &GridDownload::callCMIP : &GridDownload::callASCII, *this, grid);
    download.col0 = col0;
    download.col1 = col1;
    download.row0 = row0;
    download.row1 = row1;
    download.useCellIndex = useCellIndex;
    download.cellIndex = GridCellIndex::block(inside);
    download.cellCount = cellCount();
    const bool complete = downloadSpan(download);
    buildGridNodes();
    computeCellAreas();
    return complete;
}

bool ZRM::downloadSpan(GridDownload& download)
{
    download.gridTypeID = m_GridTypeID;
    download.interval = m_Interval;
    download.spanStart = m_ObservationStart;
    download.spanEnd = m_ObservationEnd;
    const bool complete = download.run();
    completeClassifications();
    return complete;
}

void ZRM::getAvailableDataRange(QDate& first, QDate& last, int gridTypeID)
{
    GridAvailableRange::dates(gridTypeID, GridAvailableRange::availableData(gridTypeID), first, last);
}
