#pragma once

#include "framework/XClassCheckListItem.h"

class XWQP_DMItem;

// One legend row of a Water Quality Portal data map: a value class with a
// swatch of its colour and a check box that switches the class's symbols.
class XWQP_DMSymbolCheckListItem : public XClassCheckListItem
{
public:
    XWQP_DMSymbolCheckListItem(int classIndex, XWQP_DMItem* owner, const QString& text);

    XWQP_DMItem* m_Item;

protected:
    ClassificationParameters* classes() const override;
    // An armed row redraws the map and renews its on-map legend.
    void classToggled() override;
};
