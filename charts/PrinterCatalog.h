#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

class QPrinter;

// The printers the print preview offers and the printer it prints on. The
// system's printers come from the print system; a catalog installed with
// setInstance (tests, machines without printers) answers in its place.
class PrinterCatalog
{
public:
    // What the preview needs to know of one printer.
    struct Printer
    {
        QString name;
        bool isDefault = false;             // the system's default printer
        QList<QPageSize> supportedSizes;    // in the printer's own order; may be empty
        QPageSize defaultSize;              // the printer's current paper size
    };

    virtual ~PrinterCatalog() = default;

    // The available printers, in the system's order.
    virtual QList<Printer> printers() const;
    // A new printer (owned by the caller) on the printer of that name, in
    // screen-resolution mode; null when there is no such printer.
    virtual QPrinter* createPrinter(const QString& name) const;

    // The catalog in use: the installed one, else the system's.
    static const PrinterCatalog& instance();
    // Installs a catalog (not owned); null restores the system's.
    static void setInstance(const PrinterCatalog* catalog);
};
