#pragma once

#include "layers/chemistry/ChemistryFolderOf.h"
#include "layers/chemistry/PiperDialog.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

// The "Piper Diagrams" folder: Piper-site layers. It makes new layers from
// the creation dialog (PiperDialog) and the site queries, restores stored
// ones, and keeps its expanded and shown state in the application state.
class XPiperFolder : public ChemistryFolderOf<XPiperFolder, ZPiper, PiperDialog, XPiperItem>
{
    Q_OBJECT
public:
    XPiperFolder(XItem* parent, const QString& text);

    // The checked layers redraw; their time span stays as chosen.
    void setTimePeriod(int periodId) override;

protected:
    // The sites within the chosen area; a warning when there are none.
    bool fetch(ZPiper* data) override;
};
