#pragma once

#include "layers/chemistry/MajorIonExport.h"

#include <QString>

class ZStationData;

// What the well collection's Piper diagrams say of one well: the name of the
// collection's alias source, the well's alias, the text above "Data" and the
// identity rows of its major-ion sheet.
class WellPiperRecords
{
public:
    WellPiperRecords() = delete;

    // The name of the collection's current alias source; empty when the
    // project does not list it.
    static QString aliasSourceName(const ZStationData& data);
    // The well's alias of that source, whitespace simplified; empty when none.
    static QString alias(const ZStationData& data, const QString& wellID);
    // "Well ID = [n]", two blanks, "<source> = [alias]" when the well has an
    // alias, two blanks, "Well Name = [name]" unless the name is empty or "na".
    static QString dataLabel(const ZStationData& data, const QString& wellID);
    // The sheet of a well: "Well ID" / "Well Name" rows and the alias row
    // ("N/A" without an alias), named after the well.
    static MajorIonExport::SiteSheet exportSheet(const ZStationData& data, const QString& wellID);
};
