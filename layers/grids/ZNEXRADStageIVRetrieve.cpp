// The NEXRAD Stage IV download: the HRAP grid type by remote SQL, the cells of the area (made once
// per object), then the chunks of the span through GetNexradStageIVPrecipGridDataGZip, each chunk's
// steps stored in "tempRasters" as they arrive.
#include "layers/grids/ZNEXRADStageIV.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/grids/GridDownload.h"

bool ZNEXRADStageIV::Retrieve()
{
    const QString projectFile = g_AppData ? g_AppData->m_ProjectFile : QString();
    if (!XUtility::isFileWritable(projectFile)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("Cannot continue. The current file is read-only"), QMessageBox::Ok);
        return false;
    }
    if (m_AreaPolygon.m_Points.size() < 3)
        return false;
    const QStringList rows = XUtility::getContent(
        QStringLiteral("select xllcorner, yllcorner, cellsize, ncols, nrows, cs.DatumID, nodata, unitid, "
                       "unitmultiplier from GridType, CoordinateSystem as cs where GridType.CoordinateSystemID = "
                       "cs.CoordinateSystemID and GridTypeID = ")
            + QString::number(m_GridTypeID),
        9, true);
    if (rows.isEmpty())
        return false;
    DeleteTempRasters();
    readAggregateSum();

    // The datum of the row is not used: the HRAP grid has its own sphere.
    const QStringList fields = rows.first().split(QLatin1Char('\t'));
    GridData& grid = m_GridData;
    grid.xllcorner = fields.value(0).toDouble();
    grid.yllcorner = fields.value(1).toDouble();
    grid.cellsize = fields.value(2).toDouble();
    grid.ncols = int(fields.value(3).toDouble());
    grid.nrows = int(fields.value(4).toDouble());
    grid.nodata = fields.value(6).toDouble();
    grid.unitID = fields.value(7).toInt();
    grid.unitMultiplier = fields.value(8).toDouble() == 0.0 ? 1.0 : fields.value(8).toDouble();
    grid.unitAbbreviation = XUtility::getScalar(QStringLiteral("select [Abbreviation] from [Unit] where UnitID = ")
                                                + QString::number(grid.unitID));
    m_UnitID = grid.unitID;

    if (m_CornerPoints.isEmpty() || m_CellCount == 0 || m_CellIndexBlock.isEmpty()) {
        buildCellGeometry();
        if (m_CellCount == 0)
            return false;
    }

    GridDownload download(GridFamily::NEXRAD, &GridDownload::callNEXRAD, *this, grid);
    download.useCellIndex = true;
    download.cellIndex = m_CellIndexBlock;
    download.cellCount = m_CellCount;
    return downloadSpan(download);
}
