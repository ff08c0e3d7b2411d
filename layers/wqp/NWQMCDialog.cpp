// The Water Quality Portal site dialog: its form, filling it from the
// collection and the code lists, the filter pages, moving sites between the
// found and the displayed list, its settings, and acceptance into the
// collection.
#include "layers/wqp/NWQMCDialog.h"

#include "app/GAppData.h"
#include "charts/SiteSelectionArea.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QTimer>

namespace {
const char* const NWQMCDialogGroup = "NWQMCDialogGeometry";

// A list filled with the entries, the given texts selected.
void fillNWQMCList(QListWidget* list, const QStringList& entries, const QStringList& selected)
{
    // Selection matches by exact text; selected texts with no entry in the list are ignored.
    list->clear();
    list->addItems(entries);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(selected.contains(item->text()));
    }
}
} // namespace

// The base dialog gets the group name; the timer is parented to the dialog, so it goes away with
// it.
NWQMCDialog::NWQMCDialog(ZNWQMCData* data, QWidget* parent, Qt::WindowFlags flags)
    : PublicSiteDialogOf(NWQMCDialogGroup, parent, flags)
    , m_Data(data)
    , m_FilterTimer(new QTimer(this))
{
    setupUi(this);
    setForm(Form(*this, table_filteredSites, table_displayedSites));
    m_ViewDataNames = SiteSelectionArea::addSavedViews(comboArea);

    m_Search = new WQPStationSearch(this);
    // Sites found by the search are handed to addFoundSites, and its result goes back to the
    // search.
    m_Search->m_AddSites = [this](const QList<NWQMCSite>& sites) { return addFoundSites(sites); };
    // Because the timer is single-shot and restarted on every list change, filters apply once, 300
    // ms after the last change.
    m_FilterTimer->setSingleShot(true);
    m_FilterTimer->setInterval(300);
    connect(m_FilterTimer, &QTimer::timeout, this, &NWQMCDialog::applyFiltersClicked);

    connect(pbApplyFilters, &QPushButton::clicked, this, &NWQMCDialog::applyFiltersClicked);
    connect(pbClearFilters, &QPushButton::clicked, this, &NWQMCDialog::clearFiltersClicked);
    connect(table_displayedSites, &QTableWidget::itemSelectionChanged, this,
        &NWQMCDialog::selectedSiteSelectionChanged);
    // Toggling any page's box, or changing the area, goes through filterChanged.
    for (QCheckBox* active : activeBoxes())
        connect(active, &QCheckBox::stateChanged, this, &NWQMCDialog::filterChanged);
    connect(comboArea, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NWQMCDialog::filterChanged);
    connect(lbAnalyteName, &QListWidget::itemSelectionChanged, this, &NWQMCDialog::filterchangedAnalyteName);
    connect(lbAnalyteType, &QListWidget::itemSelectionChanged, this, &NWQMCDialog::filterchangedAnalyteType);
    connect(lbSiteType, &QListWidget::itemSelectionChanged, this, &NWQMCDialog::filterchangedSiteType);
    connect(lbProvider, &QListWidget::itemSelectionChanged, this, &NWQMCDialog::filterchangedProvider);
    connect(lbSampleMedia, &QListWidget::itemSelectionChanged, this, &NWQMCDialog::filterchangedSampleMedia);
}

NWQMCDialog::~NWQMCDialog() = default;

// markFilterPages relies on this order, pairing box n with tool box page n.
QList<QCheckBox*> NWQMCDialog::activeBoxes() const
{
    // In the order of the tool box's pages.
    return { cbArea, cbAnalyteName, cbAnalyteType, cbSiteType, cbProvider, cbSampleMedia };
}

// Each page shows a check icon when its box is on and an uncheck icon when it is off.
void NWQMCDialog::markFilterPages()
{
    const QList<QCheckBox*> boxes = activeBoxes();
    for (int page = 0; page < boxes.size(); ++page) {
        filterToolbox->setItemIcon(page,
            QIcon(boxes.at(page)->isChecked() ? QStringLiteral(":/images/check.png")
                                              : QStringLiteral(":/images/uncheck.png")));
    }
}

// Controls are filled with m_Initialized false, so any handler that fires from setChecked or
// selection changes runs while it is false. filterChanged is then called once with it true.
void NWQMCDialog::initialize()
{
    m_Initialized = false;
    const NWQMCFiltrationOptions& options = m_Data->m_FiltrationOptions;
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    // Without a lookup, the five lists keep whatever they held.
    if (lookup) {
        fillNWQMCList(lbAnalyteName, lookup->m_CharacteristicNames, options.m_CharacteristicNames);
        fillNWQMCList(lbAnalyteType, lookup->m_CharacteristicTypes, options.m_CharacteristicTypes);
        fillNWQMCList(lbProvider, lookup->m_Providers, options.m_Providers);
        fillNWQMCList(lbSampleMedia, lookup->m_SampleMedia, options.m_SampleMedia);
        fillNWQMCList(lbSiteType, lookup->m_SiteTypes, options.m_SiteTypes);
    }
    m_FoundSites = options.m_FoundSites;
    cbAutoApplyFilters->setChecked(options.m_AutoApply != 0);
    cbArea->setChecked(options.m_AreaActive);
    cbAnalyteName->setChecked(options.m_CharacteristicNameActive);
    cbAnalyteType->setChecked(options.m_CharacteristicTypeActive);
    cbProvider->setChecked(options.m_ProviderActive);
    cbSampleMedia->setChecked(options.m_SampleMediaActive);
    cbSiteType->setChecked(options.m_SiteTypeActive);
    // A saved area that is no longer among the views falls back to index 0.
    comboArea->setCurrentIndex(qMax(0, m_ViewDataNames.indexOf(options.m_Area)));
    m_DisplayedSites = m_Data->m_Sites;

    restoreLayout();
    listDisplayedSites(m_Data->m_Sites);
    for (int page = 0; page < filterToolbox->count(); ++page)
        filterToolbox->setItemIcon(page, QIcon(QStringLiteral(":/images/uncheck.png")));

    m_Initialized = true;
    filterChanged();
}

// Copies every control back into the options, replaces the collection's sites with the displayed
// list, and then calls acceptChoice.
void NWQMCDialog::accept()
{
    NWQMCFiltrationOptions& options = m_Data->m_FiltrationOptions;
    options.m_AreaActive = cbArea->isChecked();
    options.m_CharacteristicNameActive = cbAnalyteName->isChecked();
    options.m_CharacteristicTypeActive = cbAnalyteType->isChecked();
    options.m_SiteTypeActive = cbSiteType->isChecked();
    options.m_ProviderActive = cbProvider->isChecked();
    options.m_SampleMediaActive = cbSampleMedia->isChecked();
    // QList::value gives an empty name when the index is out of range.
    options.m_Area = m_ViewDataNames.value(comboArea->currentIndex());
    options.m_AutoApply = cbAutoApplyFilters->isChecked() ? 1 : 0;
    options.m_FoundSites = m_FoundSites;
    options.m_CharacteristicNames = selectedTexts(lbAnalyteName);
    options.m_CharacteristicTypes = selectedTexts(lbAnalyteType);
    options.m_SiteTypes = selectedTexts(lbSiteType);
    options.m_Providers = selectedTexts(lbProvider);
    options.m_SampleMedia = selectedTexts(lbSampleMedia);

    // The site types present are rebuilt from scratch, with one entry for each distinct type index
    // among the stored sites.
    m_Data->m_SiteTypesPresent.clear();
    QList<int>& typesPresent = m_Data->m_SiteTypesPresent;
    storeDisplayedSites(m_DisplayedSites, m_Data->m_Sites,
        [&typesPresent](NWQMCSite& site, const QColor& colour, double x, double y) {
            site.m_AssignedColor = site.m_Color = colour;
            site.m_X = site.m_Position[0] = x;
            site.m_Y = site.m_Position[1] = y;
            // Both colours, and both copies of the position, are set together; the height is
            // always 0.
            site.m_Position[2] = 0.0;
            const int typeIndex = ZNWQMCData::siteTypeIndex(site.m_SiteType);
            if (!typesPresent.contains(typeIndex))
                typesPresent.append(typeIndex);
        },
        // Sites that stay keep what the user gave them on the map and in the viewer.
        [](NWQMCSite& site, const NWQMCSite& old) {
            site.m_PlotOn = old.m_PlotOn;
            site.m_Color = old.m_Color;
            site.m_AssignedColor = old.m_AssignedColor;
            site.m_SymbolID = old.m_SymbolID;
        });
    acceptChoice();
}

void NWQMCDialog::listSelectionChanged(const QCheckBox* active)
{
    // A list change reacts only when its page's box is on and auto-apply is checked.
    if (!active->isChecked() || !cbAutoApplyFilters->isChecked())
        return;
    m_FilterTimer->stop();
    m_FilterTimer->start();
}

// Each list handler passes the box of its own page.
void NWQMCDialog::filterchangedAnalyteName()
{
    listSelectionChanged(cbAnalyteName);
}

void NWQMCDialog::filterchangedAnalyteType()
{
    listSelectionChanged(cbAnalyteType);
}

void NWQMCDialog::filterchangedSiteType()
{
    listSelectionChanged(cbSiteType);
}

void NWQMCDialog::filterchangedProvider()
{
    listSelectionChanged(cbProvider);
}

void NWQMCDialog::filterchangedSampleMedia()
{
    listSelectionChanged(cbSampleMedia);
}

void NWQMCDialog::clearFiltersClicked()
{
    // Auto-apply is forced on while clearing and restored afterwards. The lists are cleared before
    // the boxes are unchecked, so a page whose box was on still restarts the filter timer.
    const bool autoApply = cbAutoApplyFilters->isChecked();
    cbAutoApplyFilters->setChecked(true);
    comboArea->setCurrentIndex(0);
    for (QListWidget* list : { lbAnalyteName, lbAnalyteType, lbSiteType, lbProvider, lbSampleMedia })
        list->clearSelection();
    for (QCheckBox* active : activeBoxes())
        active->setChecked(false);
    cbAutoApplyFilters->setChecked(autoApply);
}

void NWQMCDialog::selectedSiteSelectionChanged()
{
    displayedSelectionChanged();
}

void NWQMCDialog::languageChange()
{
    retranslateUi(this);
}

// Collects the texts of the selected items, in the order selectedItems returns them.
QStringList NWQMCDialog::selectedTexts(const QListWidget* list)
{
    QStringList texts;
    for (const QListWidgetItem* item : list->selectedItems())
        texts << item->text();
    return texts;
}
