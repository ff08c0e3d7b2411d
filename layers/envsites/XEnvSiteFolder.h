#pragma once

#include "framework/XCreationFolder.h"

// What the environmental-site and monitoring-well folders share: "Add..." runs
// the family's dialog and makes "Collection #n" from the chosen area,
// stored layers are rebuilt from a project, and the folder menu offers
// adding and, while it has layers, showing, hiding and removing them all.
class XEnvSiteFolder : public XCreationFolder
{
    Q_OBJECT
protected:
    using XCreationFolder::XCreationFolder;
};
