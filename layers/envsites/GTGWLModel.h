#pragma once

#include "charts/RecordTableModel.h"

#include <optional>

class DBGTGWLElevationData;
class chartOptions;

// The "Data" table of the GeoTracker groundwater-level viewer: the levels of one well inside the
// chart's time window, lengths in the signed-in user's unit (feet or metres), read-only.
class GTGWLModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        DateColumn, ElevationColumn, DepthColumn, ActivityColumn, DatumColumn, GSElevationColumn,
        RiserColumn, SurveyDateColumn, TrackingColumn, ColumnCount
    };

    explicit GTGWLModel(QObject* parent = nullptr);

    // The header texts of the user's unit system; on the first call also the widths and kinds.
    void setupColumns();
    void setDefaultColumnKinds() override;
    // Rebuilds the rows from the series (not owned) in its order, keeping the levels whose time lies
    // in the options' x range, both ends included. A null series leaves no row.
    void populate(const DBGTGWLElevationData* series, const chartOptions* options);
    // Nothing is ever written: false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header texts for feet, or for metres under unit system 2.
    static QStringList headerTexts();
    // The factor from the series' length unit into the user's; none for a pair the table lacks.
    static std::optional<double> unitFactor(int lengthUnitID);

    const DBGTGWLElevationData* m_Series = nullptr;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
