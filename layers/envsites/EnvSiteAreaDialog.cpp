// The area dialog of the environmental-site layers and how it turns the
// chosen area into the layer's box and outline.
#include "layers/envsites/EnvSiteAreaDialog.h"

#include "app/GAppData.h"
#include "canvas/ZViewData.h"
#include "charts/SiteSelectionArea.h"
#include "charts/XDialogSettings.h"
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

void EnvSiteAreaDialog::accept()
{
    if (!m_Target)
        return;
    m_Target->areaPolygon = ZPolygon2D();
    const int area = cbArea->currentIndex();
    // The target keeps its old box unless the area's extent is known.
    double lonMin = 0.0, latMin = 0.0, lonMax = 0.0, latMax = 0.0;
    if (!SiteSelectionArea::bounds(this, m_AreaKeys, area, lonMin, latMin, lonMax, latMax))
        return;
    if (const ZViewData* view = SiteSelectionArea::savedView(m_AreaKeys, area))
        m_Target->areaPolygon = view->m_Polygon;
    m_Target->minLongitude = lonMin;
    m_Target->minLatitude = latMin;
    m_Target->maxLongitude = lonMax;
    m_Target->maxLatitude = latMax;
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
