/*
 * Owns the store's transaction only when beginTransaction succeeded, and commits only then.
 */
#include "app/CacheWriteBatch.h"

#include "app/ObjectStore.h"

CacheWriteBatch::CacheWriteBatch(ObjectStore* store)
    : m_Store(store)
    , m_Own(store && store->beginTransaction())
{
}

CacheWriteBatch::~CacheWriteBatch()
{
    if (m_Own)
        m_Store->commitTransaction();
}
