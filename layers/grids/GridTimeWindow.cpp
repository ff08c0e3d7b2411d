/*
 * Sums and averages, per cell, the values of a gridded map's stored steps whose dates fall in a
 * window. The steps are read one at a time from a GridStepStore, in the date order of their keys.
 * A key that carries date parts is screened by its key date before its step is loaded. Each loaded
 * step is then judged by its own date, and its valid values are added to per-cell running totals
 * that become the result lists at the end.
 */
#include "layers/grids/GridTimeWindow.h"

#include "app/XUtility.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"

#include <QVector>

namespace {

// The date a step stands for: a day of 0 or less is the last day of its month; invalid without a
// year or with a month outside 1-12.
QDate gridStepDate(const GridResult& step)
{
    if (step.year <= 0 || step.month < 1 || step.month > 12)
        return QDate();
    const QDate first(step.year, step.month, 1);
    return step.day <= 0 ? first.addMonths(1).addDays(-1) : QDate(step.year, step.month, step.day);
}

} // namespace

void GridTimeWindow::aggregate(GridStepStore& store, const QDate& from, const QDate& to, int cellCount,
                               double nodata, UndatedRule rule)
{
    sums.clear();
    averages.clear();
    stepCount = 0;
    // A negative cell count counts as 0 cells, which gives empty lists.
    const int cells = qMax(0, cellCount);
    QVector<double> cellSums(cells, 0.0);
    QVector<int> cellCounts(cells, 0);

    for (const QString& key : store.keys()) {
        // A key with fewer than four "_" skips the key test and is judged only by its loaded
        // step's date.
        if (key.count(QLatin1Char('_')) >= 4) {
            int year, month, day, hour;
            if (!GridStepStore::keyDate(key, year, month, day, hour)) {
                if (rule == UndatedRule::EndsScan)
                    break;
                continue;
            }
            const QDate keyDate(year, month, qMax(day, 1));
            if (keyDate < from || keyDate > to)
                continue;
        }
        GridResult step;
        // Under EndsScan an unreadable step is kept; its zeroed year gives an invalid date, and
        // the scan ends on the next test.
        if (!store.load(key, step) && rule == UndatedRule::Skipped)
            continue;
        const QDate date = gridStepDate(step);
        // Keys come in date order, so once one step lies past the window the later ones would too.
        if (!date.isValid() || date > to)
            break;
        // A step with fewer values than cells is passed over and not counted.
        if (date < from || step.values.size() < cells)
            continue;
        ++stepCount;
        for (int i = 0; i < cells; ++i) {
            const double value = step.values.at(i);
            if (!XUtility::isNearlyEqual(value, nodata, 0.001)) {
                cellSums[i] += value;
                ++cellCounts[i];
            }
        }
    }

    sums.reserve(cells);
    averages.reserve(cells);
    for (int i = 0; i < cells; ++i) {
        // Example: a cell with 2 and 4 in two counted steps gets sum 6 and average 3; a cell with
        // no valid value gets NODATA in both lists.
        const bool empty = cellCounts[i] < 1;
        sums.append(empty ? nodata : cellSums[i]);
        averages.append(empty ? nodata : cellSums[i] / cellCounts[i]);
    }
}
