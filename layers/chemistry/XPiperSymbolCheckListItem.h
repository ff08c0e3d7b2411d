#pragma once

#include "framework/XItem.h"

class XPiperItem;

// One site kind of a Piper layer in the object tree ("Well" or "Station"):
// its icon and a check box that shows or hides the layer's sites of that
// kind.
class XPiperSymbolCheckListItem : public XItem
{
public:
    XPiperSymbolCheckListItem(int kind, XPiperItem* item, const QString& text);
    ~XPiperSymbolCheckListItem() override;

    // Writes the kind's shown flag and its sites' displayed flags; once the
    // entry is ready, the kind's selected sites also leave (or rejoin) the
    // multi-site diagram and the layer redraws.
    void setVisible(bool visible) override;
    int type() const override;
    XObjectItem* asObjectItem() override;
    // A click on the entry acts as a click on its layer.
    void OnClicked() override;
    void Show(bool render) override;
    void Hide(bool render) override;

    XPiperItem* m_PiperItem;
    int m_Kind;             // 0 wells, 1 surface-water stations
    bool m_Ready = false;   // false while the entry is built or changed by the layer's show/hide all
};
