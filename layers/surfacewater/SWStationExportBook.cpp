// The exported stations of a station collection, its "Stations" sheet and
// the station block of the flow and quality workbooks.
#include "layers/surfacewater/SWStationExportBook.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"

namespace {

// Looks a class name up by the decimal text of its id, so id 7 reads key "7"; an id below 1 skips
// the lookup.
template <typename List>
QString swExportClassName(const List& list, int id)
{
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}

} // namespace

QStringList SWStationExportBook::exportedStationIDs(const ZSWStationData& data)
{
    // The picked feature id is app-wide, so a feature of another layer counts only when its id
    // equals a station key; either way the station must also be displayed.
    const QString picked = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    QStringList ids;
    for (auto it = data.m_Stations.cbegin(); it != data.m_Stations.cend(); ++it) {
        if (it->Displayed && (it->Selected || it.key() == picked))
            ids.append(it.key());
    }
    return ids;
}

QString SWStationExportBook::countyName(const SWStationData& station)
{
    // Each name helper answers an empty string while no app data exists.
    return g_AppData ? swExportClassName(g_AppData->m_DBCountyList, station.CountyID) : QString();
}

QString SWStationExportBook::groupName(const SWStationData& station)
{
    return g_AppData ? swExportClassName(g_AppData->m_DBStationGroupList2, station.StationGroupID) : QString();
}

QString SWStationExportBook::typeName(const SWStationData& station)
{
    return g_AppData ? swExportClassName(g_AppData->m_DBStationTypeList, station.StationTypeID) : QString();
}

QString SWStationExportBook::periodText(const QDate& start, const QDate& end)
{
    const QString format = QStringLiteral("MM/dd/yyyy");
    return start.toString(format) + QStringLiteral(" to ") + end.toString(format);
}

void SWStationExportBook::writeStationsSheet(SpreadsheetBook& book, const ZSWStationData& data,
                                             const QStringList& stationIDs, const ExportWorkbook::Formats& formats)
{
    // When the book gives no sheet, nothing is written.
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Stations"));
    if (!sheet)
        return;
    // Eleven columns get width 20, though only seven carry titles.
    sheet->setCol(0, 10, 20);
    const QStringList titles = { QStringLiteral("Station ID"), QStringLiteral("Station Name"), QStringLiteral("County"),
        QStringLiteral("Station Group"), QStringLiteral("Station Type"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude") };
    for (int col = 0; col < titles.size(); ++col)
        sheet->writeStr(0, col, titles.at(col), formats.header);
    for (int i = 0; i < stationIDs.size(); ++i) {
        // value() gives a default station for an id the collection lacks, so that row still
        // carries the id.
        const SWStationData station = data.m_Stations.value(stationIDs.at(i));
        const int row = i + 1;
        sheet->writeStr(row, 0, stationIDs.at(i));
        ExportWorkbook::writeText(sheet, row, 1, station.Name);
        ExportWorkbook::writeText(sheet, row, 2, countyName(station));
        ExportWorkbook::writeText(sheet, row, 3, groupName(station));
        ExportWorkbook::writeText(sheet, row, 4, typeName(station));
        // Latitude and longitude start at 0.0 and are written after the conversion of MapX and
        // MapY, with "WGE" given as both system arguments.
        double latitude = 0.0;
        double longitude = 0.0;
        XUtility::mercatorToGeodetic(station.MapX, station.MapY, QStringLiteral("WGE"), &latitude, &longitude,
                                     QStringLiteral("WGE"));
        sheet->writeNum(row, 5, latitude);
        sheet->writeNum(row, 6, longitude);
    }
}

int SWStationExportBook::writeStationBlock(SpreadsheetSheet* sheet, const QString& stationID,
                                           const SWStationData& station, const ExportWorkbook::Formats& formats,
                                           const QString* methodName)
{
    // The block starts on row 2, below the title and time range that SWQualitySheet::write puts on
    // rows 0 and 1.
    int row = 2;
    sheet->writeStr(row, 0, QStringLiteral("Station ID:"));
    sheet->writeStr(row++, 1, stationID, formats.value);
    sheet->writeStr(row, 0, QStringLiteral("Station Name:"));
    sheet->writeStr(row++, 1, ExportWorkbook::textOrNA(station.Name));
    // A null methodName leaves the method row out; an empty one writes the label alone and still
    // takes a row.
    if (methodName) {
        sheet->writeStr(row, 0, QStringLiteral("Measurement Method:"));
        if (!methodName->isEmpty())
            sheet->writeStr(row, 1, *methodName, formats.value);
        ++row;
    }
    // The three arrays are read by the same index, so their orders must match.
    const QString classes[] = { countyName(station), groupName(station), typeName(station) };
    const int ids[] = { station.CountyID, station.StationGroupID, station.StationTypeID };
    const QString labels[] = { QStringLiteral("County:"), QStringLiteral("Station Group:"),
        QStringLiteral("Station Type:") };
    for (int i = 0; i < 3; ++i) {
        sheet->writeStr(row, 0, labels[i]);
        // A class id below 1 reads "N/A"; one the list lacks leaves the cell empty.
        const QString name = ids[i] < 1 ? QStringLiteral("N/A") : classes[i];
        if (!name.isEmpty())
            sheet->writeStr(row, 1, name, formats.value);
        ++row;
    }
    // Without a method row the block fills rows 2 to 6 and returns 7; with it, the block fills
    // rows 2 to 7 and returns 8.
    return row;
}
