#pragma once

#include "charts/RecordTableModel.h"

#include <QPointer>

class DBSWFlowData;
class chartOptions;

// The flow values of one surface-water station and one flow type (1 stream flow, 2 effluent or
// water supply) inside a chart's time range, for the flow viewer's data table and the dashboard:
// rates in the user's unit system, measurement type names, and the Dubious check (role 14) that
// flags a value on the server at once.
class QVFlowModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, FlowColumn, MeasurementTypeColumn, DocNoColumn, DataTrackingColumn, DubiousColumn,
        CommentsColumn, FlowIdColumn, ColumnCount
    };

    // Takes the flow type of a flow viewer parent; any other creator sets m_FlowType before populate.
    explicit QVFlowModel(QObject* parent = nullptr);

    // Refills the rows from the series (not owned) with the values of the model's flow type whose
    // time lies in the options' x range, both ends included; dubious values only for role 14. A
    // station whose unit pair the conversion table lacks keeps its rates empty.
    void populate(DBSWFlowData* data, const chartOptions* options);
    // The headers; the column kinds and widths the first time.
    void setupColumns();
    // The header texts, the rate's unit following the user's unit system and the flow type.
    virtual void setupHeaders();

    QPointer<DBSWFlowData> m_FlowData;  // not owned; turns null when the collection drops it
    int m_StationID = 0;                // the station of the rows
    int m_FlowType = 1;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
    int flagWritten(int recordID, const QString& serverColumn, int flag) override;
};
