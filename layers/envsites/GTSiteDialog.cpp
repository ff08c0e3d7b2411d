// The area dialog of :a GeoTracker cleanup-site layer.
#include "layers/envsites/GTSiteDialog.h"

GTSiteDialog::GTSiteDialog(QWidget* parent, Qt::WindowFlags flags)
    : EnvSiteAreaDialog(parent, flags, QStringLiteral("GTSiteDialog"), "GTDialogGeometry", QSize(450, 275))
{
    // Called here so the texts are set before the dialog first shows.
    languageChange();
}

GTSiteDialog::~GTSiteDialog() = default;

void GTSiteDialog::languageChange()
{
    // The base's texts come first and are then overridden; combo entry 0 is the current view and
    // entry 1 the project area.
    EnvSiteAreaDialog::languageChange();
    setWindowTitle(tr("GeoTracker Cleanup Sites"));
    groupBox->setTitle(tr("Area"));
    label->setText(tr("Display cleanup sites in the following area:"));
    cbArea->setItemText(0, tr("Current View"));
    cbArea->setItemText(1, tr("Project Area"));
    pbOK->setText(tr("&OK"));
    pbCancel->setText(tr("&Cancel"));
}
