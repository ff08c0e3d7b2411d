#pragma once

#include <QString>

// One grid type of the current project, named after the SQL columns that fill it.
class GridTypeRecord
{
public:
    GridTypeRecord();
    virtual ~GridTypeRecord();

    int GridTypeID = 0;
    int ncols = 0;
    int nrows = 0;
    int unitid = 0;
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    double cellsize = 0.0;
    double nodata = 0.0;
    QString Name;
    QString Description;
    double unitmultiplier = 0.0;
    int coordinateSystemID = 0;
    int AvailableData = 0;
    int AggregateSum = 0;
    QString DataTypeID;
};
