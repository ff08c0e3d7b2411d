// The map creation dialogs' shared frame: the dialog's place and the closed signal.
#include "layers/grids/MapCreationDialog.h"

#include "app/ZPolygon2D.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"

#include <QCloseEvent>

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
    saveSettings();
    emit closed();
    XDialog::accept();
}

void MapCreationDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}

bool MapCreationDialog::chosenArea(const QStringList& keys, int index, ZPolygon2D& polygon, double& lonMin,
                                   double& latMin, double& lonMax, double& latMax)
{
    polygon = ZPolygon2D();
    if (!SiteSelectionArea::bounds(this, keys, index, lonMin, latMin, lonMax, latMax))
        return false;
    if (const ZViewData* view = SiteSelectionArea::savedView(keys, index))
        polygon = view->m_Polygon;
    return true;
}
