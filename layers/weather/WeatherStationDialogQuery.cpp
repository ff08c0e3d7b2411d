// The query of the weather-station selection dialog: the condition of the active filters, the
// count and the pages of matching stations read into "Filtered Stations".
#include "layers/weather/WeatherStationDialog.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionTables.h"
#include "charts/StationPageTable.h"
#include "layers/weather/WeatherStationQuery.h"
#include "layers/weather/ZWeatherStation.h"

#include <algorithm>

void WeatherStationDialog::buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition,
                                          QString fieldName, DBGetMappedList* pMapList)
{
    if (!pCheck->isChecked())
        return;
    QStringList ids;
    for (const QString& name : SiteSelectionTables::selectedNames(pList))
        ids.append(pMapList ? pMapList->m_NameToID.value(name) : name);
    sCondition += SiteQuery::inCondition(fieldName, ids);
}

bool WeatherStationDialog::presenceCondition(QString& condition)
{
    const bool precipitationInPeriod = cbPrecipitationDataExist->isChecked() && cbUseTimeConstrainPrecip->isChecked();
    const bool snowDepthInPeriod = cbSnowDepthDataExist->isChecked() && cbUseTimeConstrainSnowDepth->isChecked();
    QDateTime start, end;
    if ((precipitationInPeriod || snowDepthInPeriod) && !SiteQuery::currentPeriod(start, end)) {
        // A test limited to the current time period is not widened to all time without one.
        XPrompt::critical(this, GAppData::applicationName(),
                          QStringLiteral("Failed to determine the extent of the current time period."));
        return false;
    }
    if (cbPrecipitationDataExist->isChecked())
        condition += WeatherStationQuery::precipitationCondition(precipitationInPeriod, start, end);
    if (cbSnowDepthDataExist->isChecked())
        condition += WeatherStationQuery::snowDepthCondition(snowDepthInPeriod, start, end);
    return true;
}

bool WeatherStationDialog::filterCondition(QString& condition)
{
    condition = WeatherStationQuery::baseCondition();
    if (cbArea->isChecked()) {
        double lonMin = 0.0, latMin = 0.0, lonMax = 0.0, latMax = 0.0;
        if (!SiteSelectionArea::bounds(this, m_AreaDataNames, comboArea->currentIndex(), lonMin, latMin, lonMax,
                                       latMax))
            return false;
        condition += SiteQuery::areaCondition(QStringLiteral("sws"), lonMin, lonMax, latMin, latMax);
    }
    buildCondition(cbNetwork, lbNetwork, condition, QStringLiteral("SWS.NetworkID"),
                   &m_pWeatherStationData->m_NetworkList);
    if (!presenceCondition(condition))
        return false;
    if (cbMatchStationID->isChecked())
        condition += WeatherStationQuery::stationIDPatternCondition(leStationIDPattern->text());
    if (cbMatchStationName->isChecked())
        condition += WeatherStationQuery::stationNamePatternCondition(leStationNamePattern->text());
    return true;
}

void WeatherStationDialog::applyFiltersClicked()
{
    if (!m_bInitialized)
        return;
    // This query also serves a network change still waiting for its delay.
    m_FilterTimer.stop();
    table_filteredStations->clearContents();
    table_filteredStations->setRowCount(0);
    // The count follows the emptied table, also when the query stops on an error.
    textLabelFW->setText(StationPageTable::countText(0));
    const QList<QCheckBox*> filters { cbArea, cbNetwork, cbPrecipitationDataExist, cbSnowDepthDataExist,
                                      cbMatchStationID, cbMatchStationName };
    if (std::none_of(filters.cbegin(), filters.cend(), [](const QCheckBox* box) { return box->isChecked(); }))
        return;
    bool waiting = XUtility::setWaitCursor();
    QString condition;
    if (filterCondition(condition))
        readStations(condition, waiting);
    XUtility::restoreCursor(waiting);
}

void WeatherStationDialog::readStations(const QString& condition, bool& waiting)
{
    const bool inView = cbArea->isChecked() && comboArea->currentIndex() >= 2;
    StationPageTable::read(
        table_filteredStations, textLabelFW, WeatherStationQuery::countSql(condition),
        [&condition](int first, int last) { return WeatherStationQuery::pageSql(condition, first, last); }, inView,
        inView ? SiteSelectionArea::savedView(m_AreaDataNames, comboArea->currentIndex()) : nullptr, PageSize,
        m_MaxStations, waiting);
}
