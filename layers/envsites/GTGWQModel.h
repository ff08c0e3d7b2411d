#pragma once

#include "charts/RecordTableModel.h"

class DBGTGWQData;
class chartOptions;

// The "Data" table of the GeoTracker water-quality viewer: the results of one well's series inside
// the chart's time range, of every unit, read-only.
class GTGWQModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateColumn, ResultColumn, QualifierColumn, UnitColumn, MethodColumn, TrackingColumn, ColumnCount
    };

    explicit GTGWQModel(QObject* parent = nullptr);

    // The six columns (kind 5, their widths) once; true.
    bool InitColumns();
    void setDefaultColumnKinds() override;
    // Rebuilds the rows from the series (not owned) in its order, keeping the records whose time
    // lies in the options' x range, both ends included. A null series or range leaves no row.
    void setSeries(const DBGTGWQData* series, const chartOptions* range);
    // Nothing is ever written: false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const DBGTGWQData* m_Series = nullptr;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
