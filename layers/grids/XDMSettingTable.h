#pragma once

#include "framework/XPropertyTableWidget.h"

class QDateEdit;
class XColorPushButton;
class XComboBox;
class XDMItem;

// The Settings dock's table of a data map: 20 rows in four collapsible sections (General, On-map
// Legend, Symbol, Time Span). Edits go into the data object at once; a new display type or span
// downloads the map again, "Colors" edits the classes in use, and the symbol and its sizes apply
// to both classifications. The sections' open states belong to the data object.
class XDMSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, DisplayLabelRow, OpacityRow, LayerRow, DisplayTypeRow,
        LegendSectionRow, LegendVisibleRow, LegendOpacityRow, LegendWidthRow, ResetLegendRow,
        SymbolSectionRow, ColorsRow, SymbolTypeRow, MinimumSizeRow, MaximumSizeRow,
        SpanSectionRow, StartRow, EndRow,
        RowCount
    };

    XDMSettingTable(XDMItem* item, QWidget* parent);

    // The picked site shown again when this map holds the application's pick; otherwise the
    // property table is emptied.
    void refreshPropertyTable();

    XDMItem* m_Item;
    XColorPushButton* m_ColorButton = nullptr;
    XComboBox* m_SymbolCombo = nullptr;
    QDateEdit* m_StartDateEdit = nullptr;
    QDateEdit* m_EndDateEdit = nullptr;
    bool m_Closing = false;     // set by the owner while it is destroyed

public slots:
    virtual void ValueChanged(int row, int column);
    void startDateEditFinished();
    void endDateEditFinished();
    // Edits the classification in use in the classes dialog.
    void changeColor();
    void adjustColorScaleWidth(int w);
    void columnWidthChanged(int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;
    void setLabel(int row, const QString& label);
    XComboBox* addCombo(int row, const QString& label, const QStringList& texts, int current);
    void addSlider(int row, const QString& label, int minimum, int maximum, int value);
    void setSliderValue(int row, float value);
    // The symbol and size combos from the classification in use, without reporting.
    void showSymbolSettings();
    // A new span edge taken: the map downloaded again and redrawn, the property table refreshed.
    void applySpan(bool start, const QDate& date);
};
