#include "framework/XGroupFolder.h"

#include "app/GAppData.h"

XGroupFolder::XGroupFolder(QTreeWidget* tree, const QString& text, int stateIndex, bool propagateVisible)
    : XFolder(tree, text)
    , m_StateIndex(stateIndex)
    , m_PropagateVisible(propagateVisible)
{
    m_IsGroup = true;
}

void XGroupFolder::setExpanded(bool expand)
{
    if (g_AppData)
        g_AppData->m_FolderExpanded[m_StateIndex] = expand;
    XFolder::setExpanded(expand);
}

void XGroupFolder::setVisible(bool checked)
{
    if (g_AppData)
        g_AppData->m_FolderVisible[m_StateIndex] = checked;
    XFolder::setVisible(checked);
}

void XGroupFolder::restoreState()
{
    if (!g_AppData)
        return;
    setExpanded(g_AppData->m_FolderExpanded[m_StateIndex]);
    const bool visible = g_AppData->m_FolderVisible[m_StateIndex];
    if (m_PropagateVisible)
        setChecked(visible, true);
    else
        setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
}

bool XGroupFolder::anyLegendVisible()
{
    return false;
}
