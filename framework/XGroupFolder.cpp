/*
 * Builds group folders, which mark themselves as groups and restore their expanded and check
 * states from the application state's arrays at one index.
 */
#include "framework/XGroupFolder.h"

#include "app/GAppData.h"

XGroupFolder::XGroupFolder(QTreeWidget* tree, const QString& text, int stateIndex, bool propagateVisible)
    : XStateFolder(tree, text, stateIndex, stateIndex)
    , m_PropagateVisible(propagateVisible)
{
    m_IsGroup = true;
}

void XGroupFolder::restoreState()
{
    if (!g_AppData)
        return;
    if (m_PropagateVisible) {
        XStateFolder::restoreState();
        return;
    }
    // Without propagation, the saved shown state only sets the check box; setVisible is not
    // called.
    setExpanded(g_AppData->m_FolderExpanded[m_ExpandedIndex]);
    setCheckState(0, g_AppData->m_FolderVisible[m_VisibleIndex] ? Qt::Checked : Qt::Unchecked);
}

bool XGroupFolder::anyLegendVisible()
{
    return false;
}
