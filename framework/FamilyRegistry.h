#pragma once

#include <QList>
#include <QString>

#include <functional>

class GAppData;
class QTreeWidget;
class XFolder;

// The folders of the object tree, one entry per layer family and per group
// folder, in tree order. The object tree creates its folders from the
// program's registry (global()), which layers/LayerFamilies.cpp fills before
// the first tree is built; so the core names no family, and a new family
// adds one entry there.
class FamilyRegistry
{
public:
    // Creates the folder in its group, or at the top of the tree when the
    // entry names no group (group is then null).
    using FolderMaker = std::function<XFolder*(QTreeWidget* tree, XFolder* group)>;

    // Reads and sets the application-state member that points at a folder.
    struct Member {
        std::function<XFolder*(const GAppData& app)> get;
        std::function<void(GAppData& app, XFolder* folder)> set;
    };
    // The accessors of a member; the member's type is the folder's class or
    // a base of it.
    template <typename Folder>
    static Member member(Folder* GAppData::*field)
    {
        return { [field](const GAppData& app) -> XFolder* { return app.*field; },
            [field](GAppData& app, XFolder* folder) { app.*field = static_cast<Folder*>(folder); } };
    }

    struct Entry {
        QString key;                            // unique; a group's members name it as their parentKey
        QString parentKey;                      // the group folder; empty at the top of the tree
        FolderMaker make;
        QString icon;                           // resource path of the folder's image
        Member member;                          // the application-state member of the folder, if any
        // The folder's fixed entries in GAppData::m_FolderExpanded and
        // m_FolderVisible; they are saved with every project, so they never
        // change. Two folders may share them (the environmental site maps do).
        int expandedIndex = -1;
        int visibleIndex = -1;
        bool group = false;                     // a group folder starts expanded and shown
        QString toolTip;
        // What the family starts with the application state and ends when it
        // goes (its threads, its lookups); either may be empty.
        std::function<void(GAppData& app)> start;
        std::function<void(GAppData& app)> stop;
    };

    // Appends the entry. An entry without a maker, with a key already taken,
    // or naming a group that is not registered before it is refused (false),
    // so that the entries stay in tree order.
    bool add(const Entry& entry);
    const QList<Entry>& entries() const;
    // The entry of the key, or null.
    const Entry* find(const QString& key) const;
    // Runs the start (stop) hook of every entry that has one, in tree order.
    void startFamilies(GAppData& app) const;
    void stopFamilies(GAppData& app) const;

    // The program's registry.
    static FamilyRegistry& global();

private:
    QList<Entry> m_Entries;
};
