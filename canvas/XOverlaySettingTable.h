#pragma once

#include "framework/XPropertyTableWidget.h"

class XObjectItem;

// What the setting tables of captions, saved views and base maps share: the two
// columns "Setting" and "Value" with every edit trigger, one section
// "General" in row 0 that a click on its title opens and closes, row
// labels, rows at least 26 pixels high, and the refusal of blank texts.
// A derived table fills its rows between its constructor's start and
// finish(); its ValueChanged handles the edits from then on.
class XOverlaySettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    // Row 0 opens or closes the section.
    void CellClicked(int row, int column) override;

public slots:
    virtual void ValueChanged(int row, int column) = 0;

protected:
    XOverlaySettingTable(XObjectItem* item, QWidget* parent, int rows);

    // Column 0 of a row: its label (with the empty indicator).
    void setLabel(int row, const QString& label);
    // The row "Name": the object's name, edited in place.
    void addNameRow(int row, const QString& name);
    // An edit of the name row: a blank name is refused as acceptedText does
    // (false); otherwise it is stored in name and becomes the item's text.
    bool acceptName(int row, int column, QString& name);
    // The minimum row height, the change handler, and hidden until a dock
    // shows the table.
    void finish();
    // The simplified text of a cell; a blank one is refused with a warning
    // and the cell gets the stored text back (an empty result).
    QString acceptedText(int row, int column, const QString& stored, const QString& blankMessage);

    XObjectItem* m_Item;

private:
    bool m_SectionOpen = true;
};
