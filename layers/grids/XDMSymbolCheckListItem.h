#pragma once

#include "framework/XClassCheckListItem.h"

class XDMItem;

// One legend row of a data map: a value class of the classification in use with a swatch of its
// colour and a check box that shows or hides the class's symbols.
class XDMSymbolCheckListItem : public XClassCheckListItem
{
public:
    XDMSymbolCheckListItem(int classIndex, XDMItem* owner, const QString& text);

    XDMItem* m_Item;

protected:
    ClassificationParameters* classes() const override;
    // An armed row redraws the layer, refills an open attribute table and renews the on-map legend.
    void classToggled() override;
};
