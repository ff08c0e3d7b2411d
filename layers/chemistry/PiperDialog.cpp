// The Piper layer's form of the chemistry creation dialog.
#include "layers/chemistry/PiperDialog.h"

namespace {
const ChemistryDialogForm PiperDialogForm = { "PiperDialog", QT_TRANSLATE_NOOP("ChemistryLayerDialog", "Piper Diagram"),
    322, QT_TRANSLATE_NOOP("ChemistryLayerDialog", "Type:"), false, 3, "PiperDialogGeometry" };
} // namespace

PiperDialog::PiperDialog(QWidget* parent, Qt::WindowFlags flags)
    : ChemistryLayerDialogOf(parent, flags, PiperDialogForm)
{
}
