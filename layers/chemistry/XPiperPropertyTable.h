#pragma once

#include "framework/XPropertyTableWidget.h"

class XPiperItem;

// The property dock's table of a Piper layer: the kind, id, name and
// position of the site picked last, under a "General" section that opens
// and closes with the layer's flag.
class XPiperPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row { GeneralRow, TypeRow, IdRow, NameRow, LatitudeRow, LongitudeRow, RowCount };

    XPiperPropertyTable(XPiperItem* item, QWidget* parent);

    // The site's rows; an id that names no site of the layer leaves the
    // values empty.
    void showFeature(const QString& siteID) override;

    XPiperItem* m_PiperItem;

public slots:
    // "General" toggles the layer's flag and the five rows under it.
    void CellClicked(int row, int column) override;

private:
    bool expanded() const;
};
