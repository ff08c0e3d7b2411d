#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QTableWidget;
class XFolder;

// A box of latitudes and longitudes.
struct SearchBox
{
    double south, west, north, east;
};

// The saved views of the site search tests: a "Views" folder in a tree of
// its own, views over boxes added as a test needs them (keys
// "{<prefix>-n}", named "View n"), and all of them removed between tests.
class SiteSearchViews
{
public:
    explicit SiteSearchViews(const QString& keyPrefix);

    // Makes the folder, once the application's data exists; answers it.
    XFolder* setUp();
    // A view over the box; its outline is the box unless corners (latitude,
    // longitude) are given. Answers its key.
    QString add(const SearchBox& box, const QList<QPointF>& outline = {});
    // How many views were added so far: n of the last one's name.
    int count() const { return m_Count; }
    XFolder* folder() const { return m_Views; }
    void clear();

    // The ids in the first column of a site table, sorted.
    static QStringList sortedIds(const QTableWidget* table);

private:
    QTreeWidget m_Tree;
    XFolder* m_Views = nullptr;
    QString m_KeyPrefix;
    int m_Count = 0;
};
