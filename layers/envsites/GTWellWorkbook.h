#pragma once

#include "charts/ExportWorkbook.h"

#include <QDateTime>
#include <QString>

#include <functional>

class GTWellRecord;
class QWidget;
class ZGTWells;
class chartOptions;

// The frame of both GeoTracker viewers' "Export Data": the warning without data, the "Wells" sheet,
// the chart's time window and one sheet per exported well, which each viewer fills with its own series.
class GTWellWorkbook
{
public:
    GTWellWorkbook() = delete;

    // The chart's time window: its options' x range.
    struct Window {
        QDateTime first;
        QDateTime last;
        // "MM/dd/yyyy to MM/dd/yyyy".
        QString text() const;
    };
    using WellSheetWriter = std::function<void(SpreadsheetSheet* sheet, const GTWellRecord& well,
                                               const Window& window, const ExportWorkbook::Formats& formats)>;

    // "No data to be exported!" when the chart shows no curve or there is no collection; else the
    // workbook asked for: the "Wells" sheet of the selected wells and the one picked on the map, then
    // for each of them a sheet named by its id that writeWell fills. options: the viewer's chart options.
    static void exportWells(QWidget* viewer, bool charted, const ZGTWells* wells,
                            chartOptions ZGTWells::*options, const WellSheetWriter& writeWell);
    // Rows first to first + 2: "Well ID:", "Well Name:" and "County:" with the well's values.
    static void writeWellLines(SpreadsheetSheet* sheet, int first, const GTWellRecord& well,
                               SpreadsheetFormat* format);
};
