// The NWIS site dialog: its form, filling it from the layer, the filters,
// moving sites between the found and the displayed list, its settings, and
// acceptance into the data object.
#include "layers/nwis/NWISDialog.h"

#include "charts/SiteSelectionArea.h"
#include "framework/SearchProgressDialog.h"
#include "layers/nwis/ZNWISData.h"
#include "service/RequestPool.h"

#include <QNetworkReply>
#include <QProgressDialog>

namespace {
// The group name is handed to the base dialog.
const char* const NWISDialogGroup = "NWISDialogGeometry";
}

// m_Network and m_Pool have the dialog as parent, so they are deleted with it.
NWISDialog::NWISDialog(ZNWISData* data, QWidget* parent, Qt::WindowFlags flags)
    : PublicSiteDialogOf(NWISDialogGroup, parent, flags)
    , m_Data(data)
    , m_Endpoint(WebServiceEndpoint::nwis())
    , m_Network(new QNetworkAccessManager(this))
    , m_Pool(new RequestPool(this))
{
    // setupUi must come first because every widget used below is created by it.
    setupUi(this);
    // The form works on two tables: the sites found by the filters and the sites displayed.
    setForm(Form(*this, table_filteredWells, table_displayedWells));
    setAreaPageIcon();
    // Page 1 always gets the checked icon; it is the data-availability page.
    filterToolbox->setItemIcon(1, QIcon(QStringLiteral(":/images/check.png")));
    if (m_Data->m_SiteKind == ZNWISData::Stations) {
        // The page leaves the toolbox but stays, hidden: accept() and
        // initialize() read its buttons.
        QWidget* page = filterToolbox->widget(1);
        // removeItem does not delete the page, so it is reparented to the dialog, which keeps
        // owning it.
        filterToolbox->removeItem(1);
        page->setParent(this);
        page->hide();
    }
    // m_AreaNames holds the offered names in combo order; initialize and accept map between index
    // and name through it.
    m_AreaNames = SiteSelectionArea::addSavedViews(comboArea);

    m_Progress = new SearchProgressDialog(this);

    // Cancelling the progress dialog stops the download.
    connect(m_Progress, &QProgressDialog::canceled, this, &NWISDialog::cancelDownload);
    // Every reply from m_Network arrives in httpFinished.
    connect(m_Network, &QNetworkAccessManager::finished, this, &NWISDialog::httpFinished);
    connect(pbClearFilters, &QPushButton::clicked, this, &NWISDialog::clearFiltersClicked);
    connect(pbApplyFilters, &QPushButton::clicked, this, &NWISDialog::applyFiltersClicked);
    connect(table_displayedWells, &QTableWidget::itemSelectionChanged, this,
        &NWISDialog::selectedStationSelectionChanged);
    // Any change to the area or availability controls runs filterChanged.
    connect(cbArea, &QCheckBox::stateChanged, this, &NWISDialog::filterChanged);
    connect(comboArea, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NWISDialog::filterChanged);
    for (QRadioButton* button : { rbAutomated, rbManual, rbAllAbove })
        connect(button, &QRadioButton::clicked, this, &NWISDialog::filterChanged);
}

NWISDialog::~NWISDialog() = default;

void NWISDialog::initialize()
{
    // The flag is cleared while the controls are filled; filterChanged is then called once
    // explicitly after it is set again.
    m_Initialized = false;
    const NWISFiltrationOptions& options = m_Data->m_FilterOptions;
    m_FoundSites = options.m_FoundSites;
    cbAutoApplyFilters->setChecked(options.m_AutoApply != 0);
    cbArea->setChecked(options.m_AreaActive);
    // A stored name no longer offered gives index -1 and leaves the combo without a selection.
    comboArea->setCurrentIndex(m_AreaNames.indexOf(options.m_AreaName));
    // 0 selects automated, 1 selects manual, and any other value selects all-above.
    QRadioButton* availability = options.m_DataAvailability == 0 ? rbAutomated
        : options.m_DataAvailability == 1                         ? rbManual
                                                                  : rbAllAbove;
    availability->setChecked(true);
    // The displayed list starts as the layer's own sites.
    m_DisplayedSites = m_Data->m_Sites;

    restoreLayout();
    listDisplayedSites(m_Data->m_Sites);

    m_Initialized = true;
    filterChanged();
}

void NWISDialog::accept()
{
    NWISFiltrationOptions& options = m_Data->m_FilterOptions;
    options.m_AreaActive = cbArea->isChecked();
    // A stored area that is no longer offered (a deleted view) stays the
    // layer's area unless the user picked another.
    if (comboArea->currentIndex() >= 0)
        options.m_AreaName = m_AreaNames.value(comboArea->currentIndex());
    options.m_AutoApply = cbAutoApplyFilters->isChecked() ? 1 : 0;
    // If no button is checked, the stored availability is left unchanged.
    if (rbAutomated->isChecked())
        options.m_DataAvailability = 0;
    else if (rbManual->isChecked())
        options.m_DataAvailability = 1;
    else if (rbAllAbove->isChecked())
        options.m_DataAvailability = 2;
    options.m_FoundSites = m_FoundSites;

    // The first callback gives a site one colour for all four curves and symbols, equal map and
    // display positions, and no spread. The second copies the groundwater-level and flow curve and
    // symbol settings from an old site.
    storeDisplayedSites(m_DisplayedSites, m_Data->m_Sites,
        [](NWISSite& site, const QColor& colour, double x, double y) {
            site.m_GWLCurveColor = site.m_GWLSymbolColor = site.m_FlowCurveColor = site.m_FlowSymbolColor = colour;
            site.m_DisplayX = site.m_MapX = x;
            site.m_DisplayY = site.m_MapY = y;
            site.m_Spread = 0.0;
        },
        [](NWISSite& site, const NWISSite& old) {
            site.m_GWLCurveShown = old.m_GWLCurveShown;
            site.m_GWLCurveColor = old.m_GWLCurveColor;
            site.m_GWLSymbolColor = old.m_GWLSymbolColor;
            site.m_GWLSymbol = old.m_GWLSymbol;
            site.m_FlowCurveShown = old.m_FlowCurveShown;
            site.m_FlowCurveColor = old.m_FlowCurveColor;
            site.m_FlowSymbolColor = old.m_FlowSymbolColor;
            site.m_FlowSymbol = old.m_FlowSymbol;
        });
    acceptChoice();
}

void NWISDialog::clearFiltersClicked()
{
    const bool autoApply = cbAutoApplyFilters->isChecked();
    // Auto-apply is switched on while the filters are reset and put back afterwards. For example,
    // if it was off it ends off, and Apply is left enabled.
    cbAutoApplyFilters->setChecked(true);
    cbArea->setChecked(false);
    // Index 0 is the first entry the area combo offers.
    comboArea->setCurrentIndex(0);
    rbAllAbove->setChecked(true);
    cbAutoApplyFilters->setChecked(autoApply);
    pbApplyFilters->setEnabled(true);
}

void NWISDialog::selectedStationSelectionChanged()
{
    displayedSelectionChanged();
}

void NWISDialog::languageChange()
{
    retranslateUi(this);
}

void NWISDialog::markFilterPages()
{
    setAreaPageIcon();
    // For stations the availability page was taken out of the toolbox in the constructor, so index
    // 1 is left alone.
    if (m_Data->m_SiteKind == ZNWISData::Wells)
        filterToolbox->setItemIcon(1, QIcon(QStringLiteral(":/images/check.png")));
}

void NWISDialog::setAreaPageIcon()
{
    // The area page's icon follows cbArea: checked or unchecked.
    filterToolbox->setItemIcon(0,
        QIcon(cbArea->isChecked() ? QStringLiteral(":/images/check.png") : QStringLiteral(":/images/uncheck.png")));
}
