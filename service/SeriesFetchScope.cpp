/*
 * Counts the open scopes in s_Depth and keeps the failures keyed by cache pointer and series key;
 * each scope also brackets one heap-retention operation.
 */
#include "service/SeriesFetchScope.h"

#include "platform/HeapRetention.h"

int SeriesFetchScope::s_Depth = 0;
QSet<QPair<const void*, QString>> SeriesFetchScope::s_Failures;

SeriesFetchScope::SeriesFetchScope()
{
    ++s_Depth;
    HeapRetention::beginOperation();
}

SeriesFetchScope::~SeriesFetchScope()
{
    // Only the outermost close clears, so failures noted in a nested scope still hold for the
    // enclosing operation.
    if (--s_Depth == 0)
        s_Failures.clear();
    HeapRetention::endOperation();
}

bool SeriesFetchScope::hasFailed(const void* cache, const QString& key)
{
    return s_Failures.contains(qMakePair(cache, key));
}

void SeriesFetchScope::noteFailure(const void* cache, const QString& key)
{
    if (s_Depth > 0)
        s_Failures.insert(qMakePair(cache, key));
}
