#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QPair>
#include <QStringList>
#include <QVector>

class ClassificationParameters;
class QDate;
class QDateTime;
class QDateEdit;
class XColorPushButton;
class XComboBox;
class XObjectItem;

// What the Settings dock's tables of the map layers (gridded maps and data maps) have in common:
// two columns of collapsible sections, the layer's name in row 1, the "Colors" button with the
// ramp of the classes shown, the On-map Legend section (Visible, Opacity, Width, Reset Legend),
// and the observation span's two date editors, whose new dates the family applies. A family fills
// its rows with the helpers, then calls finishRows; its own rows' edits go to familyRowChanged.
class XMapSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    // The name's row in every map table.
    static constexpr int NameRow = 1;

    // The rows, with the section title rows in ascending order and the legend section's row.
    XMapSettingTable(XObjectItem* owner, int rowCount, const QVector<int>& sectionRows, int legendSectionRow,
                     QWidget* parent);

    XColorPushButton* m_ColorButton = nullptr;
    QDateEdit* m_StartDateEdit = nullptr;
    QDateEdit* m_EndDateEdit = nullptr;
    bool m_Closing = false;     // set by the owner while it is destroyed

public slots:
    // The project marked modified; then the name, a legend row or the family's row.
    virtual void ValueChanged(int row, int column);
    // A new start or end of the observation span: refused when the start would come after the
    // end, otherwise the other editor's limit follows and the family applies the date.
    void startDateEditFinished();
    void endDateEditFinished();
    // Edits the classes shown in the classes dialog.
    virtual void changeColor() = 0;
    void adjustColorScaleWidth(int w);
    // The Colors button repaints the ramp of the classes shown.
    void columnWidthChanged(int col);

protected:
    // The classification whose ramp the Colors button shows; null for none (an empty ramp).
    virtual ClassificationParameters* shownClasses() = 0;
    // An edit of one of the family's rows (neither the name nor a legend row).
    virtual void familyRowChanged(int row) = 0;
    // Takes the new start (start true) or end date of the span: fetches and redraws. Only the
    // families with span editors reach it; the base does nothing.
    virtual void applySpan(bool start, const QDate& date);
    // The date of the span's start (start true) or end the editors are checked against; the base
    // reads the data object's time stamps 1 and 2.
    virtual QDate spanDate(bool start) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    int sectionEnd(int sectionRow) const override;

    // Row builders (through the shared SettingTableRows): a label with the empty indicator, a
    // slider, a check item, the Colors button, the legend section's five rows from its title row
    // on, and a date editor.
    void setLabel(int row, const QString& label);
    void addSlider(int row, const QString& label, int minimum, int maximum, int value);
    void addCheckBox(int row, const QString& label, bool checked);
    void addColorsRow(int row);
    void addLegendRows();
    QDateEdit* addDateEdit(int row, const QString& label);
    // A combo box with the texts, the current one clamped into them.
    XComboBox* addCombo(int row, const QString& label, const QStringList& texts, int current);
    // A combo box of texts with their codes as item data; the entry whose code is current is
    // selected, the first when none has it.
    XComboBox* addCodeCombo(int row, const QString& label, const QVector<QPair<QString, int>>& entries,
                            int current);
    // The General section's title in row 0 and the layer's name, editable, in NameRow.
    void addNameRows();
    // The span's "Start Date" and "End Date" editors: the start from 1900-01-01 up to the end, the
    // end from the start on, both with the hint to press Enter.
    void addSpanDateRows(int startRow, int endRow, const QDate& start, const QDate& end);
    // The code of the combo's current entry into the field; false when the row holds no combo or
    // the field holds that code already.
    bool takeComboCode(int row, qint32& field);
    // A new span edge: a start at 00:00:00 into first, an end at 23:59:59 into last.
    static void setSpanEdge(bool start, const QDate& date, QDateTime& first, QDateTime& last);
    // The layer's property table emptied.
    void clearPropertyTable();
    // When the layer's visual holds the application's pick, the pick is announced again (caller
    // -1), so that the property table shows the feature under the new classes.
    void repickShownFeature();
    // A combo's index into the field, then the layer redrawn; with changedOnly nothing happens when
    // the field holds the index already. False when the row holds no combo.
    bool applyComboIndex(int row, qint32& field, bool changedOnly = false);
    // A slider's value (whole for an integer field) into the field, then the layer redrawn. False
    // when the row holds no slider.
    bool applySliderValue(int row, qint32& field);
    bool applySliderValue(int row, double& field);
    // The classes dialog on a copy of the classes; true, with the copy replaced, when accepted.
    // The Colors button shows the ramp of the classes shown afterwards.
    bool runClassesDialog(ClassificationParameters& classes);
    // After new classes or a new display type: the Colors button's ramp, the layer redrawn, its
    // legend rows made anew and its on-map legend renewed.
    void showNewClasses();
    // Edits the map layers apply alike; false when the row holds no slider (check item).
    // Opacity: into the data object and onto the visual's actors, rendered.
    bool applyOpacity(int row);
    // Layer: into the family's field, redrawn.
    bool applyLayer(int row, int& layer);
    // Pickable: into the data object, redrawn.
    bool applyPickable(int row);
    // The sections applied, the ramp painted, rows at least 26 pixels high, the edits connected;
    // the table stays hidden until the dock shows it.
    void finishRows();

private:
    void nameChanged();

    XObjectItem* m_Owner;
    QVector<int> m_SectionRows;
    int m_LegendSectionRow;
};
