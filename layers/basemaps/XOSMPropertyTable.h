#pragma once

#include "layers/basemaps/BaseMapPropertyTable.h"

class XOSMItem;

// The Properties dock's table of a web base map: the section "Map Data"
// with the server's URL template and the credits, open as the map was saved.
class XOSMPropertyTable : public BaseMapPropertyTable
{
    Q_OBJECT
public:
    enum Row { MapDataRow, UrlRow, CreditsRow, RowCount };

    XOSMPropertyTable(XOSMItem* item, QWidget* dock);

    XOSMItem* m_Owner;
};
