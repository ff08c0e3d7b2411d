// The dialog of a custom web base map: its form, the checks before it is
// accepted and its kept geometry.
#include "layers/basemaps/AddBaseMapDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"

namespace {

// The one settings group that the constructor, accept and reject share, built by passing the
// dialog's name through XDialogSettings::versionGroup. Because all three use it, the geometry
// saved on leaving is the geometry restored on the next opening.
QString addBaseMapSettingsGroup()
{
    return XDialogSettings::versionGroup(QStringLiteral("AddBaseMapDialog"));
}

} // namespace

AddBaseMapDialog::AddBaseMapDialog(QWidget* parent)
    : XDialog(parent)
{
    // The wait cursor covers building the form and restoring the geometry. The flag returned by
    // setWaitCursor goes back to restoreCursor.
    bool cursor = XUtility::setWaitCursor();
    setupUi(this);
    XDialogSettings::restoreGeometry(this, addBaseMapSettingsGroup());
    XUtility::restoreCursor(cursor);
}

void AddBaseMapDialog::accept()
{
    // The checks run in order and only the first failure is shown. For example, a form with
    // neither a name nor a server reports only the missing name. Equal minimum and maximum zoom
    // levels pass.
    QString refusal;
    if (leName->text().isEmpty())
        refusal = tr("Name is not specified.");
    else if (leServer->text().isEmpty())
        refusal = tr("Server is not specified.");
    else if (sbMaxZoomLevel->value() < sbMinZoomLevel->value())
        refusal = tr("Max. Zoom Level must be greater or equal to the Min. Zoom Level.");
    // A refusal returns before the geometry is saved, so the dialog stays open with its fields as
    // typed.
    if (!refusal.isEmpty()) {
        XPrompt::critical(GAppData::dialogParent(), GAppData::applicationName(), refusal, QMessageBox::Ok);
        return;
    }
    XDialogSettings::saveGeometry(this, addBaseMapSettingsGroup());
    XDialog::accept();
}

void AddBaseMapDialog::reject()
{
    XDialogSettings::saveGeometry(this, addBaseMapSettingsGroup());
    XDialog::reject();
}
