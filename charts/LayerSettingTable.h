#pragma once

#include "framework/XPropertyTableWidget.h"

class XObjectItem;

// The setting table of a layer that opens with a "General" section (the layer's name first) and
// holds the "On-map Legend" section: the table's frame, those rows, the sections (each runs up to
// the next section's title) and the edits of the rows every such layer has. Where a layer keeps
// its label choices, label display, opacity and drawing layer as consecutive rows, their edits are
// applied here too; the layer's own rows stay with its table. Every edit goes into the layer's
// data object at once and marks the project modified.
class LayerSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    // Where a table holds the shared rows: the name (the "General" title above it), the label row
    // just above the label display, opacity and layer rows, and the legend section's title.
    struct SharedRows {
        int name;
        int label;
        int legendSection;
    };

public slots:
    virtual void ValueChanged(int row, int column) = 0;

protected:
    LayerSettingTable(XObjectItem* item, int rowCount, const SharedRows& rows, QWidget* parent);

    // The "General" title and the name row.
    void addNameRows();
    // The "On-map Legend" title and its rows.
    void addLegendSection();
    // The end of the rows: clicks and edits connected, the table marked filled and hidden until its
    // dock shows it.
    void finishRows();

    // A section runs up to the next section's title.
    int sectionEnd(int sectionRow) const override;

    // Whether an edit goes on: the rows are filled, the value column changed and the layer has its
    // data; the project is then marked modified.
    bool editStarts(int column);
    // Applies an edit of a shared row; labelField is the field the label row stores. False for the
    // layer's own rows.
    bool sharedRowChanged(int row, int& labelField, int& labelDisplay, int& layer);

    // A new name typed in the name row: a blank one is refused, any other is taken simplified.
    virtual void rename(const QString& text);

private:
    XObjectItem* const m_LayerItem;
    const SharedRows m_Rows;
};
