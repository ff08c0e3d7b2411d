/*
 * A dialog for choosing which database wells a collection shows. chooseWells() fills it: filter
 * lists from lookup queries limited to wells the user may access, controls from the collection's
 * WellFiltrationOptions, the displayed table from its well ids. A filter change, at once or after
 * a timer, builds one SQL condition and reads the matching wells page by page into the filtered
 * table; rows then move to the displayed table by hand or from a file. Accepting writes the
 * controls back into the options and reloads the collection's aliases; chooseWells answers the
 * displayed ids.
 */
#include "layers/wells/WellImportFromDBDialog.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SitePageReader.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionLayout.h"
#include "charts/SiteSelectionTables.h"
#include "framework/XDialogSettings.h"
#include "layers/wells/WellQuery.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBStationsTable.h"

#include <algorithm>
#include <QCloseEvent>
#include <QIcon>
#include <QSignalBlocker>

namespace {

using Tables = SiteSelectionTables;

const QString CountText = QStringLiteral("Number of wells in this list: ");
const QString UncheckIcon = QStringLiteral(":/images/uncheck.png");
const QString CheckIcon = QStringLiteral(":/images/check.png");

QWidget* mainWindow()
{
    return GAppData::dialogParent();
}

QString applicationName()
{
    return g_AppData ? g_AppData->m_ApplicationName : QString();
}

void log(const QString& text)
{
    XUtility::storeRunTimeLogEx(text);
}

} // namespace

// The single-shot timer restarts on each list change, so a burst of selections leads to one filter
// run FilterDelay after the last of them.
WellImportFromDBDialog::WellImportFromDBDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);
    m_FilterTimer.setSingleShot(true);
    m_FilterTimer.setInterval(FilterDelay);
    connect(&m_FilterTimer, &QTimer::timeout, this, &WellImportFromDBDialog::applyFiltersClicked);
    init();
}

QString WellImportFromDBDialog::settingsGroup()
{
    return XDialogSettings::versionGroup(QStringLiteral("WellImportFromDBDialog"));
}

bool WellImportFromDBDialog::chooseWells(ZStationData* data, XStationItem* item, QStringList* wellIDs)
{
    QWidget* parent = GAppData::dialogParent();
    WellImportFromDBDialog dialog(parent,
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setModal(false);
    // Both pointers must be set before initialize(), which reads the collection's options and well
    // ids.
    dialog.m_StationData = data;
    dialog.m_StationItem = item;
    dialog.initialize();
    dialog.show();
    // With a station item the alias columns are queried once more after the dialog is shown.
    if (item)
        dialog.showAliasAsClicked(dialog.cbShowAliasAs->currentIndex());
    // On anything but Accepted, wellIDs is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QTableWidget* displayed = dialog.table_displayedWells;
    // Ids come from column 0 of each displayed row in the table's current order and are appended
    // to what wellIDs already holds; rows without a cell there are skipped.
    for (int row = 0; row < displayed->rowCount(); ++row) {
        if (const QTableWidgetItem* cell = displayed->item(row, 0))
            *wellIDs << cell->text();
    }
    return true;
}

void WellImportFromDBDialog::init()
{
    m_StationItem = nullptr;
    // The keys of the area entries, indexed like comboArea; the options store a key, not an index.
    m_AreaKeys = SiteSelectionArea::addSavedViews(comboArea);
    SiteSelectionLayout::restore(this, settingsGroup(), splitter, { table_filteredWells, table_displayedWells });
    // Stays 0 until initialize() has filled the controls.
    m_Initialized = 0;
}

void WellImportFromDBDialog::saveSettings()
{
    SiteSelectionLayout::save(this, settingsGroup(), splitter, { table_filteredWells, table_displayedWells });
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void WellImportFromDBDialog::initialize()
{
    // While 0, applyFiltersClicked and showAliasAsClicked return early, so setting the controls
    // below starts no query.
    m_Initialized = 0;
    bool waiting = XUtility::setWaitCursor();
    // Appended to each lookup so the lists only name entries reached through wells the user may
    // see.
    const QString access = QStringLiteral(" and ") + ZStationData::accessCondition();

    m_CountyList.m_SQL = QStringLiteral("select distinct c.CountyID, c.Name + ', ' + s.Abbreviation from State as s, "
                                        "County as c, wellsite as ws, well as w where w.wellsiteid = ws.wellsiteid and "
                                        "s.StateID = c.StateID and c.CountyID = ws.CountyID")
        + access;
    // The county list is kept as a member because buildCondition later turns selected county names
    // into ids through its map; the other lookups keep only their names.
    m_CountyList.execute(true);
    // The names of a list, read over the wells the user may see.
    auto namesOf = [&access](const QString& sql) {
        DBGetMappedList list;
        list.m_SQL = sql + access;
        list.execute(true);
        return list.m_Names;
    };
    const QStringList basins = namesOf(
        QStringLiteral("select distinct g.GroundwaterBasinID, g.Name from GroundwaterBasin as g, wellsite as "
                       "ws,  well as w where w.wellsiteid = ws.wellsiteid and g.GroundwaterBasinID = "
                       "ws.GroundwaterBasinID"));
    const QStringList zones = namesOf(
        QStringLiteral("select distinct g.ManagementZoneID, g.Name from ManagementZone as g, wellsite as ws, "
                       "well as w where w.wellsiteid = ws.wellsiteid and g.ManagementZoneID = "
                       "ws.ManagementZoneID "));
    const QStringList owners = namesOf(
        QStringLiteral("select distinct o.OrganizationId, o.Name from Organization as o, WellSite as ws, well "
                       "as w where w.wellsiteid = ws.wellsiteid and ws.OwnerOrganizationId = o.OrganizationId "));

    if (g_AppData) {
        Tables::fillList(lbAccessMode, g_AppData->m_DBAccessModeListX.m_Names);
        Tables::fillList(lbWellStatus, g_AppData->m_DBWellStatusList.m_Names);
        Tables::fillList(lbWellSiteUse, g_AppData->m_DBWellSiteUseList.m_Names);
    }
    Tables::fillList(lvCounty, m_CountyList.m_Names);
    Tables::fillList(lbGWBasin, basins);
    Tables::fillList(lbManagementZone, zones);
    Tables::fillList(lbWellOwner, owners);

    const WellFiltrationOptions& o = m_StationData->m_FilterOptions;
    // A stored int counts as checked when it is non-zero.
    auto check = [](QCheckBox* box, int value) { box->setChecked(value != 0); };
    check(cbArea, o.m_FilterArea);
    const int area = m_AreaKeys.indexOf(o.m_AreaName);
    // An area name that is not among the keys selects the first entry.
    comboArea->setCurrentIndex(area < 0 ? 0 : area);
    check(cbAccessMode, o.m_FilterAccessMode);
    check(cbCounty, o.m_FilterCounty);
    check(cbManagementZone, o.m_FilterManagementZone);
    check(cbGWBasin, o.m_FilterGWBasin);
    check(cbWellStatus, o.m_FilterWellStatus);
    check(cbWellSiteUse, o.m_FilterWellSiteUse);
    check(cbWellOwner, o.m_FilterWellOwner);
    check(cbWaterLevelDataExist, o.m_CheckWaterLevelData);
    check(cbUseTimeConstrainWL, o.m_WaterLevelInTimePeriod);
    check(cbWaterQualityDataExist, o.m_CheckWaterQualityData);
    check(cbUseTimeConstrainWQ, o.m_WaterQualityInTimePeriod);
    check(cbWaterProductionDataExist, o.m_CheckProductionData);
    check(cbUseTimeConstrainWP, o.m_ProductionInTimePeriod);
    check(cbLithologyDataExist, o.m_CheckLithologyData);
    check(cbGeophysicalDataExist, o.m_CheckGeophysicalData);
    check(cbMatchWellID, o.m_MatchWellID);
    leWellIDPattern->setText(o.m_WellIDPattern);
    check(cbMatchAlias, o.m_MatchAlias);
    leAliasPattern->setText(o.m_AliasPattern);
    check(cbMatchWellName, o.m_MatchWellName);
    leWellNamePattern->setText(o.m_WellNamePattern);
    check(cbAutoApplyFilters, o.m_AutoApplyFilters);
    Tables::selectNames(lbAccessMode, o.m_AccessModes);
    Tables::selectNames(lvCounty, o.m_Counties);
    Tables::selectNames(lbManagementZone, o.m_ManagementZones);
    Tables::selectNames(lbGWBasin, o.m_GWBasins);
    Tables::selectNames(lbWellStatus, o.m_WellStatuses);
    Tables::selectNames(lbWellSiteUse, o.m_WellSiteUses);
    Tables::selectNames(lbWellOwner, o.m_WellOwners);

    filteredStationSelectionChanged();
    selectedStationSelectionChanged();
    for (int page = 0; page < filterToolbox->count(); ++page)
        filterToolbox->setItemIcon(page, QIcon(UncheckIcon));

    // Set before filterChanged so that, with auto-apply on, the restored filters run once now.
    m_Initialized = 1;
    filterChanged();

    cbShowAliasAs->clear();
    if (g_AppData) {
        const DBGetMappedList& sources = g_AppData->m_DBWellAliasSourceList_;
        cbShowAliasAs->addItems(sources.m_Names);
        // The stored alias source id is matched through its name; an id or name not found selects
        // the first source.
        const int index = cbShowAliasAs->findText(sources.m_IDToName.value(QString::number(o.m_AliasSourceID)));
        cbShowAliasAs->setCurrentIndex(index < 0 ? 0 : index);
    }
    showAliasAsClicked(cbShowAliasAs->currentIndex());

    {
        const Tables::SortingPause pause(table_displayedWells);
        // The row count is set once before filling, and sorting is paused so each row stays where
        // setRow puts it.
        table_displayedWells->setRowCount(m_StationData->m_WellIDs.size());
        int row = 0;
        for (const QString& id : qAsConst(m_StationData->m_WellIDs)) {
            // A well without a record keeps its row, with empty alias and name, so
            // that the collection does not lose it.
            const WellData well = m_StationData->m_Wells.value(ZStationData::wellKey(id));
            // The alias comes from the collection's own alias list, not from the dialog's lookup.
            setRow(table_displayedWells, row++, id, m_StationData->m_AliasList.m_IDToName.value(id), well.WellName);
        }
    }
    updateDisplayedLabel();
    XUtility::restoreCursor(waiting);
}

void WellImportFromDBDialog::setRow(QTableWidget* table, int row, const QString& id, const QString& alias,
                                    const QString& name)
{
    Tables::setRow(table, row, { id, alias, name });
}

void WellImportFromDBDialog::updateDisplayedLabel()
{
    textLabelWD->setText(CountText + QString::number(table_displayedWells->rowCount()));
    // Saving needs at least one displayed well.
    pbSave->setEnabled(table_displayedWells->rowCount() > 0);
}

void WellImportFromDBDialog::filterChanged()
{
    const QList<QCheckBox*> active { cbArea, cbAccessMode, cbCounty, cbManagementZone, cbGWBasin, cbWellStatus,
                                     cbWellSiteUse, cbWellOwner };
    // Toolbox page i carries the icon of the i-th switch in this list, so pages 0 to 7 follow this
    // order.
    for (int page = 0; page < active.size(); ++page)
        filterToolbox->setItemIcon(page, QIcon(active.at(page)->isChecked() ? CheckIcon : UncheckIcon));
    const bool presence = cbWaterLevelDataExist->isChecked() || cbWaterQualityDataExist->isChecked()
        || cbWaterProductionDataExist->isChecked() || cbLithologyDataExist->isChecked()
        || cbGeophysicalDataExist->isChecked();
    // Page 8 shows checked when any data-presence test is on, page 9 when any pattern match is on.
    filterToolbox->setItemIcon(8, QIcon(presence ? CheckIcon : UncheckIcon));
    const bool match = cbMatchWellID->isChecked() || cbMatchAlias->isChecked() || cbMatchWellName->isChecked();
    filterToolbox->setItemIcon(9, QIcon(match ? CheckIcon : UncheckIcon));
    if (cbAutoApplyFilters->isChecked())
        applyFiltersClicked();
}

void WellImportFromDBDialog::delayFilters(QCheckBox* active)
{
    // A list change only matters while its filter is on; without auto-apply nothing runs until the
    // filters are applied by hand.
    if (!active->isChecked() || !cbAutoApplyFilters->isChecked())
        return;
    // Stopping and starting restarts the countdown, so only the last change of a burst triggers a
    // run.
    m_FilterTimer.stop();
    m_FilterTimer.start();
}

void WellImportFromDBDialog::filterchangedAccessMode()
{
    delayFilters(cbAccessMode);
}

void WellImportFromDBDialog::filterchangedCounty()
{
    delayFilters(cbCounty);
}

void WellImportFromDBDialog::filterchangedGroundwaterBasin()
{
    delayFilters(cbGWBasin);
}

void WellImportFromDBDialog::filterchangedStatus()
{
    delayFilters(cbWellStatus);
}

void WellImportFromDBDialog::filterchangedWellUse()
{
    delayFilters(cbWellSiteUse);
}

void WellImportFromDBDialog::filterchangedWellOwner()
{
    delayFilters(cbWellOwner);
}

void WellImportFromDBDialog::filterchangedManagementZone()
{
    // Unlike the other lists, the management zone list runs the filter at once instead of through
    // the timer.
    if (cbManagementZone->isChecked() && cbAutoApplyFilters->isChecked())
        applyFiltersClicked();
}

void WellImportFromDBDialog::AutoApplyFiltersStateChanged()
{
    if (cbAutoApplyFilters->isChecked())
        applyFiltersClicked();
}

void WellImportFromDBDialog::clearFiltersClicked()
{
    const bool autoApply = cbAutoApplyFilters->isChecked();
    // Auto-apply is forced on while the filters are cleared and set back to its earlier state at
    // the end.
    cbAutoApplyFilters->setChecked(true);
    for (QListWidget* list : { lvCounty, lbAccessMode, lbGWBasin, lbManagementZone, lbWellStatus, lbWellSiteUse,
                               lbWellOwner })
        list->clearSelection();
    // Index 0 is the first of the fixed area entries.
    comboArea->setCurrentIndex(0);
    for (QCheckBox* box : { cbArea, cbAccessMode, cbCounty, cbGWBasin, cbManagementZone, cbWellStatus, cbWellSiteUse,
                            cbWellOwner, cbLithologyDataExist, cbGeophysicalDataExist, cbWaterLevelDataExist,
                            cbWaterProductionDataExist, cbWaterQualityDataExist, cbMatchWellID, cbMatchAlias,
                            cbMatchWellName })
        box->setChecked(false);
    cbAutoApplyFilters->setChecked(autoApply);
}

void WellImportFromDBDialog::addRows(bool selectedOnly)
{
    bool waiting = XUtility::setWaitCursor();
    // Rows of the filtered table that are not yet displayed are appended, only the selected ones
    // when selectedOnly is set.
    Tables::appendMissingRows(table_filteredWells, table_displayedWells, selectedOnly);
    updateDisplayedLabel();
    table_filteredWells->clearSelection();
    XUtility::restoreCursor(waiting);
}

void WellImportFromDBDialog::addAllClicked()
{
    addRows(false);
}

void WellImportFromDBDialog::addClicked()
{
    addRows(true);
}

void WellImportFromDBDialog::removeClicked()
{
    Tables::removeSelectedRows(table_displayedWells);
    updateDisplayedLabel();
    // The selection went with the removed rows, so Remove has nothing left to act on.
    pbRemove->setEnabled(false);
}

void WellImportFromDBDialog::removeAllClicked()
{
    table_displayedWells->setRowCount(0);
    updateDisplayedLabel();
    pbRemove->setEnabled(false);
}

void WellImportFromDBDialog::filteredStationSelectionChanged()
{
    pbAdd->setEnabled(Tables::hasSelectedRow(table_filteredWells));
}

void WellImportFromDBDialog::selectedStationSelectionChanged()
{
    pbRemove->setEnabled(Tables::hasSelectedRow(table_displayedWells));
}

QString WellImportFromDBDialog::aliasSourceID() const
{
    // The id text of the source named in the combo box; empty without application data or for a
    // name the list lacks.
    return g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_NameToID.value(cbShowAliasAs->currentText()) : QString();
}

void WellImportFromDBDialog::showAliasAsClicked(int i)
{
    Q_UNUSED(i);
    bool waiting = XUtility::setWaitCursor();
    // Before initialize() has finished, this only sets and restores the cursor.
    if (m_Initialized) {
        const QString id = aliasSourceID();
        if (id.isEmpty()) {
            log(QStringLiteral("WellImportFromDBDialog::showAliasAsClicked(int i): WellAliasSourceID is empty"));
            log(QStringLiteral("this->cbShowAliasAs->currentText() = ") + cbShowAliasAs->currentText());
        }
        // The lookup maps each well id to its alias under the chosen source; it also serves rows
        // added later by import and filtering.
        m_AliasLookup.m_SQL =
            QStringLiteral("select wellid, alias from wellAlias where wellaliassourceid = ") + id
            + QStringLiteral(" order by wellid");
        m_AliasLookup.execute(true);
        // When the query does not finish, the columns keep their earlier aliases.
        if (m_AliasLookup.m_Status == dataRetriever::StatusDone)
            fillAliasColumns();
    }
    XUtility::restoreCursor(waiting);
}

void WellImportFromDBDialog::fillAliasColumns()
{
    for (QTableWidget* table : { table_filteredWells, table_displayedWells }) {
        // Sorting is off while column 1 changes so that rows do not move under the loop's row
        // index; ids the lookup lacks get an empty alias.
        table->setSortingEnabled(false);
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* id = table->item(row, 0);
            QTableWidgetItem* alias = table->item(row, 1);
            if (id && alias)
                alias->setText(m_AliasLookup.m_IDToName.value(id->text()));
        }
    }
    for (QTableWidget* table : { table_filteredWells, table_displayedWells })
        table->setSortingEnabled(true);
}

void WellImportFromDBDialog::accept()
{
    bool waiting = XUtility::setWaitCursor();
    WellFiltrationOptions& o = m_StationData->m_FilterOptions;
    // Each check box is stored as 0 or 1.
    o.m_FilterArea = cbArea->isChecked();
    // The key of the selected area; an index outside the keys gives an empty name.
    o.m_AreaName = m_AreaKeys.value(comboArea->currentIndex());
    o.m_FilterAccessMode = cbAccessMode->isChecked();
    o.m_FilterCounty = cbCounty->isChecked();
    o.m_FilterManagementZone = cbManagementZone->isChecked();
    o.m_FilterGWBasin = cbGWBasin->isChecked();
    o.m_FilterWellStatus = cbWellStatus->isChecked();
    o.m_FilterWellSiteUse = cbWellSiteUse->isChecked();
    o.m_FilterWellOwner = cbWellOwner->isChecked();
    o.m_CheckWaterLevelData = cbWaterLevelDataExist->isChecked();
    o.m_WaterLevelInTimePeriod = cbUseTimeConstrainWL->isChecked();
    o.m_CheckWaterQualityData = cbWaterQualityDataExist->isChecked();
    o.m_WaterQualityInTimePeriod = cbUseTimeConstrainWQ->isChecked();
    o.m_CheckProductionData = cbWaterProductionDataExist->isChecked();
    o.m_ProductionInTimePeriod = cbUseTimeConstrainWP->isChecked();
    o.m_CheckLithologyData = cbLithologyDataExist->isChecked();
    o.m_CheckGeophysicalData = cbGeophysicalDataExist->isChecked();
    o.m_MatchWellID = cbMatchWellID->isChecked();
    o.m_WellIDPattern = leWellIDPattern->text();
    o.m_MatchAlias = cbMatchAlias->isChecked();
    o.m_AliasPattern = leAliasPattern->text();
    o.m_MatchWellName = cbMatchWellName->isChecked();
    o.m_WellNamePattern = leWellNamePattern->text();
    o.m_AutoApplyFilters = cbAutoApplyFilters->isChecked();
    o.m_AccessModes = Tables::selectedNames(lbAccessMode);
    o.m_Counties = Tables::selectedNames(lvCounty);
    o.m_ManagementZones = Tables::selectedNames(lbManagementZone);
    o.m_GWBasins = Tables::selectedNames(lbGWBasin);
    o.m_WellStatuses = Tables::selectedNames(lbWellStatus);
    o.m_WellSiteUses = Tables::selectedNames(lbWellSiteUse);
    o.m_WellOwners = Tables::selectedNames(lbWellOwner);

    const QString id = aliasSourceID();
    // An empty id converts to 0, and that is what the options keep.
    o.m_AliasSourceID = id.toInt();
    if (id.isEmpty()) {
        log(QStringLiteral("WellImportFromDBDialog::accept(): WellAliasSourceID is empty"));
    } else {
        // The collection's own alias list is reloaded under the chosen source, so its viewers can
        // show the same aliases as the dialog.
        m_StationData->m_AliasList.m_SQL = QStringLiteral("select wellid, alias from wellAlias where "
                                                          "wellaliassourceid = ")
            + id + QStringLiteral(" order by wellid");
        m_StationData->m_AliasList.execute(true);
    }
    // Without a station item there is no viewer whose alias column needs refreshing.
    if (m_StationItem)
        m_StationItem->viewerSet()->updateAliasColumn();
    XUtility::restoreCursor(waiting);
    // Settings are saved on every way out: accept, reject and closing the window.
    saveSettings();
    XDialog::accept();
}

void WellImportFromDBDialog::reject()
{
    saveSettings();
    XDialog::reject();
}

void WellImportFromDBDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
}

void WellImportFromDBDialog::languageChange()
{
    // The form's texts again; the area list keeps only its two fixed entries.
    const QSignalBlocker blocker(comboArea);
    // Signals are blocked so that clearing the combo box reports no index changes.
    comboArea->clear();
    comboArea->addItem(QString());
    comboArea->addItem(QString());
    retranslateUi(this);
}

void WellImportFromDBDialog::buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition,
                                            QString fieldName, DBGetMappedList* pMapList)
{
    // An unchecked filter adds nothing, whatever is selected in its list.
    if (!pCheck->isChecked())
        return;
    QStringList values;
    bool first = true;
    for (int i = 0; i < pList->count(); ++i) {
        const QListWidgetItem* item = pList->item(i);
        if (!item->isSelected())
            continue;
        // Only the first selected name is simplified before the lookup; the rest are looked up as
        // shown.
        const QString name = first ? item->text().simplified() : item->text();
        first = false;
        // With a map the names become ids, a name the map lacks giving an empty value; without one
        // the names go in as text.
        values.append(pMapList ? pMapList->m_NameToID.value(name) : name);
    }
    sCondition += SiteQuery::inCondition(fieldName, values);
}

void WellImportFromDBDialog::SaveClicked()
{
    const QString fileName = XPrompt::getSaveFileName(this, QStringLiteral("Save Wells"));
    if (fileName.isEmpty())
        return;
    QString text;
    const int rows = table_displayedWells->rowCount();
    // Example: rows "101", an empty cell and "102" give "101,102", since an empty id adds neither
    // text nor comma.
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem* cell = table_displayedWells->item(row, 0);
        const QString id = cell ? cell->text().simplified() : QString();
        if (id.isEmpty())
            continue;
        text += id;
        if (row < rows - 1)
            text += QLatin1Char(',');
    }
    Tables::writeIDFile(fileName, text.toUtf8());
}

void WellImportFromDBDialog::importClicked()
{
    QStringList ids;
    // Fills ids from a file the user picks; a false answer stops without any change.
    if (!m_StationData->importFromFile(ids, this))
        return;
    DBStationsTable table;
    table.m_WellIDs = ids;
    table.run();
    // Nothing is added when the lookup fails or finds none of the ids.
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return;
    bool waiting = XUtility::setWaitCursor();
    QStringList present = Tables::ids(table_displayedWells);
    QList<const WellData*> fresh;
    // Skips records whose id is already displayed or came earlier in this import, so each well is
    // added once; the pointers stay valid while the table lives in this function.
    for (const WellData& record : qAsConst(table.m_Records)) {
        const QString id = QString::number(record.WellID).simplified();
        if (present.contains(id))
            continue;
        present.append(id);
        fresh.append(&record);
    }
    table_displayedWells->setSortingEnabled(false);
    int row = table_displayedWells->rowCount();
    // The table grows once by the number of new wells, with sorting off so rows stay at the index
    // setRow writes.
    table_displayedWells->setRowCount(row + fresh.size());
    for (const WellData* record : qAsConst(fresh)) {
        const QString id = QString::number(record->WellID);
        setRow(table_displayedWells, row++, id, m_AliasLookup.m_IDToName.value(id), record->WellName);
    }
    textLabelWD->setText(CountText + QString::number(table_displayedWells->rowCount()));
    table_displayedWells->setSortingEnabled(true);
    // Refreshes the aliases of both tables for the chosen source, as the new rows took theirs from
    // the last lookup.
    showAliasAsClicked(cbShowAliasAs->currentIndex());
    XUtility::restoreCursor(waiting);
    // Reports ids read against wells added: 10 ids, of which 9 are found and 3 already displayed,
    // give 10 and 6.
    XPrompt::warning(mainWindow(), applicationName(),
                     QStringLiteral("%1 wells have been read from the selected file. \n%2 wells have been added to the "
                                    "Wells to be Displayed list.")
                             .arg(ids.size())
                             .arg(fresh.size())
                         + QStringLiteral("\n"));
    if (!fresh.isEmpty())
        pbSave->setEnabled(true);
}

QString WellImportFromDBDialog::presenceCondition() const
{
    // Without a current time period the time-limited tests ask for data at any time.
    QDateTime start, end;
    // start and end receive the current period when there is one.
    const bool period = SiteQuery::currentPeriod(start, end);
    QString condition;
    if (cbGeophysicalDataExist->isChecked())
        condition += WellQuery::geophysicalCondition();
    if (cbLithologyDataExist->isChecked())
        condition += WellQuery::lithologyCondition();
    if (cbWaterLevelDataExist->isChecked())
        condition += WellQuery::waterLevelCondition(period && cbUseTimeConstrainWL->isChecked(), start, end);
    if (cbWaterProductionDataExist->isChecked())
        condition += WellQuery::productionCondition(period && cbUseTimeConstrainWP->isChecked(), start, end);
    if (cbWaterQualityDataExist->isChecked())
        condition += WellQuery::qualityCondition(period && cbUseTimeConstrainWQ->isChecked(), start, end);
    return condition;
}

void WellImportFromDBDialog::applyFiltersClicked()
{
    if (!m_Initialized)
        return;
    // A direct run cancels any pending delayed run, so the query does not repeat.
    m_FilterTimer.stop();
    table_filteredWells->clearContents();
    table_filteredWells->setRowCount(0);
    // The count follows the emptied table, also when the query stops on an error.
    textLabelFW->setText(CountText + QStringLiteral("0"));
    const QList<QCheckBox*> switches { cbArea, cbAccessMode, cbCounty, cbGWBasin, cbManagementZone, cbWellStatus,
                                       cbWellSiteUse, cbWellOwner, cbLithologyDataExist, cbGeophysicalDataExist,
                                       cbWaterLevelDataExist, cbWaterProductionDataExist, cbWaterQualityDataExist,
                                       cbMatchWellID, cbMatchAlias, cbMatchWellName };
    // With no switch on, the filtered list stays empty rather than listing every well.
    if (std::none_of(switches.cbegin(), switches.cend(), [](const QCheckBox* box) { return box->isChecked(); }))
        return;

    bool waiting = XUtility::setWaitCursor();
    QString condition = WellQuery::baseCondition();
    QString extraTables;
    if (cbArea->isChecked()) {
        double lonMin = 0.0, latMin = 0.0, lonMax = 0.0, latMax = 0.0;
        // When the area bounds cannot be found the run stops with the list empty.
        if (!SiteSelectionArea::bounds(this, m_AreaKeys, comboArea->currentIndex(), lonMin, latMin, lonMax, latMax)) {
            XUtility::restoreCursor(waiting);
            return;
        }
        condition += SiteQuery::areaCondition(QStringLiteral("ws"), lonMin, lonMax, latMin, latMax);
    }
    GAppData* app = g_AppData;
    // The filters are appended in this order, each only when its switch is on; without application
    // data the lists pass names instead of ids.
    buildCondition(cbAccessMode, lbAccessMode, condition, QStringLiteral("ws.AccessModeID"),
                   app ? &app->m_DBAccessModeListX : nullptr);
    buildCondition(cbCounty, lvCounty, condition, QStringLiteral("ws.CountyID"), &m_CountyList);
    buildCondition(cbGWBasin, lbGWBasin, condition, QStringLiteral("ws.GroundwaterBasinId"),
                   app ? &app->m_DBGWBasinList : nullptr);
    buildCondition(cbManagementZone, lbManagementZone, condition, QStringLiteral("ws.ManagementZoneID"),
                   app ? &app->m_DBManagementZoneList : nullptr);
    buildCondition(cbWellStatus, lbWellStatus, condition, QStringLiteral("w.WellStatusID"),
                   app ? &app->m_DBWellStatusList : nullptr);
    buildCondition(cbWellSiteUse, lbWellSiteUse, condition, QStringLiteral("ws.WellSiteUseID"),
                   app ? &app->m_DBWellSiteUseList : nullptr);
    buildCondition(cbWellOwner, lbWellOwner, condition, QStringLiteral("ws.OwnerOrganizationId"),
                   app ? &app->m_DBWellOwnerList : nullptr);
    condition += presenceCondition();
    // The access restriction is part of every filter run.
    condition += QStringLiteral(" and ") + ZStationData::accessCondition();
    if (cbMatchWellID->isChecked())
        condition += WellQuery::wellIDPatternCondition(leWellIDPattern->text());
    if (cbMatchAlias->isChecked()) {
        // Matching on alias needs the alias tables in the query and uses the source currently
        // shown.
        extraTables = WellQuery::aliasTables();
        condition += WellQuery::aliasPatternCondition(leAliasPattern->text(), aliasSourceID());
    }
    if (cbMatchWellName->isChecked())
        condition += WellQuery::wellNamePatternCondition(leWellNamePattern->text());

    // Reads in pages of PageSize, up to m_MaxWells wells.
    SitePageReader reader(PageSize, m_MaxWells);
    const int rows = reader.count(WellQuery::countSql(extraTables, condition));
    // A count of zero or less leaves the list empty.
    if (rows <= 0) {
        XUtility::restoreCursor(waiting);
        return;
    }
    // Rows are reserved for the whole count; the rows not filled are cut off after reading.
    table_filteredWells->setRowCount(rows);
    table_filteredWells->setSortingEnabled(false);

    // Area entries from index 2 on are saved views; for those each well inside the bounds is also
    // tested against the view's own footprint.
    const bool inView = cbArea->isChecked() && comboArea->currentIndex() >= 2;
    const ZViewData* view = inView ? SiteSelectionArea::savedView(m_AreaKeys, comboArea->currentIndex()) : nullptr;
    const bool read = reader.readPages(
        [&](int first, int last) { return WellQuery::pageSql(extraTables, condition, first, last); },
        [&](const QString& id, const QString& name, double longitude, double latitude) {
            // Returning false drops a well outside the footprint, and the reader does not count it
            // as kept.
            if (inView && !SiteSelectionArea::inFootprint(view, longitude, latitude))
                return false;
            // reader.m_Kept is the number of wells kept so far, so kept wells fill rows 0, 1, 2
            // and on without gaps.
            setRow(table_filteredWells, reader.m_Kept, id, m_AliasLookup.m_IDToName.value(id), name);
            return true;
        });
    // Exactly the rows read, also after a failed page, and their number under the table.
    table_filteredWells->setRowCount(reader.m_Kept);
    table_filteredWells->setSortingEnabled(true);
    textLabelFW->setText(CountText + QString::number(reader.m_Kept));
    XUtility::restoreCursor(waiting);
    // The error message comes after the table already shows what was read.
    if (!read) {
        XPrompt::critical(mainWindow(), applicationName(),
                          QStringLiteral("Failed to query the list of wells. Possible reason: SQL Server timed out. "
                                         "Please try again later!"));
        return;
    }
    // A match count above the cap tells the user only the first m_MaxWells wells were read.
    if (reader.m_Count > m_MaxWells)
        XPrompt::warning(mainWindow(), applicationName(),
                         QStringLiteral("The query resulted in more than %1 wells. Only the top %1 wells are displayed "
                                        "in the Filtered Wells list.")
                             .arg(m_MaxWells));
}
