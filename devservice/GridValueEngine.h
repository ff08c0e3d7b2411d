#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "layers/grids/GridFamily.h"

class PageWriter;

// The values of the demo grids and the payloads of the grid operations made from them. No value
// is stored: a cell's value at a step is a fixed function of grid type, cell index and date, and a
// few cells (index modulo 29 equal to 5) hold NODATA at every step.
//
// A request names its steps by the chunk's first and last date ("yyyy.MMdd", or "yyyy.MM" for a
// whole month) and its interval (hourly, six-hourly, daily, monthly, annual; 0 the square grids'
// own monthly steps). A family's payload carries steps no finer than its form holds (months for
// square grids, days for CMIP). Square grids and CMIP answer a window of the grid type (its cells
// outside the requested cell index are NODATA); NEXRAD and rectilinear grids answer the listed
// cells of the whole grid, in the order of the list. The service sends values multiplied by the
// grid type's unit multiplier; NODATA stays as it is.
class GridValueEngine
{
public:
    struct GridType
    {
        int id = 0;
        int columns = 0;
        int rows = 0;
        double nodata = -9999.0;
        double multiplier = 1.0;
    };

    struct Request
    {
        QString startText;
        QString endText;
        int interval = 0;
        int col0 = 0;
        int col1 = 0;
        int row0 = 0;
        int row1 = 0;
        bool useCellIndex = false;
        QList<int> cellIndex;
        int maxListEntries = -1;   // the "short" fault: lists hold at most this many entries
    };

    GridValueEngine(GridFamily family, const GridType& type);

    // A cell's value at a step, in display units; cells whose index modulo 29 is 5 have none.
    static double value(int gridTypeID, int cell, int year, int month, int day, int hour);
    static bool isNoDataCell(int cell);
    // The cell indices of a gzip cell-index block; false for a damaged block or one longer than
    // maxCells indices.
    static bool cellsOfBlock(const QByteArray& block, int maxCells, QList<int>& cells);

    // Writes the payload of the request; false, with the reason, for a request that names no
    // valid dates, interval, window or cells, or asks for too many values.
    bool write(const Request& request, PageWriter& page, QString& error) const;
    // The number of cells the request asks for: its cell index, or its whole window.
    static int requestedCells(const Request& request);

private:
    struct Step
    {
        int year;
        int month;
        int day;
        int hour;
    };
    struct Cell
    {
        int index;          // in the whole grid
        bool requested;
    };

    bool steps(const Request& request, QList<Step>& steps, QString& error) const;
    bool cells(const Request& request, QList<Cell>& cells, QString& error) const;
    double serviceValue(const Cell& cell, const Step& step) const;

    GridFamily m_Family;
    GridType m_Type;
};
