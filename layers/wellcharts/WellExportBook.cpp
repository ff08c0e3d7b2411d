#include "layers/wellcharts/WellExportBook.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "platform/DesktopLauncher.h"
#include "platform/SpreadsheetBook.h"

QString WellExportBook::askFileName(QWidget* parent)
{
    QString selectedFilter = QStringLiteral("Excel Workbook (*.xlsx)");
    return XPrompt::getSaveFileName(parent, QStringLiteral("Save File"), QString(),
                                    QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"),
                                    &selectedFilter);
}

bool WellExportBook::orgxMode()
{
    return g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_OrganizationID == 14;
}

QString WellExportBook::lengthLabel()
{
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
    formats.dateTime->setNumFormat(dateFormat == DateFormat::DateTime
            ? book.addCustomNumFormat(QStringLiteral("mm/dd/yyyy hh:mm:ss"))
            : int(SpreadsheetFormat::NumFormatShortDate));
    return formats;
}

void WellExportBook::reportSave(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                                QWidget* parent)
{
    if (saved) {
        if (view)
            DesktopLauncher::openFile(fileName);
        return;
    }
    XPrompt::critical(parent, g_AppData ? g_AppData->m_ApplicationName : QString(), book.errorMessage());
}
