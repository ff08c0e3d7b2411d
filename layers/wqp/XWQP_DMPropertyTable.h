#pragma once

#include "layers/grids/DataMapPropertyTable.h"

class XWQP_DMItem;

// The properties dock's table of a Water Quality Portal data map: the
// picked record's site, analyte, aggregates, count and position in one
// collapsible "Data" section, whose flag the setting table's "General"
// shares.
class XWQP_DMPropertyTable : public DataMapPropertyTable
{
    Q_OBJECT
public:
    XWQP_DMPropertyTable(XWQP_DMItem* item, QWidget* parent);

    // Fills the table with the record at that position of the map's record
    // list; a position outside it leaves the table as it is.
    void showRecord(int index) override;

    XWQP_DMItem* m_Item;
};
