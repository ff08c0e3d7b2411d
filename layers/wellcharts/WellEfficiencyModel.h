#pragma once

#include "charts/RecordTableModel.h"

class DBWellEfficiencyData;
class chartOptions;

// The pump and well efficiency tests of one well inside a chart's time range, for the efficiency
// viewer's data table: the test values as stored, and the Dubious check that flags a test on the
// server at once.
class WellEfficiencyModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, DischargePressureColumn, StaticLevelColumn, PumpingLevelColumn, FrictionLossColumn,
        PumpingRateColumn, InputColumn, MotorEfficiencyColumn, MotorHPColumn, MotorLoadColumn, TotalHeadColumn,
        PumpEfficiencyColumn, OverallEfficiencyColumn, DataTrackingColumn, DubiousColumn, CommentsColumn,
        RecordIdColumn, ColumnCount
    };

    explicit WellEfficiencyModel(QObject* parent = nullptr);

    // Refills the rows from the tests (not owned; kept for the write-back) whose time lies in the
    // options' x range, both ends included; dubious tests only for role 14.
    void populate(DBWellEfficiencyData* data, const chartOptions* options);
    // The fixed headers, kinds and widths, once.
    void initColumns();
    // The Dubious column is checkable for everyone; only role 14 writes it.
    void applyUserRoles();

    DBWellEfficiencyData* m_Data = nullptr;     // not owned

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
