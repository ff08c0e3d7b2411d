/*
 * Writes the sheets of one well-series report into a spreadsheet book: a "Wells" summary sheet,
 * then one sheet per exported well with a header block and elevation rows. The constructor fixes
 * the well list, ORGX mode, unit system and cell formats for the whole report. Every added sheet
 * name is kept in m_SheetNames so that later names can be made unique. Lengths are written only
 * when a unit factor exists and the value is not the -999999 marker. inPeriod tests timestamps
 * against the start and end dates.
 */
#include "layers/wellcharts/WellReportWorkbook.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"

namespace {

// The marker for a missing length, checked by writeLength.
constexpr double NoValue = -999999.0;
// The sheet-name limit used when shortening names.
constexpr int MaxSheetNameLength = 31;

QString lookupName(const DBGetMappedList& list, int id)
{
    return list.m_IDToName.value(QString::number(id));
}

QString orNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

} // namespace

WellReportWorkbook::WellReportWorkbook(SpreadsheetBook* book, const ZStationData& data, const QString& pickedWellID,
                                       const QDate& start, const QDate& end, DateFormat dateFormat)
    : m_Book(book)
    , m_Data(data)
    , m_Start(start, QTime(0, 0))
    , m_End(end, QTime(0, 0))
{
    m_WellIDs = WellExportBook::exportedWellIDs(data, pickedWellID);
    m_OrgxMode = WellExportBook::orgxMode();
    m_Metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;

    // The four formats are kept as members for every sheet written later.
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book, dateFormat);
    m_Header = formats.header;
    m_Title = formats.title;
    m_Value = formats.value;
    m_Date = formats.dateTime;
}

QString WellReportWorkbook::validSheetName(const QString& wanted, const QStringList& taken)
{
    QString name = wanted;
    for (QChar& c : name) {
        if (QStringLiteral(":\\/?*[]").contains(c))
            c = QLatin1Char('_');
    }
    // Apostrophes at the ends are replaced rather than removed, so "'x'" becomes "_x_"; an empty
    // name becomes "_".
    if (name.startsWith(QLatin1Char('\'')))
        name[0] = QLatin1Char('_');
    if (name.endsWith(QLatin1Char('\'')))
        name[name.size() - 1] = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("_");
    name.truncate(MaxSheetNameLength);

    auto isTaken = [&taken](const QString& candidate) {
        // Names compare without case, so "wells" clashes with "Wells".
        return taken.contains(candidate, Qt::CaseInsensitive);
    };
    QString unique = name;
    // Suffixes count up from 2 until one is free, with name and suffix kept within 31: for "A:B"
    // with taken ["A_B", "a_b (2)"] the result is "A_B (3)".
    for (int n = 2; isTaken(unique); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(MaxSheetNameLength - suffix.size()) + suffix;
    }
    return unique;
}

void WellReportWorkbook::writeWellsSheet()
{
    SpreadsheetSheet* sheet = m_Book->addSheet(QStringLiteral("Wells"));
    // Recorded so that a well sheet cannot take the name Wells.
    m_SheetNames.append(QStringLiteral("Wells"));
    QStringList titles { QStringLiteral("Well ID") };
    if (m_OrgxMode)
        titles << QStringLiteral("ORGX ID") << QStringLiteral("ORGX XREF ID");
    else
        titles << WellExportBook::aliasSourceName(m_Data.m_FilterOptions.m_AliasSourceID);
    titles << QStringLiteral("Name") << QStringLiteral("Owner") << QStringLiteral("Status")
           << QStringLiteral("Management Zone") << QStringLiteral("WL Measurement Frequency")
           << QStringLiteral("Latitude") << QStringLiteral("Longitude")
           << QStringLiteral("GS Elevation %1").arg(lengthLabel())
           << QStringLiteral("RP Elevation %1").arg(lengthLabel());
    // The widths reach one column past the titles.
    sheet->setCol(0, titles.size(), 20);
    writeTitles(sheet, 0, titles);

    const GAppData* app = g_AppData;
    for (int i = 0; i < m_WellIDs.size(); ++i) {
        const QString& id = m_WellIDs.at(i);
        // Expects each id of m_WellIDs to be among the collection's wells, since well()
        // dereferences the lookup.
        const WellData& record = well(id);
        const int row = i + 1;
        int col = 0;
        sheet->writeStr(row, col++, id);
        if (m_OrgxMode) {
            const QString orgx = orgxID(id);
            const QString xref = orgxXrefID(id);
            sheet->writeStr(row, col++, orgx.isEmpty() ? QStringLiteral("NA") : orgx);
            // A missing XREF is numbered by the well's row position i.
            sheet->writeStr(row, col++, xref.isEmpty() ? QStringLiteral("NA_%1").arg(i) : xref);
        } else {
            sheet->writeStr(row, col++, orNA(alias(id)));
        }
        writeText(sheet, row, col++, record.WellName.simplified());
        writeText(sheet, row, col++, record.Owner.simplified());
        // Without app data these three cells stay empty, but col still moves on by three, so
        // latitude and the columns after it keep their places.
        if (app) {
            writeText(sheet, row, col, lookupName(app->m_DBWellStatusList, record.WellStatusID));
            writeText(sheet, row, col + 1, lookupName(app->m_DBManagementZoneList, record.ManagementZoneID));
            writeText(sheet, row, col + 2, lookupName(app->m_DBMeasurementFrequencyList, record.FrequencyID));
        }
        col += 3;
        double latitude = 0.0;
        double longitude = 0.0;
        XUtility::mercatorToGeodetic(record.MapX, record.MapY, QStringLiteral("WGE"), &latitude, &longitude,
                                     QStringLiteral("WGE"));
        sheet->writeNum(row, col++, latitude);
        sheet->writeNum(row, col++, longitude);
        const std::optional<double> factor = wellLengthUnitFactor(record);
        // With blankNoData true, a -999999 elevation leaves its cell empty, as does a missing unit
        // factor.
        writeLength(sheet, row, col++, record.GSElevation, factor, true);
        writeLength(sheet, row, col++, record.RPElevation, factor, true);
    }
}

SpreadsheetSheet* WellReportWorkbook::addWellSheet(int position)
{
    const QString& id = m_WellIDs.at(position);
    QString wanted = id;
    // In ORGX mode the sheet is named by the XREF ID, or by "NA_" with m_UnnamedSheets, which
    // counts across all calls: the first two wells without one give "NA_0" and "NA_1".
    if (m_OrgxMode) {
        wanted = orgxXrefID(id);
        if (wanted.isEmpty())
            wanted = QStringLiteral("NA_%1").arg(m_UnnamedSheets++);
    }
    const QString name = validSheetName(wanted, m_SheetNames);
    SpreadsheetSheet* sheet = m_Book->addSheet(name);
    // Only an added sheet's name is recorded; a refused name returns null and leaves m_SheetNames
    // unchanged.
    if (sheet)
        m_SheetNames.append(name);
    return sheet;
}

int WellReportWorkbook::writeWellHeader(SpreadsheetSheet* sheet, const QString& wellID, const QString& title)
{
    const WellData& record = well(wellID);
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    sheet->writeStr(0, 0, title, m_Title);
    sheet->writeStr(1, 0, QStringLiteral("Time Range"));
    sheet->writeStr(1, 1, m_Start.toString(dateForm) + QStringLiteral(" to ") + m_End.toString(dateForm));
    sheet->writeStr(2, 0, QStringLiteral("Well ID:"));
    sheet->writeStr(2, 1, wellID, m_Value);
    // Rows are 0 title, 1 time range, 2 well id, 3 alias (or 3 and 4 in ORGX mode), then name and
    // owner at r and r+1.
    int r = 4;
    if (m_OrgxMode) {
        sheet->writeStr(3, 0, QStringLiteral("ORGX ID:"), m_Value);
        sheet->writeStr(3, 1, orNA(orgxID(wellID)), m_Value);
        sheet->writeStr(4, 0, QStringLiteral("ORGX XREF ID:"));
        sheet->writeStr(4, 1, orNA(orgxXrefID(wellID)), m_Value);
        r = 5;
    } else {
        sheet->writeStr(3, 0, WellExportBook::aliasSourceName(m_Data.m_FilterOptions.m_AliasSourceID) + QStringLiteral(":"));
        sheet->writeStr(3, 1, orNA(alias(wellID)), m_Value);
    }
    sheet->writeStr(r, 0, QStringLiteral("Well Name:"));
    sheet->writeStr(r, 1, orNA(record.WellName.simplified()), m_Value);
    sheet->writeStr(r + 1, 0, QStringLiteral("Well Owner:"));
    sheet->writeStr(r + 1, 1, orNA(record.Owner.simplified()));
    // Answers the name's row, not the next free row; writeElevationRows puts its rows at r+2 and
    // r+3.
    return r;
}

void WellReportWorkbook::writeElevationRows(SpreadsheetSheet* sheet, int r, const WellData& record)
{
    const std::optional<double> factor = wellLengthUnitFactor(record);
    sheet->writeStr(r + 2, 0, QStringLiteral("Ground Surface Elevation %1:").arg(lengthLabel()));
    writeLength(sheet, r + 2, 1, record.GSElevation, factor, true, m_Value);
    sheet->writeStr(r + 3, 0, QStringLiteral("Reference Point Elevation %1:").arg(lengthLabel()));
    writeLength(sheet, r + 3, 1, record.RPElevation, factor, true, m_Value);
}

void WellReportWorkbook::writeTitles(SpreadsheetSheet* sheet, int row, const QStringList& titles)
{
    for (int col = 0; col < titles.size(); ++col)
        writeText(sheet, row, col, titles.at(col), m_Header);
}

void WellReportWorkbook::writeText(SpreadsheetSheet* sheet, int row, int col, const QString& text,
                                   SpreadsheetFormat* format)
{
    // An empty text is skipped even when a format is given, so an empty title cell stays
    // unformatted.
    if (!text.isEmpty())
        sheet->writeStr(row, col, text, format);
}

void WellReportWorkbook::writeLength(SpreadsheetSheet* sheet, int row, int col, double value,
                                     std::optional<double> factor, bool blankNoData, SpreadsheetFormat* format)
{
    // With blankNoData false, the raw -999999 is written unconverted; with true, the cell stays
    // empty.
    if (value == NoValue) {
        if (!blankNoData)
            sheet->writeNum(row, col, value, format);
        return;
    }
    // Without a unit factor nothing is written, even for a real value.
    if (factor)
        sheet->writeNum(row, col, value * *factor, format);
}

bool WellReportWorkbook::inPeriod(double milliseconds) const
{
    // The milliseconds become seconds before the conversion; both period ends count as inside.
    const QDateTime t = XUtility::secondsToDateTime(milliseconds / 1000.0);
    return m_Start <= t && t <= m_End;
}

const WellData& WellReportWorkbook::well(const QString& wellID) const
{
    // constFind is dereferenced directly, so wellID must be a key of m_Wells.
    return *m_Data.m_Wells.constFind(wellID);
}

QString WellReportWorkbook::orgxID(const QString& wellID) const
{
    return g_AppData ? g_AppData->m_DBORGXIDList.m_IDToName.value(wellID) : QString();
}

QString WellReportWorkbook::orgxXrefID(const QString& wellID) const
{
    return g_AppData ? g_AppData->m_DBORGXXREFIDList.m_IDToName.value(wellID) : QString();
}

QString WellReportWorkbook::alias(const QString& wellID) const
{
    // An id without an alias gives empty text, which the callers turn into "N/A".
    return m_Data.m_AliasList.m_IDToName.value(wellID);
}
