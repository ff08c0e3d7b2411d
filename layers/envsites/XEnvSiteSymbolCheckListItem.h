#pragma once

#include "framework/XItem.h"

#include <QList>

// A legend row of an environmental-site layer: one class (site type) with
// its picture, whose check box is the class's visible flag. Until the layer
// item has set it up (live) a check change only stores the flag; a live row
// redraws the layer and its on-map legend.
class XEnvSiteSymbolCheckListItem : public XItem
{
    Q_OBJECT
public:
    ~XEnvSiteSymbolCheckListItem() override;

    XObjectItem* asObjectItem() override;
    void setVisible(bool visible) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void OnClicked() override;
    // The check box from the class's flag, then setVisible with it.
    void syncCheckState();
    // Checks (unchecks) every legend row of the layer whose box differs,
    // each storing its class's flag without redrawing; the caller redraws.
    static void setAllChecked(XObjectItem* owner, bool checked);

    int classIndex;
    XObjectItem* ownerItem;
    bool live = false;

protected:
    // classVisible is the layer parameters' list of visible flags.
    XEnvSiteSymbolCheckListItem(int classIndex, XObjectItem* owner, QList<bool>* classVisible, const QString& name);

private:
    QList<bool>* m_ClassVisible;
};
