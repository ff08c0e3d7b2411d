#pragma once

#include "framework/XPropertyTableWidget.h"

class XColorPushButton2;
class XComboBox;
class XShapeItem;

// The Settings dock's table of a shapefile layer: 26 rows in six
// collapsible sections (General, On-map Legend, Label, Point Feature,
// Polyline Feature, Polygon Feature) that edit the layer's display settings.
// Edits go into the data object at once and redraw the layer; the opacity is
// applied to the drawn layer without a rebuild, and "Colors" runs the
// symbology dialog. The sections' open states belong to the data object
// and are saved with the project.
class XShapeSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, IdentifyRow, OpacityRow, LayerRow, LineWeightRow, ColorsRow, PickableRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        LabelSectionRow, LabelVisibleRow, LabelFieldRow, LabelDisplayRow, LabelSizeRow, LabelColorRow,
        PointSectionRow, PointTypeRow, PointSizeRow,
        PolylineSectionRow, LabelDistanceRow,
        PolygonSectionRow, FillPolygonRow,
        RowCount
    };

    XShapeSettingTable(XShapeItem* item, QWidget* parent);

    // The point "Type" list: the ten symbols in one blue, 13 pixels high.
    void addPointTypeComboBox(int row, int column);

    XShapeItem* m_Item;
    XColorPushButton2* m_ColorButton = nullptr;
    XComboBox* m_PointTypeCombo = nullptr;

public slots:
    // A click on the title of a section opens or closes it.
    virtual void ValueChanged(int row, int column);
    // Runs the symbology dialog; an accepted one rebuilds the legend rows
    // and redraws the layer.
    void changeColor();

protected:
    // Paints the table, then the colours button from the symbology.
    void paintEvent(QPaintEvent* event) override;

private:
    // The open flag of the section that starts at the row; null for any other row.
    bool* sectionFlag(int sectionRow) const override;
    // The last row of the section that starts at the row.
    int sectionEnd(int sectionRow) const override;
    void setLabel(int row, const QString& label);
    void addComboBox(int row, const QString& label, const QStringList& choices, int index);
    void addSlider(int row, const QString& label, int minimum, int maximum, int value);
    void addCheckBox(int row, const QString& label, bool checked);
    void setSliderValue(int row, float value);
    void refreshColorButton();
    // The new name, or empty after the blank-name warning (the old name
    // back in the cell).
    QString acceptedName();
};
