#pragma once

#include "layers/wellcharts/WellReportWorkbook.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class SpreadsheetSheet;
class WellData;
class XStationItem;
class ZStationData;
class chartOptions;

// The modal export of a well collection's series to a workbook for a reporting
// period (levels, production, efficiency): the dialog offers the period and
// whether to view the file, asks for the file, writes the sheet "Wells" and one
// sheet per exported well, saves and stores the choices in the collection. The
// dialogs of the three kinds give their form (WellReportForm) and their Kind.
class XWellReportDialog : public QDialog
{
    Q_OBJECT
public:
    // What sets one kind of export apart.
    struct Kind {
        // The chart whose x range is the period offered before any export stored one.
        chartOptions ZStationData::*periodChart;
        WellReportWorkbook::DateFormat dateFormat;
        // Fills the sheet of one exported well of the collection.
        void (*writeWellSheet)(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                               const WellData& well, ZStationData& data);
    };

    XWellReportDialog(QWidget* parent, Qt::WindowFlags flags, const Kind& kind);

    XStationItem* m_StationItem = nullptr;  // the collection to export; not owned

public slots:
    // Asks for the file, writes and saves the workbook, stores the choices and
    // closes; stays open only when no workbook can be made.
    virtual void CreateReportClicked();
    // The period and the check box from the stored choices, else from the
    // x range of the kind's chart with the check box on.
    virtual void initialize();
    virtual void Cancel_Clicked();
    // The start date bounds the end date and the other way round (not connected by the forms).
    virtual void Date1Changed(QDate date);
    virtual void Date2Changed(QDate date);
    virtual void languageChange() = 0;

protected:
    // The form's widgets, once the subclass has built its form.
    void setFormWidgets(QDateEdit* start, QDateEdit* end, QCheckBox* viewFile);
    ZStationData* collection() const;

private:
    // False when no workbook could be made for the file.
    bool writeWorkbook(QString fileName);
    void storeChoices();

    const Kind m_Kind;
    QDateEdit* m_StartEdit = nullptr;
    QDateEdit* m_EndEdit = nullptr;
    QCheckBox* m_ViewFile = nullptr;
};
