#pragma once

#include "layers/grids/GridFamily.h"

#include <QByteArray>
#include <QDateTime>

class DataService2SoapProxy;
class GridData;
class GridStepStore;
class ServiceCredentials;
class ZObjectData;
class ns1__GridDataRequestParameters;
class xsd__base64Binary;

// The download of a gridded map's span, the one path of every gridded family: the grid request of
// each chunk of the family's plan (GridChunkPlanner) sent once to the family's operation, its payload
// inflated and read (GridPayloadReader), the chunk's steps stored as they arrive in one transaction
// of the project file (GridStepStore), and its aggregates added to the grid record. The progress
// widget counts the chunks when there are more than one, with "Time: %1 to %2" for each.
//
// A failed call or a payload that cannot be inflated or read ends the download; the chunks stored
// before stay, the failed chunk leaves nothing behind. NEXRAD instead tries a chunk whose call
// failed again from its next day.
class GridDownload
{
public:
    // One call of a family's operation with the request parameters and the credentials: true when
    // the service answered; result is the answer's payload (null when it carried none), which lives
    // in the proxy's memory until the calling scope releases it.
    using ServiceCall = bool (*)(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                                 ServiceCredentials& credentials, const xsd__base64Binary*& result);
    static bool callCMIP(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                         ServiceCredentials& credentials, const xsd__base64Binary*& result);
    static bool callNEXRAD(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                           ServiceCredentials& credentials, const xsd__base64Binary*& result);
    static bool callRectilinear(DataService2SoapProxy& proxy, ns1__GridDataRequestParameters* parameters,
                                ServiceCredentials& credentials, const xsd__base64Binary*& result);

    // A download of the object's steps into its grid record; the record's unit multiplier and
    // NODATA must be set (NODATA travels with every request and follows the payloads).
    GridDownload(GridFamily family, ServiceCall call, const ZObjectData& object, GridData& grid);

    // Resets the record's statistics and cell lists to cellCount cells, then fetches the chunks.
    // True when every chunk arrived whole and at least one valid value came. Needs a writable
    // project file.
    bool run();

    // The request.
    int gridTypeID = 0;
    int col0 = 0;           // the window of square grids and CMIP: columns col0 to col1 - 1,
    int col1 = 0;           // rows (from the south) row0 to row1 - 1; 0 for the cell lists of
    int row0 = 0;           // NEXRAD and rectilinear grids
    int row1 = 0;
    bool useCellIndex = false;
    QByteArray cellIndex;   // GridCellIndex::block of the requested cells
    int interval = 0;       // the steps' TimeInterval code
    QDateTime spanStart;
    QDateTime spanEnd;
    int cellCount = 0;      // entries of every per-cell list and every step

private:
    void resetStatistics();
    // Reads the chunk's payload and stores its steps in one transaction; nothing stays of a chunk
    // that fails.
    bool storeChunk(const QByteArray& payload, GridStepStore& steps);

    GridFamily m_Family;
    ServiceCall m_Call;
    const ZObjectData& m_Object;
    GridData& m_Grid;
};
