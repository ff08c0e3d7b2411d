#pragma once

#include "framework/XPropertyTableWidget.h"

class XOSMItem;

// The Properties dock's table of a web base map: the section "Map Data"
// with the server's URL template and the credits. Whether the section is
// open is kept with the map and saved in the project.
class XOSMPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row { MapDataRow, UrlRow, CreditsRow, RowCount };

    XOSMPropertyTable(XOSMItem* item, QWidget* dock);

    XOSMItem* m_Owner;

public slots:
    // Row 0 opens or closes the section.
    void CellClicked(int row, int column) override;

private:
    void applySection();
};
