// The station selection dialog: opening and its layout, the filter pages and when they query,
// moving stations between the lists, the station-ID list files, and closing with the filter
// settings (the query itself is in SWStationsQuery.cpp).
#include "layers/surfacewater/SWStations.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionLayout.h"
#include "charts/SiteSelectionTables.h"
#include "framework/XDialogSettings.h"
#include "layers/surfacewater/SWStationQuery.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWStationsTable.h"


namespace {

using StationTables = SiteSelectionTables;

bool runStationSelection(ZSWStationData* data, XSWStationItem* item, QStringList* stationIDs)
{
    SWStations dialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setModal(false);
    // The opener must set the item and the collection before initialize, which reads the
    // collection's filter options and station list through m_pSWStationData.
    dialog.m_pSWStationItem = item;
    dialog.m_pSWStationData = data;
    dialog.initialize();
    dialog.show();
    // On a reject stationIDs is left as it was and false comes back. On OK, accept has already
    // written the filter settings back into the collection before the ids are read.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *stationIDs = StationTables::ids(dialog.table_displayedStations);
    return true;
}

// A function-local static, made on first use with the dialog runner; setStationChooser assigns
// through the reference returned here, so every later chooseStations call runs the new chooser.
SWStations::StationChooser& stationChooser()
{
    static SWStations::StationChooser chooser = runStationSelection;
    return chooser;
}

} // namespace

// setupUi must run first, because setForm hands the shared query base the widgets it creates. The
// four list widgets are then connected so that their selection changes reach delayFilters, each
// with its matching check box.
SWStations::SWStations(QWidget* parent, Qt::WindowFlags flags)
    : StationQueryDialog(parent, flags, FilterDelay)
{
    setupUi(this);
    setForm({ table_filteredStations, textLabelFW, table_displayedStations, textLabelWD, pbAdd, pbRemove, pbSave,
              cbAutoApplyFilters, filterToolbox, cbArea, comboArea });
    connect(lbCounty, &QListWidget::itemSelectionChanged, this, &SWStations::filterchangedCounty);
    connect(lbStationGroup, &QListWidget::itemSelectionChanged, this, &SWStations::filterchangedStationGroup);
    connect(lbStationType, &QListWidget::itemSelectionChanged, this, &SWStations::filterchangedStationType);
    connect(lbAccessMode, &QListWidget::itemSelectionChanged, this, &SWStations::filterchangedAccessMode);
    init();
}

QString SWStations::settingsGroup()
{
    return XDialogSettings::versionGroup(QStringLiteral("SWStationsDialog"));
}

bool SWStations::chooseStations(ZSWStationData* data, XSWStationItem* item, QStringList* stationIDs)
{
    return stationChooser()(data, item, stationIDs);
}

void SWStations::setStationChooser(const StationChooser& chooser)
{
    // Calling an empty std::function throws bad_function_call, so an empty chooser is replaced by
    // the dialog runner; chooseStations then always has something to call.
    stationChooser() = chooser ? chooser : StationChooser(runStationSelection);
}

void SWStations::init()
{
    // m_AreaDataNames holds the names behind comboArea's entries, by index. initialize turns a
    // saved name into an index through it, and accept turns the index back into a name.
    m_AreaDataNames = SiteSelectionArea::addSavedViews(comboArea);
    SiteSelectionLayout::restore(this, settingsGroup(), splitter, { table_filteredStations, table_displayedStations });
    m_bInitialized = 0;
}

void SWStations::saveSettings()
{
    SiteSelectionLayout::save(this, settingsGroup(), splitter, { table_filteredStations, table_displayedStations });
    // The layout is stored in the settings group; the application's modified flag is set only when
    // g_AppData exists.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void SWStations::initialize()
{
    // m_bInitialized stays 0 while the lists and boxes are filled from the saved options, and
    // becomes 1 only just before filterChanged runs.
    m_bInitialized = 0;
    m_CountyList.m_SQL = SWStationQuery::countySql();
    // The counties are queried afresh on each opening. The county list is filled even without
    // g_AppData, whereas the other three lists are filled only when it exists.
    m_CountyList.execute(true);
    if (g_AppData) {
        StationTables::fillList(lbAccessMode, g_AppData->m_DBAccessModeListX.m_Names);
        StationTables::fillList(lbStationType, g_AppData->m_DBStationTypeList.m_Names);
        StationTables::fillList(lbStationGroup, g_AppData->m_DBStationGroupList2.m_Names);
    }
    StationTables::fillList(lbCounty, m_CountyList.m_Names);

    const SWStationFiltrationOptions& o = m_pSWStationData->m_FiltrationOptions;
    auto check = [](QCheckBox* box, int value) { box->setChecked(value != 0); };
    check(cbAutoApplyFilters, o.m_AutoApply);
    check(cbArea, o.m_AreaActive);
    const int area = m_AreaDataNames.indexOf(o.m_Area);
    // A saved area name that is no longer among the saved views has indexOf -1 and falls back to
    // the first entry.
    comboArea->setCurrentIndex(area < 0 ? 0 : area);
    check(cbAccessMode, o.m_AccessModeActive);
    check(cbStationType, o.m_StationTypeActive);
    check(cbStationGroup, o.m_StationGroupActive);
    check(cbCounty, o.m_CountyActive);
    check(cbFlowDataExist, o.m_FlowDataActive);
    check(cbUseTimeConstrainFlow, o.m_FlowCurrentPeriodOnly);
    check(cbWaterQualityDataExist, o.m_WaterParameterDataActive);
    check(cbUseTimeConstrainWQ, o.m_WaterParameterCurrentPeriodOnly);
    check(cbMatchStationID, o.m_StationIDPatternActive);
    leStationIDPattern->setText(o.m_StationIDPattern);
    check(cbMatchStationName, o.m_StationNamePatternActive);
    leStationNamePattern->setText(o.m_StationNamePattern);
    // Names are selected only after the lists are filled, since selectNames can select only rows
    // that already exist.
    StationTables::selectNames(lbAccessMode, o.m_AccessModes);
    StationTables::selectNames(lbStationType, o.m_StationTypes);
    StationTables::selectNames(lbStationGroup, o.m_StationGroups);
    StationTables::selectNames(lbCounty, o.m_Counties);

    filteredStationSelectionChanged();
    selectedStationSelectionChanged();
    {
        // Rows are written by index inside this block; the block's scope ends the pause right
        // after the last row is set.
        const StationTables::SortingPause pause(table_displayedStations);
        const QStringList& ids = m_pSWStationData->m_StationIDs;
        table_displayedStations->setRowCount(ids.size());
        for (int row = 0; row < ids.size(); ++row) {
            // A station without a record keeps its row, with an empty name, so that the
            // collection does not lose it.
            const SWStationData station = m_pSWStationData->m_Stations.value(ids.at(row));
            StationTables::setRow(table_displayedStations, row, { ids.at(row), station.Name });
        }
    }
    updateDisplayedLabel();

    m_bInitialized = 1;
    // filterChanged marks the filter pages that match the restored check boxes.
    filterChanged();
}

void SWStations::filterChanged()
{
    // Seven flags in page order: area, access mode, station type, station group, county, then data
    // presence (flow or quality) and patterns (id or name). For example, checking only
    // cbMatchStationName marks just the last page.
    markFilterPages({ cbArea->isChecked(), cbAccessMode->isChecked(), cbStationType->isChecked(),
                      cbStationGroup->isChecked(), cbCounty->isChecked(),
                      cbFlowDataExist->isChecked() || cbWaterQualityDataExist->isChecked(),
                      cbMatchStationID->isChecked() || cbMatchStationName->isChecked() });
}

void SWStations::filterchangedCounty()
{
    // delayFilters receives the check box that belongs to the changed list; according to the
    // header it waits FilterDelay ms after the last change.
    delayFilters(cbCounty);
}

void SWStations::filterchangedStationType()
{
    delayFilters(cbStationType);
}

void SWStations::filterchangedStationGroup()
{
    delayFilters(cbStationGroup);
}

void SWStations::filterchangedAccessMode()
{
    delayFilters(cbAccessMode);
}

void SWStations::clearFiltersClicked()
{
    // Auto-apply is switched on while everything is cleared, and the user's own setting is put
    // back at the end.
    const bool autoApply = cbAutoApplyFilters->isChecked();
    cbAutoApplyFilters->setChecked(true);
    for (QListWidget* list : { lbAccessMode, lbStationType, lbStationGroup, lbCounty })
        list->clearSelection();
    comboArea->setCurrentIndex(0);
    for (QCheckBox* box : { cbArea, cbAccessMode, cbStationType, cbStationGroup, cbCounty, cbFlowDataExist,
                            cbUseTimeConstrainFlow, cbWaterQualityDataExist, cbUseTimeConstrainWQ, cbMatchStationID,
                            cbMatchStationName })
        box->setChecked(false);
    cbAutoApplyFilters->setChecked(autoApply);
}

void SWStations::importClicked()
{
    QStringList ids;
    // ImportStationIDs fills ids from a file chosen over this dialog; when it fails, a warning is
    // shown and the lists stay as they were.
    if (!m_pSWStationData->ImportStationIDs(ids, this)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("Could not import any surface stations from the selected file.\n"));
        return;
    }
    DBSWStationsTable table;
    table.m_StationIDs = ids;
    table.run();
    // The ids are looked up in the station table. A failed or empty lookup returns without a
    // message and adds nothing.
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return;
    QList<QStringList> rows;
    // Each row is the numeric station id as text, followed by the name.
    for (const SWStationData& record : qAsConst(table.m_Records))
        rows.append({ QString::number(record.SWStationID), record.Name });
    // addImportedStations receives the found rows together with the number of ids read from the
    // file, which can be larger than the number of rows.
    addImportedStations(rows, ids.size());
}

void SWStations::accept()
{
    bool waiting = XUtility::setWaitCursor();
    SWStationFiltrationOptions& o = m_pSWStationData->m_FiltrationOptions;
    o.m_AutoApply = cbAutoApplyFilters->isChecked();
    o.m_AreaActive = cbArea->isChecked();
    // QList::value gives an empty string for an index out of range, for example -1 when the combo
    // has no entries.
    o.m_Area = m_AreaDataNames.value(comboArea->currentIndex());
    o.m_AccessModeActive = cbAccessMode->isChecked();
    o.m_StationTypeActive = cbStationType->isChecked();
    o.m_StationGroupActive = cbStationGroup->isChecked();
    o.m_CountyActive = cbCounty->isChecked();
    o.m_FlowDataActive = cbFlowDataExist->isChecked();
    o.m_FlowCurrentPeriodOnly = cbUseTimeConstrainFlow->isChecked();
    o.m_WaterParameterDataActive = cbWaterQualityDataExist->isChecked();
    o.m_WaterParameterCurrentPeriodOnly = cbUseTimeConstrainWQ->isChecked();
    o.m_StationIDPatternActive = cbMatchStationID->isChecked();
    o.m_StationIDPattern = leStationIDPattern->text();
    o.m_StationNamePatternActive = cbMatchStationName->isChecked();
    o.m_StationNamePattern = leStationNamePattern->text();
    o.m_StationTypes = StationTables::selectedNames(lbStationType);
    o.m_StationGroups = StationTables::selectedNames(lbStationGroup);
    o.m_Counties = StationTables::selectedNames(lbCounty);
    o.m_AccessModes = StationTables::selectedNames(lbAccessMode);
    XUtility::restoreCursor(waiting);
    // The layout is saved before XDialog::accept ends exec, so it is stored for every accepted
    // run.
    saveSettings();
    XDialog::accept();
}

void SWStations::languageChange()
{
    retranslateUi(this);
}
