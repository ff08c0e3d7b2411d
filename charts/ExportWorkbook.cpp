// The save-file request, cell formats, text cells, progress display and saving
// that every workbook export shares.
#include "charts/ExportWorkbook.h"

#include "app/GAppData.h"
#include "app/SavedFileOpening.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "platform/SpreadsheetBook.h"

#include <QDateTime>

QString ExportWorkbook::askFileName(QWidget* parent)
{
    // Preselects the xlsx filter; the filter the user picks is not read afterwards.
    QString selectedFilter = QStringLiteral("Excel Workbook (*.xlsx)");
    return XPrompt::getSaveFileName(parent, QStringLiteral("Save File"), QString(),
                                    QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"),
                                    &selectedFilter);
}

void ExportWorkbook::exportToFile(QWidget* parent,
    const std::function<void(SpreadsheetBook&, const Formats&)>& fill)
{
    writeToFile(parent, [&fill](SpreadsheetBook& book) {
        // The formats are made on the book right before fill, and the lambda always returns true,
        // so such a book is always saved.
        fill(book, createFormats(book));
        return true;
    });
}

void ExportWorkbook::writeToFile(QWidget* parent, const std::function<bool(SpreadsheetBook&)>& fill)
{
    QString fileName = askFileName(parent);
    // An empty name means the dialog was cancelled: nothing is written or reported.
    if (fileName.isEmpty())
        return;
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    // Without a book the export ends with no message.
    if (!book)
        return;
    // The wait cursor covers only the filling and is restored before the save.
    bool cursor = XUtility::setWaitCursor();
    const bool filled = fill(*book);
    XUtility::restoreCursor(cursor);
    // A fill that fails skips the save, and reportSave then shows the book's error message.
    const bool saved = filled && book->save(fileName);
    reportSave(saved, *book, fileName, true, parent);
}

ExportWorkbook::Formats ExportWorkbook::createFormats(SpreadsheetBook& book, DateFormat dateFormat)
{
    // The two fonts come first, as the header and title formats take them.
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
    // DateTime adds a custom number format to the book; ShortDate uses the built-in short date.
    formats.dateTime->setNumFormat(dateFormat == DateFormat::DateTime
            ? book.addCustomNumFormat(QStringLiteral("mm/dd/yyyy hh:mm:ss"))
            : int(SpreadsheetFormat::NumFormatShortDate));
    return formats;
}

void ExportWorkbook::reportSave(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                                QWidget* parent)
{
    if (saved) {
        // With view false a saved book is left alone.
        if (view)
            SavedFileOpening::open(parent, GAppData::applicationName(), fileName);
        return;
    }
    // Only a failed save shows a message, with the book's own error text.
    XPrompt::critical(parent, GAppData::applicationName(), book.errorMessage());
}

void ExportWorkbook::writeText(SpreadsheetSheet* sheet, int row, int col, const QString& text,
                                   SpreadsheetFormat* format)
{
    // A format alone is enough to write, so a formatted empty cell keeps its format.
    if (!text.isEmpty() || format)
        sheet->writeStr(row, col, text, format);
}

QString ExportWorkbook::textOrNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

void ExportWorkbook::showProgress(int maximum)
{
    // Without application data or a progress bar, showing, stepping and hiding do nothing.
    XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (!progress)
        return;
    progress->setMessage(QObject::tr("Exporting Data..."));
    progress->setProgress(0, maximum);
    progress->show();
}

void ExportWorkbook::stepProgress()
{
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr) {
        progress->stepBy(1);
        // repaint paints the bar immediately instead of waiting for the event loop.
        progress->repaint();
    }
}

void ExportWorkbook::hideProgress()
{
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr)
        progress->hide();
}

bool ExportWorkbook::saveWorkbook(SpreadsheetBook& book, const QString& fileName)
{
    hideProgress();
    const bool saved = book.save(fileName);
    hideProgress();
    return saved;
}

double ExportWorkbook::serialOf(double milliseconds, bool withTimeOfDay)
{
    // Milliseconds become seconds for the conversion to a date and time.
    const QDateTime t = XUtility::secondsToDateTime(milliseconds / 1000.0);
    const QDate date = t.date();
    // The whole-day part comes from the calendar date alone.
    double serial = XUtility::excelSerialDate(date.day(), date.month(), date.year());
    if (withTimeOfDay)
        serial += QTime(0, 0).secsTo(t.time()) / 86400.0;
    return serial;
}
