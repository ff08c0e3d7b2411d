#pragma once

#include "layers/wells/WellExportBook.h"
#include "ui_XWellConstructionReportDialog.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class SpreadsheetBook;
class SpreadsheetSheet;
class WellData;
class WellPerforationData;
class XStationItem;
class ZStationData;

// "Export Well Data": writes the construction data of a well collection to a
// workbook, the sheet "Wells" with one row per exported well and the sheet
// "Perforation_Details" with one row per perforated interval of those wells.
// The exported wells are the displayed ones, only the selected among them
// when the user asks so. The choices are kept in the collection's
// construction-export record and offered again next time.
class XWellConstructionReportDialog : public QDialog, public Ui::XWellConstructionReportDialog
{
    Q_OBJECT
public:
    XWellConstructionReportDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    XStationItem* m_StationItem = nullptr;      // the collection's tree item, not owned; set before initialize()

public slots:
    virtual void CreateReportClicked();
    // Checks the two boxes as the collection's record keeps them, both
    // checked until the export has been run once.
    virtual void initialize();
    virtual void Cancel_Clicked();
    virtual void languageChange();

private:
    ZStationData* collection() const;
    // Well ids in key order: displayed, and selected when asked.
    QStringList exportedWellIDs(const ZStationData& data) const;
    // The titles both sheets begin with: the identifier columns below, then the well's name,
    // owner, status, position, elevations and depth (lengths in unit).
    static QStringList leadingTitles(const ZStationData& data, const QString& unit);
    // A new sheet with the titles in its first row; null when the book refuses it. The identifier
    // columns are wide, the others narrower, but for the last plainColumns that keep the default.
    static SpreadsheetSheet* addTitledSheet(SpreadsheetBook& book, const QString& name, const QStringList& titles,
                                            int plainColumns, const ExportWorkbook::Formats& formats);
    // The first columns of both sheets: id, then the ORGX ids or the alias.
    // Answers the next column.
    static int writeIdentifiers(SpreadsheetSheet& sheet, int row, const QString& wellID, const ZStationData& data,
                                const QString& missingOrgx);
    // A length of the well in the user's unit, rounded to 2 decimals; false
    // when the value is missing or the well's unit cannot be converted.
    static bool convertedLength(double stored, std::optional<double> factor, double* shown);
    static void writeLength(SpreadsheetSheet& sheet, int row, int col, double stored, std::optional<double> factor);
    // The two sheets, in the order they are made.
    static void writeWellsSheet(SpreadsheetBook& book, const ExportWorkbook::Formats& formats,
                                const QStringList& wellIDs, const ZStationData& data);
    static void writePerforationSheet(SpreadsheetBook& book, const ExportWorkbook::Formats& formats,
                                      const ZStationData& data);
    static void writePerforationRow(SpreadsheetSheet& sheet, int row, const WellPerforationData& interval,
                                    const WellData& well, const ZStationData& data);
    void storeChoices(ZStationData& data);
};
