// The area dialog of the environmental-site layers and how it turns the
// chosen area into the layer's box and outline.
#include "layers/envsites/EnvSiteAreaDialog.h"

#include "app/GAppData.h"
#include "charts/SiteSelectionArea.h"
#include "layers/envsites/ZEnvSiteData.h"

// Only subclasses construct this dialog. setupUi builds the widgets before resize, so the given
// size applies to the finished dialog; settingsGroup goes to MapCreationDialog.
EnvSiteAreaDialog::EnvSiteAreaDialog(QWidget* parent, Qt::WindowFlags flags, const QString& name,
    const char* settingsGroup, const QSize& size)
    : MapCreationDialog(settingsGroup, parent, flags)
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
    // Keeps only the two fixed entries, Current View and Project Area, so saved views listed by an
    // earlier call are not added twice. m_AreaKeys is then replaced so that it matches the combo
    // box entry by entry.
    while (cbArea->count() > 2)
        cbArea->removeItem(2);
    m_AreaKeys = SiteSelectionArea::addSavedViews(cbArea);
    restorePlace();
}

bool EnvSiteAreaDialog::applyArea(QWidget* parent, const QStringList& keys, int index, ZEnvSiteData* target)
{
    return SiteSelectionArea::applyArea(parent, keys, index, target->areaPolygon, target->minLongitude,
        target->minLatitude, target->maxLongitude, target->maxLatitude);
}

// Without a target, or when the area is refused, the dialog stays open; acceptChoices runs only
// after the area has been written.
void EnvSiteAreaDialog::accept()
{
    if (!m_Target || !applyArea(this, m_AreaKeys, cbArea->currentIndex(), m_Target))
        return;
    acceptChoices();
}
