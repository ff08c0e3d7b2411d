#pragma once

#include "framework/VObject.h"

#include <QList>

class ClassificationParameters;
class XObjectItem;
class ZPoint2D;
class vtkLookupTable;

// The map visual of a layer drawn in value classes (the gridded maps, the vegetation index and the
// data maps), rebuilt after every view change: the family says whether the layer shows at the
// current view and draws it.
class VClassedLayer : public VObject
{
public:
    // The visual of the item's data object.
    VClassedLayer(XObjectItem* owner, ZObjectData* data);
    ~VClassedLayer() override;

    // Rebuild (false, true).
    bool Build() override;
    // Empties the props; a layer that does not show at the view releases a pick on it, one that
    // does is drawn anew under the wait cursor, then the time-period caption follows and the
    // highlight is cleared. Always true; the second flag is not used.
    bool Rebuild(bool render, bool unused) override;

protected:
    // Whether the layer shows at the current view.
    virtual bool showsInView() = 0;
    // The lookup table and the actors of the layer, into the emptied props.
    virtual void drawLayer() = 0;
    // m_LookupTable anew: one colour per class break, in break order (class k takes the colour of
    // break k); no entries without classes.
    void buildClassLookupTable(const ClassificationParameters* classes);
    // The map point under the interactor's last event; false without an interactor.
    static bool eventMapPoint(double& x, double& y);
    // The white outline of a picked cell through its four corners at depth z, as the application's
    // first highlight actor.
    void outlineCorners(const QList<ZPoint2D>& corners, double z, bool render);

public:
    vtkLookupTable* m_LookupTable = nullptr;    // owned
};
