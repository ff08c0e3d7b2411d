#pragma once

#include "charts/ExportWorkbook.h"

#include <QList>
#include <QString>

#include <optional>

class NWISSite;
class SpreadsheetBook;
class XNWISViewer;
class ZNWISData;

// The "Export Data" of both NWIS series viewers: the layer's exported sites
// (displayed, and selected or picked on the map) into a workbook with a
// "Sites" sheet and one sheet per site holding its values inside the
// chart's time range. The viewers differ only in what their series measure,
// which sets the unit label and the conversion.
class NWISSeriesExport
{
public:
    NWISSeriesExport() = delete;

    enum class Kind { GroundwaterLevel, StreamFlow };

    // "[ft]" or "[cfs]"; "[m]" or "[m^3/s]" under unit system 2.
    static QString unitLabel(Kind kind);
    // From the stored unit (feet, cubic feet per second) into the user's;
    // none when the unit table lacks the pair.
    static std::optional<double> unitFactor(Kind kind);
    // The displayed sites that are selected or picked, by site number.
    static QList<const NWISSite*> exportedSites(const ZNWISData& data, const QString& pickedID);
    // Writes the sheets into the book, whose formats are made; property is
    // the viewer's parameter text, which heads the values with the unit label.
    static void fill(SpreadsheetBook& book, const ExportWorkbook::Formats& formats, const ZNWISData& data, Kind kind,
        const QString& property, const QString& pickedID);
    // The viewer's whole export: nothing charted is refused, the file is
    // asked for, the book written, saved and opened (or the failure shown).
    static void run(XNWISViewer& viewer, Kind kind);
};
