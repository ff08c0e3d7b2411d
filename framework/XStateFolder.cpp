/*
 * Mirrors a folder's expanded and checked state into the global folder arrays at the folder's two
 * indexes before applying it, and restoreState replays the stored values through those same
 * overrides, so restoring writes each value back unchanged. When there is no application data,
 * nothing is stored and restoreState does nothing.
 */
#include "framework/XStateFolder.h"

#include "app/GAppData.h"

XStateFolder::XStateFolder(XItem* parent, const QString& text, int expandedIndex, int visibleIndex)
    : XFolder(parent, text)
    , m_ExpandedIndex(expandedIndex)
    , m_VisibleIndex(visibleIndex)
{
}

XStateFolder::XStateFolder(QTreeWidget* tree, const QString& text, int expandedIndex, int visibleIndex)
    : XFolder(tree, text)
    , m_ExpandedIndex(expandedIndex)
    , m_VisibleIndex(visibleIndex)
{
}

void XStateFolder::setExpanded(bool expand)
{
    if (g_AppData)
        g_AppData->m_FolderExpanded[m_ExpandedIndex] = expand;
    XFolder::setExpanded(expand);
}

void XStateFolder::setVisible(bool checked)
{
    if (g_AppData)
        g_AppData->m_FolderVisible[m_VisibleIndex] = checked;
    XFolder::setVisible(checked);
}

void XStateFolder::restoreState()
{
    if (!g_AppData)
        return;
    setExpanded(g_AppData->m_FolderExpanded[m_ExpandedIndex]);
    setChecked(g_AppData->m_FolderVisible[m_VisibleIndex], true);
}
