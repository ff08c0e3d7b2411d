#pragma once

#include <QDate>
#include <QList>

class GridStepStore;

// The stored steps of a gridded map aggregated over a time window: per cell the sum and the
// average of its valid values, and the number of steps counted.
//
// Steps are visited in date order. A key whose date lies outside the window is skipped without
// reading its step. A step counts when its own date (a day of 0 meaning the last day of its month)
// lies in the window and it holds at least one value per cell; values within 0.001 (relative) of
// NODATA are left out. The first step dated after the window ends the scan, as does a step without
// a valid date. Keys and steps without a date end the scan or are skipped, by the family's rule.
class GridTimeWindow
{
public:
    enum class UndatedRule
    {
        EndsScan,   // a key without a valid date, or a step that cannot be read, ends the scan
        Skipped     // such a key or step is skipped
    };

    // Aggregates the steps of the store over [from, to] for cellCount cells.
    void aggregate(GridStepStore& store, const QDate& from, const QDate& to, int cellCount, double nodata,
                   UndatedRule rule);

    // Per cell: the sum and the average of its valid values, NODATA for a cell without one.
    QList<double> sums;
    QList<double> averages;
    int stepCount = 0;
};
