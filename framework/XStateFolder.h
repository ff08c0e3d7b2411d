#pragma once

#include "framework/XFolder.h"

// A folder of the object tree that keeps its expanded and shown state in the
// application state's per-folder arrays (GAppData::m_FolderExpanded and
// m_FolderVisible), so that the state is saved with the project. Each folder
// class has its own entries; a few use different entries in the two arrays.
class XStateFolder : public XFolder
{
    Q_OBJECT
public:
    // Stores the state at the folder's entry, then applies it.
    void setExpanded(bool expand) override;
    void setVisible(bool checked) override;
    // Expands or collapses from the stored expanded state, then checks or
    // unchecks from the stored shown state and applies it (setVisible).
    void restoreState() override;

    const int m_ExpandedIndex;  // entry in GAppData::m_FolderExpanded
    const int m_VisibleIndex;   // entry in GAppData::m_FolderVisible

protected:
    XStateFolder(XItem* parent, const QString& text, int expandedIndex, int visibleIndex);
    XStateFolder(QTreeWidget* tree, const QString& text, int expandedIndex, int visibleIndex);
};
