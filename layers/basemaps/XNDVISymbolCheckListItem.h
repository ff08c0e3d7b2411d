#pragma once

#include "framework/XClassCheckListItem.h"

class XNDVIItem;

// One legend row of a vegetation-index layer: a colour class of the current classification (its
// swatch the lower break's colour); its check box shows or hides the class's cells.
class XNDVISymbolCheckListItem : public XClassCheckListItem
{
public:
    XNDVISymbolCheckListItem(int classIndex, XNDVIItem* owner, const QString& text);

protected:
    ClassificationParameters* classes() const override;

private:
    XNDVIItem* m_Item;
};
