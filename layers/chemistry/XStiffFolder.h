#pragma once

#include "layers/chemistry/ChemistryFolderOf.h"
#include "layers/chemistry/StiffDialog.h"
#include "layers/chemistry/XStiffItem.h"
#include "layers/chemistry/ZStiff.h"

// The "Stiff Pattern Maps" folder: Stiff pattern layers. It makes new layers
// from the creation dialog (StiffDialog), restores stored ones, and keeps its
// expanded and shown state in the application state. A layer keeps the time
// span chosen for it.
class XStiffFolder : public ChemistryFolderOf<XStiffFolder, ZStiff, StiffDialog, XStiffItem>
{
    Q_OBJECT
public:
    XStiffFolder(XItem* parent, const QString& text);
};
