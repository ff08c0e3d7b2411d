// The map creation dialogs' shared frame: the dialog's place and the closed signal.
#include "layers/grids/MapCreationDialog.h"

#include "framework/XDialogSettings.h"

#include <QCloseEvent>

// The group name is turned into the same versioned settings group for both restoring and saving,
// so the dialog reopens where it was left.
MapCreationDialog::MapCreationDialog(const char* settingsGroup, QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_SettingsGroup(settingsGroup)
{
}

MapCreationDialog::~MapCreationDialog() = default;

void MapCreationDialog::restorePlace()
{
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(QLatin1String(m_SettingsGroup)));
}

void MapCreationDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(QLatin1String(m_SettingsGroup)));
}

void MapCreationDialog::acceptChoices()
{
    // Accepting saves the place and emits closed before the base accept, just as closing does
    // below.
    saveSettings();
    emit closed();
    XDialog::accept();
}

void MapCreationDialog::closeEvent(QCloseEvent* event)
{
    // A dialog closed without accepting also saves its place and emits closed before the base
    // handler runs.
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}
