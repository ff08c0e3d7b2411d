// The grid operations: the values of a grid type's cells over a chunk of dates, made by the demo
// grids' value engine from the request and the grid type's row, as one compressed payload.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/GridValueEngine.h"
#include "devservice/PageWriter.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

// Shared path for the four grid families. It checks the call, reads the GridType row, turns the
// request parameters into an engine request, logs it, and lets GridValueEngine write the values
// into the page. The engine's own error text is sent as a fault.
template <typename Request>
int DevDataService::gridData(const char* operation, GridFamily family, Request* request, xsd__base64Binary*& result)
{
    Faults faults;
    QString requested;
    if (int rc = beginOnDatabase(operation, request, faults, requested))
        return rc;
    const ns1__GridDataRequestParameters* parameters = request->requestParameters;
    // The whole request hangs on requestParameters, so a missing block is a fault, not an empty
    // page.
    if (!parameters)
        return fault(QStringLiteral("%1: no request parameters.").arg(QLatin1String(operation)));

    SqliteConnection db;
    if (!openDatabase(db, requested, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT ncols, nrows, nodata, unitmultiplier FROM GridType WHERE GridTypeID = ?1"));
    st.bind(1, parameters->GridTypeID);
    // An unknown GridTypeID is a fault, so the engine always gets a real grid size.
    if (!st.next())
        return fault(QStringLiteral("Grid type %1 does not exist.").arg(parameters->GridTypeID));
    GridValueEngine::GridType type;
    type.id = parameters->GridTypeID;
    type.columns = st.intValue(0);
    type.rows = st.intValue(1);
    type.nodata = st.doubleValue(2);
    type.multiplier = st.doubleValue(3);

    GridValueEngine::Request grid;
    // A missing date becomes a null QString, and the engine decides what that means.
    grid.startText = parameters->startDateTime ? QString::fromStdString(*parameters->startDateTime) : QString();
    grid.endText = parameters->endDateTime ? QString::fromStdString(*parameters->endDateTime) : QString();
    grid.interval = parameters->Interval;
    grid.col0 = parameters->col0;
    grid.col1 = parameters->col1;
    grid.row0 = parameters->row0;
    grid.row1 = parameters->row1;
    grid.useCellIndex = parameters->useCellIndex;
    // A negative shortPage is passed on unchanged as maxListEntries.
    grid.maxListEntries = faults.shortPage;
    // A missing or empty cellindex gives an empty block.
    const QByteArray block = parameters->cellindex && parameters->cellindex->__ptr
        ? QByteArray(reinterpret_cast<const char*>(parameters->cellindex->__ptr), parameters->cellindex->__size)
        : QByteArray();
    // The block is read against the full cell count, e.g. 10 columns by 20 rows gives 200. It is
    // checked only when useCellIndex is set.
    if (grid.useCellIndex && !GridValueEngine::cellsOfBlock(block, type.columns * type.rows, grid.cellIndex))
        return fault(QStringLiteral("%1: the cell index cannot be read.").arg(QLatin1String(operation)));
    // Square grids and CMIP log their window and cell index as well: "<start> <end> <col0>-<col1>
    // <row0>-<row1> <useCellIndex> <number of indices>".
    QList<int> blockCells;
    // Logged after the checks, so requests that fail above are not recorded. The block is decoded
    // again just for its size, and the log shows -1 when it cannot be read, even with useCellIndex
    // off. Other families log the count from requestedCells instead.
    const QString logged = family == GridFamily::SquareGrid || family == GridFamily::CMIP
        ? QStringLiteral("%1 %2 %3-%4 %5-%6 %7 %8")
              .arg(grid.startText, grid.endText)
              .arg(grid.col0).arg(grid.col1).arg(grid.row0).arg(grid.row1)
              .arg(grid.useCellIndex ? 1 : 0)
              .arg(GridValueEngine::cellsOfBlock(block, type.columns * type.rows, blockCells) ? blockCells.size() : -1)
        : QStringLiteral("%1 %2 %3").arg(grid.startText, grid.endText).arg(GridValueEngine::requestedCells(grid));
    m_Context.requests.append(QLatin1String(operation), logged);

    PageWriter writer;
    QString error;
    // The engine writes into writer and fills error on failure.
    if (!GridValueEngine(family, type).write(grid, writer, error))
        return fault(QStringLiteral("%1: %2").arg(QLatin1String(operation), error));
    if (!faults.omit)
        result = page(writer, faults);
    return SOAP_OK;
}

int DevDataService::GetASCIIGridDataGZip(_ns1__GetASCIIGridDataGZip* request,
                                         _ns1__GetASCIIGridDataGZipResponse& response)
{
    // Each wrapper differs only in its operation name and GridFamily.
    return gridData("GetASCIIGridDataGZip", GridFamily::SquareGrid, request, response.GetASCIIGridDataGZipResult);
}

int DevDataService::GetCMIPGridDataGZip(_ns1__GetCMIPGridDataGZip* request,
                                        _ns1__GetCMIPGridDataGZipResponse& response)
{
    return gridData("GetCMIPGridDataGZip", GridFamily::CMIP, request, response.GetCMIPGridDataGZipResult);
}

int DevDataService::GetNexradStageIVPrecipGridDataGZip(_ns1__GetNexradStageIVPrecipGridDataGZip* request,
                                                       _ns1__GetNexradStageIVPrecipGridDataGZipResponse& response)
{
    return gridData("GetNexradStageIVPrecipGridDataGZip", GridFamily::NEXRAD, request,
                    response.GetNexradStageIVPrecipGridDataGZipResult);
}

int DevDataService::GetRectilinearGridDataGZip(_ns1__GetRectilinearGridDataGZip* request,
                                               _ns1__GetRectilinearGridDataGZipResponse& response)
{
    return gridData("GetRectilinearGridDataGZip", GridFamily::Rectilinear, request,
                    response.GetRectilinearGridDataGZipResult);
}
