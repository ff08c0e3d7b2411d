// The NWIS site dialog: its form, filling it from the layer, the filters,
// moving sites between the found and the displayed list, its settings, and
// acceptance into the data object.
#include "layers/nwis/NWISDialog.h"

#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionTables.h"
#include "framework/XDialogSettings.h"
#include "layers/nwis/ZNWISData.h"
#include "service/RequestPool.h"

#include <QCloseEvent>
#include <QNetworkReply>
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressDialog>

#include <algorithm>

namespace {
const char* const NWISDialogGroup = "NWISDialogGeometry";
const QString NWISSiteCountText = QStringLiteral("Number of sites in this list: %1");
}

NWISDialog::NWISDialog(ZNWISData* data, QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_Data(data)
    , m_Endpoint(WebServiceEndpoint::nwis())
    , m_Network(new QNetworkAccessManager(this))
    , m_Pool(new RequestPool(this))
{
    setupUi(this);
    for (QTableWidget* table : { table_filteredWells, table_displayedWells }) {
        table->setColumnWidth(0, 100);
        table->setColumnWidth(1, 150);
    }
    setAreaPageIcon();
    filterToolbox->setItemIcon(1, QIcon(QStringLiteral(":/images/check.png")));
    if (m_Data->m_SiteKind == ZNWISData::Stations) {
        // The page leaves the toolbox but stays, hidden: accept() and
        // initialize() read its buttons.
        QWidget* page = filterToolbox->widget(1);
        filterToolbox->removeItem(1);
        page->setParent(this);
        page->hide();
    }
    m_AreaNames = SiteSelectionArea::addSavedViews(comboArea);

    m_Progress = new QProgressDialog(this, Qt::Dialog | Qt::WindowTitleHint);
    m_Progress->setWindowModality(Qt::WindowModal);
    m_Progress->setCancelButtonText(QStringLiteral("Stop"));
    m_Progress->setMinimumDuration(1000);
    m_Progress->setAutoReset(false);
    m_Progress->setAutoClose(false);
    m_Progress->reset();

    connect(m_Progress, &QProgressDialog::canceled, this, &NWISDialog::cancelDownload);
    connect(m_Network, &QNetworkAccessManager::finished, this, &NWISDialog::httpFinished);
    connect(cbAutoApplyFilters, &QCheckBox::stateChanged, this, &NWISDialog::AutoApplyFiltersStateChanged);
    connect(pbAdd, &QPushButton::clicked, this, &NWISDialog::addClicked);
    connect(pbAddAll, &QPushButton::clicked, this, &NWISDialog::addAllClicked);
    connect(pbRemove, &QPushButton::clicked, this, &NWISDialog::removeClicked);
    connect(pbRemoveAll, &QPushButton::clicked, this, &NWISDialog::removeAllClicked);
    connect(pbClearFilters, &QPushButton::clicked, this, &NWISDialog::clearFiltersClicked);
    connect(pbApplyFilters, &QPushButton::clicked, this, &NWISDialog::applyFiltersClicked);
    connect(pbOK, &QPushButton::clicked, this, &NWISDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &NWISDialog::reject);
    connect(table_filteredWells, &QTableWidget::itemSelectionChanged, this, &NWISDialog::filteredSiteSelectionChanged);
    connect(table_displayedWells, &QTableWidget::itemSelectionChanged, this,
        &NWISDialog::selectedStationSelectionChanged);
    connect(cbArea, &QCheckBox::stateChanged, this, &NWISDialog::filterChanged);
    connect(comboArea, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NWISDialog::filterChanged);
    for (QRadioButton* button : { rbAutomated, rbManual, rbAllAbove })
        connect(button, &QRadioButton::clicked, this, &NWISDialog::filterChanged);
}

NWISDialog::~NWISDialog() = default;

void NWISDialog::initialize()
{
    m_Initialized = false;
    const NWISFiltrationOptions& options = m_Data->m_FilterOptions;
    m_FilteredSites = options.m_FoundSites;
    cbAutoApplyFilters->setChecked(options.m_AutoApply != 0);
    cbArea->setChecked(options.m_AreaActive);
    comboArea->setCurrentIndex(m_AreaNames.indexOf(options.m_AreaName));
    QRadioButton* availability = options.m_DataAvailability == 0 ? rbAutomated
        : options.m_DataAvailability == 1                         ? rbManual
                                                                  : rbAllAbove;
    availability->setChecked(true);
    m_DisplayedSites = m_Data->m_Sites;

    const QString group = XDialogSettings::versionGroup(QLatin1String(NWISDialogGroup));
    XDialogSettings::restoreSplitterSizes(splitter, group);
    XDialogSettings::restorePosition(this, group);

    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool cursorSet = XUtility::setWaitCursor();
    {
        const SiteSelectionTables::SortingPause pause(table_displayedWells);
        table_displayedWells->setRowCount(m_Data->m_Sites.size());
        int row = 0;
        for (const NWISSite& site : qAsConst(m_Data->m_Sites))
            SiteSelectionTables::setSiteRow(table_displayedWells, row++, site.m_SiteID, site.m_SiteName);
    }
    updateCountLabel(table_displayedWells);
    XUtility::restoreCursor(cursorSet);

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
    if (rbAutomated->isChecked())
        options.m_DataAvailability = 0;
    else if (rbManual->isChecked())
        options.m_DataAvailability = 1;
    else if (rbAllAbove->isChecked())
        options.m_DataAvailability = 2;
    options.m_FoundSites = m_FilteredSites;

    const QMap<QString, NWISSite> previous = m_Data->m_Sites;
    m_Data->m_Sites.clear();
    const QString wge = QStringLiteral("WGE");
    int counter = 0;
    for (int row = 0; row < table_displayedWells->rowCount(); ++row) {
        const auto found = m_DisplayedSites.constFind(SiteSelectionTables::siteID(table_displayedWells, row));
        if (found == m_DisplayedSites.cend())
            continue;
        NWISSite site = found.value();
        const QColor colour = XUtility::colorByIndex(counter % 16, Qt::blue);
        site.m_GWLCurveColor = site.m_GWLSymbolColor = site.m_FlowCurveColor = site.m_FlowSymbolColor = colour;
        double x = 0.0, y = 0.0;
        if (XUtility::geodeticToMercator(site.m_Latitude, site.m_Longitude, wge, &x, &y, wge) != 0)
            continue;
        site.m_DisplayX = site.m_MapX = x;
        site.m_DisplayY = site.m_MapY = y;
        site.m_Spread = 0.0;
        if (!m_Data->m_Sites.contains(site.m_SiteID)) {
            m_Data->m_Sites.insert(site.m_SiteID, site);
            ++counter;
        }
    }
    for (auto it = m_Data->m_Sites.begin(); it != m_Data->m_Sites.end(); ++it) {
        const auto old = previous.constFind(it.key());
        if (old == previous.cend())
            continue;
        NWISSite& site = it.value();
        site.m_Selected = old->m_Selected;
        site.m_Displayed = old->m_Displayed;
        site.m_GWLCurveShown = old->m_GWLCurveShown;
        site.m_GWLCurveColor = old->m_GWLCurveColor;
        site.m_GWLSymbolColor = old->m_GWLSymbolColor;
        site.m_GWLSymbol = old->m_GWLSymbol;
        site.m_FlowCurveShown = old->m_FlowCurveShown;
        site.m_FlowCurveColor = old->m_FlowCurveColor;
        site.m_FlowSymbolColor = old->m_FlowSymbolColor;
        site.m_FlowSymbol = old->m_FlowSymbol;
    }
    saveSettings();
    emit closed();
    XDialog::accept();
}

void NWISDialog::filterChanged()
{
    if (!m_Initialized)
        return;
    setAreaPageIcon();
    if (m_Data->m_SiteKind == ZNWISData::Wells)
        filterToolbox->setItemIcon(1, QIcon(QStringLiteral(":/images/check.png")));
    if (cbAutoApplyFilters->isChecked())
        applyFiltersClicked();
}

void NWISDialog::AutoApplyFiltersStateChanged(int state)
{
    if (state == Qt::Checked)
        applyFiltersClicked();
}

void NWISDialog::clearFiltersClicked()
{
    const bool autoApply = cbAutoApplyFilters->isChecked();
    cbAutoApplyFilters->setChecked(true);
    cbArea->setChecked(false);
    comboArea->setCurrentIndex(0);
    rbAllAbove->setChecked(true);
    cbAutoApplyFilters->setChecked(autoApply);
    pbApplyFilters->setEnabled(true);
}

void NWISDialog::filteredSiteSelectionChanged()
{
    pbAdd->setEnabled(SiteSelectionTables::hasSelectedRow(table_filteredWells));
}

void NWISDialog::selectedStationSelectionChanged()
{
    pbRemove->setEnabled(SiteSelectionTables::hasSelectedRow(table_displayedWells));
}

void NWISDialog::addClicked()
{
    addFilteredRows(true);
}

void NWISDialog::addAllClicked()
{
    addFilteredRows(false);
}

void NWISDialog::removeClicked()
{
    removeDisplayedRows(true);
}

void NWISDialog::removeAllClicked()
{
    removeDisplayedRows(false);
}

void NWISDialog::addFilteredRows(bool selectedOnly)
{
    bool cursorSet = XUtility::setWaitCursor();
    for (const QString& id : SiteSelectionTables::appendMissingSites(table_filteredWells, table_displayedWells, selectedOnly)) {
        const auto found = m_FilteredSites.constFind(id);
        if (found != m_FilteredSites.cend())
            m_DisplayedSites.insert(id, found.value());
    }
    updateCountLabel(table_displayedWells);
    table_filteredWells->clearSelection();
    XUtility::restoreCursor(cursorSet);
}

void NWISDialog::removeDisplayedRows(bool selectedOnly)
{
    for (const QString& id : SiteSelectionTables::removeSites(table_displayedWells, selectedOnly))
        m_DisplayedSites.remove(id);
    updateCountLabel(table_displayedWells);
    pbRemove->setEnabled(false);
}

void NWISDialog::saveSettings()
{
    const QString group = XDialogSettings::versionGroup(QLatin1String(NWISDialogGroup));
    XDialogSettings::savePosition(this, group);
    XDialogSettings::saveSplitterSizes(splitter, group);
}

void NWISDialog::languageChange()
{
    retranslateUi(this);
}

void NWISDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}

void NWISDialog::updateCountLabel(QTableWidget* table)
{
    QLabel* label = table == table_filteredWells ? textLabelFW : textLabelWD;
    label->setText(NWISSiteCountText.arg(table->rowCount()));
}

void NWISDialog::setAreaPageIcon()
{
    filterToolbox->setItemIcon(0,
        QIcon(cbArea->isChecked() ? QStringLiteral(":/images/check.png") : QStringLiteral(":/images/uncheck.png")));
}
