#pragma once

#include "support/PromptRecorder.h"

#include <QByteArray>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class PageProgressBar;
class QLabel;
class QTableWidget;
class QToolBox;
class WellTestService;
class XFolder;
class XObjectItem;

// What the tests of the site query dialogs (wells, surface-water and weather stations) set up
// alike around their own service: a time period of their own, current; a folder of saved views; a
// folder for list files; a prompt recorder per test. With the helpers they use: the dialog opened
// on a collection, the station lists' count text, saved views drawn in degrees, the filter pages'
// marks and list files written and read.
class StationDialogBed
{
public:
    explicit StationDialogBed(WellTestService& service);
    ~StationDialogBed();

    // Once the service runs: the period from the start of its first day to the end of its last
    // added and made current, the views folder the application's.
    void setUp(int periodID, const QDate& first, const QDate& last);
    // Before each test: no fault injected, no saved dialog settings, the project unmodified, the
    // period current and a fresh prompt recorder.
    void startTest();
    // After each test: no progress widget, the recorder gone.
    void endTest();

    // The dialog on the collection: the collection set, then initialized.
    template <typename Dialog, typename Data>
    static std::unique_ptr<Dialog> open(Data& data, Data* Dialog::*collection)
    {
        auto dialog = std::make_unique<Dialog>(nullptr, Qt::WindowFlags());
        (*dialog).*collection = &data;
        dialog->initialize();
        return dialog;
    }

    // A dialog on a new collection: auto apply on, every other filter switch off, the area
    // "Current View".
    template <typename Dialog>
    static void verifyNewCollectionFilters(const Dialog& dialog)
    {
        QVERIFY(dialog.cbAutoApplyFilters->isChecked());
        for (const QCheckBox* box : dialog.template findChildren<QCheckBox*>()) {
            if (box != dialog.cbAutoApplyFilters)
                QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
        QCOMPARE(dialog.comboArea->currentIndex(), 0);
    }

    // The text under either station list: "Number of stations in this list: <count>".
    static QString stationCount(int count);
    // A saved view under the views folder: its extent and its polygon given in degrees (x the
    // longitude), stored in the map's Mercator units.
    XObjectItem* addSavedView(const QString& key, const QString& name, const QPointF& southWest,
        const QPointF& northEast, const QList<QPointF>& polygon);
    // Makes every attempt at the second result page fail: a fault injected once the first page is in.
    void failSecondPage(PageProgressBar& bar);
    // After a query whose second page failed: the one critical failure message, the rows of the
    // first page kept (the highest id lastID) in a sortable table, the count text below it, the
    // progress widget hidden and loading over.
    void verifyFailedSecondPage(const QTableWidget* table, const QLabel* countText, const PageProgressBar& bar,
        int rows, const QString& lastID) const;
    // Per filter page, whether it carries the check mark of an active filter; empty when the two
    // marks cannot be told apart.
    static QList<bool> pageMarks(const QToolBox* pages);

    XFolder* views() const { return m_Views; }
    QString filePath(const QString& name) const;
    static void writeFile(const QString& path, const QByteArray& content);
    static QByteArray readFile(const QString& path);

    std::unique_ptr<PromptRecorder> prompts;    // answers every message box of a test

private:
    WellTestService& m_Service;
    QTreeWidget m_Tree;
    XFolder* m_Views = nullptr;
    int m_PeriodID = 0;
    QTemporaryDir m_Dir;
};
