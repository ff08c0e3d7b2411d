#pragma once

#include "layers/chemistry/MajorIonExport.h"

#include <QString>

class SWStationData;
class ZSWStationData;

// What the station collection's Piper diagrams say of one station: its
// record, the text above "Data" and the identity rows of its major-ion sheet.
class StationPiperRecords
{
public:
    StationPiperRecords() = delete;

    // The collection's record of the station; null when it holds none.
    static SWStationData* station(ZSWStationData* data, const QString& stationID);
    // "Station ID = [n]", two blanks, then "Station Name = [name]" unless the
    // name is empty or "na" in any case.
    static QString dataLabel(const ZSWStationData& data, const QString& stationID);
    // The sheet of a station: "Station ID" / "Station Name" rows, named after the station.
    static MajorIonExport::SiteSheet exportSheet(const ZSWStationData& data, const QString& stationID);
};
