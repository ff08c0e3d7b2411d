// The area dialog of :an EnviroStor site layer.
#include "layers/envsites/ESSiteDialog.h"

// Passes the object name, the settings group "ESDialogGeometry" and the default size of 437 by 275
// to the shared base; languageChange then replaces the base texts with the EnviroStor ones.
ESSiteDialog::ESSiteDialog(QWidget* parent, Qt::WindowFlags flags)
    : EnvSiteAreaDialog(parent, flags, QStringLiteral("ESSiteDialog"), "ESDialogGeometry", QSize(437, 275))
{
    languageChange();
}

ESSiteDialog::~ESSiteDialog() = default;

void ESSiteDialog::languageChange()
{
    // The base retranslation runs first because it resets every text from the form; calling it
    // after these lines would undo them.
    EnvSiteAreaDialog::languageChange();
    setWindowTitle(tr("EnviroStor Sites"));
    groupBox->setTitle(tr("Area"));
    label->setText(tr("Display sites in the following area:"));
    cbArea->setItemText(0, tr("Current View"));
    cbArea->setItemText(1, tr("Project Area"));
    pbOK->setText(tr("&OK"));
    pbCancel->setText(tr("&Cancel"));
}
