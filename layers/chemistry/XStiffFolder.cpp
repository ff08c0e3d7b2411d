// The folder of the Stiff pattern maps: its keys.
#include "layers/chemistry/XStiffFolder.h"

namespace {
const ChemistryFolderForm StiffFolderForm = { 3008, 21, "Stiff Pattern Map", "XStiffFolder::AddXItem",
    "Stiff Pattern Map", "Stiff Pattern Map" };
} // namespace

XStiffFolder::XStiffFolder(XItem* parent, const QString& text)
    : ChemistryFolderOf(parent, text, StiffFolderForm)
{
}
