// The weather-station selection dialog: opening and its layout, the filter pages and when they
// query, moving stations between the lists, the station-ID list files, and closing with the filter
// settings (the query itself is in WeatherStationDialogQuery.cpp).
#include "layers/weather/WeatherStationDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionLayout.h"
#include "charts/SiteSelectionTables.h"
#include "framework/XDialogSettings.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/DBWeatherStationTable.h"


WeatherStationDialog::WeatherStationDialog(QWidget* parent, Qt::WindowFlags flags)
    : StationQueryDialog(parent, flags, NetworkDelay)
{
    // setupUi must run before setForm and the connect, since both use the generated widgets.
    setupUi(this);
    setForm({ table_filteredStations, textLabelFW, table_displayedStations, textLabelWD, pbAdd, pbRemove, pbSave,
              cbAutoApplyFilters, filterToolbox, cbArea, comboArea });
    // Changes to the network selection go through the delay instead of querying on every click.
    connect(lbNetwork, &QListWidget::itemSelectionChanged, this, &WeatherStationDialog::filterchangedNetwork);
    init();
}

QString WeatherStationDialog::settingsGroup()
{
    // The dialog's class name and the "Dialog" of every selection dialog's group.
    return XDialogSettings::versionGroup(QStringLiteral("WeatherStationDialogDialog"));
}

bool WeatherStationDialog::chooseStations(ZWeatherStation* data, QStringList* stationIDs)
{
    WeatherStationDialog dialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setModal(false);
    // The collection must be set before initialize, which reads its networks, filter options and
    // stations.
    dialog.m_pWeatherStationData = data;
    dialog.initialize();
    dialog.show();
    // Even though the dialog is not modal, exec runs its own event loop and returns only when the
    // dialog closes. The displayed stations are read only on OK.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *stationIDs = SiteSelectionTables::ids(dialog.table_displayedStations);
    return true;
}

void WeatherStationDialog::init()
{
    m_AreaDataNames = SiteSelectionArea::addSavedViews(comboArea);
    SiteSelectionLayout::restore(this, settingsGroup(), splitter, {});
    // The initialized flag is cleared here and in initialize, and set only once initialize has
    // filled every widget.
    m_bInitialized = 0;
}

void WeatherStationDialog::saveSettings()
{
    SiteSelectionLayout::save(this, settingsGroup(), splitter, {});
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void WeatherStationDialog::initialize()
{
    m_bInitialized = 0;
    SiteSelectionTables::fillList(lbNetwork, m_pWeatherStationData->m_NetworkList.m_Names);

    const WeatherStationFiltrationOptions& o = m_pWeatherStationData->m_FiltrationOptions;
    cbAutoApplyFilters->setChecked(o.m_AutoApply != 0);
    cbArea->setChecked(o.m_AreaActive != 0);
    const int area = m_AreaDataNames.indexOf(o.m_Area);
    // An area that is no longer among the saved views falls back to the first entry.
    comboArea->setCurrentIndex(area < 0 ? 0 : area);
    const FilterSwitches switches = filterSwitches();
    // The switch array and m_Filter share one order, so index i maps a box to its setting here and
    // in accept.
    for (int i = 0; i < WeatherStationFiltrationOptions::FilterCount; ++i)
        switches[i]->setChecked(o.m_Filter[i] != 0);
    leStationIDPattern->setText(o.m_StationIDPattern);
    leStationNamePattern->setText(o.m_StationNamePattern);
    SiteSelectionTables::selectNames(lbNetwork, o.m_Networks);

    filteredStationSelectionChanged();
    selectedStationSelectionChanged();
    {
        // Sorting is paused while rows are written, so rows do not move under the running row
        // index.
        const SiteSelectionTables::SortingPause pause(table_displayedStations);
        const QMap<QString, WeatherStationRecord>& stations = m_pWeatherStationData->m_Stations;
        table_displayedStations->setRowCount(stations.size());
        int row = 0;
        // The rows follow the map's key order.
        for (const WeatherStationRecord& station : stations)
            SiteSelectionTables::setRow(table_displayedStations, row++,
                                        { QString::number(station.StationID), station.StationName });
    }
    updateDisplayedLabel();

    // The flag is set only after all widgets are restored, and filterChanged then marks the filter
    // pages once from the final state.
    m_bInitialized = 1;
    filterChanged();
}

WeatherStationDialog::FilterSwitches WeatherStationDialog::filterSwitches() const
{
    return { cbNetwork, cbPrecipitationDataExist, cbSnowDepthDataExist, cbUseTimeConstrainPrecip,
             cbUseTimeConstrainSnowDepth, cbMatchStationID, cbMatchStationName };
}

void WeatherStationDialog::filterChanged()
{
    // Four page marks: area, network, data presence (either test) and id or name pattern (either
    // box).
    markFilterPages({ cbArea->isChecked(), cbNetwork->isChecked(),
                      cbPrecipitationDataExist->isChecked() || cbSnowDepthDataExist->isChecked(),
                      cbMatchStationID->isChecked() || cbMatchStationName->isChecked() });
}

void WeatherStationDialog::filterchangedNetwork()
{
    delayFilters(cbNetwork);
}

void WeatherStationDialog::clearFiltersClicked()
{
    const bool autoApply = cbAutoApplyFilters->isChecked();
    // Auto-apply is switched on while the boxes are cleared and then set back to the user's
    // choice.
    cbAutoApplyFilters->setChecked(true);
    lbNetwork->clearSelection();
    comboArea->setCurrentIndex(0);
    // The time-constraint boxes are cleared as well as the filter switches, along with the area
    // box.
    for (QCheckBox* box : { cbArea, cbNetwork, cbPrecipitationDataExist, cbSnowDepthDataExist,
                            cbUseTimeConstrainPrecip, cbUseTimeConstrainSnowDepth, cbMatchStationID,
                            cbMatchStationName })
        box->setChecked(false);
    cbAutoApplyFilters->setChecked(autoApply);
}

void WeatherStationDialog::importClicked()
{
    // The import says itself why nothing was read.
    QStringList ids;
    if (!m_pWeatherStationData->importStationIDs(ids, this))
        return;
    // The ids read from the file are looked up in the station table. A failed or empty lookup adds
    // nothing.
    DBWeatherStationTable table;
    table.m_StationIDs = ids;
    table.run();
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return;
    QList<QStringList> rows;
    for (const WeatherStationRecord& record : qAsConst(table.m_Records))
        rows.append({ QString::number(record.StationID).simplified(), record.StationName });
    // The number of ids in the file goes along with the rows found.
    addImportedStations(rows, ids.size());
}

void WeatherStationDialog::accept()
{
    // The wait cursor covers only the copying of the widget settings into the collection, before
    // the layout is saved.
    bool waiting = XUtility::setWaitCursor();
    WeatherStationFiltrationOptions& o = m_pWeatherStationData->m_FiltrationOptions;
    o.m_AutoApply = cbAutoApplyFilters->isChecked() ? 1 : 0;
    o.m_AreaActive = cbArea->isChecked() ? 1 : 0;
    // value() gives an empty name for an index outside the saved-view list.
    o.m_Area = m_AreaDataNames.value(comboArea->currentIndex());
    const FilterSwitches switches = filterSwitches();
    for (int i = 0; i < WeatherStationFiltrationOptions::FilterCount; ++i)
        o.m_Filter[i] = switches[i]->isChecked() ? 1 : 0;
    o.m_StationIDPattern = leStationIDPattern->text();
    o.m_StationNamePattern = leStationNamePattern->text();
    o.m_Networks = SiteSelectionTables::selectedNames(lbNetwork);
    XUtility::restoreCursor(waiting);
    saveSettings();
    XDialog::accept();
}

void WeatherStationDialog::languageChange()
{
    retranslateUi(this);
}
