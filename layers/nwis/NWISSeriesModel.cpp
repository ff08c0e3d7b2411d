// Rows of the NWIS series viewers' data tables: site, statistic,
// measurement time and value of each record in the chart's time range.
#include "layers/nwis/NWISSeriesModel.h"

#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/StatisticCodeName.h"

NWISSeriesModel::NWISSeriesModel(QObject* parent, NWISSeriesExport::Kind kind)
    : RecordTableModel(parent)
    , m_Kind(kind)
{
    // m_Kind is set before this call because the value heading needs the kind's unit.
    InitColumns();
}

std::optional<double> NWISSeriesModel::valueFactor() const
{
    return NWISSeriesExport::unitFactor(m_Kind);
}

void NWISSeriesModel::SetHeaders()
{
    setHeaderTexts({ QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Statistic Code"),
        QStringLiteral("Measurement Date/Time"), QStringLiteral("Measured Value ") + NWISSeriesExport::unitLabel(m_Kind) });
    // The tool tips are a copy of the headings and must be set again whenever the headings change.
    m_HeaderToolTips = m_HeaderTexts;
}

void NWISSeriesModel::InitColumns()
{
    SetHeaders();
    // Later calls only refresh the headings; the widths and column kinds of the first call stay.
    if (m_Initialized)
        return;
    setColumns({ 120, 120, 200, 160, 120 });
    m_Initialized = true;
}

void NWISSeriesModel::setDefaultColumnKinds()
{
    m_ColumnKinds.clear();
    // Every one of the five columns gets the same kind.
    for (int column = 0; column < ColumnCount; ++column)
        m_ColumnKinds << 5;
}

void NWISSeriesModel::AppendSeries(const NWISTimeSeries* series, const chartOptions* options, bool clearFirst)
{
    // The headings are rebuilt on every append so that the unit label matches the factor read
    // next, even after the user changes unit system.
    SetHeaders();
    const std::optional<double> factor = valueFactor();
    // A full model reset is used, not row inserts, because the table may have been cleared first.
    beginResetModel();
    if (clearFirst)
        m_Cells.clear();
    if (series && options) {
        for (const NWISTimeSeriesRecord& record : series->m_Records) {
            const double seconds = XUtility::dateTimeToSeconds(record.m_DateTime);
            if (seconds < options->m_X0 || seconds > options->m_X1)
                continue;
            // Each row takes six cells: a leading 0, then the five columns, with the time in
            // milliseconds. Row 2, for example, starts at cell 12.
            m_Cells << 0 << series->m_SiteID << series->m_SiteName << series->m_StatisticCode << seconds * 1000.0
                    << converted(record.m_Value, factor, series->m_NoDataValue);
        }
    }
    endResetModel();
}

bool NWISSeriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    return false;
}

bool NWISSeriesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A child parent, a negative row, an empty count or a range that runs past the end removes
    // nothing.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    const int width = columnCount() + 1;
    beginRemoveRows(parent, row, row + count - 1);
    // The width includes the leading cell, so row 1 with count 2 erases cells 6 to 17.
    m_Cells.erase(m_Cells.begin() + row * width, m_Cells.begin() + (row + count) * width);
    endRemoveRows();
    return true;
}

QString NWISSeriesModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case StatisticColumn:
        // The statistic column stores the code and shows its name; the sort still sees the stored
        // code.
        return StatisticCodeName(cell.toString());
    case DateTimeColumn:
        return dateTimeText(cell);
    case ValueColumn:
        return numberText(cell, 3, 9);
    default:
        return cell.toString();
    }
}
