/*
 * Keeps an ordered list of object-tree folder entries. add admits an entry only when it has a
 * maker and an unused key, and when any group it names is already listed as a group. So find,
 * entries and the start and stop loops always meet a group before its members.
 */
#include "framework/FamilyRegistry.h"

bool FamilyRegistry::add(const Entry& entry)
{
    if (!entry.make || entry.key.isEmpty() || find(entry.key))
        return false;
    if (!entry.parentKey.isEmpty()) {
        const Entry* group = find(entry.parentKey);
        if (!group || !group->group)
            return false;
    }
    m_Entries.append(entry);
    return true;
}

const QList<FamilyRegistry::Entry>& FamilyRegistry::entries() const
{
    return m_Entries;
}

const FamilyRegistry::Entry* FamilyRegistry::find(const QString& key) const
{
    for (const Entry& entry : m_Entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

void FamilyRegistry::startFamilies(GAppData& app) const
{
    for (const Entry& entry : m_Entries) {
        if (entry.start)
            entry.start(app);
    }
}

void FamilyRegistry::stopFamilies(GAppData& app) const
{
    for (const Entry& entry : m_Entries) {
        if (entry.stop)
            entry.stop(app);
    }
}

FamilyRegistry& FamilyRegistry::global()
{
    // Made on first use; every caller shares this one instance.
    static FamilyRegistry registry;
    return registry;
}
