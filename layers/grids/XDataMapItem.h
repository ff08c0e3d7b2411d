#pragma once

#include "framework/XObjectItem.h"

// What the items of the "Scatter Maps" folders (the project's data maps and the Water Quality
// Portal's) share: a site layer of classed symbols, whose data object and visual the family item
// keeps as m_Data and m_Visual. Showing, hiding, a click in the tree, the release on destruction
// and switching every value class on or off work alike for both.
class XDataMapItem : public XObjectItem
{
    Q_OBJECT
public:
    XDataMapItem(XItem* folder, const QString& text);

    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    void removeFromMap(bool render) override;
    void OnClicked() override;

    QString m_PickedID;     // the record last picked on this map

    using XObjectItem::FeaturePicked;

public slots:
    // A record of this map was picked: it becomes the application's pick,
    // the property table shows it and the highlight is cleared.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    virtual void showAllItems();
    virtual void hideAllItems();

protected:
    // The first steps of the family's destructor: the setting table stops reacting, the pick,
    // tables and attribute table are released and the visual leaves the map and is deleted.
    void releaseMap();
    // The family's property table shows the record at that position.
    virtual void showPickedRecord(int index) = 0;

private:
    // Checks or unchecks every legend row that is not in that state, as a click would.
    void setAllClassRows(bool checked);
};
