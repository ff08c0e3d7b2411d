#pragma once

class QMenu;
class XFolder;

// The entries that the menus of layer folders offer over all their items.
class FolderMenuEntries
{
public:
    FolderMenuEntries() = delete;

    // When the folder has items: "Show All Items", "Hide All Items" and,
    // unless a project is loading, "Remove All Items", after separators.
    static void addItemEntries(XFolder* folder, QMenu& menu);
};
