// Rows of the GeoTracker groundwater-level viewer's data table: measurement dates, elevations and
// depths, well activity, datum, ground surface, riser, survey dates and tracking ids of one well.
#include "layers/envsites/GTGWLModel.h"

#include "app/UnitFactor.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "service/DBGTGWLElevationData.h"

GTGWLModel::GTGWLModel(QObject* parent)
    : RecordTableModel(parent)
{
    setupColumns();
}

QStringList GTGWLModel::headerTexts()
{
    // The same suffix goes on all four length headers, so they name the unit that populate
    // converts the cells into.
    const QString unit = metricUser() ? QStringLiteral("[m]") : QStringLiteral("[ft]");
    return { QStringLiteral("GWL Measurement Date"), QStringLiteral("GWL Elevation ") + unit,
        QStringLiteral("Depth (RP to GWL) ") + unit, QStringLiteral("Well Activity"), QStringLiteral("GS Datum"),
        QStringLiteral("GS Elevation ") + unit, QStringLiteral("Riser height ") + unit,
        QStringLiteral("GS Survey Date"), QStringLiteral("DataTrackingID") };
}

// Returns an empty optional when UnitFactor has no factor for this unit; the cells then go through
// converted with no factor.
std::optional<double> GTGWLModel::unitFactor(int lengthUnitID)
{
    return UnitFactor::length(lengthUnitID);
}

void GTGWLModel::setupColumns()
{
    // Header texts are set on every call so a change of the user's unit system shows; widths are
    // set only on the first call, guarded by m_Initialized.
    setHeaderTexts(headerTexts());
    if (m_Initialized)
        return;
    setColumns({ 120, 140, 140, 100, 100, 140, 100, 100, 100 });
    m_Initialized = true;
}

void GTGWLModel::setDefaultColumnKinds()
{
    // Every one of the ColumnCount columns gets kind 5.
    m_ColumnKinds.clear();
    for (int column = 0; column < ColumnCount; ++column)
        m_ColumnKinds << 5;
}

void GTGWLModel::populate(const DBGTGWLElevationData* series, const chartOptions* options)
{
    setHeaderTexts(headerTexts());
    m_Series = series;
    // The factor is looked up once per series; a null series gives no factor.
    const std::optional<double> factor = series ? unitFactor(series->m_LengthUnitID) : std::optional<double>();
    // The reset brackets the clearing and refilling, so attached views and proxies drop every old
    // row at once.
    beginResetModel();
    m_Cells.clear();
    if (series && options) {
        for (const GTGWLElevationRecord& record : series->m_Records) {
            // Record times are in milliseconds and the options' range is in seconds:
            // 1,600,000,000,000 ms becomes 1,600,000,000 s; a time equal to m_X0 or m_X1 is kept.
            const double seconds = record.MeasurementDateTime / 1000.0;
            if (seconds < options->m_X0 || seconds > options->m_X1)
                continue;
            // Each row is a leading 0 followed by the nine columns in Column order, the four
            // lengths passed through converted with the factor; the order here must match the
            // enum.
            m_Cells << 0 << record.MeasurementDateTime << converted(record.GWElevation, factor)
                    << converted(record.DTW, factor) << record.WellActivity << record.VerticalDatum
                    << converted(record.GSElevation, factor) << converted(record.RiserHeight, factor)
                    << record.SurveyDate << record.DataTrackingID;
        }
    }
    endResetModel();
}

bool GTGWLModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    // Every edit is refused, so the table stays read-only.
    return false;
}

QString GTGWLModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case DateColumn:
        return dateTimeText(cell);
    case SurveyDateColumn:
        // Survey dates are stored in milliseconds like the measurement dates and are shown as
        // dates only.
        return XUtility::secondsToDateTime(cell.toDouble() / 1000.0).toString(QStringLiteral("MM/dd/yyyy"));
    case ElevationColumn:
    case DepthColumn:
    case GSElevationColumn:
    case RiserColumn:
        // A cell without a value stays empty; any other length shows two decimals, so 12.3456
        // becomes "12.35".
        return cell.isValid() ? QStringLiteral("%1").arg(XUtility::roundToDecimals(cell.toDouble(), 2), 0, 'f', 2)
                              : QString();
    default:
        // Activity, datum and tracking id are shown as their plain text.
        return cell.toString();
    }
}
