// Rows of the GeoTracker water-quality viewer's data table: sample dates, results, qualifiers, units,
// analysis methods and tracking ids of one well's series.
#include "layers/envsites/GTGWQModel.h"

#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "service/DBGTGWQData.h"

GTGWQModel::GTGWQModel(QObject* parent)
    : RecordTableModel(parent)
{
    InitColumns();
}

bool GTGWQModel::InitColumns()
{
    // The guard makes a second call do nothing; the result is always true.
    if (m_Initialized)
        return true;
    setHeaderTexts({QStringLiteral("GWQ Log Date"), QStringLiteral("Test Result"), QStringLiteral("Qualifier"),
                    QStringLiteral("Unit"), QStringLiteral("Analysis Method"), QStringLiteral("DataTrackingID")});
    // Six widths, one per Column value before ColumnCount.
    setColumns({120, 120, 120, 80, 80, 80});
    m_Initialized = true;
    return true;
}

void GTGWQModel::setDefaultColumnKinds()
{
    m_ColumnKinds.clear();
    // Every one of the ColumnCount columns gets kind 5.
    for (int column = 0; column < ColumnCount; ++column)
        m_ColumnKinds << 5;
}

void GTGWQModel::setSeries(const DBGTGWQData* series, const chartOptions* range)
{
    // The series pointer is kept even when the range is null, in which case the table ends up
    // empty.
    m_Series = series;
    beginResetModel();
    m_Cells.clear();
    if (series && range) {
        for (const GTGWQRecord& record : series->m_Records) {
            // Milliseconds are turned into seconds to compare with the range's x ends, and both
            // ends count as inside.
            const double seconds = record.MeasurementDateTime / 1000.0;
            if (seconds < range->m_X0 || seconds > range->m_X1)
                continue;
            // Each row is a leading 0 followed by the six columns in Column order; the order here
            // must match the enum.
            m_Cells << 0 << record.MeasurementDateTime << record.ParValue << record.Qualifier << record.Unit
                    << record.AnalysisMethodCode << record.DataTrackingID;
        }
    }
    endResetModel();
}

bool GTGWQModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    // Every edit is refused, so the table stays read-only.
    return false;
}

QString GTGWQModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case DateColumn:
        // The log time is stored in milliseconds and shown as a date only.
        return XUtility::secondsToDateTime(cell.toDouble() / 1000.0).toString(QStringLiteral("MM/dd/yyyy"));
    case ResultColumn:
        return numberText(cell, 3, 6);
    default:
        return cell.toString();
    }
}
