// The surface-water quality record table: rows of one analyte's results at one station, their
// display texts, and the dubious flag written back to the SWSampleResult table.
#include "layers/surfacewater/QVSWQModel.h"

#include "app/GAppData.h"
#include "charts/chartOptions.h"
#include "service/DBSWQData.h"

namespace {

// Results and limits at or below this are the no-data value -999999.
constexpr double swqNoValueLimit = -999998.99;

} // namespace

QVSWQModel::QVSWQModel(QObject* parent)
    : RecordTableModel(parent)
{
    m_FlagColumns.insert(DubiousColumn, {QStringLiteral("IsDubious"), DubiousRole});
    m_IdColumn = SampleResultIdColumn;
    m_ServerTable = QStringLiteral("SWSampleResult");
    m_IdCondition = QStringLiteral(" where ID = ");
    setupColumns();
}

void QVSWQModel::populate(DBSWQData* data, const chartOptions* options)
{
    m_SWQData = data;
    m_StationID = data ? data->m_StationID : 0;
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        const QString method = options->m_ParameterID;
        for (const SWQRecord* record : qAsConst(data->m_Records)) {
            if (!showDubious && record->IsDubious != 0)
                continue;
            const double seconds = record->MeasurementDateTime / 1000.0;
            if (seconds < options->m_X0 || seconds > options->m_X1)
                continue;
            if (method != QLatin1String("0") && record->MeasurementMethod != method)
                continue;
            m_Cells << 0 << record->MeasurementDateTime << record->Result << record->DetectionLimit
                    << record->QualifierID << record->AnalyteID << record->AnalysisTypeID << record->MeasurementMethod
                    << record->DocNo << record->DataTrackingID << record->IsDubious << record->Comments
                    << record->SampleResultID;
        }
    }
    endResetModel();
}

void QVSWQModel::setupColumns()
{
    if (m_Initialized)
        return;
    setHeaderTexts({QStringLiteral("Date/Time"), QStringLiteral("Result"), QStringLiteral("Detection Limit"),
                    QStringLiteral("Qualifier"), QStringLiteral("Unit"), QStringLiteral("Analysis Type"),
                    QStringLiteral("Measurement Method"), QStringLiteral("Doc_No"), QStringLiteral("DataTrackingID"),
                    QStringLiteral("Dubious"), QStringLiteral("Comments"), QStringLiteral("SampleResultID")});
    setColumns({120, 100, 100, 100, 100, 100, 100, 100, 100, 60, 60, 100});
    m_ColumnKinds[DubiousColumn] = 0;
    m_Initialized = true;
}

QString QVSWQModel::cellText(int row, int column, const QVariant& cell) const
{
    switch (column) {
    case DateTimeColumn:
        return dateTimeText(cell);
    case ResultColumn: {
        if (cell.toDouble() > swqNoValueLimit)
            return numberText(cell, 3, 9);
        // No value: the qualifier says why (for instance below the detection limit).
        const QVariant qualifier = cellAt(row, QualifierColumn);
        return qualifier.toInt() > 0 && g_AppData ? listName(g_AppData->m_DBQualifierNameList, qualifier) : QString();
    }
    case DetectionLimitColumn:
        return cell.toDouble() > swqNoValueLimit ? numberText(cell, 3, 9) : QString();
    case QualifierColumn:
        return cell.toInt() > 0 && g_AppData ? listName(g_AppData->m_DBQualifierList, cell) : QString();
    case UnitColumn:
        return g_AppData ? listName(g_AppData->m_DBAnalyteIDUnitNameList, cell) : QString();
    case AnalysisTypeColumn:
        return g_AppData ? listName(g_AppData->m_DBAnalysisTypeList, cell) : QString();
    case MethodColumn:
        return g_AppData ? listName(g_AppData->m_MeasurementMethodList, cell) : QString();
    case DubiousColumn:
        // Only the check box speaks for the flag.
        return flagText(cell).isEmpty() ? QString() : QStringLiteral(" ");
    default:
        return cell.toString();
    }
}

int QVSWQModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    Q_UNUSED(serverColumn);
    if (m_SWQData) {
        for (SWQRecord* record : qAsConst(m_SWQData->m_Records)) {
            if (record->SampleResultID == recordID) {
                record->IsDubious = flag;
                break;
            }
        }
        // The cache's currency test reads the station's last quality change, which a flag does not move.
        m_SWQData->saveToCache();
    }
    return m_StationID;
}
