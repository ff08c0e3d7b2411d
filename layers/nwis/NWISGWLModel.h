#pragma once

#include "layers/wellcharts/RecordTableModel.h"

#include <optional>

class NWISTimeSeries;
class chartOptions;

// The "Data" table of the NWIS groundwater-level viewer: the values of one
// site's downloaded series inside the chart's time range, in feet or, for a
// metric user, metres; read-only. No-data values are listed like any other.
class NWISGWLModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int { SiteIDColumn, SiteNameColumn, StatisticColumn, DateTimeColumn, ValueColumn, ColumnCount };

    explicit NWISGWLModel(QObject* parent = nullptr);

    // The header texts; on the first call also the five columns' kinds and
    // widths.
    void InitColumns();
    // "Measured Value [ft]", or "[m]" under unit system 2.
    virtual void SetHeaders();
    void setDefaultColumnKinds() override;
    // Appends a row per record of the series (not owned) whose time lies in
    // the options' x range, both ends included; empties the table first
    // when asked.
    void AppendSeries(const NWISTimeSeries* series, const chartOptions* options, bool clearFirst);
    // Nothing is ever written: false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rows leave the table (the layer empties it when its site leaves the viewer).
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // The factor from feet into the user's length unit; none for a pair the
    // unit table lacks.
    static std::optional<double> unitFactor();

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
