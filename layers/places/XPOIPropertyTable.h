#pragma once

#include "framework/XPropertyTableWidget.h"

class POIRecord;
class XPOIItem;

// The Properties dock's table of a place collection: name, address,
// longitude, latitude and comments of the current place, editable. An
// address typed by a user who may geocode is looked up; changed coordinates
// move the place (and give it the address found there).
class XPOIPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row { HeaderRow, NameRow, AddressRow, LongitudeRow, LatitudeRow, CommentsRow, RowCount };

    XPOIPropertyTable(XPOIItem* item, QWidget* parent);

    // Shows the place of that index; an index that names none empties the table.
    void showPlace(int index);
    // Shows the current place again, or nothing once it is gone.
    void refreshPlace();
    void showFeature(const QString& featureId) override;
    void refreshFeature() override;

    XPOIItem* m_Item;
    int m_Index = -1;
    bool m_Closing = false;     // the item is being destroyed

public slots:
    void ValueChanged(int row, int column);

signals:
    void ValueChanged(int index, POIRecord* place);

protected:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    POIRecord* currentPlace() const;
    // The value cells from the place, without reporting them as edits.
    void showValues();
};
