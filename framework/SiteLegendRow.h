#pragma once

#include "framework/XItem.h"

// A legend row of a station collection in the object tree (a group of its stations, with its
// symbol and name). For the tree the row stands for its collection: it answers the collection
// as its layer and a click on it is a click on the collection; it draws nothing of its own.
// What its check box and menu do stays each family's.
class SiteLegendRow : public XItem
{
public:
    SiteLegendRow(XObjectItem* collection, const QString& caption);

    XObjectItem* asObjectItem() override;
    void OnClicked() override;
    void Show(bool render) override;
    void Hide(bool render) override;

private:
    XObjectItem* m_Collection;
};
