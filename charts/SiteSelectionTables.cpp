/*
 * Static helpers for the site selection dialogs' filter lists and site tables, where each table
 * row is keyed by the id in column 0. The append helpers gather the ids already in the target into
 * a set and grow that set as they pick rows, so an id is taken at most once, including an id
 * repeated in the source. They pick the rows first, then pause the target's sorting, grow its row
 * count and fill the new rows from the old end. Saving a list goes through idFileContent and then
 * writeIDFile.
 */
#include "charts/SiteSelectionTables.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "platform/LinkedSaveFile.h"

#include <QListWidget>
#include <QSet>
#include <QTableWidget>

// Pauses nest: an inner pause finds sorting already off and restores off, and only the outermost
// pause turns sorting back on.
SiteSelectionTables::SortingPause::SortingPause(QTableWidget* table)
    : m_Table(table)
    , m_Sorting(table->isSortingEnabled())
{
    table->setSortingEnabled(false);
}

SiteSelectionTables::SortingPause::~SortingPause()
{
    m_Table->setSortingEnabled(m_Sorting);
}

void SiteSelectionTables::fillList(QListWidget* list, const QStringList& names)
{
    // Old entries are deleted first; names are added in the given order, and a repeated name
    // becomes a second entry.
    list->clear();
    list->addItems(names);
}

void SiteSelectionTables::selectNames(QListWidget* list, const QStringList& names)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // The match is exact and case-sensitive, and every entry is visited, so any entry not
        // named loses its selection.
        item->setSelected(names.contains(item->text()));
    }
}

QStringList SiteSelectionTables::selectedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            names.append(list->item(i)->text());
    }
    return names;
}

bool SiteSelectionTables::hasSelectedRow(const QTableWidget* table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        // Only the id cell counts, so a row whose other cells alone are selected is not seen as
        // selected.
        const QTableWidgetItem* id = table->item(row, 0);
        if (id && id->isSelected())
            return true;
    }
    return false;
}

QStringList SiteSelectionTables::ids(const QTableWidget* table)
{
    QStringList ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows without an id item are skipped, so the list can be shorter than rowCount().
        if (const QTableWidgetItem* id = table->item(row, 0))
            ids.append(id->text());
    }
    return ids;
}

void SiteSelectionTables::setRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

int SiteSelectionTables::appendMissingRows(const QTableWidget* from, QTableWidget* to, bool selectedOnly)
{
    // Example: with to holding A and from holding A, B, B, only the first B row is picked and 1 is
    // returned.
    QSet<QString> present;
    for (const QString& id : ids(to))
        present.insert(id);
    QList<int> rows;
    for (int row = 0; row < from->rowCount(); ++row) {
        const QTableWidgetItem* id = from->item(row, 0);
        if (!id || (selectedOnly && !id->isSelected()) || present.contains(id->text()))
            continue;
        present.insert(id->text());
        rows.append(row);
    }
    // The pause starts only after the scan, so the row indices held in rows stay valid while the
    // new rows are filled.
    const SortingPause pause(to);
    int next = to->rowCount();
    to->setRowCount(next + rows.size());
    for (int row : qAsConst(rows)) {
        QStringList cells;
        for (int column = 0; column < from->columnCount(); ++column) {
            const QTableWidgetItem* cell = from->item(row, column);
            // A missing source cell becomes an empty text, so every later cell keeps its column.
            cells.append(cell ? cell->text() : QString());
        }
        setRow(to, next++, cells);
    }
    return rows.size();
}

int SiteSelectionTables::appendNewRows(QTableWidget* table, const QList<QStringList>& rows)
{
    const SortingPause pause(table);
    const QStringList shown = ids(table);
    QSet<QString> present(shown.cbegin(), shown.cend());
    int added = 0;
    for (const QStringList& cells : rows) {
        // An empty cell list gives an empty id, so at most one such row is added, and none if the
        // table already shows an empty id.
        const QString id = cells.value(0);
        if (present.contains(id))
            continue;
        present.insert(id);
        const int row = table->rowCount();
        // The table grows by one row per accepted id, so rejected duplicates never leave empty
        // rows behind.
        table->setRowCount(row + 1);
        setRow(table, row, cells);
        ++added;
    }
    return added;
}

void SiteSelectionTables::removeSelectedRows(QTableWidget* table)
{
    // Walking from the last row down keeps the indices of rows not yet checked unchanged by each
    // removal.
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* id = table->item(row, 0);
        if (id && id->isSelected())
            table->removeRow(row);
    }
}

QString SiteSelectionTables::siteID(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    // Trimming makes " 123 " and "123" the same site in the duplicate checks.
    return item ? item->text().trimmed() : QString();
}

void SiteSelectionTables::setSiteRow(QTableWidget* table, int row, const QString& id, const QString& name)
{
    for (int column = 0; column < 2; ++column) {
        auto* cell = new QTableWidgetItem(column == 0 ? id : name);
        // Without ItemIsEditable the user can select these cells but not edit them.
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, column, cell);
    }
}

QStringList SiteSelectionTables::appendMissingSites(const QTableWidget* from, QTableWidget* to, bool selectedOnly)
{
    QSet<QString> listed;
    for (int row = 0; row < to->rowCount(); ++row)
        listed.insert(siteID(to, row));
    QList<int> rows;
    QStringList added;
    for (int row = 0; row < from->rowCount(); ++row) {
        const QTableWidgetItem* id = from->item(row, 0);
        const QString site = siteID(from, row);
        if (id && (!selectedOnly || id->isSelected()) && !listed.contains(site)) {
            listed.insert(site);
            rows.append(row);
            added.append(site);
        }
    }
    const SortingPause pause(to);
    int target = to->rowCount();
    to->setRowCount(target + rows.size());
    for (int row : qAsConst(rows)) {
        const QTableWidgetItem* name = from->item(row, 1);
        // A missing name cell gives an empty name.
        setSiteRow(to, target++, from->item(row, 0)->text(), name ? name->text() : QString());
    }
    return added;
}

QStringList SiteSelectionTables::removeSites(QTableWidget* table, bool selectedOnly)
{
    QStringList removed;
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* id = table->item(row, 0);
        // When selectedOnly is false every row is removed, and the returned ids run from the last
        // row to the first.
        if (selectedOnly && !(id && id->isSelected()))
            continue;
        removed.append(siteID(table, row));
        table->removeRow(row);
    }
    return removed;
}

QByteArray SiteSelectionTables::idFileContent(const QTableWidget* table)
{
    QByteArray content;
    for (const QString& id : ids(table)) {
        // simplified() trims the ends and collapses inner whitespace, so " AB  12 " is saved as
        // "AB 12".
        const QString simplified = id.simplified();
        if (!simplified.isEmpty())
            content += simplified.toUtf8() + "\r\n";
    }
    return content;
}

bool SiteSelectionTables::writeIDFile(const QString& fileName, const QByteArray& content)
{
    LinkedSaveFile file(fileName);
    // Each step runs only after the one before it succeeds, so a failed open, a short write or a
    // failed commit all lead to the warning.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                     QStringLiteral("Could not open the selected file for writing. Please check whether the file is "
                                    "write-protected or being used by other applications.\n\n"));
    return false;
}
