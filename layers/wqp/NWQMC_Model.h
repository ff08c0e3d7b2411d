#pragma once

#include "charts/RecordTableModel.h"

class NWQMCTimeSeries;
class chartOptions;

// The result table of the Water Quality Portal viewer: one read-only row per
// result of the shown sites inside the viewer's time window, of the chosen
// characteristic and unit.
class NWQMC_Model : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        SiteIdColumn, SiteNameColumn, CharacteristicColumn, ElapsedSecondsColumn, DateTimeColumn, ValueColumn,
        UnitColumn, DetectionConditionColumn, SampleFractionColumn, LaboratoryColumn, QualifierColumn,
        MethodColumn, DepthHeightColumn, DepthHeightUnitColumn, DepthReferenceColumn, ColumnCount
    };

    explicit NWQMC_Model(QObject* parent = nullptr);

    // Every column shows its cells as text.
    void setDefaultColumnKinds() override;
    // The headers; the kinds and widths the first time.
    void initializeColumns();
    void setupHeaders();

    // Adds the rows of the series' records whose time lies in the options'
    // x range (both ends included) and whose characteristic and unit are
    // the options' ones (exact text); empties the table first when asked.
    void populate(const NWQMCTimeSeries* series, const chartOptions* options, bool clearFirst);

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
