/*
 * Exports the construction data of a well collection to a workbook. initialize restores the two
 * check boxes from the collection's record; CreateReportClicked collects the displayed wells, only
 * the selected ones when asked, loads their perforations, asks for a file, writes the "Wells"
 * sheet and then the "Perforation_Details" sheet, saves, reports and stores the choices. Both
 * sheets open with the same identifier and attribute columns and read status, ORGX ids and levels
 * from the global application data. Lengths are converted by each well's own unit factor, and the
 * value -999999 stands for a missing one.
 */
#include "layers/wellcharts/XWellConstructionReportDialog.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/wells/WellExportBook.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"
#include "service/DBWellPerforationData.h"

#include <QCoreApplication>

#include <memory>

namespace {

// The stored value of a missing length or depth; convertedLength compares against it exactly.
constexpr double ConstructionNoValue = -999999.0;

// The record of a well without a known completion date carries 1800-01-01
// 00:00; the service's own marker is a date in 1900.
bool isMissingDate(const QDateTime& date)
{
    // An invalid date counts as missing too; so does any date in 1900, for example 1900-06-15,
    // since only the year is checked.
    return !date.isValid() || date.date().year() == 1900 || date == QDateTime(QDate(1800, 1, 1), QTime(0, 0));
}

// Used for name, owner and status on the Wells sheet; the perforation sheet writes its status as
// is.
QString textOrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

XWellConstructionReportDialog::XWellConstructionReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
}

ZStationData* XWellConstructionReportDialog::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XWellConstructionReportDialog::initialize()
{
    const ZStationData* data = collection();
    // The stored flags are integers; any nonzero value checks its box.
    if (data && data->m_ConstructionReportOptions.m_SetFlag != 0) {
        cbDisplayResult->setChecked(data->m_ConstructionReportOptions.m_ViewFile != 0);
        cbExportSelectedWellsOnly->setChecked(data->m_ConstructionReportOptions.m_SelectedWellsOnly != 0);
    } else {
        cbDisplayResult->setChecked(true);
        cbExportSelectedWellsOnly->setChecked(true);
    }
}

void XWellConstructionReportDialog::Cancel_Clicked()
{
    reject();
}

void XWellConstructionReportDialog::languageChange()
{
    retranslateUi(this);
}

QStringList XWellConstructionReportDialog::exportedWellIDs(const ZStationData& data) const
{
    const bool selectedOnly = cbExportSelectedWellsOnly->isChecked();
    QStringList ids;
    // The map is walked in key order and its key is the well id; Displayed is always required,
    // Selected only when the box is checked.
    for (auto well = data.m_Wells.cbegin(); well != data.m_Wells.cend(); ++well) {
        if (well->Displayed && (!selectedOnly || well->Selected))
            ids.append(well.key());
    }
    return ids;
}

void XWellConstructionReportDialog::storeChoices(ZStationData& data)
{
    WellReportData& options = data.m_ConstructionReportOptions;
    options.m_ViewFile = cbDisplayResult->isChecked() ? 1 : 0;
    options.m_SelectedWellsOnly = cbExportSelectedWellsOnly->isChecked() ? 1 : 0;
    // m_SetFlag marks the record as filled, so initialize reads it from now on.
    options.m_SetFlag = 1;
}

void XWellConstructionReportDialog::CreateReportClicked()
{
    ZStationData* data = collection();
    if (!data)
        return;
    // The file is asked for first; with an empty name the wells are still checked and the
    // perforations loaded, and then the choices are stored and the dialog closes without writing.
    QString fileName = ExportWorkbook::askFileName(this);

    const QStringList wellIDs = exportedWellIDs(*data);
    if (wellIDs.isEmpty()) {
        // With no wells, or when loading fails, the dialog stays open and the choices are not
        // stored.
        XPrompt::critical(this, QStringLiteral("Error"), QStringLiteral("No wells have been selected."));
        return;
    }
    if (!data->loadWellPerforations(wellIDs)) {
        XPrompt::critical(this, QStringLiteral("Error"),
                          QStringLiteral("Failed to retrieve the well perforation data!\nIt might be caused by "
                                         "temporary Internet connection problems. Please try again at a later time."));
        return;
    }
    if (fileName.isEmpty()) {
        storeChoices(*data);
        accept();
        return;
    }

    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    // When no book can be created, the dialog stays open and the choices are not stored.
    if (!book)
        return;
    bool cursorSet = XUtility::setWaitCursor();
    XProgressBar* bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (bar) {
        bar->setMessage(QStringLiteral("Exporting Data..."));
        // Nothing here steps this bar; writePerforationSheet sets its own range when it has more
        // than one interval.
        bar->setProgress(0, data->SelectedSiteCount() + 1);
        bar->show();
    }
    // Pending events are handled without user input, so the bar and cursor paint before the long
    // writing and no click reaches the dialog.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The formats are made once from the book and both sheets share them.
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book);
    writeWellsSheet(*book, formats, wellIDs, *data);
    writePerforationSheet(*book, formats, *data);

    const bool saved = book->save(fileName);
    // The bar and cursor are reset before reportSave, which gets the save result and the display
    // choice.
    if (bar)
        bar->hide();
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, cbDisplayResult->isChecked(), this);
    book.reset();

    storeChoices(*data);
    accept();
}

QStringList XWellConstructionReportDialog::leadingTitles(const ZStationData& data, const QString& unit)
{
    // Well ID, then two ORGX columns in ORGX mode or one alias column otherwise, then eight fixed
    // columns: 11 titles in ORGX mode, 10 otherwise.
    QStringList titles { QStringLiteral("Well ID") };
    if (WellExportBook::orgxMode())
        titles << QStringLiteral("ORGX ID") << QStringLiteral("ORGX XREF ID");
    else
        titles << WellExportBook::aliasSourceName(data.m_FilterOptions.m_AliasSourceID);
    titles << QStringLiteral("Well Name") << QStringLiteral("Owner") << QStringLiteral("Status")
           << QStringLiteral("Latitude") << QStringLiteral("Longitude")
           << QStringLiteral("GS Elevation %1").arg(unit) << QStringLiteral("RP Elevation %1").arg(unit)
           << QStringLiteral("Well Depth %1").arg(unit);
    return titles;
}

SpreadsheetSheet* XWellConstructionReportDialog::addTitledSheet(SpreadsheetBook& book, const QString& name,
                                                                const QStringList& titles, int plainColumns,
                                                                const ExportWorkbook::Formats& formats)
{
    SpreadsheetSheet* sheet = book.addSheet(name);
    if (!sheet)
        return nullptr;
    // Columns 0 to 3 get width 18 in either mode. With 17 titles and plainColumns 2, as on the
    // Wells sheet outside ORGX mode, columns 4 to 14 get width 14 and columns 15 and 16 keep the
    // default.
    sheet->setCol(0, 3, 18);
    sheet->setCol(4, titles.size() - 1 - plainColumns, 14);
    for (int col = 0; col < titles.size(); ++col)
        sheet->writeStr(0, col, titles.at(col), formats.header);
    return sheet;
}

int XWellConstructionReportDialog::writeIdentifiers(SpreadsheetSheet& sheet, int row, const QString& wellID,
                                                     const ZStationData& data, const QString& missingOrgx)
{
    // Answers 3 in ORGX mode and 2 otherwise, matching the titles of leadingTitles.
    sheet.writeStr(row, 0, wellID);
    if (WellExportBook::orgxMode()) {
        const QString orgxID = g_AppData ? g_AppData->m_DBORGXIDList.m_IDToName.value(wellID) : QString();
        const QString xrefID = g_AppData ? g_AppData->m_DBORGXXREFIDList.m_IDToName.value(wellID) : QString();
        // A missing ORGX id is written as missingOrgx: "NA" on the Wells sheet, "N/A" on the
        // perforation sheet.
        sheet.writeStr(row, 1, orgxID.isEmpty() ? missingOrgx : orgxID);
        sheet.writeStr(row, 2, xrefID.isEmpty() ? missingOrgx : xrefID);
        return 3;
    }
    // The alias has its white space simplified; a well without an alias gets an empty string.
    sheet.writeStr(row, 1, data.m_AliasList.m_IDToName.value(wellID).simplified());
    return 2;
}

bool XWellConstructionReportDialog::convertedLength(double stored, std::optional<double> factor, double* shown)
{
    // With a factor of 0.3048, a stored 100.0 is shown as 30.48; -999999 or a well without a
    // factor answers false and leaves shown as it was.
    if (stored == ConstructionNoValue || !factor)
        return false;
    *shown = XUtility::roundToDecimals(stored * *factor, 2);
    return true;
}

void XWellConstructionReportDialog::writeLength(SpreadsheetSheet& sheet, int row, int col, double stored,
                                                std::optional<double> factor)
{
    double shown = 0.0;
    // A missing or unconvertible length is written as the text "no data".
    if (convertedLength(stored, factor, &shown))
        sheet.writeNum(row, col, shown);
    else
        sheet.writeStr(row, col, QStringLiteral("no data"));
}

void XWellConstructionReportDialog::writeWellsSheet(SpreadsheetBook& book, const ExportWorkbook::Formats& formats,
                                                    const QStringList& wellIDs, const ZStationData& data)
{
    const QString unit = WellExportBook::lengthLabel();
    const QStringList titles = leadingTitles(data, unit) + QStringList {
        QStringLiteral("Min Perforated Depth %1").arg(unit), QStringLiteral("Max Perforated Depth %1").arg(unit),
        QStringLiteral("Sustainability Metric (Depth from RP) %1").arg(unit),
        QStringLiteral("Pumping Threshold (Depth from RP) %1").arg(unit), QStringLiteral("Completion Date"),
        QStringLiteral("Selected GWL"), QStringLiteral("DateTime of Selected GWL") };
    // The selected level and its time keep the default width.
    SpreadsheetSheet* sheet = addTitledSheet(book, QStringLiteral("Wells"), titles, 2, formats);
    if (!sheet)
        return;

    int row = 1;
    for (const QString& wellID : wellIDs) {
        // The ids come from exportedWellIDs over this same map, so each lookup finds its well.
        const WellData& well = *data.m_Wells.constFind(wellID);
        // One factor per well serves all of that well's lengths.
        const std::optional<double> factor = wellLengthUnitFactor(well);
        int col = writeIdentifiers(*sheet, row, wellID, data, QStringLiteral("NA"));
        sheet->writeStr(row, col++, textOrBlank(well.WellName));
        sheet->writeStr(row, col++, textOrBlank(well.Owner));
        const QString status
            = g_AppData ? g_AppData->m_DBWellStatusList.m_IDToName.value(QString::number(well.WellStatusID)) : QString();
        sheet->writeStr(row, col++, textOrBlank(status));
        sheet->writeNum(row, col++, well.Latitude);
        sheet->writeNum(row, col++, well.Longitude);
        // Seven lengths in title order: the three of leadingTitles, then the perforated depths,
        // the sustainability metric and the pumping threshold.
        for (double length : { well.GSElevation, well.RPElevation, well.WellDepth, well.MinPerforatedDepth,
                               well.MaxPerforatedDepth, well.SustainabilityMetric, well.PumpingThreshold })
            writeLength(*sheet, row, col++, length, factor);
        if (isMissingDate(well.CompletionDate))
            sheet->writeStr(row, col++, QStringLiteral("no data"));
        else
            sheet->writeStr(row, col++, well.CompletionDate.toString(QStringLiteral("MM/dd/yyyy")), formats.dateTime);
        // The selected level is looked up by the application's current time period and the well's
        // WellID.
        const GWLByTimePeriodRecord* level
            = g_AppData ? g_AppData->m_DBGWLByTimePeriodData.findRecord(g_AppData->m_TimePeriodID, well.WellID)
                        : nullptr;
        if (level) {
            sheet->writeNum(row, col++, XUtility::roundToDecimals(level->GWLElevation, 2));
            // The time is written as an Excel serial number so that the date format shows it as a
            // date.
            sheet->writeNum(row, col++, XUtility::secondsToExcelSerial(level->GWLDateTime), formats.dateTime);
        } else {
            sheet->writeStr(row, col++, QStringLiteral("no data"));
            sheet->writeStr(row, col++, QStringLiteral("no data"));
        }
        ++row;
    }
}

void XWellConstructionReportDialog::writePerforationSheet(SpreadsheetBook& book,
                                                          const ExportWorkbook::Formats& formats,
                                                          const ZStationData& data)
{
    const QString unit = WellExportBook::lengthLabel();
    const QStringList titles = leadingTitles(data, unit) + QStringList { QStringLiteral("Perforation Interval"),
        QStringLiteral("Perforation Depth (Top) %1").arg(unit), QStringLiteral("Perforation Depth (Bottom) %1").arg(unit) };
    SpreadsheetSheet* sheet = addTitledSheet(book, QStringLiteral("Perforation_Details"), titles, 0, formats);
    if (!sheet)
        return;

    // Without a retriever the list is empty and the sheet has only its titles.
    const QList<WellPerforationData*> records
        = data.m_PerforationRetriever ? data.m_PerforationRetriever->m_Records : QList<WellPerforationData*>();
    XProgressBar* bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    // The bar shows only when there is more than one interval.
    const bool showProgress = bar && records.size() > 1;
    if (showProgress) {
        bar->setMessage(QStringLiteral("Exporting Data..."));
        bar->setProgress(0, records.size());
        bar->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    int row = 1;
    for (const WellPerforationData* interval : records) {
        // The wells map is keyed by the decimal text of WellID.
        const QString wellID = QString::number(interval->WellID);
        // The fetch asks only for the collection's wells; an interval of
        // another well has no attributes to show and is left out.
        const auto found = data.m_Wells.constFind(wellID);
        // The row advances only when a row is written, so skipped intervals leave no blank rows;
        // the bar steps for every interval.
        if (found != data.m_Wells.cend())
            writePerforationRow(*sheet, row++, *interval, *found, data);
        if (showProgress) {
            bar->stepBy(1);
            bar->repaint();
        }
    }
}

void XWellConstructionReportDialog::writePerforationRow(SpreadsheetSheet& sheet, int row,
                                                        const WellPerforationData& interval, const WellData& well,
                                                        const ZStationData& data)
{
    const std::optional<double> factor = wellLengthUnitFactor(well);
    int col = writeIdentifiers(sheet, row, QString::number(interval.WellID), data, QStringLiteral("N/A"));
    sheet.writeStr(row, col++, textOrBlank(well.WellName));
    sheet.writeStr(row, col++, textOrBlank(well.Owner));
    sheet.writeStr(row, col++,
        g_AppData ? g_AppData->m_DBWellStatusList.m_IDToName.value(QString::number(well.WellStatusID)) : QString());
    double latitude = 0.0;
    double longitude = 0.0;
    // The position here is converted from the map coordinates, not taken from the stored latitude
    // and longitude that the Wells sheet writes; 0 means success. On failure both cells stay
    // empty, but col still moves past them.
    if (XUtility::mercatorToGeodetic(well.MapX, well.MapY, QStringLiteral("WGE"), &latitude, &longitude,
                                     QStringLiteral("WGE")) == 0) {
        sheet.writeNum(row, col, latitude);
        sheet.writeNum(row, col + 1, longitude);
    }
    col += 2;
    for (double length : { well.GSElevation, well.RPElevation, well.WellDepth })
        writeLength(sheet, row, col++, length, factor);
    // The interval's number is written as a plain number.
    sheet.writeNum(row, col++, interval.IntervalNumber);
    // A missing depth leaves its own cell empty.
    for (double depth : { double(interval.DepthTop), double(interval.DepthBottom) }) {
        double shown = 0.0;
        // Unlike on the Wells sheet, a missing depth writes nothing, yet col still advances so the
        // next depth keeps its column.
        if (convertedLength(depth, factor, &shown))
            sheet.writeNum(row, col, shown);
        ++col;
    }
}
