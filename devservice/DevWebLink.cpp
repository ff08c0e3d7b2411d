/*
 * Replaces the devweb token in answer texts with the address given at start. It also stamps the
 * OpenStreetMap row of TableStatus with the current time in each catalog database that has both
 * tables.
 */
#include "devservice/DevWebLink.h"

#include "devservice/DatabaseCatalog.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

#include <QDateTime>

DevWebLink::DevWebLink(const QString& address)
    : m_Address(address)
{
}

QString DevWebLink::expand(const QString& text) const
{
    // With no address, or no token in the text, the text comes back as it is.
    if (m_Address.isEmpty() || !text.contains(token()))
        return text;
    QString expanded = text;
    // replace changes every occurrence of the token in the local copy.
    return expanded.replace(token(), m_Address);
}

bool DevWebLink::markTileSourcesChanged(const DatabaseCatalog& catalog, QString& error)
{
    // One time, taken once, is written to every database.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const QString& name : catalog.names()) {
        SqliteConnection db;
        if (!db.open(catalog.filePath(name), SqliteConnection::ReadWrite)) {
            error = db.lastError();
            return false;
        }
        bool holdsBoth = false;
        {
            SqliteStatement tables(db.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type ="
                                                               " 'table' AND name IN ('TableStatus', 'OpenStreetMap')"));
            // The count reaches 2 only when both names exist as tables; a database lacking either
            // is skipped, not treated as an error.
            holdsBoth = tables.next() && tables.intValue(0) == 2;
        }
        if (!holdsBoth)
            continue;
        SqliteStatement mark(db.handle(),
            QStringLiteral("UPDATE TableStatus SET LastUpdate = ?1 WHERE TableName = 'OpenStreetMap'"));
        mark.bind(1, now);
        // The first database that cannot be written stops the loop; those marked before it stay
        // marked.
        if (!mark.run()) {
            error = mark.error();
            return false;
        }
    }
    return true;
}
