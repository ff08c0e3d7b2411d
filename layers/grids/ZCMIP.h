#pragma once

#include "layers/grids/ZRM.h"

// The data object of a CMIP climate-projection map: a gridded map of one grid type's daily or
// monthly cell values, fetched for the area and span of the creation dialog through
// GetCMIPGridDataGZip. The window, the cell index, the chunks and the payload are those of the
// square grids (ZRM::retrieveSquareGrid); the grid record keeps the per-cell aggregates and every
// step goes to the project file's "tempRasters" table as it arrives.
//
// The download is here, the project stream in ZCMIPStream.cpp.
class ZCMIP : public ZRM
{
public:
    static constexpr const char* ClassVersion = "1.02";
    static constexpr const char* StreamVersion = "1.03";

    // Class key "ZCMIP", version "1.02", daily steps.
    ZCMIP();
    ~ZCMIP() override;

    // Fetches the grid of m_GridTypeID over the area box and the span: a month of daily steps or
    // a year of monthly steps per request. True when every chunk arrived and a valid value came.
    bool Retrieve() override;

    // --- Project stream (ZCMIPStream.cpp) ---
    // Writes version "1.03": the gridded map's fields in its own order; nodes and areas are
    // computed again on reading.
    void write(QDataStream& out) override;
    // Reads "1.00" to "1.03": grid colour from 1.01, step classes from 1.02, stored nodes and
    // areas before 1.03, whose steps move into "tempRasters". A stream without a grid block
    // downloads the span again.
    void read(QDataStream& in) override;
};
