#pragma once

#include <QString>
#include <QStringList>

class QIcon;
class QImage;
class XObjectItem;
class XPropertyTableWidget;

// The rows that the layers' setting tables build alike: a caption with the
// empty indicator, and the caption with a combo box, a slider or a check
// item as the value cell; and the "On-map Legend" rows with what their
// edits do to the layer's legend.
class SettingTableRows
{
public:
    // A layer's setting table: the rows, the "Setting" and "Value" columns,
    // no selection, edits on a double click, no word wrap; a click on a
    // section's title and a column resize reach the table.
    static void setUpTable(XPropertyTableWidget* table, int rowCount);
    static void setCaption(XPropertyTableWidget* table, int row, const QString& caption);
    static void addCombo(XPropertyTableWidget* table, int row, const QString& caption, const QStringList& entries,
        int index);
    static void addSlider(XPropertyTableWidget* table, int row, const QString& caption, int minimum, int maximum,
        int value);
    static void addCheck(XPropertyTableWidget* table, int row, const QString& caption, bool checked);
    // Whether the check item of the row's value cell is set.
    static bool isChecked(const XPropertyTableWidget* table, int row);
    // Moves the row's slider without reporting a change.
    static void setSliderQuietly(XPropertyTableWidget* table, int row, float value);
    // "Label" (entries after "None"), "Display Label", "Opacity" and "Layer"
    // from the row first on, showing the layer's choices.
    static void addDisplayRows(XPropertyTableWidget* table, int first, const QStringList& labelNames, int labelField,
        int labelDisplay, double opacity, int layer);
    // The same rows after "Label": "Display Label", "Opacity" and "Layer" from the row first on.
    static void addDrawingRows(XPropertyTableWidget* table, int first, int labelDisplay, double opacity, int layer);
    // Applies an edit of one of those rows: a label choice that differs from
    // the stored one is stored and redrawn, opacity and layer are always
    // stored and redrawn; false for any other row.
    static bool displayRowChanged(XPropertyTableWidget* table, int row, int first, XObjectItem* item,
        int& labelField, int& labelDisplay, double& opacity, int& layer);
    // Stores the entry of the row's combo box when it differs from stored;
    // false when it is the same or the row has no combo box.
    static bool comboChoiceChanged(XPropertyTableWidget* table, int row, int& stored);
    // "Visible", "Opacity", "Width" and "Reset Legend" from the row first
    // on, showing the item's legend settings.
    static void addLegendRows(XPropertyTableWidget* table, int first, XObjectItem* item);
    // Applies an edit of one of those rows to the item's on-map legend:
    // visibility, opacity, width (from a stored width of 0 the size stays)
    // or the first placement back with both sliders moved; false for any
    // other row.
    static bool legendRowChanged(XPropertyTableWidget* table, int row, int first, XObjectItem* item);

    // A symbol's picture for a combo box entry: every pixel that is not
    // fully transparent black in the tables' light blue, 13 pixels high.
    static QIcon symbolIcon(const QImage& symbol);
};
