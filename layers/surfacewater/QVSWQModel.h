#pragma once

#include "charts/QualityResultModel.h"

#include <QPointer>

class DBSWQData;
class chartOptions;

// The results of one analyte at one surface-water station inside a chart's time range, of the
// chart's measurement method ("0" for all), for the quality viewer's data table and the dashboard:
// results with their qualifiers, lookup names, and the Dubious check that flags a result on the
// server at once (role 14).
class QVSWQModel : public QualityResultModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, ResultColumn, DetectionLimitColumn, QualifierColumn, UnitColumn, AnalysisTypeColumn,
        MethodColumn, DocNoColumn, DataTrackingColumn, DubiousColumn, CommentsColumn, SampleResultIdColumn,
        ColumnCount
    };

    explicit QVSWQModel(QObject* parent = nullptr);

    // Refills the rows from the series (not owned; kept for the write-back) with the results whose
    // time lies in the options' x range, both ends included, and whose measurement method is the
    // options' one unless that is "0"; dubious results only for role 14.
    void populate(DBSWQData* data, const chartOptions* options);
    // The headers, kinds and widths, once.
    void setupColumns();

    // The collection's cache replaces a station's series whenever the viewer fetches it again; the
    // pointer turns null when that deletes the series, so a later check reaches no deleted records.
    QPointer<DBSWQData> m_SWQData;
    int m_StationID = 0;        // the station of the rows

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
