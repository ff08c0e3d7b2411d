// The surface-water quality record table: rows of one analyte's results at one station, their
// display texts, and the dubious flag written back to the SWSampleResult table.
#include "layers/surfacewater/QVSWQModel.h"

#include "charts/chartOptions.h"
#include "service/DBSWQData.h"

// Hands the base class the columns it treats specially, the table the flag is written to and the
// where-clause text ending in "ID = "; the constructor then sets up headers and widths, so later
// setupColumns calls do nothing.
QVSWQModel::QVSWQModel(QObject* parent)
    : QualityResultModel(parent,
          { DateTimeColumn, ResultColumn, DetectionLimitColumn, QualifierColumn, UnitColumn, AnalysisTypeColumn,
            MethodColumn, DubiousColumn, SampleResultIdColumn, 3, 9 },
          QStringLiteral("SWSampleResult"), QStringLiteral(" where ID = "))
{
    setupColumns();
}

void QVSWQModel::populate(DBSWQData* data, const chartOptions* options)
{
    // The series pointer and station id are replaced even when data is null; then the station is
    // 0, the table ends up empty and a later flag write touches no record.
    m_SWQData = data;
    m_StationID = data ? data->m_StationID : 0;
    // The role is read once per refill, so a change of role shows only after the next populate.
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        for (const SWQRecord* record : qAsConst(data->m_Records)) {
            if (!shows(*record, *options, showDubious))
                continue;
            // Each shown record adds thirteen cells: a leading 0, then the values in the Column
            // enum's order, with the analyte id in the Unit slot.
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
    // Only the check box speaks for the Dubious flag.
    if (column == DubiousColumn)
        return flagText(cell).isEmpty() ? QString() : QStringLiteral(" ");
    return resultCellText(row, column, cell);
}

int QVSWQModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    Q_UNUSED(serverColumn);
    // A null pointer skips both the record update and the cache save. Otherwise the first record
    // with the id takes the flag, and the cache is saved even when no record matched.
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
