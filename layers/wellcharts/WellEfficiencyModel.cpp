// The well-efficiency record table: rows of one well's efficiency tests, their display texts, and
// the dubious flag written back to the WellEfficiency table.
#include "layers/wellcharts/WellEfficiencyModel.h"

#include "charts/chartOptions.h"
#include "service/DBWellEfficiencyData.h"

// Registers the Dubious column as the only flag column, tied to server column IsDubious and
// DubiousRole. Records are identified by RecordIdColumn, the WellEfficiencyID that closes each
// row. The column setup runs here once.
WellEfficiencyModel::WellEfficiencyModel(QObject* parent)
    : RecordTableModel(parent)
{
    m_FlagColumns.insert(DubiousColumn, {QStringLiteral("IsDubious"), DubiousRole});
    m_IdColumn = RecordIdColumn;
    m_ServerTable = QStringLiteral("WellEfficiency");
    m_IdCondition = QStringLiteral(" where WellEfficiencyID = ");
    initColumns();
}

void WellEfficiencyModel::populate(DBWellEfficiencyData* data, const chartOptions* options)
{
    m_Data = data;
    // Read before the reset, so the role decides which tests appear for this whole fill.
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    // A null data or options leaves the model empty, while m_Data keeps the null, so flagWritten
    // then answers -1.
    if (data && options) {
        for (const WellEfficiencyRecord& test : data->m_Records) {
            if (!showDubious && test.IsDubious)
                continue;
            // TestDate is in milliseconds and the chart range is in seconds: 1,500,000,000,000 ms
            // compares as 1,500,000,000 s, and a test exactly on m_X0 or m_X1 stays.
            const double seconds = test.TestDate / 1000.0;
            if (seconds < options->m_X0 || seconds > options->m_X1)
                continue;
            // Each test appends 18 values to the flat cell list: a 0 first, then the fields in
            // column order, ending with the id.
            m_Cells << 0 << test.TestDate << test.DischargePressure << test.StaticLevel << test.PumpingLevel
                    << test.FrictionLoss << test.PumpingRate << test.KWInput << test.MotorEfficiency << test.MotorHP
                    << test.MotorLoad << test.TotalHead << test.PumpEfficiency << test.OverallEfficiency
                    << test.DataTrackingID << test.IsDubious << test.Comments << test.WellEfficiencyID;
        }
    }
    endResetModel();
}

void WellEfficiencyModel::initColumns()
{
    // A second call leaves the headers, widths and kinds as they are.
    if (m_Initialized)
        return;
    setHeaderTexts({QStringLiteral("Date/Time"), QStringLiteral("Discharge Pressure [PSI]"),
                    QStringLiteral("Static Level [ft]"), QStringLiteral("Pumping Level [ft]"),
                    QStringLiteral("Friction Loss [ft]"), QStringLiteral("Pumping Rate [GPM]"),
                    QStringLiteral("Input [KW]"), QStringLiteral("Motor Efficiency [%]"), QStringLiteral("Motor HP"),
                    QStringLiteral("Motor Load [%]"), QStringLiteral("Total head [ft]"),
                    QStringLiteral("Pump Efficiency [%]"), QStringLiteral("Overall Efficiency [%]"),
                    QStringLiteral("DataTrackingID"), QStringLiteral("Dubious"), QStringLiteral("Comments"),
                    QStringLiteral("WellEfficiencyID")});
    // Seventeen widths, one per header, in Column order.
    setColumns({130, 130, 100, 100, 100, 100, 100, 130, 100, 100, 100, 100, 100, 100, 60, 60, 100});
    applyUserRoles();
    m_Initialized = true;
}

void WellEfficiencyModel::applyUserRoles()
{
    m_ColumnKinds[DubiousColumn] = 0;
}

QString WellEfficiencyModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    if (column == DateTimeColumn)
        return dateTimeText(cell);
    // Single-precision values: the rounding comes first, so that 12.3 shows without the float's tail.
    if (column >= DischargePressureColumn && column <= OverallEfficiencyColumn)
        return numberText(cell, 3, 9);
    if (column == DubiousColumn)
        return flagText(cell);
    return cell.toString();
}

int WellEfficiencyModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    Q_UNUSED(serverColumn);
    if (!m_Data)
        return -1;
    // Every in-memory test with the record's id takes the new flag, so the next populate shows it;
    // the answer is the well the tests belong to.
    for (WellEfficiencyRecord& test : m_Data->m_Records) {
        if (test.WellEfficiencyID == recordID)
            test.IsDubious = flag != 0;
    }
    return m_Data->m_WellID;
}
