// The area dialog of :a GeoTracker permitted UST layer.
#include "layers/envsites/GTUSTDialog.h"

GTUSTDialog::GTUSTDialog(QWidget* parent, Qt::WindowFlags flags)
    : EnvSiteAreaDialog(parent, flags, QStringLiteral("GTUSTDialog"), "GTDialogGeometry", QSize(437, 275))
{
    // Called here so the texts are set before the dialog first shows.
    languageChange();
}

GTUSTDialog::~GTUSTDialog() = default;

void GTUSTDialog::languageChange()
{
    // The base's texts come first and are then overridden; combo entry 0 is the current view and
    // entry 1 the project area.
    EnvSiteAreaDialog::languageChange();
    setWindowTitle(tr("GeoTracker Permitted UST Facilities"));
    groupBox->setTitle(tr("Area"));
    label->setText(tr("Display permitted UST in the following area:"));
    cbArea->setItemText(0, tr("Current View"));
    cbArea->setItemText(1, tr("Project Area"));
    pbOK->setText(tr("&OK"));
    pbCancel->setText(tr("&Cancel"));
}
