#pragma once

#include "charts/AnalyteExportChoice.h"
#include "charts/ExportWorkbook.h"
#include "ui_AnalyteExportDialog.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class SpreadsheetBook;
class SpreadsheetSheet;

// Base of the quality exports of a site collection (wells, stations): the reporting period, a
// measurement method and the analytes, one by one or as an analyte group. "Export Data" writes a
// workbook with a sheet of the exported sites and one sheet of quality results per site, and keeps
// the choices in the collection for the next time. The collection, its saved choices and the
// sheets are each export's own, reached through the hooks below.
class AnalyteExportDialog : public QDialog, public Ui::AnalyteExportDialog
{
    Q_OBJECT
public:
    // The window title, and the most analytes the export takes.
    AnalyteExportDialog(QWidget* parent, Qt::WindowFlags flags, const QString& title, int maxAnalytes);

    QString m_AnalyteGroupGUID;                 // group the table was filled from, "-1" for a custom list

public slots:
    virtual void CreateReportClicked();
    // From the collection's saved choices.
    virtual void initialize();
    virtual void analyteGroupChanged(const QString& groupName);
    virtual void selectAllClicked();
    virtual void clearClicked();
    virtual void cbShowSelectedAnalytesOnlyClicked();
    virtual void populateTable(const QStringList& analyteIDList);
    virtual void Cancel_Clicked();
    virtual void Date1Changed(const QDate& date);
    virtual void Date2Changed(const QDate& date);
    virtual void ValueChanged(int row, int col);
    virtual void Analytes_SelectionChanged();
    virtual void languageChange();
    // From the caller's arguments; the period and the saved analyte names
    // still come from the collection.
    void initialize(int DisplayResult, int ShowSelectedAnalyteOnly, QStringList selectedAnalyteIDs,
                    QString MeasurementMethodID, QString GUIDofAnalyteGroup = QStringLiteral("-1"));

protected:
    // The choices a collection keeps between exports.
    struct SavedChoices {
        bool stored = false;                    // false: never exported, the period is the chart's
        int openFile = 0;
        int selectedOnly = 0;
        QString groupGUID;
        QStringList analyteNames;
        double from = 0.0;                      // seconds of the period's dates
        double to = 0.0;
    };

    // --- Hooks of each export ---
    // Whether the dialog has a collection to export.
    virtual bool hasCollection() const = 0;
    virtual SavedChoices savedChoices() const = 0;
    virtual void storeChoices(const SavedChoices& choices) = 0;
    // The method and the period of the collection's quality chart (seconds).
    virtual QString chartMethodID() const = 0;
    virtual double chartStart() const = 0;
    virtual double chartEnd() const = 0;
    // The sites the workbook holds, in sheet order.
    virtual QStringList exportedSiteIDs() const = 0;
    virtual void writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                                 const ExportWorkbook::Formats& formats) = 0;
    // The names of the sites' sheets, one per id; the sheet added under a name (null: none).
    virtual QStringList siteSheetNames(const QStringList& siteIDs) const = 0;
    virtual SpreadsheetSheet* addSiteSheet(SpreadsheetBook& book, const QString& name) = 0;
    virtual void writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID, const AnalyteExportChoice& choice,
                                const ExportWorkbook::Formats& formats) = 0;

private:
    void connectCells();
    void disconnectCells();
    void setUpTable();
    // "Custom" in the group box; the table's analytes are the choice.
    void showCustomList();
    // Writes the workbook; false when no book could be made.
    bool exportWorkbook(QString fileName, const QStringList& names, const QStringList& ids, const QString& methodID);
    void keepChoices(const QStringList& names);

    QString m_Title;
    int m_MaxAnalytes;
};
