// The Stiff pattern map's form of the chemistry creation dialog.
#include "layers/chemistry/StiffDialog.h"

namespace {
const ChemistryDialogForm StiffDialogForm = { "StiffDialog",
    QT_TRANSLATE_NOOP("ChemistryLayerDialog", "Stiff Pattern Map"), 312,
    QT_TRANSLATE_NOOP("ChemistryLayerDialog", "Data Type:"), true, 2, "StiffDialogGeometry" };
} // namespace

StiffDialog::StiffDialog(QWidget* parent, Qt::WindowFlags flags)
    : ChemistryLayerDialogOf(parent, flags, StiffDialogForm)
{
}
