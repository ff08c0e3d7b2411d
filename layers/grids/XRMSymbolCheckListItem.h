#pragma once

#include "framework/XItem.h"

class XRMItem;

// One legend row of a gridded-map layer: a value class of the active classification with a swatch
// of its colour and a check box that shows or hides the class's cells. Rows are made anew whenever
// the classes change; a row redraws its layer only once it is armed.
class XRMSymbolCheckListItem : public XItem
{
public:
    XRMSymbolCheckListItem(int classIndex, XRMItem* owner, const QString& text);

    // The check box from the class's visibility flag.
    void syncCheckState();

    XObjectItem* asObjectItem() override;
    // Stores the class's visibility; an armed row redraws the layer, renews its legend, activates
    // it and announces the pick again so that the property table follows.
    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;

    XRMItem* m_Item;
    int m_ClassIndex;
    bool m_Armed = false;
};
