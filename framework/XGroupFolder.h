#pragma once

#include "framework/XStateFolder.h"

// A group folder of the object tree: it holds family folders, takes no
// layers, and keeps its expanded and shown state in the application state's
// per-folder arrays at its own index.
class XGroupFolder : public XStateFolder
{
    Q_OBJECT
public:
    // Expanded state and check state from the arrays; the shown state is
    // applied to the children only when the folder propagates it.
    void restoreState() override;
    // A group holds no layer items of its own.
    bool anyLegendVisible() override;

protected:
    XGroupFolder(QTreeWidget* tree, const QString& text, int stateIndex, bool propagateVisible);

private:
    const bool m_PropagateVisible;
};
