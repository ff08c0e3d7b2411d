#pragma once

#include "charts/ExportWorkbook.h"

#include <QDate>
#include <QString>
#include <QStringList>

class SpreadsheetBook;
class SpreadsheetSheet;
class SWStationData;
class ZSWStationData;

// What the flow and the quality workbook of a station collection share: the
// exported stations, their "Stations" sheet, the lookup names of a station's
// classes and the station block above each station's table.
class SWStationExportBook
{
public:
    SWStationExportBook() = delete;

    // The stations that are displayed and either selected or the feature
    // picked last (of any layer), as id texts in key order.
    static QStringList exportedStationIDs(const ZSWStationData& data);
    // The sheet "Stations": the header row, then one row per listed station.
    static void writeStationsSheet(SpreadsheetBook& book, const ZSWStationData& data, const QStringList& stationIDs,
                                   const ExportWorkbook::Formats& formats);
    // The names of the station's county, group and type; empty for an id
    // below 1 or one the lookup list lacks.
    static QString countyName(const SWStationData& station);
    static QString groupName(const SWStationData& station);
    static QString typeName(const SWStationData& station);
    // "MM/dd/yyyy to MM/dd/yyyy".
    static QString periodText(const QDate& start, const QDate& end);
    // Rows 1 on of a station's block, labels in column 0 and values in
    // column 1: "Station ID:", "Station Name:", then the method row when
    // methodName is given, then "County:", "Station Group:" and "Station
    // Type:" (an empty name and a missing class give "N/A"). Answers the
    // row after the block.
    static int writeStationBlock(SpreadsheetSheet* sheet, const QString& stationID, const SWStationData& station,
                                 const ExportWorkbook::Formats& formats, const QString* methodName = nullptr);
};
