#pragma once

#include "framework/XObjectItem.h"

// The tree item of a well collection (type 108). The map tools reach its
// cross-section baselines through it: a right click on a baseline opens
// the baseline menu, the end of a baseline vertex drag reports the vertex.
class XStationItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 108;

    XStationItem(XItem* parent, const QString& text);

    int type() const override;
    // The menu of the baseline to which the cell belongs (one cell per
    // point of each shown baseline, in list order). The collection builds
    // it with its cross sections; without baselines there is none.
    virtual void baselineMenu(int cellId);

    QString m_PickedWellID;     // the well picked last on the map or in a viewer

public slots:
    // A vertex of one of the collection's baselines was picked or dragged:
    // the collection becomes the tree's current item.
    virtual void BaselinePicked(int pickedCellId);
};
