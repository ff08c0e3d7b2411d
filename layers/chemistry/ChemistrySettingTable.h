#pragma once

#include "framework/XPropertyTableWidget.h"

class XObjectItem;

// The setting table of a water-chemistry layer (Piper sites, Stiff patterns). Both open with a
// "General" section of the layer's name, its label choices, the label display, opacity and
// drawing layer, and hold the "On-map Legend" section; the edits of those rows are applied here,
// those of the layer's own rows by its table. Every edit goes into the layer's data object at once
// and marks the project modified.
class ChemistrySettingTable : public XPropertyTableWidget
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
    ChemistrySettingTable(XObjectItem* item, int rowCount, const SharedRows& rows, QWidget* parent);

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

private:
    void rename(const QString& text);

    XObjectItem* const m_LayerItem;
    const SharedRows m_Rows;
};
