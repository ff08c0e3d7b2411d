/*
 * Serves a fixed printer list, and turns each print on a listed printer into a PDF file in
 * pdfFolder.
 */
#include "support/FakePrinterCatalog.h"

#include <QPrinter>

FakePrinterCatalog::FakePrinterCatalog(const QList<Printer>& printers)
    : m_Printers(printers)
{
    PrinterCatalog::setInstance(this);
}

FakePrinterCatalog::~FakePrinterCatalog()
{
    // Clears the catalog only while this one is still installed, so a catalog installed later
    // stays.
    if (&PrinterCatalog::instance() == this)
        PrinterCatalog::setInstance(nullptr);
}

QList<PrinterCatalog::Printer> FakePrinterCatalog::printers() const
{
    return m_Printers;
}

QPrinter* FakePrinterCatalog::createPrinter(const QString& name) const
{
    // Every name asked for is recorded, even one that matches no printer and gets null.
    created << name;
    for (const Printer& printer : m_Printers) {
        if (printer.name != name)
            continue;
        auto* pdf = new QPrinter(QPrinter::ScreenResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(pdfFile(name));
        return pdf;
    }
    return nullptr;
}

QString FakePrinterCatalog::pdfFile(const QString& name) const
{
    return pdfFolder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}
