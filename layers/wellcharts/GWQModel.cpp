// The groundwater-quality record table: rows of one analyte's results at one well, their display
// texts, and the dubious flag written back to the SampleResult table.
#include "layers/wellcharts/GWQModel.h"

#include "app/UnitFactor.h"
#include "charts/chartOptions.h"
#include "service/DBGWQData.h"

// The base receives this model's column places in a fixed order, followed by two plain numbers,
// together with the server table and the row condition used for the dubious write-back.
GWQModel::GWQModel(QObject* parent)
    : QualityResultModel(parent,
          { DateTimeColumn, ResultColumn, DetectionLimitColumn, QualifierColumn, UnitColumn, AnalysisTypeColumn,
            MethodColumn, DubiousColumn, RecordIdColumn, 5, 12 },
          QStringLiteral("SampleResult"), QStringLiteral(" where SampleResultID = "))
{
    // initColumns also sets the headers, so the model has headers as soon as it is constructed.
    initColumns();
}

void GWQModel::populate(DBGWQData* data, const chartOptions* options)
{
    updateHeaders();
    m_Data = data;
    // The depth factor comes from the series' depth unit; without data it is 1.0.
    const std::optional<double> factor = data ? UnitFactor::length(data->m_DepthUnitID) : 1.0;
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        for (const GWQRecord* record : data->m_Records) {
            // The base's shows test applies the time range, the measurement method and the dubious
            // filter together.
            if (!shows(*record, *options, showDubious))
                continue;
            // A depth of 0 or less is no depth and stays as stored.
            const QVariant depth
                = record->SampleDepth > 0.0 ? converted(record->SampleDepth, factor) : QVariant(record->SampleDepth);
            // Only the depth is converted; the result and detection limit are stored values, shown
            // in the unit given in the unit column.
            m_Cells << 0 << record->MeasurementDateTime << depth << record->Result << record->DetectionLimit
                    << record->QualifierID << record->AnalyteID << record->AnalysisTypeID << record->MeasurementMethod
                    << record->DataProviderID << record->DataTrackingID << record->IsDubious << record->Comments
                    << record->SampleResultID;
        }
    }
    endResetModel();
}

void GWQModel::initColumns()
{
    updateHeaders();
    if (!m_Initialized) {
        // Thirteen widths, one per column.
        setColumns({120, 100, 120, 120, 100, 100, 100, 100, 100, 100, 60, 100, 100});
        applyUserRoles();
    }
    m_Initialized = true;
}

void GWQModel::applyUserRoles()
{
    // Unlike the level table, this kind does not depend on the user's roles.
    m_ColumnKinds[DubiousColumn] = 0;
}

void GWQModel::updateHeaders()
{
    const QString unit = metricUser() ? QStringLiteral("[m]") : QStringLiteral("[ft]");
    setHeaderTexts({QStringLiteral("Date/Time"), QStringLiteral("Sample Depth ") + unit, QStringLiteral("Result"),
                    QStringLiteral("Detection Limit"), QStringLiteral("Qualifier"), QStringLiteral("Unit"),
                    QStringLiteral("Analysis Type"), QStringLiteral("Measurement Method"),
                    QStringLiteral("Data Provider"), QStringLiteral("DataTrackingID"), QStringLiteral("Dubious"),
                    QStringLiteral("Comments"), QStringLiteral("SampleResultID")});
}

QString GWQModel::cellText(int row, int column, const QVariant& cell) const
{
    switch (column) {
    case DepthColumn:
        // A valid depth of 0 or less shows "N/A", matching populate, which leaves such depths
        // unconverted.
        if (cell.isValid() && cell.toDouble() <= 0.0)
            return QStringLiteral("N/A");
        return numberText(cell, 3, 9);
    case DataProviderColumn:
        return providerName(cell);
    case DubiousColumn:
        return flagText(cell);
    default:
        // Dates, results, limits, qualifiers, units and the other lookups are texted by the shared
        // result model.
        return resultCellText(row, column, cell);
    }
}

int GWQModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    // There is only one flag column, so the server column name is not needed.
    Q_UNUSED(serverColumn);
    if (!m_Data)
        return -1;
    // Every record with the id is updated, not only the first.
    for (GWQRecord* record : m_Data->m_Records) {
        if (record->SampleResultID == recordID)
            record->IsDubious = flag;
    }
    // The cache's currency test reads the well's last change, which a flag does not move.
    m_Data->saveToCache();
    // Returns the well id of the series, or -1 when it is gone.
    return m_Data->m_WellID;
}
