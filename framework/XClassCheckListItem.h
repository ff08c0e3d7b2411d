#pragma once

#include "framework/XItem.h"

class ClassificationParameters;

// A legend row of a classed map layer: one class of the layer's shown classification, whose check
// box shows or hides the class. Layers make their rows anew whenever the classes change; a row acts
// on its layer only once it is armed (after the layer has synchronised it). Families give the
// classification and may change what an armed row does.
class XClassCheckListItem : public XItem
{
public:
    XClassCheckListItem(int classIndex, XObjectItem* owner, const QString& text);

    // The check box from the class's visible flag.
    void syncCheckState();
    // Checks or unchecks every class row of the layer that is not in that state, storing the
    // flags without a redraw per row.
    static void setAllRows(XObjectItem* owner, bool checked);

    XObjectItem* asObjectItem() override;
    // Stores the class's visible flag; an armed row then lets its layer follow (classToggled).
    void setVisible(bool shown) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;

    int m_ClassIndex;
    bool m_Armed = false;

protected:
    // The classification whose class the row shows; null for none.
    virtual ClassificationParameters* classes() const = 0;
    // After an armed row's flag changed: the layer redrawn once with its on-map legend, activated,
    // and its pick announced again so that the property table follows.
    virtual void classToggled();

    XObjectItem* m_Owner;
};
