#pragma once

#include "charts/RecordTableModel.h"

#include <QPointer>

class DBGWLElevationData;
class chartOptions;

// The groundwater levels of one well inside a chart's time range, for the level viewer's data table
// and the dashboard's level chart: elevations and depths in the user's unit system, lookup names, and
// the Dubious (role 14) and EDD (role 15) checks that flag a level on the server at once.
class GWLevelModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, ElevationColumn, DepthColumn, VerticalDatumColumn, WellActivityColumn,
        DataProviderColumn, DataTrackingColumn, DubiousColumn, EddColumn, CommentsColumn, RecordIdColumn,
        ColumnCount
    };

    explicit GWLevelModel(QObject* parent = nullptr);

    // Refills the rows from the series (not owned; kept for the write-back) with the records whose
    // time lies in the options' x range, both ends included; dubious records only for role 14.
    void populate(DBGWLElevationData* data, const chartOptions* options);
    // The headers; the column kinds and widths the first time.
    void initColumns();
    // Dubious checkable with role 14, EDD with role 15; shown only otherwise.
    void applyUserRoles();
    virtual void updateHeaders();
    // The check of the level's EDD flag, written back as a click on it would; nothing for an id
    // that is no row.
    virtual void setEDDState(int recordID, int checkState);

    // Not owned; null once the collection drops the series (a removed well) while the table shows it.
    QPointer<DBGWLElevationData> m_Data;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
