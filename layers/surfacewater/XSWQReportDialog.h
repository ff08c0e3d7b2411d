#pragma once

#include "ui_XSWQReportDialog.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class XSWStationItem;
class ZSWStationData;

// "Export Surface Water Data": the reporting period, a measurement method and
// the analytes (one by one or as an analyte group) of a station collection's
// quality export. "Export Data" writes a workbook with a "Stations" sheet and
// one sheet of quality results per exported station and keeps the choices in
// the collection's quality-export record for the next time.
class XSWQReportDialog : public QDialog, public Ui::XSWQReportDialog
{
    Q_OBJECT
public:
    // More analytes than this are refused by the export.
    static constexpr int MaxAnalytes = 200;

    XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags);

    QString m_GUIDofAnalyteGroup;               // group the table was filled from, "-1" for a custom list
    XSWStationItem* m_StationItem = nullptr;    // set by the opener; not owned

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

private:
    ZSWStationData* stationData() const;
    void connectCells();
    void disconnectCells();
    void setUpTable();
    // "Custom" in the group box; the table's analytes are the choice.
    void showCustomList();
    // Writes the workbook; false when no book could be made.
    bool exportWorkbook(QString fileName, const QStringList& names, const QStringList& ids, const QString& methodID);
    void storeChoices(const QStringList& names);
};
