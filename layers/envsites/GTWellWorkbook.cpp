// The shared frame of the GeoTracker viewers' workbooks.
#include "layers/envsites/GTWellWorkbook.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/ZGTWells.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"

// Both ends use the QDateTime pattern month/day/four-digit year. An invalid date-time turns into
// an empty string for its side, leaving only " to " there.
QString GTWellWorkbook::Window::text() const
{
    return first.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to ")
        + last.toString(QStringLiteral("MM/dd/yyyy"));
}

void GTWellWorkbook::exportWells(QWidget* viewer, bool charted, const ZGTWells* wells,
                                 chartOptions ZGTWells::*options, const WellSheetWriter& writeWell)
{
    // The warning title falls back to an empty string when there is no application data.
    if (!charted || !wells) {
        XPrompt::warning(viewer, g_AppData ? g_AppData->m_ApplicationName : QString(),
            QObject::tr("No data to be exported!"), QMessageBox::Ok);
        return;
    }
    ExportWorkbook::exportToFile(viewer, [&](SpreadsheetBook& book, const ExportWorkbook::Formats& formats) {
        // The exported wells come from the collection's wells and the feature id selected on the
        // map. The same list fills the "Wells" sheet and drives the per-well sheets, so the two
        // always agree.
        const QList<const GTWellRecord*> exported
            = GTWellTable::exportedWells(wells->m_Wells, g_AppData ? g_AppData->m_SelectedFeatureID : QString());
        GTWellTable::writeWellsSheet(book, exported, formats.header);
        const chartOptions& o = wells->*options;
        // The options' m_X0 and m_X1 are seconds, turned into date-times. Every well's sheet gets
        // this same window.
        const Window window = { XUtility::secondsToDateTime(o.m_X0), XUtility::secondsToDateTime(o.m_X1) };
        for (const GTWellRecord* well : exported) {
            // A sheet is named by the numeric well id. When addSheet returns null, that well is
            // skipped and gets no sheet.
            if (SpreadsheetSheet* sheet = book.addSheet(QString::number(well->m_WellID)))
                writeWell(sheet, *well, window, formats);
        }
    });
}

void GTWellWorkbook::writeWellLines(SpreadsheetSheet* sheet, int first, const GTWellRecord& well,
                                    SpreadsheetFormat* format)
{
    const QStringList labels = { QStringLiteral("Well ID:"), QStringLiteral("Well Name:"), QStringLiteral("County:") };
    const QStringList values = { QString::number(well.m_WellID), GTWellTable::wellName(well), well.m_County };
    // labels and values are read by the same index, so the two lists must stay the same length.
    // Labels go plainly into column 0; values go into column 1 through writeText with the given
    // format.
    for (int i = 0; i < labels.size(); ++i) {
        sheet->writeStr(first + i, 0, labels.at(i));
        ExportWorkbook::writeText(sheet, first + i, 1, values.at(i), format);
    }
}
