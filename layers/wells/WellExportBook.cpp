/*
 * Builds the parts that the well series exports add to a spreadsheet book: the list of exported
 * wells, the "Wells" summary sheet, the per-well sheet names and each well sheet's identity rows.
 * A well is shown either by its ORGX ids, read from the application's lookup lists, or by the
 * collection's alias under its alias source, and orgxMode() makes that choice for every writer
 * here. The identity columns of the summary sheet and the rows that writeWellIdentityRows answers
 * both follow that choice, so a caller writes its own data from the returned row on.
 */
#include "layers/wells/WellExportBook.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"

namespace {

// The number is looked up by its decimal text; an id the list lacks gives an empty name.
QString nameIn(const DBGetMappedList& list, int id)
{
    return list.m_IDToName.value(QString::number(id));
}

// Without application data, or when the well has no entry in that lookup, the answer is empty;
// orgxXrefID behaves the same.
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
    // Each of the seven refused characters becomes an underscore, e.g. "A/B?" gives "A_B_".
    for (QChar& c : text) {
        if (QStringLiteral(":\\/?*[]").contains(c))
            c = QLatin1Char('_');
    }
    // Trims again and again from both ends, so "''Well'" becomes "Well"; a name made only of
    // apostrophes ends empty and gets the fallback below.
    while (text.startsWith(QLatin1Char('\'')) || text.endsWith(QLatin1Char('\''))) {
        if (text.startsWith(QLatin1Char('\'')))
            text.remove(0, 1);
        if (text.endsWith(QLatin1Char('\'')))
            text.chop(1);
    }
    if (text.isEmpty())
        text = QStringLiteral("Well");
    // The cut comes after the fallback, so the result is never empty and never longer than 31
    // characters.
    return text.left(31);
}

} // namespace

bool WellExportBook::orgxMode()
{
    // False without application or user data, as for any organisation other than 14.
    return g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_OrganizationID == 14;
}

QString WellExportBook::lengthLabel()
{
    // Unit system 2 counts as metric; any other id, and missing user data, gives feet.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    return metric ? QStringLiteral("[m]") : QStringLiteral("[ft]");
}

QString WellExportBook::aliasSourceName(int aliasSourceID)
{
    return g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(QString::number(aliasSourceID))
                     : QString();
}

QString WellExportBook::xrefID(const QString& wellID)
{
    return orgxXrefID(wellID);
}

QStringList WellExportBook::exportedWellIDs(const ZStationData& data, const QString& pickedWellID)
{
    QStringList ids;
    // Walks the map in key order, so the list follows the keys. A well that is not displayed is
    // left out even when it is the picked one.
    for (auto it = data.m_Wells.cbegin(); it != data.m_Wells.cend(); ++it) {
        if (it->Displayed && (it->Selected || it.key() == pickedWellID))
            ids.append(it.key());
    }
    return ids;
}

void WellExportBook::writeWellsSheet(SpreadsheetBook& book, const ZStationData& data, const QStringList& wellIDs,
                                         const ExportWorkbook::Formats& formats)
{
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Wells"));
    if (!sheet)
        return;
    // Mode and unit label are read once, so the titles and every row agree on the layout.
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
    // Width 20 for every title column: 13 columns (0 to 12) in ORGX mode, 12 otherwise.
    sheet->setCol(0, orgx ? 12 : 11, 20);
    for (int col = 0; col < titles.size(); ++col)
        sheet->writeStr(0, col, titles.at(col), formats.header);

    for (int i = 0; i < wellIDs.size(); ++i) {
        const QString& id = wellIDs.at(i);
        // A copy taken by value; an id the collection lacks yields a default record, so its row is
        // still written.
        const WellData well = data.m_Wells.value(id);
        const int row = i + 1;
        int col = 0;
        sheet->writeStr(row, col++, id);
        if (orgx) {
            const QString orgxId = orgxID(id);
            const QString xref = orgxXrefID(id);
            sheet->writeStr(row, col++, orgxId.isEmpty() ? QStringLiteral("NA") : orgxId);
            // A well without an XREF id gets "NA_" and its index in wellIDs, e.g. the third listed
            // well gives "NA_2".
            sheet->writeStr(row, col++, xref.isEmpty() ? QStringLiteral("NA_%1").arg(i) : xref);
        } else {
            const QString alias = data.m_AliasList.m_IDToName.value(id);
            sheet->writeStr(row, col++, alias.isEmpty() ? QStringLiteral("N/A") : alias);
        }
        ExportWorkbook::writeText(sheet, row, col++, well.WellName.simplified());
        ExportWorkbook::writeText(sheet, row, col++, well.Owner.simplified());
        ExportWorkbook::writeText(sheet, row, col++, g_AppData ? nameIn(g_AppData->m_DBWellStatusList, well.WellStatusID) : QString());
        ExportWorkbook::writeText(sheet, row, col++,
                  g_AppData ? nameIn(g_AppData->m_DBManagementZoneList, well.ManagementZoneID) : QString());
        ExportWorkbook::writeText(sheet, row, col++,
                  g_AppData ? nameIn(g_AppData->m_DBMeasurementFrequencyList, well.FrequencyID) : QString());
        double latitude = 0.0;
        double longitude = 0.0;
        // Map coordinates converted by XUtility into the latitude and longitude written in the
        // next two cells.
        XUtility::mercatorToGeodetic(well.MapX, well.MapY, QStringLiteral("WGE"), &latitude, &longitude,
                                     QStringLiteral("WGE"));
        sheet->writeNum(row, col++, latitude);
        sheet->writeNum(row, col++, longitude);
        // Missing elevations, and elevations whose unit cannot be converted, leave their cells empty.
        const std::optional<double> factor = wellLengthUnitFactor(well);
        if (factor && well.GSElevation != ZStationData::NoValue)
            sheet->writeNum(row, col, well.GSElevation * *factor);
        // The column advances even when the cell stays empty, so the RP elevation stays under its
        // own title.
        ++col;
        if (factor && well.RPElevation != ZStationData::NoValue)
            sheet->writeNum(row, col, well.RPElevation * *factor);
    }
}

QStringList WellExportBook::wellSheetNames(const QStringList& wellIDs)
{
    // Outside ORGX mode the sheet names are the well ids themselves.
    if (!orgxMode())
        return wellIDs;
    QStringList names;
    int withoutXref = 0;
    for (const QString& id : wellIDs) {
        const QString xref = orgxXrefID(id);
        // The counter rises only for wells without an XREF id: ids with none, one, none give
        // "NA_0", the XREF id, "NA_1".
        names.append(xref.isEmpty() ? QStringLiteral("NA_%1").arg(withoutXref++) : xref);
    }
    return names;
}

SpreadsheetSheet* WellExportBook::addWellSheet(SpreadsheetBook& book, const QString& name)
{
    // The book answers null when it refuses a name, which moves on to the next candidate.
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
                                              const QString& wellID, const ExportWorkbook::Formats& formats)
{
    // Rows 0 and 1 are left to the caller; the identity block starts at row 2.
    sheet->writeStr(2, 0, QStringLiteral("Well ID:"));
    sheet->writeStr(2, 1, wellID, formats.value);
    if (orgxMode()) {
        sheet->writeStr(3, 0, QStringLiteral("ORGX ID:"), formats.value);
        sheet->writeStr(3, 1, ExportWorkbook::textOrNA(orgxID(wellID)), formats.value);
        sheet->writeStr(4, 0, QStringLiteral("ORGX XREF ID:"));
        sheet->writeStr(4, 1, ExportWorkbook::textOrNA(orgxXrefID(wellID)), formats.value);
        // The two ORGX rows take rows 3 and 4, so the caller goes on at 5; the alias row alone
        // ends at 3, giving 4.
        return 5;
    }
    sheet->writeStr(3, 0, aliasSourceName(data.m_FilterOptions.m_AliasSourceID) + QLatin1Char(':'));
    sheet->writeStr(3, 1, ExportWorkbook::textOrNA(data.m_AliasList.m_IDToName.value(wellID)), formats.value);
    return 4;
}
