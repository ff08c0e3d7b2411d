/*
 * A table model of water-quality result records. It decides which records a chart's options let
 * through, by their dubious flag, time window and measurement method. It also turns cells into
 * text, formatting numbers and dates, mapping codes to names from the application's lists and
 * blanking no-data values.
 */
#include "charts/QualityResultModel.h"

#include "app/GAppData.h"
#include "charts/chartOptions.h"
#include "service/QualityResultRecord.h"

namespace {

// Results and limits at or below this are the no-data value -999999.
constexpr double qualityNoValueLimit = -999998.99;

} // namespace

QualityResultModel::QualityResultModel(QObject* parent, const Columns& columns, const QString& serverTable,
                                       const QString& idCondition)
    : RecordTableModel(parent), m_Columns(columns)
{
    // The dubious column is registered as a flag column under its record field name and
    // DubiousRole.
    m_FlagColumns.insert(columns.dubious, {QStringLiteral("IsDubious"), DubiousRole});
    m_IdColumn = columns.recordId;
    m_ServerTable = serverTable;
    m_IdCondition = idCondition;
}

bool QualityResultModel::shows(const QualityResultRecord& record, const chartOptions& options, bool showDubious)
{
    if (!showDubious && record.IsDubious != 0)
        return false;
    // Times are in milliseconds and the chart's x bounds in seconds, so 1,500,000,000,000 ms is
    // compared as 1,500,000,000 s, with both bounds inclusive.
    const double seconds = record.MeasurementDateTime / 1000.0;
    if (seconds < options.m_X0 || seconds > options.m_X1)
        return false;
    // A parameter id of "0" lets every method through.
    return options.m_ParameterID == QLatin1String("0") || record.MeasurementMethod == options.m_ParameterID;
}

QString QualityResultModel::resultCellText(int row, int column, const QVariant& cell) const
{
    if (column == m_Columns.dateTime)
        return dateTimeText(cell);
    if (column == m_Columns.result) {
        // A no-data result of -999999 falls at or below the limit, so the cell shows its
        // qualifier's name instead, or stays empty when the qualifier is 0 or less.
        if (cell.toDouble() > qualityNoValueLimit)
            return numberText(cell, m_Columns.resultDecimals, m_Columns.resultDigits);
        const QVariant qualifier = cellAt(row, m_Columns.qualifier);
        return qualifier.toInt() > 0 && g_AppData ? listName(g_AppData->m_DBQualifierNameList, qualifier) : QString();
    }
    if (column == m_Columns.detectionLimit)
        return cell.toDouble() > qualityNoValueLimit ? numberText(cell, 3, 9) : QString();
    if (column == m_Columns.qualifier)
        return cell.toInt() > 0 && g_AppData ? listName(g_AppData->m_DBQualifierList, cell) : QString();
    if (column == m_Columns.unit)
        return g_AppData ? listName(g_AppData->m_DBAnalyteIDUnitNameList, cell) : QString();
    if (column == m_Columns.analysisType)
        return g_AppData ? listName(g_AppData->m_DBAnalysisTypeList, cell) : QString();
    if (column == m_Columns.method)
        return g_AppData ? listName(g_AppData->m_MeasurementMethodList, cell) : QString();
    // Any other column shows its plain string.
    return cell.toString();
}
