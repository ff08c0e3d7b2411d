#pragma once

#include "charts/RecordTableModel.h"
#include "layers/nwis/NWISSeriesExport.h"

#include <optional>

class NWISTimeSeries;
class chartOptions;

// The "Data" table of an NWIS series viewer: the values of one site's
// downloaded series inside the chart's time range, in the user's unit;
// read-only. No-data values are listed like any other. The viewers' tables
// differ in the unit of their values: its heading and factor.
class NWISSeriesModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int { SiteIDColumn, SiteNameColumn, StatisticColumn, DateTimeColumn, ValueColumn, ColumnCount };

    // The header texts; on the first call also the five columns' kinds and
    // widths.
    void InitColumns();
    // The five headings, the value's "Measured Value [<unit>]" in the user's
    // unit system; the tool tips repeat them.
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

    // The factor from the stored unit into the user's; none for a pair the
    // unit table lacks.
    std::optional<double> valueFactor() const;

protected:
    // Values of the kind's series: they give the value column's unit.
    NWISSeriesModel(QObject* parent, NWISSeriesExport::Kind kind);

    QString cellText(int row, int column, const QVariant& cell) const override;

private:
    const NWISSeriesExport::Kind m_Kind;
};
