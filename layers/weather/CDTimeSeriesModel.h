#pragma once

#include "charts/RecordTableModel.h"

class DBCDTimeSeriesData;
class chartOptions;

// The climate viewer's data table: the values of one station's series of one parameter inside the
// chart's time range, converted into the user's unit system. A value without a measurement
// (-999999), one the quality check flagged M and one whose unit pair the conversion table lacks
// show an empty cell; the missing-value mark 99999 is kept as it is.
class CDTimeSeriesModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateTimeColumn, ValueColumn, MeasurementFlagColumn, QualityFlagColumn, DataTrackingColumn, ColumnCount
    };

    CDTimeSeriesModel(QObject* parent, int dataTypeID, int unitID);

    // The parameter of the next populate; nothing else changes until then.
    void setIDs(int dataTypeID, int unitID);
    // The headers; the column kinds and widths only the first time.
    void setupColumns();
    // The five header texts (also the tooltips), the value's unit label taken for the unit id.
    void setHeaders();
    // Rebuilds the rows from the series (not owned) in its order, keeping the records whose time
    // lies in the options' x range, both ends included.
    void populate(const DBCDTimeSeriesData* series, const chartOptions* range);

    int m_DataTypeID = 0;
    int m_UnitID = 0;
    double m_MissingValue = 99999.0;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
