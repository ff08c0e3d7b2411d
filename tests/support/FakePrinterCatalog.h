#pragma once

#include "charts/PrinterCatalog.h"

#include <QStringList>

// Printers for tests, installed on construction and removed on destruction.
// Printing on any of them writes a PDF file into pdfFolder named after the
// printer; the names of the printers asked for are recorded.
class FakePrinterCatalog : public PrinterCatalog
{
public:
    explicit FakePrinterCatalog(const QList<Printer>& printers = {});
    ~FakePrinterCatalog() override;

    QList<Printer> printers() const override;
    QPrinter* createPrinter(const QString& name) const override;

    // The PDF file a print on that printer goes to.
    QString pdfFile(const QString& name) const;

    QList<Printer> m_Printers;
    QString pdfFolder;
    mutable QStringList created;
};
