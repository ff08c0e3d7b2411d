// Rows of the climate viewer's data table: dates, converted values, flags and tracking ids of one
// station's series.
#include "layers/weather/CDTimeSeriesModel.h"

#include "charts/chartOptions.h"
#include "layers/weather/ClimateUnits.h"
#include "service/DBCDTimeSeriesData.h"

// The ids are stored before setupColumns runs, so the value header already carries the given
// unit's label.
CDTimeSeriesModel::CDTimeSeriesModel(QObject* parent, int dataTypeID, int unitID)
    : RecordTableModel(parent)
    , m_DataTypeID(dataTypeID)
    , m_UnitID(unitID)
{
    setupColumns();
}

void CDTimeSeriesModel::setIDs(int dataTypeID, int unitID)
{
    m_DataTypeID = dataTypeID;
    m_UnitID = unitID;
}

void CDTimeSeriesModel::setupColumns()
{
    setHeaders();
    // m_Initialized makes later calls refresh only the headers and keep the widths. The five
    // widths match the five columns.
    if (!m_Initialized)
        setColumns({120, 140, 100, 100, 100});
    m_Initialized = true;
}

void CDTimeSeriesModel::setHeaders()
{
    const QStringList texts = {QStringLiteral("Measurement DateTime"),
                               QStringLiteral("Value [%1]").arg(ClimateUnits::label(m_UnitID)),
                               QStringLiteral("Measurement\nFlag"), QStringLiteral("Quality\nFlag"),
                               QStringLiteral("DataTrackingID")};
    setHeaderTexts(texts);
    m_HeaderToolTips = texts;
}

void CDTimeSeriesModel::populate(const DBCDTimeSeriesData* series, const chartOptions* range)
{
    setHeaders();
    const std::optional<ClimateUnits::Conversion> conversion = ClimateUnits::conversion(m_UnitID);

    beginResetModel();
    m_Cells.clear();
    // A null series or range still resets the model, which leaves an empty table.
    if (series && range) {
        for (const CDTimeSeriesRecord* record : series->m_Records) {
            // Times are held in milliseconds and compared in seconds, for example 1500000000000 ms
            // becomes 1.5e9 s against m_X0 and m_X1.
            const double seconds = record->MeasurementDateTime / 1000.0;
            if (seconds < range->m_X0 || seconds > range->m_X1)
                continue;
            QVariant value;
            // The missing-value mark is tested first, so it bypasses both the flag check and the
            // conversion.
            if (record->Value == m_MissingValue)
                value = m_MissingValue;
            else if (record->Value != -999999.0 && !record->QualityFlag.contains('M') && conversion)
                value = conversion->apply(record->Value);
            else
                value = QString();
            m_Cells << 0 << record->MeasurementDateTime << value << record->MeasurementFlag << record->QualityFlag
                    << record->DataTrackingID;
        }
    }
    endResetModel();
}

QString CDTimeSeriesModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case DateTimeColumn:
        return dateTimeText(cell);
    case ValueColumn:
        // An empty cell stays empty rather than being formatted as a number.
        return cell.toString().isEmpty() ? QString() : numberText(cell, 4, 12);
    default:
        return cell.toString();
    }
}
