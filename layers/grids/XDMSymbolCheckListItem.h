#pragma once

#include "framework/XItem.h"

class XDMItem;

// One legend row of a data map: a value class of the classification in use with a swatch of its
// colour and a check box that shows or hides the class's symbols. Rows are made anew whenever the
// classes change; a row redraws its layer only once it is armed.
class XDMSymbolCheckListItem : public XItem
{
public:
    XDMSymbolCheckListItem(int classIndex, XDMItem* owner, const QString& text);

    // The check box from the class's visibility flag.
    void syncCheckState();

    XObjectItem* asObjectItem() override;
    // Stores the class's visibility; an armed row redraws the layer, refills an open attribute
    // table and renews the on-map legend.
    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;

    XDMItem* m_Item;
    int m_ClassIndex;
    bool m_Armed = false;
};
