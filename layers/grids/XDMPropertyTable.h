#pragma once

#include "layers/grids/DataMapPropertyTable.h"

class XDMItem;

// The Properties dock's table of a data map: the figures of the picked site in one collapsible
// "Data" section, laid out for production, groundwater-level or quality maps. It keeps the site's
// id so that it finds the same site again after the map was downloaded anew.
class XDMPropertyTable : public DataMapPropertyTable
{
    Q_OBJECT
public:
    XDMPropertyTable(XDMItem* item, QWidget* parent);

    // Fills the table for the record; -1 is the record of the site shown last. Nothing while the
    // map is not checked up to the root; the table is emptied when there is no such record.
    void showRecord(int index) override;

    XDMItem* m_Item;
    QString m_Key;      // m_IDText of the record shown last

private:
    void clearRecord();
};
