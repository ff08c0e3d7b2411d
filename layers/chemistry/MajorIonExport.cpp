// The major-ion workbook of the Piper diagram dialogs: the sheets' layout,
// the row rule with its milliequivalents and percentages, and the save with
// what follows it.
#include "layers/chemistry/MajorIonExport.h"

#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wells/WellExportBook.h"
#include "platform/SpreadsheetBook.h"
#include "platform/SpreadsheetSheet.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <cmath>

namespace {

// mg/L to meq/L, in the sheet's ion order.
const double MajorIonMeqFactors[MajorIonExport::IonCount] = { 2.0 / 100.09, 2.0 / 60.01, 1.0 / 61.01, 2.0 / 96.0,
    1.0 / 35.45, 2.0 / 40.08, 2.0 / 24.31, 1.0 / 22.99, 1.0 / 39.1 };

// The 27 columns are: 0 and 1 for id and date, 2 to 10 for the nine ions in mg/L in
// MajorIonMeqFactors order, 11 to 19 for the same ions in meq/L, 20 to 25 for percentages and 26
// for comments; writeMajorIonRow and fill use these column numbers.
const char* const MajorIonHeaders[27] = { "Sample ID", "Date/Time", "CACO3 (mg/L)", "CO3 (mg/L)", "HCO3 (mg/L)",
    "SO4 (mg/L)", "Cl (mg/L)", "Ca (mg/L)", "Mg (mg/L)", "Na (mg/L)", "K (mg/L)", "CACO3 (meq/L)", "CO3 (meq/L)",
    "HCO3 (meq/L)", "SO4 (meq/L)", "Cl (meq/L)", "Ca (meq/L)", "Mg (meq/L)", "Na (meq/L)", "K (meq/L)",
    "Alkalinity (%)", "SO4 (%)", "Cl (%)", "Na + K (%)", "Ca (%)", "Mg (%)", "Comments" };

// Six significant digits, as the shortest of fixed and exponent notation writes them.
double majorIonRounded(double value)
{
    // Rounds through text; for example, 12.3456789 becomes 12.3457.
    return QString::number(value, 'g', 6).toDouble();
}

// The share of the sum in percent; a zero sum leaves the cell blank.
bool writeMajorIonShare(SpreadsheetSheet* sheet, int row, int column, double value, double sum)
{
    // A zero sum returns true, so the blank cell does not stop the row. Example: a value of 2 over
    // a sum of 8 writes 25.
    return sum == 0.0 || sheet->writeNum(row, column, value / sum * 100.0);
}

// MultiSite writes the id as text and a 12-hour date, counts an ion present when its rounded value
// is above 0, and derives meq from rounded values; single-site writes the id as a number and a
// 24-hour date, counts negative mg as missing, and derives meq from raw values.
bool writeMajorIonRow(SpreadsheetSheet* sheet, int row, MajorIonExport::Kind kind,
    const MajorIonExport::Sample& sample, const ExportWorkbook::Formats& formats)
{
    const bool multi = kind == MajorIonExport::MultiSite;
    double rounded[MajorIonExport::IonCount];
    for (int ion = 0; ion < MajorIonExport::IonCount; ++ion)
        rounded[ion] = majorIonRounded(sample.ions[ion]);
    bool ok = multi ? sheet->writeStr(row, 0, sample.id, formats.value)
                    : sheet->writeNum(row, 0, sample.id.toDouble(), formats.value);
    const QString datePattern =
        multi ? QStringLiteral("MM/dd/yyyy hh:mm:ss AP") : QStringLiteral("MM/dd/yyyy hh:mm:ss");
    // The sample time is kept in milliseconds and is passed as seconds.
    ok = ok
        && sheet->writeStr(row, 1,
            XUtility::secondsToDateTime(sample.milliseconds / 1000.0).toString(datePattern), formats.dateTime);

    double meq[MajorIonExport::IonCount];
    for (int ion = 0; ion < MajorIonExport::IonCount && ok; ++ion) {
        // Indices up to HCO3 (CaCO3, CO3, HCO3) are the carbonate ions, whose cells are skipped
        // when absent; the other six are always written, even when negative.
        const bool carbonate = ion <= MajorIonExport::HCO3;
        const bool present = multi ? rounded[ion] > 0.0 : sample.ions[ion] >= 0.0;
        if (!carbonate || present)
            ok = sheet->writeNum(row, 2 + ion, rounded[ion]);
        if (multi)
            meq[ion] = rounded[ion] * MajorIonMeqFactors[ion];
        else
            meq[ion] = carbonate && sample.ions[ion] < 0.0 ? -1.0 : sample.ions[ion] * MajorIonMeqFactors[ion];
        const bool written = carbonate ? (multi ? rounded[ion] > 0.0 : meq[ion] > 0.0) : true;
        if (ok && written)
            ok = sheet->writeNum(row, 11 + ion, meq[ion]);
    }
    if (!ok)
        return false;

    // Alkalinity: as CaCO3 when measured, else carbonate plus bicarbonate.
    const double* mg = multi ? rounded : sample.ions;
    double alkalinity = meq[MajorIonExport::CaCO3];
    // A negative CaCO3 reading falls back to the CO3 and HCO3 meq with non-negative mg. Example:
    // with CaCO3 and CO3 at -1 and HCO3 at 122.02 mg/L, alkalinity is 122.02/61.01 = 2.0.
    if (mg[MajorIonExport::CaCO3] < 0.0) {
        alkalinity = (mg[MajorIonExport::CO3] >= 0.0 ? meq[MajorIonExport::CO3] : 0.0)
            + (mg[MajorIonExport::HCO3] >= 0.0 ? meq[MajorIonExport::HCO3] : 0.0);
    }
    const double sodium = meq[MajorIonExport::Na] + meq[MajorIonExport::K];
    // Anion shares divide by alkalinity plus SO4 plus Cl, and cation shares by Ca plus Mg plus Na
    // plus K. Example: alkalinity 2, SO4 1 and Cl 1 give 50, 25 and 25.
    const double anions = alkalinity + meq[MajorIonExport::SO4] + meq[MajorIonExport::Cl];
    const double cations = meq[MajorIonExport::Ca] + meq[MajorIonExport::Mg] + sodium;
    ok = writeMajorIonShare(sheet, row, 20, alkalinity, anions)
        && writeMajorIonShare(sheet, row, 21, meq[MajorIonExport::SO4], anions)
        && writeMajorIonShare(sheet, row, 22, meq[MajorIonExport::Cl], anions)
        && writeMajorIonShare(sheet, row, 23, sodium, cations)
        && writeMajorIonShare(sheet, row, 24, meq[MajorIonExport::Ca], cations)
        && writeMajorIonShare(sheet, row, 25, meq[MajorIonExport::Mg], cations);
    // Single-site collapses runs of whitespace in the comment; an empty comment leaves the cell
    // blank.
    const QString comment = multi ? sample.comment : sample.comment.simplified();
    return ok && (comment.isEmpty() || sheet->writeStr(row, 26, comment));
}

} // namespace

MajorIonExport::SiteSheet MajorIonExport::identitySheet(const QString& idLabel, const QString& nameLabel,
    const QString& siteID, const QString& name)
{
    // Sheet name, the two labels, the ID cell and the name; no extra rows, no samples yet.
    return SiteSheet { siteID, idLabel, nameLabel, siteID, name, {}, false, {} };
}

MajorIonExport::SiteSheet MajorIonExport::piperLayerSheet(const ZPiper& data, const QString& siteID)
{
    // An 'S' anywhere in the id, in either case, gives station labels, otherwise well labels; an
    // id missing from m_Sites takes a default site's name.
    const bool station = siteID.contains(QLatin1Char('S'), Qt::CaseInsensitive);
    return identitySheet(station ? QStringLiteral("Station ID") : QStringLiteral("Well ID"),
        station ? QStringLiteral("Station Name") : QStringLiteral("Well Name"), siteID,
        data.m_Sites.value(siteID).m_Name.simplified());
}

std::vector<MajorIonExport::Sample> MajorIonExport::modelSamples(const GWPiperModel& model)
{
    std::vector<Sample> samples;
    samples.reserve(std::size_t(model.rowCount()));
    auto cell = [&model](int row, int column) { return model.m_Cells.at(model.cellIndex(row, column)); };
    for (int row = 0; row < model.rowCount(); ++row) {
        Sample sample;
        sample.id = cell(row, GWPiperModel::SampleIdColumn).toString();
        sample.milliseconds = cell(row, GWPiperModel::DateTimeColumn).toDouble();
        for (int ion = 0; ion < IonCount; ++ion)
            sample.ions[ion] = cell(row, GWPiperModel::CaCO3Column + ion).toDouble();
        sample.comment = cell(row, GWPiperModel::CommentsColumn).toString();
        samples.push_back(sample);
    }
    return samples;
}

std::vector<MajorIonExport::Sample> MajorIonExport::periodSamples(
    const DBPiperDiagramData& data, const ZTimePeriod* period)
{
    std::vector<Sample> samples;
    // A null period yields no samples; both ends of the period are inclusive.
    if (!period)
        return samples;
    for (const SampleResultForPiperDiagram& record : data.m_Records) {
        if (record.SampleDateTime < period->m_StartMilliseconds || record.SampleDateTime > period->m_EndMilliseconds)
            continue;
        Sample sample;
        sample.id = QString::number(record.SampleID);
        sample.milliseconds = record.SampleDateTime;
        // The record's fields are copied in the same order as MajorIonMeqFactors.
        const double ions[IonCount] = { record.CACO3, record.CO3, record.HCO3, record.SO4, record.Cl, record.Ca,
            record.Mg, record.Na, record.K };
        std::copy(std::begin(ions), std::end(ions), std::begin(sample.ions));
        sample.comment = record.Comments;
        samples.push_back(sample);
    }
    return samples;
}

int MajorIonExport::headerRow(const SiteSheet& sheet)
{
    // The title is in row 0, the id in row 2, the name in row 3 and extra rows from row 4, with
    // one blank row before the header. Example: two extra rows fill rows 4 and 5, and the header
    // goes in row 7.
    return 5 + sheet.extraRows.size();
}

bool MajorIonExport::fill(SpreadsheetBook& book, Kind kind, const QList<SiteSheet>& sheets)
{
    // The formats are made once per book and shared by every sheet.
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(book);
    for (const SiteSheet& site : sheets) {
        // A refused name (a repeated cross-reference ID, a character sheets cannot hold) gives the nearest one taken.
        SpreadsheetSheet* sheet = WellExportBook::addWellSheet(book, site.sheetName);
        if (!sheet)
            return false;
        // Columns 0 to 26 get width 16, then column 26 is widened to 150 for the comments.
        sheet->setCol(0, 26, 16);
        sheet->setCol(26, 26, 150);
        sheet->setMerge(0, 0, 0, 26);
        // ok follows the title, header, no-data and sample writes; the text cells from writeText
        // do not feed it.
        bool ok = sheet->writeStr(0, 0, QStringLiteral("Concentration of Major Ions"), formats.title);
        ExportWorkbook::writeText(sheet, 2, 0, site.idLabel);
        ExportWorkbook::writeText(sheet, 2, 1, site.idCell);
        ExportWorkbook::writeText(sheet, 3, 0, site.nameLabel);
        ExportWorkbook::writeText(sheet, 3, 1, site.name);
        for (int i = 0; i < site.extraRows.size(); ++i) {
            ExportWorkbook::writeText(sheet, 4 + i, 0, site.extraRows.at(i).label);
            ExportWorkbook::writeText(sheet, 4 + i, 1, site.extraRows.at(i).value,
                site.extraRows.at(i).leftValue ? formats.value : nullptr);
        }
        const int header = headerRow(site);
        for (int column = 0; column < 27 && ok; ++column)
            ok = sheet->writeStr(header, column, QLatin1String(MajorIonHeaders[column]), formats.header);
        // The placeholder goes under the header, spelled in lower case for single-site books.
        if (site.noData) {
            ok = ok
                && sheet->writeStr(
                    header + 1, 0, kind == MultiSite ? QStringLiteral("No data") : QStringLiteral("no data"));
        }
        // The first failed row stops the loop, and fill returns false without adding any later
        // sheets.
        for (std::size_t i = 0; i < site.samples.size() && ok; ++i)
            ok = writeMajorIonRow(sheet, header + 1 + int(i), kind, site.samples[i], formats);
        if (!ok)
            return false;
    }
    return true;
}

void MajorIonExport::write(QWidget* parent, Kind kind, const QList<SiteSheet>& sheets)
{
    // The sheets are captured by reference, so the list must outlive the call; fill's result goes
    // back to writeToFile.
    ExportWorkbook::writeToFile(parent, [kind, &sheets](SpreadsheetBook& book) { return fill(book, kind, sheets); });
}
