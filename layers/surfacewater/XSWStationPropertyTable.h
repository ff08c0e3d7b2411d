#pragma once

#include "framework/XPropertyTableWidget.h"

class XSWStationItem;

// The Properties dock's table of a station collection: the picked station's id, name, position,
// group, type and county in the section "Station Data", which opens and closes with the
// collection's "General" flag.
class XSWStationPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    static constexpr int SectionRow = 0;
    static constexpr int RowCount = 8;

    XSWStationPropertyTable(XSWStationItem* item, QWidget* parent);

    // Shows the station's values; an id the collection does not hold empties them.
    void showFeature(const QString& featureId) override;

    XSWStationItem* m_pSWStationItem;

public slots:
    void CellClicked(int row, int column) override;

private:
    bool sectionOpen() const;
    void applySection();
};
