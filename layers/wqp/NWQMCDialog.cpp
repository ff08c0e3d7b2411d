// The Water Quality Portal site dialog: its form, filling it from the
// collection and the code lists, the filter pages, moving sites between the
// found and the displayed list, its settings, and acceptance into the
// collection.
#include "layers/wqp/NWQMCDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/XDialogSettings.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSet>
#include <QSettings>
#include <QTimer>

namespace {
const char* const NWQMCDialogGroup = "NWQMCDialogGeometry";
const QString NWQMCSiteCountText = QStringLiteral("Number of sites in this list: %1");

// A list filled with the entries, the given texts selected.
void fillNWQMCList(QListWidget* list, const QStringList& entries, const QStringList& selected)
{
    list->clear();
    list->addItems(entries);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(selected.contains(item->text()));
    }
}
} // namespace

NWQMCDialog::NWQMCDialog(ZNWQMCData* data, QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_Data(data)
    , m_FilterTimer(new QTimer(this))
{
    setupUi(this);
    for (QTableWidget* table : { table_filteredSites, table_displayedSites }) {
        table->setColumnWidth(0, 100);
        table->setColumnWidth(1, 150);
    }
    m_ViewDataNames = SiteSelectionArea::addSavedViews(comboArea);

    m_Search = new WQPStationSearch(this);
    m_Search->m_AddSites = [this](const QList<NWQMCSite>& sites) { return addFoundSites(sites); };
    m_FilterTimer->setSingleShot(true);
    m_FilterTimer->setInterval(300);
    connect(m_FilterTimer, &QTimer::timeout, this, &NWQMCDialog::applyFiltersClicked);

    connect(cbAutoApplyFilters, &QCheckBox::stateChanged, this, &NWQMCDialog::AutoApplyFiltersStateChanged);
    connect(pbAdd, &QPushButton::clicked, this, &NWQMCDialog::addClicked);
    connect(pbAddAll, &QPushButton::clicked, this, &NWQMCDialog::addAllClicked);
    connect(pbRemove, &QPushButton::clicked, this, &NWQMCDialog::removeClicked);
    connect(pbRemoveAll, &QPushButton::clicked, this, &NWQMCDialog::removeAllClicked);
    connect(pbApplyFilters, &QPushButton::clicked, this, &NWQMCDialog::applyFiltersClicked);
    connect(pbClearFilters, &QPushButton::clicked, this, &NWQMCDialog::clearFiltersClicked);
    connect(pbOK, &QPushButton::clicked, this, &NWQMCDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &NWQMCDialog::reject);
    connect(table_filteredSites, &QTableWidget::itemSelectionChanged, this, &NWQMCDialog::filteredSiteSelectionChanged);
    connect(table_displayedSites, &QTableWidget::itemSelectionChanged, this,
        &NWQMCDialog::selectedSiteSelectionChanged);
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

QList<QCheckBox*> NWQMCDialog::activeBoxes() const
{
    // In the order of the tool box's pages.
    return { cbArea, cbAnalyteName, cbAnalyteType, cbSiteType, cbProvider, cbSampleMedia };
}

void NWQMCDialog::initialize()
{
    m_Initialized = false;
    const NWQMCFiltrationOptions& options = m_Data->m_FiltrationOptions;
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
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
    comboArea->setCurrentIndex(qMax(0, m_ViewDataNames.indexOf(options.m_Area)));
    m_DisplayedSites = m_Data->m_Sites;

    const QString group = XDialogSettings::versionGroup(QLatin1String(NWQMCDialogGroup));
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        const QList<QWidget*> boxes { gbFilters, gbFilteredStations, gbDisplayedStations };
        QList<int> sizes;
        for (int i = 0; i < boxes.size(); ++i)
            sizes << settings.value(QStringLiteral("spv%1").arg(i), boxes.at(i)->width()).toInt();
        splitter->setSizes(sizes);
    }
    XDialogSettings::restorePosition(this, group);

    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool cursorSet = XUtility::setWaitCursor();
    table_displayedSites->setSortingEnabled(false);
    table_displayedSites->setRowCount(m_Data->m_Sites.size());
    int row = 0;
    for (const NWQMCSite& site : qAsConst(m_Data->m_Sites))
        setSiteRow(table_displayedSites, row++, site.m_SiteID, site.m_SiteName);
    table_displayedSites->setSortingEnabled(true);
    updateCountLabel(table_displayedSites);
    for (int page = 0; page < filterToolbox->count(); ++page)
        filterToolbox->setItemIcon(page, QIcon(QStringLiteral(":/images/uncheck.png")));
    XUtility::restoreCursor(cursorSet);

    m_Initialized = true;
    filterChanged();
}

void NWQMCDialog::accept()
{
    NWQMCFiltrationOptions& options = m_Data->m_FiltrationOptions;
    options.m_AreaActive = cbArea->isChecked();
    options.m_CharacteristicNameActive = cbAnalyteName->isChecked();
    options.m_CharacteristicTypeActive = cbAnalyteType->isChecked();
    options.m_SiteTypeActive = cbSiteType->isChecked();
    options.m_ProviderActive = cbProvider->isChecked();
    options.m_SampleMediaActive = cbSampleMedia->isChecked();
    options.m_Area = m_ViewDataNames.value(comboArea->currentIndex());
    options.m_AutoApply = cbAutoApplyFilters->isChecked() ? 1 : 0;
    options.m_FoundSites = m_FoundSites;
    options.m_CharacteristicNames = selectedTexts(lbAnalyteName);
    options.m_CharacteristicTypes = selectedTexts(lbAnalyteType);
    options.m_SiteTypes = selectedTexts(lbSiteType);
    options.m_Providers = selectedTexts(lbProvider);
    options.m_SampleMedia = selectedTexts(lbSampleMedia);

    const QMap<QString, NWQMCSite> previous = m_Data->m_Sites;
    m_Data->m_Sites.clear();
    m_Data->m_SiteTypesPresent.clear();
    const QString wge = QStringLiteral("WGE");
    int counter = 0;
    // In the order the table shows: the user may have sorted it.
    for (int row = 0; row < table_displayedSites->rowCount(); ++row) {
        const auto found = m_DisplayedSites.constFind(rowSiteID(table_displayedSites, row));
        if (found == m_DisplayedSites.cend())
            continue;
        NWQMCSite site = found.value();
        site.m_AssignedColor = site.m_Color = XUtility::colorByIndex(counter % 16, Qt::blue);
        double x = 0.0, y = 0.0;
        if (XUtility::geodeticToMercator(site.m_Latitude, site.m_Longitude, wge, &x, &y, wge) != 0)
            continue;
        site.m_X = site.m_Position[0] = x;
        site.m_Y = site.m_Position[1] = y;
        site.m_Position[2] = 0.0;
        if (m_Data->m_Sites.contains(site.m_SiteID))
            continue;
        const int typeIndex = ZNWQMCData::siteTypeIndex(site.m_SiteType);
        if (!m_Data->m_SiteTypesPresent.contains(typeIndex))
            m_Data->m_SiteTypesPresent.append(typeIndex);
        m_Data->m_Sites.insert(site.m_SiteID, site);
        ++counter;
    }
    // Sites that stay keep what the user gave them on the map and in the viewer.
    for (auto it = m_Data->m_Sites.begin(); it != m_Data->m_Sites.end(); ++it) {
        const auto old = previous.constFind(it.key());
        if (old == previous.cend())
            continue;
        NWQMCSite& site = it.value();
        site.m_Selected = old->m_Selected;
        site.m_Displayed = old->m_Displayed;
        site.m_PlotOn = old->m_PlotOn;
        site.m_Color = old->m_Color;
        site.m_AssignedColor = old->m_AssignedColor;
        site.m_SymbolID = old->m_SymbolID;
    }
    saveSettings();
    emit closed();
    XDialog::accept();
}

void NWQMCDialog::filterChanged()
{
    if (!m_Initialized)
        return;
    const QList<QCheckBox*> boxes = activeBoxes();
    for (int page = 0; page < boxes.size(); ++page) {
        filterToolbox->setItemIcon(page,
            QIcon(boxes.at(page)->isChecked() ? QStringLiteral(":/images/check.png")
                                              : QStringLiteral(":/images/uncheck.png")));
    }
    if (cbAutoApplyFilters->isChecked())
        applyFiltersClicked();
}

void NWQMCDialog::listSelectionChanged(const QCheckBox* active)
{
    if (!active->isChecked() || !cbAutoApplyFilters->isChecked())
        return;
    m_FilterTimer->stop();
    m_FilterTimer->start();
}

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

void NWQMCDialog::AutoApplyFiltersStateChanged(int state)
{
    if (state == Qt::Checked)
        applyFiltersClicked();
}

void NWQMCDialog::clearFiltersClicked()
{
    const bool autoApply = cbAutoApplyFilters->isChecked();
    cbAutoApplyFilters->setChecked(true);
    comboArea->setCurrentIndex(0);
    for (QListWidget* list : { lbAnalyteName, lbAnalyteType, lbSiteType, lbProvider, lbSampleMedia })
        list->clearSelection();
    for (QCheckBox* active : activeBoxes())
        active->setChecked(false);
    cbAutoApplyFilters->setChecked(autoApply);
}

void NWQMCDialog::filteredSiteSelectionChanged()
{
    bool any = false;
    for (const QTableWidgetItem* item : table_filteredSites->selectedItems())
        any = any || item->column() == 0;
    pbAdd->setEnabled(any);
}

void NWQMCDialog::selectedSiteSelectionChanged()
{
    bool any = false;
    for (const QTableWidgetItem* item : table_displayedSites->selectedItems())
        any = any || item->column() == 0;
    pbRemove->setEnabled(any);
}

void NWQMCDialog::addClicked()
{
    addFilteredRows(true);
}

void NWQMCDialog::addAllClicked()
{
    addFilteredRows(false);
}

void NWQMCDialog::removeClicked()
{
    removeDisplayedRows(true);
}

void NWQMCDialog::removeAllClicked()
{
    removeDisplayedRows(false);
}

void NWQMCDialog::addFilteredRows(bool selectedOnly)
{
    bool cursorSet = XUtility::setWaitCursor();
    QSet<QString> listed;
    for (int row = 0; row < table_displayedSites->rowCount(); ++row)
        listed.insert(rowSiteID(table_displayedSites, row));
    QList<int> rows;
    for (int row = 0; row < table_filteredSites->rowCount(); ++row) {
        const QTableWidgetItem* id = table_filteredSites->item(row, 0);
        const QString siteID = rowSiteID(table_filteredSites, row);
        if (id && (!selectedOnly || id->isSelected()) && !listed.contains(siteID)) {
            listed.insert(siteID);
            rows.append(row);
        }
    }
    table_displayedSites->setSortingEnabled(false);
    int target = table_displayedSites->rowCount();
    table_displayedSites->setRowCount(target + rows.size());
    for (int row : qAsConst(rows)) {
        const QString siteID = rowSiteID(table_filteredSites, row);
        const QTableWidgetItem* name = table_filteredSites->item(row, 1);
        setSiteRow(table_displayedSites, target++, table_filteredSites->item(row, 0)->text(),
            name ? name->text() : QString());
        const auto found = m_FoundSites.constFind(siteID);
        if (found != m_FoundSites.cend())
            m_DisplayedSites.insert(siteID, found.value());
    }
    table_displayedSites->setSortingEnabled(true);
    updateCountLabel(table_displayedSites);
    table_filteredSites->clearSelection();
    XUtility::restoreCursor(cursorSet);
}

void NWQMCDialog::removeDisplayedRows(bool selectedOnly)
{
    for (int row = table_displayedSites->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* id = table_displayedSites->item(row, 0);
        if (selectedOnly && !(id && id->isSelected()))
            continue;
        m_DisplayedSites.remove(rowSiteID(table_displayedSites, row));
        table_displayedSites->removeRow(row);
    }
    updateCountLabel(table_displayedSites);
    pbRemove->setEnabled(false);
}

void NWQMCDialog::saveSettings()
{
    const QString group = XDialogSettings::versionGroup(QLatin1String(NWQMCDialogGroup));
    XDialogSettings::savePosition(this, group);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    const QList<int> sizes = splitter->sizes();
    for (int i = 0; i < sizes.size() && i < 3; ++i)
        settings.setValue(QStringLiteral("spv%1").arg(i), sizes.at(i));
}

void NWQMCDialog::languageChange()
{
    retranslateUi(this);
}

void NWQMCDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}

void NWQMCDialog::updateCountLabel(QTableWidget* table)
{
    QLabel* label = table == table_filteredSites ? textLabelFW : textLabelWD;
    label->setText(NWQMCSiteCountText.arg(table->rowCount()));
}

QString NWQMCDialog::rowSiteID(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    return item ? item->text().trimmed() : QString();
}

void NWQMCDialog::setSiteRow(QTableWidget* table, int row, const QString& siteID, const QString& siteName)
{
    for (int column = 0; column < 2; ++column) {
        auto* cell = new QTableWidgetItem(column == 0 ? siteID : siteName);
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, column, cell);
    }
}

QStringList NWQMCDialog::selectedTexts(const QListWidget* list)
{
    QStringList texts;
    for (const QListWidgetItem* item : list->selectedItems())
        texts << item->text();
    return texts;
}
