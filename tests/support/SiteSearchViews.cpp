/*
 * Keeps a numbered run of saved views under one folder of a private tree, and reads site ids back
 * from result tables.
 */
#include "support/SiteSearchViews.h"

#include "support/SavedViewBox.h"

#include "framework/XFolder.h"

#include <QTableWidget>

#include <algorithm>

SiteSearchViews::SiteSearchViews(const QString& keyPrefix)
    : m_KeyPrefix(keyPrefix)
{
}

XFolder* SiteSearchViews::setUp()
{
    m_Views = new XFolder(&m_Tree, QStringLiteral("Views"));
    return m_Views;
}

QString SiteSearchViews::add(const SearchBox& box, const QList<QPointF>& outline)
{
    ++m_Count;
    // For example, with prefix "a" the third call gives key "{a-3}" and name "View 3". clear does
    // not reset the count, so keys never repeat.
    return addSavedViewBox(m_Views, QStringLiteral("{%1-%2}").arg(m_KeyPrefix).arg(m_Count), box.south, box.west,
        box.north, box.east, outline, QStringLiteral("View %1").arg(m_Count));
}

void SiteSearchViews::clear()
{
    while (m_Views->childCount() > 0)
        delete m_Views->takeChild(0);
}

QStringList SiteSearchViews::sortedIds(const QTableWidget* table)
{
    QStringList ids;
    for (int row = 0; row < table->rowCount(); ++row)
        ids << table->item(row, 0)->text();
    // Sorted as text, so "10" comes before "9".
    std::sort(ids.begin(), ids.end());
    return ids;
}
