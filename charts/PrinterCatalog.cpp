/*
 * Supplies the printer list and new printers from QPrinterInfo, unless a catalog has been
 * installed. instance returns the installed catalog if there is one, else a system catalog built
 * on first use.
 */
#include "charts/PrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {
// Not owned; the installer keeps it alive while it is installed.
const PrinterCatalog* s_Installed = nullptr;
}

QList<PrinterCatalog::Printer> PrinterCatalog::printers() const
{
    QList<Printer> result;
    const QList<QPrinterInfo> infos = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& info : infos)
        result.append({ info.printerName(), info.isDefault(), info.supportedPageSizes(), info.defaultPageSize() });
    return result;
}

QPrinter* PrinterCatalog::createPrinter(const QString& name) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    // ScreenResolution makes the printer report the screen's resolution instead of the device's.
    return new QPrinter(info, QPrinter::ScreenResolution);
}

const PrinterCatalog& PrinterCatalog::instance()
{
    static const PrinterCatalog system;
    return s_Installed ? *s_Installed : system;
}

void PrinterCatalog::setInstance(const PrinterCatalog* catalog)
{
    s_Installed = catalog;
}
