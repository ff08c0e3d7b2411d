#pragma once

#include "ui_SelectAnalytesDialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

// "Select Analytes": the database's analytes as a check list and, when the database defines
// analyte groups, a group choice that checks the group's members. The caller sets the id list,
// the group GUID and the "Show Selected Analytes Only" box, calls initialize() and exec(), and on
// acceptance reads the checked ids back (joined by ","), the group GUID ("-1" for a custom list)
// and the box.
class SelectAnalytesDialog : public QDialog, public Ui::SelectAnalytesDialog
{
    Q_OBJECT
public:
    explicit SelectAnalytesDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The members of a group as the service lists them; empty when the query fails.
    static QStringList groupMembers(const QString& groupGUID);
    // Two columns, the analyte's name (ticked in place) and its hidden id.
    static void setUpAnalyteTable(QTableWidget* table);
    // Fills the analyte table (name with its tick, id): every analyte of the
    // project, ticked when listed, or only the listed ones.
    static void fillAnalyteTable(QTableWidget* table, const QStringList& analyteIDList, bool selectedOnly);
    // The ids (names) of the rows whose check value is at least minimum, in row order.
    static QStringList checkedAnalyteIDs(const QTableWidget* table, int minimum);
    static QStringList checkedAnalyteNames(const QTableWidget* table, int minimum);
    // Sets every row's check value.
    static void setAllChecks(QTableWidget* table, int value);

    QString m_AnalyteIDList;        // ids separated by commas and/or blanks; on acceptance joined by ","
    QString m_AnalyteGroupGUID;     // "-1" for a custom list

public slots:
    void initialize();
    void accept() override;
    void selectAllClicked();
    void clearClicked();
    void analyteGroupChanged(const QString& groupName);
    void cbShowSelectedAnalytesOnlyClicked();
    void populateTable(const QStringList& analyteIDList);
    void ValueChanged(int row, int column);
    void languageChange();

private:
    // User edits of the check cells count only while connected; rewrites by the dialog do not.
    void connectCells();
    void disconnectCells();
    void showCustom();
};
