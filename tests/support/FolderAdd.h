#pragma once

#include "framework/XItem.h"

// Runs a folder's "Add..." as the tree's menu does, for the tests that make their layers that way.
class FolderAdd
{
public:
    FolderAdd() = delete;

    // The folder's new last child as an Item, null when "Add..." made none.
    template <class Item> static Item* run(XItem* folder)
    {
        const int before = folder->childCount();
        folder->AddXItem();
        if (folder->childCount() == before)
            return nullptr;
        return dynamic_cast<Item*>(folder->child(folder->childCount() - 1));
    }
};
