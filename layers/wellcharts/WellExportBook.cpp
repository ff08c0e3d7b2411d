/*
 * Builds the shared parts of a well workbook export: which wells are exported, the "Wells" summary
 * sheet, the per-well sheet names and their identity rows, the cell formats, the progress bar and
 * the save. Names, ORGX ids and aliases come from the application's mapped lists. Without app data
 * or without an entry these give empty text, which the writers turn into "N/A", "NA" or an empty
 * cell. createFormats is called once per book and its formats are passed to the sheet writers.
 * showProgress, stepProgress and saveWorkbook surround the export, and saveWorkbook hides the bar
 * around the save.
 */
#include "layers/wellcharts/WellExportBook.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/XProgressBar.h"
#include "layers/wellcharts/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "platform/DesktopLauncher.h"
#include "platform/SpreadsheetBook.h"

namespace {

// The status, zone and frequency lists are keyed by the id's decimal text, so id 7 looks up "7";
// an unknown id gives an empty name.
QString nameIn(const DBGetMappedList& list, int id)
{
    return list.m_IDToName.value(QString::number(id));
}

// The ORGX lists are keyed by the well-id text itself; no app data or no entry gives empty text.
QString orgxID(const QString& wellID)
{
    return g_AppData ? g_AppData->m_DBORGXIDList.m_IDToName.value(wellID) : QString();
}

QString orgxXrefID(const QString& wellID)
{
    return g_AppData ? g_AppData->m_DBORGXXREFIDList.m_IDToName.value(wellID) : QString();
}

// A name the sheet-name rules accept: the refused characters replaced,
// apostrophes off the ends, at most 31 characters.
QString acceptableSheetName(const QString& name)
{
    QString text = name;
    for (QChar& c : text) {
        if (QStringLiteral(":\\/?*[]").contains(c))
            c = QLatin1Char('_');
    }
    // Apostrophes come off both ends until none is left, so "''x'" ends as "x"; a name of only
    // apostrophes empties and falls back to "Well".
    while (text.startsWith(QLatin1Char('\'')) || text.endsWith(QLatin1Char('\''))) {
        if (text.startsWith(QLatin1Char('\'')))
            text.remove(0, 1);
        if (text.endsWith(QLatin1Char('\'')))
            text.chop(1);
    }
    if (text.isEmpty())
        text = QStringLiteral("Well");
    return text.left(31);
}

} // namespace

QString WellExportBook::askFileName(QWidget* parent)
{
    // Starts the dialog on the xlsx filter.
    QString selectedFilter = QStringLiteral("Excel Workbook (*.xlsx)");
    return XPrompt::getSaveFileName(parent, QStringLiteral("Save File"), QString(),
                                    QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"),
                                    &selectedFilter);
}

bool WellExportBook::orgxMode()
{
    // True only with app data, a user, and organisation id 14; anything missing counts as not
    // ORGX.
    return g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_OrganizationID == 14;
}

QString WellExportBook::lengthLabel()
{
    // Unit system 2 gives metres; any other id, or no user, gives feet.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    return metric ? QStringLiteral("[m]") : QStringLiteral("[ft]");
}

QString WellExportBook::aliasSourceName(int aliasSourceID)
{
    return g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(QString::number(aliasSourceID))
                     : QString();
}

WellExportBook::Formats WellExportBook::createFormats(SpreadsheetBook& book, DateFormat dateFormat)
{
    // The fonts are made first because the header and title formats take them.
    SpreadsheetFont* titleFont = book.addFont();
    titleFont->setBold(true);
    titleFont->setSize(16);
    titleFont->setColor(9);
    SpreadsheetFont* boldFont = book.addFont();
    boldFont->setBold(true);

    Formats formats;
    formats.header = book.addFormat();
    formats.header->setFont(boldFont);
    formats.header->setFillPattern(SpreadsheetFormat::FillSolid);
    formats.header->setPatternForegroundColor(13);
    formats.header->setAlignH(SpreadsheetFormat::AlignHCenter);
    formats.header->setAlignV(SpreadsheetFormat::AlignVCenter);
    formats.header->setWrap(true);
    formats.header->setBorder(SpreadsheetFormat::BorderThin);

    formats.title = book.addFormat();
    formats.title->setFont(titleFont);
    formats.title->setFillPattern(SpreadsheetFormat::FillSolid);
    formats.title->setPatternForegroundColor(32);
    formats.title->setAlignH(SpreadsheetFormat::AlignHLeft);

    formats.value = book.addFormat();
    formats.value->setAlignH(SpreadsheetFormat::AlignHLeft);

    formats.dateTime = book.addFormat();
    // The custom pattern is registered with the book, which answers the number-format id to use;
    // ShortDate takes the built-in short date instead.
    formats.dateTime->setNumFormat(dateFormat == DateFormat::DateTime
            ? book.addCustomNumFormat(QStringLiteral("mm/dd/yyyy hh:mm:ss"))
            : int(SpreadsheetFormat::NumFormatShortDate));
    return formats;
}

void WellExportBook::reportSave(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                                QWidget* parent)
{
    // A saved book is only opened when view is set, and no message is shown; a failure shows the
    // book's error under the application name.
    if (saved) {
        if (view)
            DesktopLauncher::openFile(fileName);
        return;
    }
    XPrompt::critical(parent, g_AppData ? g_AppData->m_ApplicationName : QString(), book.errorMessage());
}

QStringList WellExportBook::exportedWellIDs(const ZStationData& data)
{
    const QString picked = g_AppData ? g_AppData->m_SelectedFeatureID : QString();
    QStringList ids;
    for (auto it = data.m_Wells.cbegin(); it != data.m_Wells.cend(); ++it) {
        // Wells come in map key order; the picked feature counts only when it is also displayed,
        // and a selected well that is also picked appears once.
        if (it->Displayed && (it->Selected || it.key() == picked))
            ids.append(it.key());
    }
    return ids;
}

void WellExportBook::writeWellsSheet(SpreadsheetBook& book, const ZStationData& data, const QStringList& wellIDs,
                                         const Formats& formats)
{
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Wells"));
    if (!sheet)
        return;
    const bool orgx = orgxMode();
    const QString unit = lengthLabel();
    QStringList titles = {QStringLiteral("Well ID")};
    if (orgx)
        titles << QStringLiteral("ORGX ID") << QStringLiteral("ORGX XREF ID");
    else
        titles << aliasSourceName(data.m_FilterOptions.m_AliasSourceID);
    titles << QStringLiteral("Name") << QStringLiteral("Owner") << QStringLiteral("Status")
           << QStringLiteral("Management Zone") << QStringLiteral("WL Measurement Frequency")
           << QStringLiteral("Latitude") << QStringLiteral("Longitude")
           << QStringLiteral("GS Elevation %1").arg(unit) << QStringLiteral("RP Elevation %1").arg(unit);
    // Widths of 20 cover columns 0 to 12 in ORGX mode (13 titles) and 0 to 11 otherwise (12
    // titles).
    sheet->setCol(0, orgx ? 12 : 11, 20);
    for (int col = 0; col < titles.size(); ++col)
        sheet->writeStr(0, col, titles.at(col), formats.header);

    for (int i = 0; i < wellIDs.size(); ++i) {
        const QString& id = wellIDs.at(i);
        // An id missing from the collection yields a default WellData.
        const WellData well = data.m_Wells.value(id);
        const int row = i + 1;
        int col = 0;
        sheet->writeStr(row, col++, id);
        if (orgx) {
            const QString orgxId = orgxID(id);
            const QString xref = orgxXrefID(id);
            sheet->writeStr(row, col++, orgxId.isEmpty() ? QStringLiteral("NA") : orgxId);
            // A missing XREF is numbered by the well's position in the list, so the third well
            // gives "NA_2".
            sheet->writeStr(row, col++, xref.isEmpty() ? QStringLiteral("NA_%1").arg(i) : xref);
        } else {
            const QString alias = data.m_AliasList.m_IDToName.value(id);
            sheet->writeStr(row, col++, alias.isEmpty() ? QStringLiteral("N/A") : alias);
        }
        // writeText skips empty names, leaving the cell blank instead of holding an empty string.
        writeText(sheet, row, col++, well.WellName.simplified());
        writeText(sheet, row, col++, well.Owner.simplified());
        writeText(sheet, row, col++, g_AppData ? nameIn(g_AppData->m_DBWellStatusList, well.WellStatusID) : QString());
        writeText(sheet, row, col++,
                  g_AppData ? nameIn(g_AppData->m_DBManagementZoneList, well.ManagementZoneID) : QString());
        writeText(sheet, row, col++,
                  g_AppData ? nameIn(g_AppData->m_DBMeasurementFrequencyList, well.FrequencyID) : QString());
        double latitude = 0.0;
        double longitude = 0.0;
        XUtility::mercatorToGeodetic(well.MapX, well.MapY, QStringLiteral("WGE"), &latitude, &longitude,
                                     QStringLiteral("WGE"));
        sheet->writeNum(row, col++, latitude);
        sheet->writeNum(row, col++, longitude);
        // Missing elevations, and elevations whose unit cannot be converted, leave their cells empty.
        const std::optional<double> factor = wellLengthUnitFactor(well);
        if (factor && well.GSElevation != ZStationData::NoValue)
            sheet->writeNum(row, col, well.GSElevation * *factor);
        // The column advances even when GS stays blank, so RP always lands in the last column.
        ++col;
        if (factor && well.RPElevation != ZStationData::NoValue)
            sheet->writeNum(row, col, well.RPElevation * *factor);
    }
}

QStringList WellExportBook::wellSheetNames(const QStringList& wellIDs)
{
    // Outside ORGX mode the sheets are named by the well ids unchanged.
    if (!orgxMode())
        return wellIDs;
    QStringList names;
    int withoutXref = 0;
    for (const QString& id : wellIDs) {
        const QString xref = orgxXrefID(id);
        // The counter counts only wells without an XREF: wells A (none), B (XREF X), C (none) give
        // "NA_0", "X", "NA_1".
        names.append(xref.isEmpty() ? QStringLiteral("NA_%1").arg(withoutXref++) : xref);
    }
    return names;
}

SpreadsheetSheet* WellExportBook::addWellSheet(SpreadsheetBook& book, const QString& name)
{
    // The plain name is tried first; only when the book refuses it is the name cleaned by
    // acceptableSheetName.
    if (SpreadsheetSheet* sheet = book.addSheet(name))
        return sheet;
    const QString base = acceptableSheetName(name);
    if (SpreadsheetSheet* sheet = book.addSheet(base))
        return sheet;
    // The name of another sheet: number it.
    for (int n = 2; n <= book.sheetCount() + 1; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        if (SpreadsheetSheet* sheet = book.addSheet(base.left(31 - suffix.size()) + suffix))
            return sheet;
    }
    return nullptr;
}

int WellExportBook::writeWellIdentityRows(SpreadsheetSheet* sheet, const ZStationData& data,
                                              const QString& wellID, const Formats& formats)
{
    sheet->writeStr(2, 0, QStringLiteral("Well ID:"));
    sheet->writeStr(2, 1, wellID, formats.value);
    if (orgxMode()) {
        sheet->writeStr(3, 0, QStringLiteral("ORGX ID:"), formats.value);
        sheet->writeStr(3, 1, textOrNA(orgxID(wellID)), formats.value);
        sheet->writeStr(4, 0, QStringLiteral("ORGX XREF ID:"));
        sheet->writeStr(4, 1, textOrNA(orgxXrefID(wellID)), formats.value);
        // Rows 2 to 4 are used, so row 5 is next; rows 0 and 1 are not written here.
        return 5;
    }
    // Without ORGX the label is the collection's alias source name, and row 4 comes next.
    sheet->writeStr(3, 0, aliasSourceName(data.m_FilterOptions.m_AliasSourceID) + QLatin1Char(':'));
    sheet->writeStr(3, 1, textOrNA(data.m_AliasList.m_IDToName.value(wellID)), formats.value);
    return 4;
}

void WellExportBook::writeText(SpreadsheetSheet* sheet, int row, int col, const QString& text,
                                   SpreadsheetFormat* format)
{
    // A format forces the write even for empty text, so a styled cell keeps its format.
    if (!text.isEmpty() || format)
        sheet->writeStr(row, col, text, format);
}

QString WellExportBook::textOrNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

void WellExportBook::showProgress(int maximum)
{
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    // Without app data or a progress bar nothing is shown; stepProgress and hideProgress likewise
    // do nothing then.
    if (!progress)
        return;
    progress->setMessage(QObject::tr("Exporting Data..."));
    progress->setProgress(0, maximum);
    progress->show();
}

void WellExportBook::stepProgress()
{
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr) {
        progress->stepBy(1);
        // repaint draws the bar at once rather than through a queued update.
        progress->repaint();
    }
}

void WellExportBook::hideProgress()
{
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr)
        progress->hide();
}

bool WellExportBook::saveWorkbook(SpreadsheetBook& book, const QString& fileName)
{
    hideProgress();
    // The answer is the book's own result; on false, reportSave shows book.errorMessage().
    const bool saved = book.save(fileName);
    hideProgress();
    return saved;
}
