#pragma once

#include "framework/XObjectList.h"

// Holds back the object tree's reaction to check and caption changes while a layer item changes
// its own nodes (legend rows, its caption): the tree would take each such change for the user's
// click on a check box. The former state comes back with the scope's end.
class TreeReactionPause
{
public:
    explicit TreeReactionPause(QTreeWidget* tree)
        : m_List(qobject_cast<XObjectList*>(tree))
        , m_WasReady(m_List && m_List->m_Ready)
    {
        if (m_List)
            m_List->m_Ready = false;
    }
    ~TreeReactionPause()
    {
        if (m_List)
            m_List->m_Ready = m_WasReady;
    }
    TreeReactionPause(const TreeReactionPause&) = delete;
    TreeReactionPause& operator=(const TreeReactionPause&) = delete;

private:
    XObjectList* m_List;
    bool m_WasReady;
};
