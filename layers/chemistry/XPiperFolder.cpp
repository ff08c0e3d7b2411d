// The folder of the Piper layers: its keys, the site queries of a new layer and time periods.
#include "layers/chemistry/XPiperFolder.h"

#include "app/XPrompt.h"

namespace {
const ChemistryFolderForm PiperFolderForm = { 3024, 22, "Piper Diagram", "XPiperFolder::AddXItem", "Collection",
    "Piper" };
} // namespace

XPiperFolder::XPiperFolder(XItem* parent, const QString& text)
    : ChemistryFolderOf(parent, text, PiperFolderForm)
{
}

void XPiperFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
}

bool XPiperFolder::fetch(ZPiper* data)
{
    if (data->Retrieve())
        return true;
    XPrompt::warning(GAppData::dialogParent(),
        GAppData::applicationName(),
        QStringLiteral("Could not find any wells/stations within the selected area."), QMessageBox::Ok);
    return false;
}
