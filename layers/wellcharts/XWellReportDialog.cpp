/*
 * Exports a well collection's series to a spreadsheet workbook for one export kind; each kind is
 * described by a Kind that holds a member pointer to a chart, a date format and a function that
 * writes one sheet. The subclass passes in its two date edits and its check box through
 * setFormWidgets, and it must do so before initialize, which fills them from the collection's
 * stored choices or from the kind's chart range. CreateReportClicked asks for a file and then
 * calls writeWorkbook. That method fills the book one sheet at a time under the application's
 * progress bar and saves it. storeChoices then writes the period and the view flag back into the
 * collection, so the next dialog opens with them.
 */
#include "layers/wellcharts/XWellReportDialog.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"

#include <QCheckBox>
#include <QDateEdit>

XWellReportDialog::XWellReportDialog(QWidget* parent, Qt::WindowFlags flags, const Kind& kind)
    : QDialog(parent, flags), m_Kind(kind)
{
}

void XWellReportDialog::setFormWidgets(QDateEdit* start, QDateEdit* end, QCheckBox* viewFile)
{
    m_StartEdit = start;
    m_EndEdit = end;
    m_ViewFile = viewFile;
}

ZStationData* XWellReportDialog::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XWellReportDialog::initialize()
{
    const ZStationData* data = collection();
    if (!data)
        return;
    const WellReportData& stored = data->m_SeriesReportOptions;
    // m_SetFlag is nonzero only after storeChoices has run for this collection. Otherwise the
    // period is the x range of the chart that m_Kind.periodChart selects inside the collection.
    if (stored.m_SetFlag != 0) {
        m_StartEdit->setDate(XUtility::secondsToDateTime(stored.m_FromDate).date());
        m_EndEdit->setDate(XUtility::secondsToDateTime(stored.m_ToDate).date());
        m_ViewFile->setChecked(stored.m_ViewFile != 0);
    } else {
        const chartOptions& chart = data->*m_Kind.periodChart;
        m_StartEdit->setDate(XUtility::secondsToDateTime(chart.m_X0).date());
        m_EndEdit->setDate(XUtility::secondsToDateTime(chart.m_X1).date());
        m_ViewFile->setChecked(true);
    }
}

void XWellReportDialog::CreateReportClicked()
{
    if (!collection())
        return;
    const QString fileName = ExportWorkbook::askFileName(this);
    // An empty name from askFileName skips writing, but the choices are still stored and the
    // dialog accepted. Only a writeWorkbook that could not create the book keeps the dialog open.
    if (!fileName.isEmpty() && !writeWorkbook(fileName))
        return;
    storeChoices();
    accept();
}

bool XWellReportDialog::writeWorkbook(QString fileName)
{
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    if (!book)
        return false;
    ZStationData* data = collection();
    bool cursorSet = XUtility::setWaitCursor();
    WellReportWorkbook workbook(book.get(), *data, m_StationItem->pickedWellOfThisLayer(), m_StartEdit->date(),
                                m_EndEdit->date(), m_Kind.dateFormat);
    const QStringList& wellIDs = workbook.wellIDs();
    XProgressBar* bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (bar) {
        bar->setMessage(tr("Exporting Data..."));
        // There is one step for the wells sheet plus one per exported well, so three wells give a
        // range of four steps.
        bar->setProgress(0, wellIDs.size() + 1);
        bar->show();
    }

    workbook.writeWellsSheet();
    if (bar)
        bar->stepBy(1);
    for (int i = 0; i < wellIDs.size(); ++i) {
        // A sheet the book refuses is left out rather than written somewhere else.
        if (SpreadsheetSheet* sheet = workbook.addWellSheet(i))
            m_Kind.writeWellSheet(workbook, sheet, wellIDs.at(i), workbook.well(wellIDs.at(i)), *data);
        if (bar) {
            bar->stepBy(1);
            bar->repaint();
        }
    }

    const bool saved = book->save(fileName);
    if (bar)
        bar->hide();
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, m_ViewFile->isChecked(), this);
    // Returns true even when save failed, because reportSave has already told the user; the caller
    // then stores the choices.
    return true;
}

void XWellReportDialog::storeChoices()
{
    WellReportData& stored = collection()->m_SeriesReportOptions;
    // Both dates are stored as seconds at midnight, the form that initialize reads back through
    // secondsToDateTime.
    stored.m_FromDate = XUtility::dateAndTimeToSeconds(m_StartEdit->date(), QTime(0, 0));
    stored.m_ToDate = XUtility::dateAndTimeToSeconds(m_EndEdit->date(), QTime(0, 0));
    stored.m_ViewFile = m_ViewFile->isChecked() ? 1 : 0;
    stored.m_SetFlag = 1;
}

void XWellReportDialog::Cancel_Clicked()
{
    reject();
}

void XWellReportDialog::Date1Changed(QDate date)
{
    // Each date edit bounds the other, so the start can never move past the end.
    m_EndEdit->setMinimumDate(date);
}

void XWellReportDialog::Date2Changed(QDate date)
{
    m_StartEdit->setMaximumDate(date);
}
