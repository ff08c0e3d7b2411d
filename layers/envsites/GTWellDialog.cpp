// The creation dialog of a GeoTracker monitoring-well collection: area,
// least value counts and the dialog's place in the settings file.
#include "layers/envsites/GTWellDialog.h"

#include "charts/SiteSelectionArea.h"
#include "framework/XDialogSettings.h"
#include "layers/envsites/EnvSiteAreaDialog.h"
#include "layers/envsites/ZGTWells.h"

#include <QCloseEvent>

namespace {

// Group name for the dialog's saved position. initialize and saveSettings both wrap it in
// XDialogSettings::versionGroup, so restore and save use the same key.
const char* const kGTWellDialogGroup = "GTWellDialogGeometry";

} // namespace

GTWellDialog::GTWellDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);
}

GTWellDialog::~GTWellDialog() = default;

void GTWellDialog::languageChange()
{
    retranslateUi(this);
}

void GTWellDialog::initialize()
{
    // Only the entries after the two fixed ones are removed, so calling initialize again does not
    // list the saved views twice.
    while (cbArea->count() > 2)
        cbArea->removeItem(2);
    // The keys stay parallel to the combo's entries. accept hands them to applyArea together with
    // the current index.
    m_AreaKeys = SiteSelectionArea::addSavedViews(cbArea);
    // Without a target, the spin boxes keep the values they already had.
    if (m_Target) {
        sbMinValueCountWL->setValue(m_Target->m_MinValueCountGWL);
        sbMinValueCountWQ->setValue(m_Target->m_MinValueCountGWQ);
    }
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(QLatin1String(kGTWellDialogGroup)));
}

void GTWellDialog::accept()
{
    // The area is applied first. If there is no target or applyArea fails, nothing is written or
    // saved and the dialog stays open.
    if (!m_Target || !EnvSiteAreaDialog::applyArea(this, m_AreaKeys, cbArea->currentIndex(), m_Target))
        return;
    m_Target->m_MinValueCountGWL = sbMinValueCountWL->value();
    m_Target->m_MinValueCountGWQ = sbMinValueCountWQ->value();
    saveSettings();
    emit closed();
    XDialog::accept();
}

void GTWellDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(QLatin1String(kGTWellDialogGroup)));
}

// Closing from the window frame saves the position and emits closed, but writes nothing into the
// target.
void GTWellDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}
