#pragma once

#include <QString>

#include <functional>

// Reads the sites that a selection dialog's filters find: the count first, then numbered pages
// (each one DBGetSimpleMappedList run: the page statement and "SELECT <rows>") of at most pageSize
// rows, up to maxRows in all. Each row's text is split into name, longitude and latitude; rows
// that do not split are skipped. With more than one page the application's progress widget shows
// "Querying data..." and steps after each page; the application's loading flag is set while the
// pages run and given back its earlier value.
class SitePageReader
{
public:
    // The first statement of the page of rows first to last (1-based).
    using PageSql = std::function<QString(int first, int last)>;
    // Hands on one row; answers whether the row was kept (it counts towards the rows read).
    using Row = std::function<bool(const QString& id, const QString& name, double longitude, double latitude)>;

    SitePageReader(int pageSize, int maxRows);

    // Runs the counting statement; answers the rows to read: the count capped at maxRows, 0 when
    // nothing matches or the count failed.
    int count(const QString& countSql);
    // Reads the pages of the rows counted. False when a page run failed: the progress widget is
    // hidden and the loading flag restored, and the rows kept so far stay with the caller.
    bool readPages(const PageSql& pageSql, const Row& row);

    int m_Count = 0;    // the count the service answered (-1 when it failed)
    int m_Rows = 0;     // the rows to read
    int m_Kept = 0;     // the rows kept so far
    int m_Pages = 0;

private:
    int m_PageSize;
    int m_MaxRows;
};
