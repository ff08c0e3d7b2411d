// The tables of a weather-station collection: its attribute table and its tab-separated station
// file.
#include "layers/weather/ZWeatherStation.h"

#include "app/GAppData.h"
#include "app/TsvFileExport.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "framework/CoordinateText.h"

#include <QTextStream>

namespace {

// The elevation in the user's unit system (metres for the metric system, else feet) with its unit;
// "unknown" when the station's unit is unknown or has no factor to the display unit.
QString weatherElevationText(const WeatherStationRecord& station)
{
    // Checked before any unit lookup, by exact equality with the stored value, so this unit never
    // reaches the factor query.
    if (station.ElevationUnitID == -999999)
        return QStringLiteral("unknown");
    // Without a current user the text falls back to feet.
    const bool metric = g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2;
    // The factor goes from the station's stored unit to the display unit; an empty optional means
    // no conversion is known, and the text is then "unknown".
    const std::optional<double> factor =
        UnitFactor::between(station.ElevationUnitID, metric ? UnitFactor::Metres : UnitFactor::Feet);
    if (!factor)
        return QStringLiteral("unknown");
    // Rounding to 3 decimals first and then printing with up to 9 significant digits drops
    // trailing zeros: 100 ft times 0.3048 gives 30.48, written as "30.48 [m]".
    return QStringLiteral("%1 [%2]")
        .arg(QString::number(XUtility::roundToDecimals(*factor * station.Elevation, 3), 'G', 9),
            metric ? QStringLiteral("m") : QStringLiteral("ft"));
}

} // namespace

void ZWeatherStation::FillAttributeTable(AttributeTableModel* model)
{
    // The twelve header texts also serve as column names and tooltips, so their order must stay
    // the same as the order of the cells appended below.
    model->m_HeaderTexts = QStringList { QStringLiteral("Station ID"), QStringLiteral("Station Name"),
        QStringLiteral("Network Name"), QStringLiteral("Operating Agency"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude"), QStringLiteral("Country"), QStringLiteral("State"), QStringLiteral("County"),
        QStringLiteral("WMOID"), QStringLiteral("WBANID"), QStringLiteral("NWSID") };
    model->m_ColumnNames = model->m_HeaderTexts;
    model->m_HeaderToolTips = model->m_HeaderTexts;
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    // Every column gets the same kind, 5, and width 70; only the station name column is widened
    // after the loop.
    for (int column = 0; column < model->m_HeaderTexts.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(70);
    }
    model->m_ColumnWidths[1] = 140;
    // Longitude is column 4 and latitude column 5, matching the cell order below, where longitude
    // comes first.
    model->m_LatitudeColumn = 5;
    model->m_LongitudeColumn = 4;
    model->m_IdColumn = 0;
    model->m_NumericColumns = QList<int> { 5, 4 };
    model->m_Cells.clear();
    // Stations that are not displayed get no row. Each row starts with a leading 0 cell before its
    // twelve values, so one row takes thirteen cells.
    for (const WeatherStationRecord& station : qAsConst(m_Stations)) {
        if (!station.Displayed)
            continue;
        model->m_Cells << 0 << station.StationID << station.StationName << station.NetworkName
                       << station.OperatingAgency << CoordinateText::degrees(station.Longitude)
                       << CoordinateText::degrees(station.Latitude) << station.Country << station.State
                       << station.County << station.WMOID << station.WBANID << station.NWSID;
    }
}

void ZWeatherStation::ExportTSV()
{
    // The callback writes a header line followed by one line per station, in the same order as the
    // header names.
    TsvFileExport::save([this](QTextStream& out) {
        TsvFileExport::writeLine(out,
            { QStringLiteral("Network"), QStringLiteral("StationName"), QStringLiteral("NetworkStationID"),
                QStringLiteral("QuorvelStationID"), QStringLiteral("WMOID"), QStringLiteral("WBANID"),
                QStringLiteral("NWSID"), QStringLiteral("Country"), QStringLiteral("County"), QStringLiteral("Latitude"),
                QStringLiteral("Longitude"), QStringLiteral("Elevation"), QStringLiteral("OpertingAgency") });
        // Unlike the attribute table, every station is written, displayed or not, and the
        // elevation is added as text in the user's unit.
        for (const WeatherStationRecord& station : qAsConst(m_Stations)) {
            TsvFileExport::writeLine(out,
                { station.NetworkName, station.StationName, station.NetworkStationID,
                    QString::number(station.StationID), station.WMOID, station.WBANID, station.NWSID, station.Country,
                    station.County, CoordinateText::degrees(station.Latitude), CoordinateText::degrees(station.Longitude),
                    weatherElevationText(station), station.OperatingAgency });
        }
    });
}
