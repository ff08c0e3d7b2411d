// The area dialog of the environmental-site layers and how it turns the
// chosen area into the layer's box and outline.
#include "layers/envsites/EnvSiteAreaDialog.h"

#include "app/GAppData.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QCloseEvent>

EnvSiteAreaDialog::EnvSiteAreaDialog(QWidget* parent, Qt::WindowFlags flags, const QString& name,
    const QString& settingsGroup, const QSize& size)
    : XDialog(parent, flags)
    , m_SettingsGroup(settingsGroup)
{
    setObjectName(name);
    setupUi(this);
    resize(size);
}

EnvSiteAreaDialog::~EnvSiteAreaDialog() = default;

void EnvSiteAreaDialog::languageChange()
{
    retranslateUi(this);
}

void EnvSiteAreaDialog::initialize()
{
    while (cbArea->count() > 2)
        cbArea->removeItem(2);
    m_AreaKeys = SiteSelectionArea::addSavedViews(cbArea);
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(m_SettingsGroup));
}

bool EnvSiteAreaDialog::applyArea(QWidget* parent, const QStringList& keys, int index, ZEnvSiteData* target)
{
    target->areaPolygon = ZPolygon2D();
    // The target keeps its old box unless the area's extent is known.
    double lonMin = 0.0, latMin = 0.0, lonMax = 0.0, latMax = 0.0;
    if (!SiteSelectionArea::bounds(parent, keys, index, lonMin, latMin, lonMax, latMax))
        return false;
    if (const ZViewData* view = SiteSelectionArea::savedView(keys, index))
        target->areaPolygon = view->m_Polygon;
    target->minLongitude = lonMin;
    target->minLatitude = latMin;
    target->maxLongitude = lonMax;
    target->maxLatitude = latMax;
    return true;
}

void EnvSiteAreaDialog::accept()
{
    if (!m_Target || !applyArea(this, m_AreaKeys, cbArea->currentIndex(), m_Target))
        return;
    saveSettings();
    emit closed();
    XDialog::accept();
}

void EnvSiteAreaDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(m_SettingsGroup));
}

void EnvSiteAreaDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}
