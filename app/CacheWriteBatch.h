#pragma once

class ObjectStore;

// While it lives, the writes to a store join one transaction. A download over many sites writes a
// cached block per site, and each commit waits for the disk (tens of milliseconds here): one commit
// for the whole download instead of one or two per site. A batch inside a running transaction adds
// nothing; a batch whose commit fails leaves the store as it was before it.
class CacheWriteBatch
{
public:
    // The store may be null or unwritable; the batch then does nothing.
    explicit CacheWriteBatch(ObjectStore* store);
    ~CacheWriteBatch();
    CacheWriteBatch(const CacheWriteBatch&) = delete;
    CacheWriteBatch& operator=(const CacheWriteBatch&) = delete;

private:
    ObjectStore* m_Store;
    bool m_Own = false;
};
