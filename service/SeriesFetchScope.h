#pragma once

#include <QPair>
#include <QSet>
#include <QString>

// One operation of a viewer or an export (opening it, a plot, a redraw, a pick, an export): while a
// scope is open, a site whose series could not be fetched into a cache is not asked for again, so
// that an outage costs the attempts of each failing site once per operation and not once per use.
// Scopes nest; the outermost one forgets the failures as it closes, and the next operation asks
// again. Outside any scope nothing is remembered. A scope is also one operation of the heap's
// (HeapRetention::beginOperation): the memory its downloads free goes back once, as the outermost
// scope closes. GUI thread only.
class SeriesFetchScope
{
public:
    SeriesFetchScope();
    ~SeriesFetchScope();
    SeriesFetchScope(const SeriesFetchScope&) = delete;
    SeriesFetchScope& operator=(const SeriesFetchScope&) = delete;

    // Whether fetching the key's series into the cache failed during the open operation.
    static bool hasFailed(const void* cache, const QString& key);
    // Remembers a failed fetch for the rest of the open operation; nothing when none is open.
    static void noteFailure(const void* cache, const QString& key);

private:
    static int s_Depth;
    static QSet<QPair<const void*, QString>> s_Failures;
};
