#pragma once

#include "layers/grids/GridSettingTable.h"

class XRMItem;

// The Settings dock's table of a gridded-map layer: 17 rows in three collapsible sections (General,
// On-map Legend, Observation Time Span). Edits go into the data object at once; a new display type
// aggregates again, "Colors" edits the classes in display units, and a new observation span
// downloads the grid again. The sections' open states belong to the data object.
class XRMSettingTable : public GridSettingTable
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, OpacityRow, LayerRow, DisplayTypeRow, ColorsRow, ShowGridRow, GridColorRow, PickableRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        SpanSectionRow, StartRow, EndRow,
        RowCount
    };

    XRMSettingTable(XRMItem* item, QWidget* parent);

    XRMItem* m_Item;

public slots:
    // Edits the active classification in the classes dialog, in display units.
    void changeColor() override;

protected:
    // Whether a new observation span fetches the layer again: for the service families.
    virtual bool spanRefetches() const;
    ClassificationParameters* shownClasses() override;
    void familyRowChanged(int row) override;
    // A new span edge taken: the grid downloaded again, aggregated and redrawn, the property
    // table emptied.
    void applySpan(bool start, const QDate& date) override;
    bool* sectionOpen() const override;
    // The time steps aggregated again.
    void aggregateDisplayType() override;

private:
    QDateEdit* addSpanEdit(int row, const QString& label);
};
