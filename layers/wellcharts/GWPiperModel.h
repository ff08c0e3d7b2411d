#pragma once

#include "charts/RecordTableModel.h"

class DBPiperDiagramData;

// The major-ion samples of one well or station inside the current project time period, for the
// sample tables of the Piper dialogs. Read only; no unit conversion.
class GWPiperModel : public RecordTableModel
{
    Q_OBJECT
public:
    enum Column : int {
        SampleIdColumn, DateTimeColumn, CaCO3Column, CO3Column, HCO3Column, SO4Column, ClColumn, CaColumn,
        MgColumn, NaColumn, KColumn, CommentsColumn, ColumnCount
    };

    explicit GWPiperModel(QObject* parent = nullptr);

    // Refills the rows with the samples (read, not kept) whose time lies in the current project time
    // period, both ends included; no rows when there is no current period.
    void populate(const DBPiperDiagramData* data);
    // The headers, kinds and widths, once.
    void initColumns();
    // Nothing is editable: false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    QString cellText(int row, int column, const QVariant& cell) const override;
};
