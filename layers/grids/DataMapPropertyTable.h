#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QList>
#include <QString>

class XDataMapItem;

// The Properties dock's table of a map in a "Scatter Maps" folder: the picked record's rows in
// one collapsible "Data" section, whose open state is the data object's General flag. The family
// lays out the record.
class DataMapPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    DataMapPropertyTable(XDataMapItem* map, QWidget* parent);

    // Fills the table for the record at that position of the map's records.
    virtual void showRecord(int index) = 0;

protected:
    // One row of the "Data" section: caption, value and the tool tip of both cells.
    struct DataRow
    {
        QString label;
        QString value;
        QString tip;
    };
    // The "Data" section, open as the data object keeps it, over the rows.
    void showDataRows(const QList<DataRow>& rows);

    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    XDataMapItem* m_Map;
};
