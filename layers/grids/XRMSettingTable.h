#pragma once

#include "framework/XPropertyTableWidget.h"

class QDateEdit;
class XColorPushButton;
class XRMItem;

// The Settings dock's table of a gridded-map layer: 17 rows in three collapsible sections (General,
// On-map Legend, Observation Time Span). Edits go into the data object at once; a new display type
// aggregates again, "Colors" edits the classes in display units, and a new observation span
// downloads the grid again. The sections' open states belong to the data object.
class XRMSettingTable : public XPropertyTableWidget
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
    XColorPushButton* m_ColorButton = nullptr;
    QDateEdit* m_StartDateEdit = nullptr;
    QDateEdit* m_EndDateEdit = nullptr;
    bool m_Closing = false;     // set by the owner while it is destroyed

public slots:
    virtual void ValueChanged(int row, int column);
    void startDateEditFinished();
    void endDateEditFinished();
    // Edits the active classification in the classes dialog.
    void changeColor();
    void adjustColorScaleWidth(int w);
    void columnWidthChanged(int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Whether a new observation span fetches the layer again: for the service families.
    virtual bool spanRefetches() const;

private:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;
    void setLabel(int row, const QString& label);
    void addSlider(int row, const QString& label, int minimum, int maximum, int value);
    void addCheckBox(int row, const QString& label, bool checked);
    QDateEdit* addDateEdit(int row, const QString& label);
    void setSliderValue(int row, float value);
    // A new span edge taken: the grid downloaded again, aggregated and redrawn, the property
    // table emptied.
    void applySpan(bool start, const QDate& date);
};
