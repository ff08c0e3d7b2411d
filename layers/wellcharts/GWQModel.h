#pragma once

#include "charts/QualityResultModel.h"

#include <QPointer>

class DBGWQData;
class chartOptions;

// The results of one analyte at one well inside a chart's time range, of the chart's measurement
// method ("0" for all), for the quality viewer's data table and the dashboard's quality chart:
// sample depths in the user's unit system, results with their qualifiers, lookup names, and the
// Dubious check that flags a result on the server at once.
class GWQModel : public QualityResultModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, DepthColumn, ResultColumn, DetectionLimitColumn, QualifierColumn, UnitColumn,
        AnalysisTypeColumn, MethodColumn, DataProviderColumn, DataTrackingColumn, DubiousColumn, CommentsColumn,
        RecordIdColumn, ColumnCount
    };

    explicit GWQModel(QObject* parent = nullptr);

    // Refills the rows from the series (not owned; kept for the write-back) with the results whose
    // time lies in the options' x range, both ends included, and whose measurement method is the
    // options' one unless that is "0"; dubious results only for role 14.
    void populate(DBGWQData* data, const chartOptions* options);
    // The headers; the column kinds and widths the first time.
    void initColumns();
    // The Dubious column is checkable for everyone; only role 14 writes it.
    void applyUserRoles();
    virtual void updateHeaders();

    // Not owned; null once its owner deletes it while the table shows it.
    QPointer<DBGWQData> m_Data;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
