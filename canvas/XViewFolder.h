#pragma once

#include "canvas/XOverlayFolder.h"

class ZPolygon2D;

// The "Views" folder: the saved views of the map. Its state is entry 19 of
// the application state's folder arrays.
class XViewFolder : public XOverlayFolder
{
    Q_OBJECT
public:
    XViewFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
    void restoreItem(QDataStream& in) override;
    // A new view from the corners of a polygon (the shapefile layers turn a
    // shape into a view this way).
    virtual void addViewFromPolygon(ZPolygon2D polygon);

public slots:
    // "Add Current View...": the visible map area as a new view.
    void AddXItem() override;
};
