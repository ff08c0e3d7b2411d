#pragma once

#include "framework/XClassCheckListItem.h"

class XRMItem;

// One legend row of a gridded-map layer: a value class of the active classification with a swatch
// of its colour and a check box that shows or hides the class's cells.
class XRMSymbolCheckListItem : public XClassCheckListItem
{
public:
    XRMSymbolCheckListItem(int classIndex, XRMItem* owner, const QString& text);

protected:
    ClassificationParameters* classes() const override;

private:
    XRMItem* m_Item;
};
