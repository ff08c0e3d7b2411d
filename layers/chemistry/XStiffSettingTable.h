#pragma once

#include "charts/LayerSettingTable.h"

class QDateEdit;
class XStiffItem;

// The setting dock's table of a Stiff pattern map: name, labels, opacity and
// drawing layer, the on-map legend, the time span, the balance checks and the
// pattern's look. Every edit goes into the layer's data object at once and is
// followed by the redraw, recheck or reload that it needs.
class XStiffSettingTable : public LayerSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, MainLabelRow, SecondaryLabelRow, LabelDisplayRow, OpacityRow, LayerRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetRow,
        TimeSpanRow, StartDateRow, EndDateRow,
        VerificationRow, CheckIonRow, IonToleranceRow, CheckTdsRow, TdsToleranceRow,
        PatternRow, CenterAxisRow, ColorRow, SizeRow, ShapeRow, RowCount
    };

    XStiffSettingTable(XStiffItem* item, QWidget* parent);

    XStiffItem* m_StiffItem;
    QDateEdit* m_StartDate;
    QDateEdit* m_EndDate;

public slots:
    void ValueChanged(int row, int column) override;
    // A changed date reloads the samples; a start after the end is refused.
    void startDateEditFinished();
    void endDateEditFinished();

private:
    // The layer's open flag of the section that starts at the row; null for other rows.
    bool* sectionFlag(int sectionRow) const override;
    // Reloads the samples for the new span and empties the property table.
    void reload();
    void refuseSpan();
};
