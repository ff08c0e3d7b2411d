// The query of the weather-station selection dialog: the condition of the active filters, the
// count and the pages of matching stations read into "Filtered Stations".
#include "layers/weather/WeatherStationDialog.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/weather/WeatherStationQuery.h"
#include "layers/weather/ZWeatherStation.h"


bool WeatherStationDialog::presenceCondition(QString& condition)
{
    // A test is limited to the current period only when both its presence box and its
    // time-constraint box are checked.
    const bool precipitationInPeriod = cbPrecipitationDataExist->isChecked() && cbUseTimeConstrainPrecip->isChecked();
    const bool snowDepthInPeriod = cbSnowDepthDataExist->isChecked() && cbUseTimeConstrainSnowDepth->isChecked();
    QDateTime start, end;
    // The current period is requested only when at least one test needs it.
    if ((precipitationInPeriod || snowDepthInPeriod) && !SiteQuery::currentPeriod(start, end)) {
        // A test limited to the current time period is not widened to all time without one.
        XPrompt::critical(this, GAppData::applicationName(),
                          QStringLiteral("Failed to determine the extent of the current time period."));
        return false;
    }
    // A test without a period is passed false together with start and end values that were never
    // set.
    if (cbPrecipitationDataExist->isChecked())
        condition += WeatherStationQuery::precipitationCondition(precipitationInPeriod, start, end);
    if (cbSnowDepthDataExist->isChecked())
        condition += WeatherStationQuery::snowDepthCondition(snowDepthInPeriod, start, end);
    return true;
}

bool WeatherStationDialog::filterCondition(QString& condition)
{
    // The condition starts from the base clause, and each active filter appends to it.
    condition = WeatherStationQuery::baseCondition();
    // A false result stops the query; the header says the area message has then already been
    // shown.
    if (!addAreaCondition(condition))
        return false;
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
    // startQuery receives the filter switch boxes; when it declines, nothing is queried.
    if (!startQuery({ cbArea, cbNetwork, cbPrecipitationDataExist, cbSnowDepthDataExist, cbMatchStationID,
                      cbMatchStationName }))
        return;
    bool waiting = XUtility::setWaitCursor();
    QString condition;
    if (filterCondition(condition))
        readStations(condition, waiting);
    // The cursor is restored here on every path. readStations takes the flag by reference, so it
    // may change the flag first.
    XUtility::restoreCursor(waiting);
}

void WeatherStationDialog::readStations(const QString& condition, bool& waiting)
{
    // The page builder captures condition by reference. That string is applyFiltersClicked's
    // local, so the builder is valid only while that call is running.
    readFilteredStations(
        WeatherStationQuery::countSql(condition),
        [&condition](int first, int last) { return WeatherStationQuery::pageSql(condition, first, last); }, waiting);
}
