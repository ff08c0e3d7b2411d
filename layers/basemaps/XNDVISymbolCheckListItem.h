#pragma once

#include "framework/XItem.h"

class XNDVIItem;

// One legend row of a vegetation-index layer: a colour class of the current classification with a
// swatch of its lower break's colour and a check box that shows or hides the class's cells. Rows
// are made anew whenever the classes change; a row redraws its layer only once it is live.
class XNDVISymbolCheckListItem : public XItem
{
public:
    XNDVISymbolCheckListItem(int classIndex, XNDVIItem* owner, const QString& text);

    // The check box from the class's visible flag.
    void syncCheckState();

    XObjectItem* asObjectItem() override;
    // Stores the class's visible flag; a live row redraws its layer once, renews the on-map
    // legend, activates the layer and announces its pick again so that the property table follows.
    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;

    XNDVIItem* ownerItem;
    int classIndex;
    bool live = false;
};
