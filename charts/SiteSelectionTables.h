#pragma once

#include <QByteArray>
#include <QStringList>

class QListWidget;
class QTableWidget;

// The filter lists and the two site tables of the site selection dialogs ("Filtered ..." and
// "... to be Displayed"): a table row is one site, its id in column 0. Every fill switches the
// table's sorting off while it writes and gives it back afterwards, so that each row keeps its id
// and its other cells together.
class SiteSelectionTables
{
public:
    SiteSelectionTables() = delete;

    // Switches a table's sorting off for its lifetime and then gives it its earlier state.
    class SortingPause
    {
    public:
        explicit SortingPause(QTableWidget* table);
        ~SortingPause();
        SortingPause(const SortingPause&) = delete;
        SortingPause& operator=(const SortingPause&) = delete;

    private:
        QTableWidget* m_Table;
        bool m_Sorting;
    };

    static void fillList(QListWidget* list, const QStringList& names);
    // Selects the entries whose names are among the names, and only those.
    static void selectNames(QListWidget* list, const QStringList& names);
    // The names of the selected entries, in list order.
    static QStringList selectedNames(const QListWidget* list);

    // Whether an id cell of the table is selected.
    static bool hasSelectedRow(const QTableWidget* table);
    // The ids of the table, in row order.
    static QStringList ids(const QTableWidget* table);
    // Fills the cells of a row of a table whose sorting is off.
    static void setRow(QTableWidget* table, int row, const QStringList& cells);
    // Appends the rows of from (only its selected ones when asked) whose ids are not yet in to, in
    // from's row order, with all their cells; answers how many were appended.
    static int appendMissingRows(const QTableWidget* from, QTableWidget* to, bool selectedOnly);
    // Appends the rows whose ids (first cells) are not yet in the table, in the given order, each
    // once; answers how many were appended.
    static int appendNewRows(QTableWidget* table, const QList<QStringList>& rows);
    // Removes the selected rows, the last first.
    static void removeSelectedRows(QTableWidget* table);

    // Tables of an id and a name whose ids are compared with their blanks trimmed (the site
    // search dialogs of the public services):
    // the trimmed id of a row, empty without an id cell;
    static QString siteID(const QTableWidget* table, int row);
    // fills the two cells of a row, read-only;
    static void setSiteRow(QTableWidget* table, int row, const QString& id, const QString& name);
    // appends the rows of from (only those whose id cell is selected when asked) whose ids are not
    // yet in to, in from's row order, with the sorting of to paused; answers their ids;
    static QStringList appendMissingSites(const QTableWidget* from, QTableWidget* to, bool selectedOnly);
    // removes the rows (only those whose id cell is selected when asked), the last first; answers
    // their ids.
    static QStringList removeSites(QTableWidget* table, bool selectedOnly);

    // The saved form of a table's ids: each id simplified and followed by CR LF, blank ids left out.
    static QByteArray idFileContent(const QTableWidget* table);

    // Writes a saved ID list; the old file stays whole until the new one is written completely.
    // False after the warning over the main window when the file cannot be written.
    static bool writeIDFile(const QString& fileName, const QByteArray& content);
};
