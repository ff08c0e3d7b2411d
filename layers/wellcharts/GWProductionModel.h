#pragma once

#include "charts/RecordTableModel.h"

#include <QPointer>

class DBGWProductionData;
class chartOptions;

// The production periods of one well that start or end inside a chart's time range, for the
// production viewer's data table and the dashboard's production chart: volumes and daily rates in
// the user's unit system, and the Dubious check that flags a period on the server at once.
class GWProductionModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        StartColumn, EndColumn, VolumeColumn, RateColumn, MethodColumn, DubiousColumn, DataProviderColumn,
        DataTrackingColumn, CommentsColumn, RecordIdColumn, ColumnCount
    };

    explicit GWProductionModel(QObject* parent = nullptr);

    // Refills the rows from the series (not owned; kept for the write-back) with the periods whose
    // start or end lies in the options' x range, both ends included; dubious periods only for role 14.
    void populate(DBGWProductionData* data, const chartOptions* options);
    // The headers; the column kinds and widths the first time.
    void initColumns();
    // The Dubious column is checkable for everyone; only role 14 writes it.
    void applyUserRoles();
    virtual void updateHeaders();

    // The daily rate of a period: the volume over its length in days, 0 for a period without length;
    // the no-data mark for a volume that is the mark.
    static double dailyRate(double volume, double startMilliseconds, double endMilliseconds);

    // Not owned; null once the collection drops the series (a removed well) while the table shows it.
    QPointer<DBGWProductionData> m_Data;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
