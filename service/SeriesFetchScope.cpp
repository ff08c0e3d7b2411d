#include "service/SeriesFetchScope.h"

int SeriesFetchScope::s_Depth = 0;
QSet<QPair<const void*, QString>> SeriesFetchScope::s_Failures;

SeriesFetchScope::SeriesFetchScope()
{
    ++s_Depth;
}

SeriesFetchScope::~SeriesFetchScope()
{
    if (--s_Depth == 0)
        s_Failures.clear();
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
