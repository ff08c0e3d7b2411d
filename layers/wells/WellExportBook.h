#pragma once

#include "charts/ExportWorkbook.h"

#include <QString>
#include <QStringList>

class SpreadsheetBook;
class SpreadsheetSheet;
class ZStationData;

// What the workbook exports of a well collection share beyond every
// export's (ExportWorkbook): how wells are identified (ORGX ids or the
// collection's alias), the length label of the user's unit system, which
// wells the series exports write, their "Wells" sheet and the names and
// identity rows of their per-well sheets.
class WellExportBook
{
public:
    WellExportBook() = delete;

    // Users of organisation 14 see wells by their ORGX ID and ORGX XREF ID.
    static bool orgxMode();
    // "[m]" for the metric unit system, "[ft]" otherwise.
    static QString lengthLabel();
    // The name of the alias source; empty when the project does not list it.
    static QString aliasSourceName(int aliasSourceID);
    // The well's ORGX XREF ID; empty when it has none.
    static QString xrefID(const QString& wellID);

    // --- Series exports (levels, production, quality, efficiency) ---
    // The collection's wells that are displayed and either selected or the
    // well picked on the map in the collection's own layer (pickedWellID,
    // empty when the pick belongs to another layer), as well-id texts in key order.
    static QStringList exportedWellIDs(const ZStationData& data, const QString& pickedWellID);
    // The sheet "Wells": a title row, then one row per listed well.
    static void writeWellsSheet(SpreadsheetBook& book, const ZStationData& data, const QStringList& wellIDs,
                                const ExportWorkbook::Formats& formats);
    // The name of each listed well's sheet: its id, in ORGX mode its ORGX
    // XREF ID or "NA_" with the count of earlier wells that had none.
    static QStringList wellSheetNames(const QStringList& wellIDs);
    // Adds the sheet under that name or, when the book refuses it (a
    // character a sheet name cannot hold, too long, or the name of another
    // sheet), under the nearest name it takes, so that a well's data never
    // goes to a sheet that was not made. Null only when no name is taken.
    static SpreadsheetSheet* addWellSheet(SpreadsheetBook& book, const QString& name);
    // Rows 2 on of a well's sheet: "Well ID:" and the alias row (in ORGX mode
    // the two ORGX rows); answers the next row.
    static int writeWellIdentityRows(SpreadsheetSheet* sheet, const ZStationData& data, const QString& wellID,
                                     const ExportWorkbook::Formats& formats);
};
