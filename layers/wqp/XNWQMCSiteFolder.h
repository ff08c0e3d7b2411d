#pragma once

#include "framework/XStateFolder.h"

// The Water Quality Portal "Monitoring Sites" folder: "Add..." (once the
// code lists are complete) runs the site search on a new collection and
// makes "Collection #n" from the accepted sites; stored collections are
// rebuilt from a project; the folder menu shows, hides and removes them all.
class XNWQMCSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    XNWQMCSiteFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // A stored collection that cannot be rebuilt is dropped silently.
    void restoreItem(QDataStream& in) override;

public slots:
    // A cancelled search leaves no trace.
    void AddXItem() override;
};
