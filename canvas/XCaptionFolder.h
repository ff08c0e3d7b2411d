#pragma once

#include "canvas/XOverlayFolder.h"

class XItem;

// The "Captions" folder: the text captions placed on the map. Its state
// is entry 27 of the application state's folder arrays.
class XCaptionFolder : public XOverlayFolder
{
    Q_OBJECT
public:
    XCaptionFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
    void restoreItem(QDataStream& in) override;

    // Snaps one edge coordinate (normalized viewport) of the caption being
    // dragged to the like edge of another caption that is checked up to
    // the root, when it lies within tolerance pixels: the first such
    // caption wins and the coordinate takes its edge exactly. Edges: 0 top,
    // 1 right, 2 bottom, 3 left. Nothing snaps in a window without pixels.
    bool snapEdge(int edge, XItem* moving, double* value, double tolerance);

public slots:
    // "Add Caption...": a new caption, made current.
    void AddXItem() override;
};
