#pragma once

#include <QDate>

// The dates for which the data service holds grids of a grid type: the grid type's AvailableData
// flags (the reporting intervals, bits of the TimeInterval codes) and the first and last date of
// its rows in the Grid table. The gridded-map data object and its creation dialog both ask.
class GridAvailableRange
{
public:
    GridAvailableRange() = delete;

    // The AvailableData flags of the grid type; 0 when the service answers none.
    static int availableData(int gridTypeID);
    // The first and last date of the grid type's rows (a missing month read as January, a month
    // above 12 as December, a missing day as the 1st), widened to whole years when the flags hold
    // the annual bit, else to whole months when they hold the monthly bit. False, with both dates
    // unchanged, when the service answers no row or no two valid dates.
    static bool dates(int gridTypeID, int flags, QDate& first, QDate& last);
};
