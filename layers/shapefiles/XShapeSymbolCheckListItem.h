#pragma once

#include "framework/XItem.h"

class XShapeItem;

// One legend row of a shapefile layer in the object tree: a class of the
// layer's symbology (the single symbol, a unique-value entry or a graduated
// class) with its colour and a check box that shows or hides the class's
// features. Rows are made anew whenever the symbology changes.
class XShapeSymbolCheckListItem : public XItem
{
public:
    // style: 0 Single Symbol, 1 Unique Values, 2 Graduated Colors; index:
    // the entry or class (0 for the single symbol).
    XShapeSymbolCheckListItem(int style, int index, XShapeItem* owner, const QString& text);

    // The check box from the class's shown flag.
    void syncCheckState();

    XObjectItem* asObjectItem() override;
    // Stores the shown flag; once the row is live the layer is redrawn and
    // its on-map legend rebuilt.
    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    // A click on the row acts as a click on its layer.
    void OnClicked() override;

    XShapeItem* m_OwnerItem;
    int m_Index;
    int m_Style;
    bool m_Live = false;    // set once the row is made; until then check changes redraw nothing

private:
    // The class's shown flag in the symbology; null when the entry is gone.
    qint32* shownFlag() const;
};
